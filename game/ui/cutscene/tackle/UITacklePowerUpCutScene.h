#pragma once
// UITacklePowerUpCutScene, key "TacklePowerUp": the tackle power-up, played through the facade. The least the cut scene needs
// until it is built in full: the game pattern's initialisation (title tweak, binding of
// its view model) and the template's timeline.

#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UITacklePowerUpCutSceneViewModel.h"

namespace nerolu {

class UITacklePowerUpCutScene : public UIGameCutScene<UITacklePowerUpCutScene, UITacklePowerUpCutSceneViewModel> {
 public:
  UITacklePowerUpCutScene() = default;
  UITacklePowerUpCutScene(const UITacklePowerUpCutScene& other) = default;
  /// Names the view for templates under its class name.
  static void RegisterComponent();
};

}  // namespace nerolu
