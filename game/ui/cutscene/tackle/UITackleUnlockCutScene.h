#pragma once
// UITackleUnlockCutScene, key "TackleUnlock": the tackle unlock, played through the facade. The least the cut scene needs
// until it is built in full: the game pattern's initialisation (title tweak, binding of
// its view model) and the template's timeline.

#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UITackleUnlockCutSceneViewModel.h"

namespace nerolu {

class UITackleUnlockCutScene : public UIGameCutScene<UITackleUnlockCutScene, UITackleUnlockCutSceneViewModel> {
 public:
  UITackleUnlockCutScene() = default;
  UITackleUnlockCutScene(const UITackleUnlockCutScene& other) = default;
  /// Names the view for templates under its class name.
  static void RegisterComponent();
};

}  // namespace nerolu
