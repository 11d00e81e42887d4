#pragma once
// UIRarityUpCutScene, key "RarityUp": the tackle rarity up, played through the facade. The least the cut scene needs
// until it is built in full: the game pattern's initialisation (title tweak, binding of
// its view model) and the template's timeline.

#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UIRarityUpCutSceneViewModel.h"

namespace nerolu {

class UIRarityUpCutScene : public UIGameCutScene<UIRarityUpCutScene, UIRarityUpCutSceneViewModel> {
 public:
  UIRarityUpCutScene() = default;
  UIRarityUpCutScene(const UIRarityUpCutScene& other) = default;
  /// Names the view for templates under its class name.
  static void RegisterComponent();
};

}  // namespace nerolu
