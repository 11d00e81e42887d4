#pragma once
// UIRepairCutScene, key "Repair": the tackle repair, played through the facade. The least the cut scene needs
// until it is built in full: the game pattern's initialisation (title tweak, binding of
// its view model) and the template's timeline.

#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UIRepairCutSceneViewModel.h"

namespace nerolu {

class UIRepairCutScene : public UIGameCutScene<UIRepairCutScene, UIRepairCutSceneViewModel> {
 public:
  UIRepairCutScene() = default;
  UIRepairCutScene(const UIRepairCutScene& other) = default;
  /// Names the view for templates under its class name.
  static void RegisterComponent();
};

}  // namespace nerolu
