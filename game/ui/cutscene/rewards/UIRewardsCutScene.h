#pragma once
// UIRewardsCutScene, key "Rewards": the rewards, played through the facade. The least the cut scene needs
// until it is built in full: the game pattern's initialisation (title tweak, binding of
// its view model) and the template's timeline.

#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"

namespace nerolu {

class UIRewardsCutScene : public UIGameCutScene<UIRewardsCutScene, UIRewardsCutSceneViewModel> {
 public:
  UIRewardsCutScene() = default;
  UIRewardsCutScene(const UIRewardsCutScene& other) = default;
  /// Names the view for templates under its class name.
  static void RegisterComponent();
};

}  // namespace nerolu
