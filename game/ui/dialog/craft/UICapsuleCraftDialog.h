#pragma once
// UICapsuleCraftDialog: confirms a capsule recipe before the craft page performs it: the capsule's name and picture, the zavo it
// needs against the zavo held, and a decision that takes presses only when the server's
// preview says the recipe can be performed. The decision runs the page's
// PerformRecipeApiAction once with the card's recipe and closes with "Decision" (at once
// without a delegate); a failing delegate leaves the dialog open. Cancel (the base's)
// closes with "Cancel".
//
// Template fields, besides the dialog base's: "nameTxt" (UIText), "urlImage"
// (UIUrlImage), "zavoCountDisplayGroup" (UIZavoCountDisplayGroup), "zavoCountDisplayArea" (the element whose direct children are shown), "confirmButton"
// (UIButton). Handlers: "OnClickDecision", "OnClickCancel".

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UICapsuleCraftDialog : public UIGameDialog<UICapsuleCraftDialog, UICapsuleCraftDialogViewModel> {
 public:
  UICapsuleCraftDialog() = default;
  UICapsuleCraftDialog(const UICapsuleCraftDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> nameTxt;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIZavoCountDisplayGroup> zavoCountDisplayGroup;
  /// The element whose direct children are made visible after each drawing.
  kiv::ComponentLink<plat::Transform> zavoCountDisplayArea;
  kiv::ComponentLink<UIButton> confirmButton;

  /// Binds the view model with a first drawing.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The name, the picture and the zavo rows together (the zavo element's children shown), then the decision's state.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);
};

/// The results UICapsuleCraftDialog closes with.
struct UICapsuleCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
