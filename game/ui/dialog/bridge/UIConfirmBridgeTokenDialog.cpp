/*
 * Shows the values gathered for a bridge and sends it when the player confirms. Binding the view
 * model draws the amount, the error block and the button state through UpdateViewAsync; the
 * account, fee and destination are written once afterwards. Confirming passes the model's chain id
 * and amount to the page's delegate, then either shows the error and stays open or closes.
 */
#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialog.h"

#include <string>
#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/bridge/BridgeLoadingScope.h"
#include "game/ui/dialog/transfer/TransferDialogSupport.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

// A link added to the class must be added here too, or it is left unset in every copy of the
// dialog.
UIConfirmBridgeTokenDialog::UIConfirmBridgeTokenDialog(const UIConfirmBridgeTokenDialog& other)
    : UIGameDialog(other),
      amountText(kiv::ComponentLink<UIText>::CopyFor(other.amountText, other)),
      accountText(kiv::ComponentLink<UIText>::CopyFor(other.accountText, other)),
      feeText(kiv::ComponentLink<UIText>::CopyFor(other.feeText, other)),
      destinationText(kiv::ComponentLink<UIText>::CopyFor(other.destinationText, other)),
      errorText(kiv::ComponentLink<UIText>::CopyFor(other.errorText, other)),
      feeErrorArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.feeErrorArea, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)) {}

void UIConfirmBridgeTokenDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIConfirmBridgeTokenDialog>(
      "UIConfirmBridgeTokenDialog", {{"OnClickConfirm", &UIConfirmBridgeTokenDialog::OnClickConfirm}},
      [](UIConfirmBridgeTokenDialog& d, const nlohmann::json& j) {
        TransferDialogLink(j, "amountText", d.amountText);
        TransferDialogLink(j, "accountText", d.accountText);
        TransferDialogLink(j, "feeText", d.feeText);
        TransferDialogLink(j, "destinationText", d.destinationText);
        TransferDialogLink(j, "errorText", d.errorText);
        TransferDialogLink(j, "feeErrorArea", d.feeErrorArea);
        TransferDialogLink(j, "decisionButton", d.decisionButton);
      });
}

// UIBridgeTokenDialog resolves this same view model and fills it before the page's action runs.
void UIConfirmBridgeTokenDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmBridgeTokenDialogViewModel>(&UIConfirmBridgeTokenDialogViewModel::Create);
}

plat::Task<> UIConfirmBridgeTokenDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  // The true asks for an immediate redraw. The three labels below are not part of UpdateViewAsync,
  // so a later change of the account, fee or address in the model does not reach them.
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
  if (!IsAlive()) co_return;
  if (const auto label = accountText.Get(*this)) label->SetText(model->AccountId);
  if (const auto label = feeText.Get(*this))
    label->SetText(LocalUserWalletUtil::ConvertTokenToDisplayValue(ETokenType::NT, model->GasPrice).ToString() + " " +
                   LocalUserWalletUtil::GetTokenUnitName(ETokenType::NT));
  if (const auto label = destinationText.Get(*this)) label->SetText(model->SendAddress);
}

// Both arguments are ignored, so every update redraws the whole set. The amount is printed without
// ConvertTokenToDisplayValue, unlike the fee, so the player confirms the same value that
// OnClickConfirmImplAsync sends.
plat::Task<> UIConfirmBridgeTokenDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  if (const auto label = amountText.Get(*this))
    label->SetText(model->AmountResult.Value.ToString() + " " + LocalUserWalletUtil::GetTokenUnitName(ETokenType::NT));
  // One flag drives both: when IsEnableBridge is false the error block shows and the button takes
  // no press; when true, the reverse.
  ShowTransferDialogObject(feeErrorArea, *this, !model->IsEnableBridge);
  if (const auto label = errorText.Get(*this)) label->SetText(model->AlertDialogMessage);
  if (const auto button = decisionButton.Get(*this)) button->SetInteractable(model->IsEnableBridge);
  return plat::Task<>::CompletedTask();
}

void UIConfirmBridgeTokenDialog::OnClickConfirm() {
  // The guard's token is left unnamed and is not passed on, because the bridge call must not be
  // cancelled with the dialog.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> confirm = self->OnClickConfirmImplAsync();
    co_await confirm;
  });
}

plat::Task<> UIConfirmBridgeTokenDialog::OnClickConfirmImplAsync() {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  // The flag is tested again here, so a press that arrives while bridging is disabled sends
  // nothing, whatever state the button is in.
  if (!model || !model->IsEnableBridge || !model->BridgeTokenAsync) co_return;
  const auto bridge = model->BridgeTokenAsync;
  BridgeTokenReply reply;
  {
    // The block closes the overlay before the alert or the dialog's closing; the reply is declared
    // outside to outlast it.
    BridgeLoadingScope loading;
    // No cancellation: a bridge once sent runs to its end even when the dialog goes away.
    auto bridging = bridge(model->ChainId, model->AmountResult.Value, plat::CancellationToken());
    reply = co_await bridging;
  }
  // If the dialog ended during the call, the bridge has still run, but its result is neither shown
  // nor used to close anything.
  if (!IsAlive()) co_return;
  // Only Failed keeps the dialog open; any other result counts as success and closes it.
  if (reply.Result == BridgeTokenResult::Failed) {
    plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(kiv::KivLocalize::CommonStr("Error"), reply.ErrorMessage,
                                                                    kiv::KivLocalize::CommonStr("Ok"), std::string());
    co_await alert;
    co_return;
  }
  plat::Task<> close = CloseAsync(UIConfirmBridgeTokenDialogResult::Decision, nullptr, plat::CancellationToken());
  co_await close;
}

}  // namespace nerolu
