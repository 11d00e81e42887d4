#pragma once
// UITokenCraftCutScene, key "TokenCraft": reveals the tokens a craft gave: the token's picture, its unit
// name followed by " Token", and the amount signed with at most four decimals
// ("{0:+#,##0.####}"). When made, the token picture's render group moves to the "CutScene"
// sorting layer. An amount that is no decimal number fails the initialisation (and the
// play). The close button ends the play and then runs the view model's close action.
//
// Template fields (paths from the cut scene's object), besides the game base's:
// "tokenImg" (UITokenImg), "tokenNameTxt", "priceValueTxt" (UIText).

#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UITokenCraftCutSceneViewModel.h"

namespace nerolu {

class UITokenCraftCutScene : public UIGameCutScene<UITokenCraftCutScene, UITokenCraftCutSceneViewModel> {
 public:
  UITokenCraftCutScene() = default;
  UITokenCraftCutScene(const UITokenCraftCutScene& other);
  /// Names the view for templates under its class name, with its close button's handler.
  static void RegisterComponent();

  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIText> tokenNameTxt;
  kiv::ComponentLink<UIText> priceValueTxt;

  /// The amount text of a server's decimal text; std::invalid_argument when it is none.
  [[nodiscard]] static std::string PriceText(const std::string& priceValue);

  /// The token picture, its name, the amount, then the pattern's title tweak and binding.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Marks the play ended, then runs the view model's close action when set.
  void OnClickCloseBtn();

 protected:
  void OnCreated() override;
};

}  // namespace nerolu
