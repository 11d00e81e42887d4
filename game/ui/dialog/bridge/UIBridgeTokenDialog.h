#pragma once
// UIBridgeTokenDialog, key "BridgeToken": the bridge amount dialog. It shows the native
// balance on the source chain and on the current chain (each cut toward zero to the bridge
// row's display places), takes the amount (read strictly, TokenAmountText, with up to the
// places the coin has: more are refused under the field and nothing is estimated) and
// estimates the fee when the player ends editing and again on the decision. The decision
// refuses an amount above the source balance held, estimates under the loading overlay and, on a
// good estimate, fills the confirmation's view model, runs the page's action and closes
// with "Decision"; a failed estimate shows the framework's alert and stays open. An
// estimate while editing that fails shows its error under the field and leaves the
// confirmation's fee as it was. Every estimate closes the overlay it opened on every exit.
// A second press while the decision runs counts for nothing. Cancel is the dialog base's.
//
// Handlers a template names: "OnClickDecision" and the base's "OnClickCancel". Template
// fields (paths from the dialog's object), besides the dialog base's: "bgImage" (Image),
// "amountInput" (UIInputField), "feeText" (UIText), "cancelButton", "decisionButton"
// (UIButton), "ethereumBalance" and "baseBalance" {"table", "key", "text" (the UIText it
// fills)}: the balance labels' localised texts, whose {0} is the balance with its unit;
// "colorDataList" (UIBridgeTokenDialogColorData entries).

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/bridge/UIBridgeTokenDialogColorData.h"
#include "game/ui/dialog/bridge/UIBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/numeric/Decimal.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIBridgeTokenDialog : public UIGameDialog<UIBridgeTokenDialog, UIBridgeTokenDialogViewModel> {
 public:
  UIBridgeTokenDialog() = default;
  UIBridgeTokenDialog(const UIBridgeTokenDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UIInputField> amountInput;
  kiv::ComponentLink<UIText> feeText;
  kiv::ComponentLink<UIButton> cancelButton;
  kiv::ComponentLink<UIButton> decisionButton;
  std::shared_ptr<plat::LocalizeStringEvent> ethereumBalance;
  kiv::ComponentLink<UIText> ethereumBalanceText;
  std::shared_ptr<plat::LocalizeStringEvent> baseBalance;
  kiv::ComponentLink<UIText> baseBalanceText;
  std::vector<UIBridgeTokenDialogColorData> colorDataList;

  /// Its own view model and the bridge confirmation's, which it fills.
  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] std::shared_ptr<UIConfirmBridgeTokenDialogViewModel> ConfirmViewModel() const { return confirmViewModel_; }

  /// Empties the field and its error, SetDisplayMode, then the view model bound.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The two balances, their labels, the fee label at zero, the colours and the listener
  /// of the field's end of editing.
  plat::Task<> SetDisplayMode(plat::CancellationToken cancelToken);
  /// Draws nothing.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Reads the field into AmountValue; false (with the error under the field) unless it
  /// reads as an amount above zero.
  bool IsInputFieldsValid();
  /// Starts OnClickDecisionImplAsync under the decision guard.
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken cancelToken);
  /// The estimate run when editing ends with `text` (see the header comment).
  plat::Task<> EstimateOnEditAsync(std::string text, plat::CancellationToken cancelToken);

  /// The balances as shown (cut for display): the source chain's and the current chain's.
  [[nodiscard]] const plat::Decimal& ShownSourceBalance() const noexcept { return sourceBalance_; }
  [[nodiscard]] const plat::Decimal& ShownCurrentBalance() const noexcept { return currentBalance_; }

 private:
  void ShowInputError(const std::string& message);
  void ClearInputError();
  std::shared_ptr<UIConfirmBridgeTokenDialogViewModel> confirmViewModel_;
  plat::Decimal sourceBalance_;
  plat::Decimal heldSourceBalance_;  // as fetched, not cut
  plat::Decimal currentBalance_;
};

/// The results UIBridgeTokenDialog closes with.
struct UIBridgeTokenDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
