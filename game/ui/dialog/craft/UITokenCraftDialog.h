#pragma once
// UITokenCraftDialog: confirms a token recipe before the craft page performs it: the token it yields with its icon, the zavo it
// needs against the zavo held, and a decision that takes presses only when the server's
// preview says the recipe can be performed. The decision runs the page's
// PerformRecipeApiAction once with the card's recipe and closes with "Decision" (at once
// without a delegate); a failing delegate leaves the dialog open. Cancel (the base's)
// closes with "Cancel".
//
// Template fields, besides the dialog base's: "nameText" (UIText), "tokenImage"
// (UITokenImg), "zavoCountDisplayGroup" (UIZavoCountDisplayGroup), "confirmButton"
// (UIButton). Handlers: "OnClickDecision", "OnClickCancel".

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UITokenCraftDialog : public UIGameDialog<UITokenCraftDialog, UITokenCraftDialogViewModel> {
 public:
  UITokenCraftDialog() = default;
  UITokenCraftDialog(const UITokenCraftDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> nameText;
  kiv::ComponentLink<UITokenImg> tokenImage;
  kiv::ComponentLink<UIZavoCountDisplayGroup> zavoCountDisplayGroup;
  kiv::ComponentLink<UIButton> confirmButton;

  /// Binds the view model with a first drawing.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The name, the picture and the zavo rows together, then the decision's state.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);
};

/// The results UITokenCraftDialog closes with.
struct UITokenCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
