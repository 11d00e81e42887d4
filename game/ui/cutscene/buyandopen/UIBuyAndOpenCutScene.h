#pragma once
// UIBuyAndOpenCutScene, key "BuyAndOpen": the shop's buy-and-open, played through the facade. The least the cut scene needs
// until it is built in full: the game pattern's initialisation (title tweak, binding of
// its view model) and the template's timeline.

#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"

namespace nerolu {

class UIBuyAndOpenCutScene : public UIGameCutScene<UIBuyAndOpenCutScene, UIBuyAndOpenCutSceneViewModel> {
 public:
  UIBuyAndOpenCutScene() = default;
  UIBuyAndOpenCutScene(const UIBuyAndOpenCutScene& other) = default;
  /// Names the view for templates under its class name.
  static void RegisterComponent();
};

}  // namespace nerolu
