#pragma once
// UITackleBoxGetCutScene, key "TackleBoxGet": the tackle-box get, played through the facade. The least the cut scene needs
// until it is built in full: the game pattern's initialisation (title tweak, binding of
// its view model) and the template's timeline.

#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UITackleBoxGetCutSceneViewModel.h"

namespace nerolu {

class UITackleBoxGetCutScene : public UIGameCutScene<UITackleBoxGetCutScene, UITackleBoxGetCutSceneViewModel> {
 public:
  UITackleBoxGetCutScene() = default;
  UITackleBoxGetCutScene(const UITackleBoxGetCutScene& other) = default;
  /// Names the view for templates under its class name.
  static void RegisterComponent();
};

}  // namespace nerolu
