#pragma once
// UIItemCraftCutScene, key "ItemCraft": reveals a crafted item: its picture and name under the title.
// When made, the picture's render group moves to the "CutScene" sorting layer. Each play
// shows the view model's current picture and name; the close button ends the play and then
// runs the view model's close action when it has one.
//
// Template fields (paths from the cut scene's object), besides the game base's:
// "urlImage" (UIUrlImage), "itemNameText" (UIText).

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UIItemCraftCutSceneViewModel.h"

namespace nerolu {

class UIItemCraftCutScene : public UIGameCutScene<UIItemCraftCutScene, UIItemCraftCutSceneViewModel> {
 public:
  UIItemCraftCutScene() = default;
  UIItemCraftCutScene(const UIItemCraftCutScene& other);
  /// Names the view for templates under its class name, with its close button's handler.
  static void RegisterComponent();

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> itemNameText;

  /// The picture from the view model's image model, the name, then the pattern's title
  /// tweak and binding.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Marks the play ended, then runs the view model's close action when set.
  void OnClickCloseBtn();

 protected:
  void OnCreated() override;
};

}  // namespace nerolu
