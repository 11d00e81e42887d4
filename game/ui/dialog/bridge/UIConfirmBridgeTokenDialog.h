#pragma once
// UIConfirmBridgeTokenDialog, key "ConfirmBridgeToken": the bridge confirmation. It shows
// the amount, the account, the fee and the destination; while IsEnableBridge is false it
// shows AlertDialogMessage and the decision takes no press. The decision runs the page's
// bridge call under the loading overlay (closed on every exit) without cancellation, so
// that a started bridge runs to its end; a failure shows the framework's alert with the
// call's error text and the dialog stays open for another try; success closes with
// "Decision". A second press while the call runs counts for nothing. Cancel is the dialog
// base's.
//
// Handlers a template names: "OnClickConfirm" and the base's "OnClickCancel". Template
// fields (paths from the dialog's object), besides the dialog base's: "amountText",
// "accountText", "feeText", "destinationText", "errorText" (UIText), "feeErrorArea"
// (object), "decisionButton" (UIButton).

#include <cstdint>
#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIConfirmBridgeTokenDialog : public UIGameDialog<UIConfirmBridgeTokenDialog, UIConfirmBridgeTokenDialogViewModel> {
 public:
  UIConfirmBridgeTokenDialog() = default;
  UIConfirmBridgeTokenDialog(const UIConfirmBridgeTokenDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> amountText;
  kiv::ComponentLink<UIText> accountText;
  kiv::ComponentLink<UIText> feeText;
  kiv::ComponentLink<UIText> destinationText;
  kiv::ComponentLink<UIText> errorText;
  kiv::ComponentLink<plat::Transform> feeErrorArea;
  kiv::ComponentLink<UIButton> decisionButton;

  /// The view model bound with an immediate redraw, then the account, fee and destination.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The amount, the fee-error block and whether the decision takes presses.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Starts OnClickConfirmImplAsync under the decision guard.
  void OnClickConfirm();
  plat::Task<> OnClickConfirmImplAsync();
};

/// The results UIConfirmBridgeTokenDialog closes with.
struct UIConfirmBridgeTokenDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
