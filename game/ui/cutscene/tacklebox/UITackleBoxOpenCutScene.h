#pragma once
// UITackleBoxOpenCutScene, key "TackleBoxOpen": the tackle-box opening, played through the facade. The least the cut scene needs
// until it is built in full: the game pattern's initialisation (title tweak, binding of
// its view model) and the template's timeline.

#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UITackleBoxOpenCutSceneViewModel.h"

namespace nerolu {

class UITackleBoxOpenCutScene : public UIGameCutScene<UITackleBoxOpenCutScene, UITackleBoxOpenCutSceneViewModel> {
 public:
  UITackleBoxOpenCutScene() = default;
  UITackleBoxOpenCutScene(const UITackleBoxOpenCutScene& other) = default;
  /// Names the view for templates under its class name.
  static void RegisterComponent();
};

}  // namespace nerolu
