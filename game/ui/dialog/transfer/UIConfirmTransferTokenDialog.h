#pragma once
// UIConfirmTransferTokenDialog, key "ConfirmTransferToken": the token transfer confirmation.
// It shows the token, the amount, the account, the fee and, for a send to another wallet,
// the destination; while IsEnableTransfer is false it shows AlertDialogMessage and the
// decision takes no press. The decision runs the road's send once (a second press while it
// runs counts for nothing): success writes the hash of an on-chain send into
// ResultTransactionHash, closes with "Decision" and then reports the road's analytics
// event; failure shows the send's message, disables the decision for this opening and
// reports the event at once. Cancel is the dialog base's.
//
// Handlers a template names: "OnClickDecision" and the base's "OnClickCancel". Template
// fields (paths from the dialog's object), besides the dialog base's: "bgImage" (Image),
// "contentText", "feeTitleText", "tokenUnitText", "amountText", "accountText", "feeText",
// "destinationText", "errorText" (UIText), "tokenImg" (UITokenImg), "destinationArea",
// "feeErrorArea" (objects), "cancelButton", "decisionButton" (UIButton), "colorDataList"
// (UIConfirmTransferTokenDialogColorData entries).

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogColorData.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIConfirmTransferTokenDialog : public UIGameDialog<UIConfirmTransferTokenDialog, UIConfirmTransferTokenDialogViewModel> {
 public:
  UIConfirmTransferTokenDialog() = default;
  UIConfirmTransferTokenDialog(const UIConfirmTransferTokenDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<UIText> feeTitleText;
  kiv::ComponentLink<UIText> tokenUnitText;
  kiv::ComponentLink<UIText> amountText;
  kiv::ComponentLink<UIText> accountText;
  kiv::ComponentLink<UIText> feeText;
  kiv::ComponentLink<UIText> destinationText;
  kiv::ComponentLink<UIText> errorText;
  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<plat::Transform> destinationArea;
  kiv::ComponentLink<plat::Transform> feeErrorArea;
  kiv::ComponentLink<UIButton> cancelButton;
  kiv::ComponentLink<UIButton> decisionButton;
  std::vector<UIConfirmTransferTokenDialogColorData> colorDataList;

  /// Empties ResultTransactionHash, the token icon, the view model bound with an immediate
  /// redraw, the unit and account labels, then the mode.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The amount, the fee-error block and whether the decision takes presses.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Stores `mode` and applies its texts, the fee in its token, the destination block and
  /// the colour entry.
  void SetDisplayMode(const plat::Decimal& feeResult, ETokenType gasFeeTokenType, UIConfirmTransferTokenDialogDisplayMode mode);

  /// Starts OnClickDecisionImplAsync under the decision guard.
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken cancelToken);
};

/// The results UIConfirmTransferTokenDialog closes with.
struct UIConfirmTransferTokenDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
