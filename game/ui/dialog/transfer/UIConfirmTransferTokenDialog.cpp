/*
 * Shows the amount, token, fee and destination of a token transfer and turns a decision press into
 * one send. InitializeAsync loads the token's icon, binds the model and then applies the road
 * through SetDisplayMode, while UpdateViewAsync repaints the amount, the error block and the
 * button. A press goes through StartDecision into OnClickDecisionImplAsync, which picks the
 * delegate by the model's DisplayMode. The result travels back through the same model: a hash and
 * a close on success, a message and a disabled button on failure.
 */
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialog.h"

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "framework/device/analytics/KivAnalytics.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/protocol/WalletRecords.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/transfer/TransferDialogOutcome.h"
#include "game/ui/dialog/transfer/TransferDialogSupport.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

namespace {

// The table of the deposit text; the dialog's other localized texts are looked up with CommonStr.
constexpr const char* kConfirmTokenWalletTable = "WalletString";

// The analytics event of a road, with the external send as the default branch, so a new road needs
// its own case or it is counted as an external one.
const char* ConfirmTokenEventName(UIConfirmTransferTokenDialogDisplayMode mode) {
  switch (mode) {
    case UIConfirmTransferTokenDialogDisplayMode::TransferMode: return "SendTokenToWallet";
    case UIConfirmTransferTokenDialogDisplayMode::DepositMode: return "SendTokenToSpending";
    default: return "SendTokenToExternalWallet";
  }
}

}  // namespace

// The links are carried over by CopyFor, given the source dialog, and the colour entries by value.
// A new field must be added to this list, or the copy starts with an empty default in its place.
UIConfirmTransferTokenDialog::UIConfirmTransferTokenDialog(const UIConfirmTransferTokenDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
      feeTitleText(kiv::ComponentLink<UIText>::CopyFor(other.feeTitleText, other)),
      tokenUnitText(kiv::ComponentLink<UIText>::CopyFor(other.tokenUnitText, other)),
      amountText(kiv::ComponentLink<UIText>::CopyFor(other.amountText, other)),
      accountText(kiv::ComponentLink<UIText>::CopyFor(other.accountText, other)),
      feeText(kiv::ComponentLink<UIText>::CopyFor(other.feeText, other)),
      destinationText(kiv::ComponentLink<UIText>::CopyFor(other.destinationText, other)),
      errorText(kiv::ComponentLink<UIText>::CopyFor(other.errorText, other)),
      tokenImg(kiv::ComponentLink<UITokenImg>::CopyFor(other.tokenImg, other)),
      destinationArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.destinationArea, other)),
      feeErrorArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.feeErrorArea, other)),
      cancelButton(kiv::ComponentLink<UIButton>::CopyFor(other.cancelButton, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)),
      colorDataList(other.colorDataList) {}

// Maps template keys to links and the handler name to OnClickDecision. Keys that are absent or not
// strings are passed over, and without a "colorDataList" array the entries already held are kept.
void UIConfirmTransferTokenDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIConfirmTransferTokenDialog>(
      "UIConfirmTransferTokenDialog", {{"OnClickDecision", &UIConfirmTransferTokenDialog::OnClickDecision}},
      [](UIConfirmTransferTokenDialog& d, const nlohmann::json& j) {
        TransferDialogLink(j, "bgImage", d.bgImage);
        TransferDialogLink(j, "contentText", d.contentText);
        TransferDialogLink(j, "feeTitleText", d.feeTitleText);
        TransferDialogLink(j, "tokenUnitText", d.tokenUnitText);
        TransferDialogLink(j, "amountText", d.amountText);
        TransferDialogLink(j, "accountText", d.accountText);
        TransferDialogLink(j, "feeText", d.feeText);
        TransferDialogLink(j, "destinationText", d.destinationText);
        TransferDialogLink(j, "errorText", d.errorText);
        TransferDialogLink(j, "tokenImg", d.tokenImg);
        TransferDialogLink(j, "destinationArea", d.destinationArea);
        TransferDialogLink(j, "feeErrorArea", d.feeErrorArea);
        TransferDialogLink(j, "cancelButton", d.cancelButton);
        TransferDialogLink(j, "decisionButton", d.decisionButton);
        ReadTransferColorEntries(j, d.colorDataList);
      });
}

void UIConfirmTransferTokenDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmTransferTokenDialogViewModel>(&UIConfirmTransferTokenDialogViewModel::Create);
}

plat::Task<> UIConfirmTransferTokenDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  // Cleared before the first await, so that a hash left in the shared model by an earlier opening
  // is not taken for this one's while the icon loads.
  model->ResultTransactionHash.clear();
  if (const auto icon = tokenImg.Get(*this)) {
    // The token is passed as a copy here because the binding below still needs it and moves it
    // away.
    plat::Task<> iconLoad = icon->InitializeAsync(model->TokenType, cancelToken);
    co_await iconLoad;
  }
  // The dialog may be closed while the icon loads. keepAlive only keeps the memory valid, so
  // IsAlive has to be asked after each await before the view is touched again.
  if (!IsAlive()) co_return;
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
  if (!IsAlive()) co_return;
  // A model without a token type falls back to NUM for the unit label, the same fallback the
  // analytics parameters use.
  const ETokenType token = model->TokenType ? model->TokenType->TokenType() : ETokenType::NUM;
  if (const auto label = tokenUnitText.Get(*this)) label->SetText(LocalUserWalletUtil::GetTokenUnitName(token));
  if (const auto label = accountText.Get(*this)) label->SetText(model->AccountId);
  // The road is applied here once, after the binding, as UpdateViewAsync does not do it. A fee or
  // road changed in the model later shows only after another call of SetDisplayMode.
  SetDisplayMode(model->GasFee, model->GasFeeTokenType, model->DisplayMode);
}

void UIConfirmTransferTokenDialog::SetDisplayMode(const plat::Decimal& feeResult, ETokenType gasFeeTokenType,
                                                  UIConfirmTransferTokenDialogDisplayMode mode) {
  const auto model = DialogViewModel();
  if (model) model->DisplayMode = mode;
  std::string content, feeTitle;
  // A deposit and an external send keep these values: fee in NT, colours of the current chain.
  // Only TransferMode reads gasFeeTokenType and switches to the NoChain colours; a DepositMode
  // call with NUM as gasFeeTokenType still shows its fee in NT.
  ETokenType feeToken = ETokenType::NT;
  ChangeColorChainEnum chain = ProjectUtil::GetCurrentChainKind();
  switch (mode) {
    case UIConfirmTransferTokenDialogDisplayMode::TransferMode:
      content = kiv::KivLocalize::CommonStr("TransferToWalletAccount");
      feeTitle = kiv::KivLocalize::CommonStr("Fee");
      feeToken = gasFeeTokenType;
      chain = ChangeColorChainEnum::NoChain;
      break;
    case UIConfirmTransferTokenDialogDisplayMode::DepositMode:
      content = kiv::KivLocalize::Str(kConfirmTokenWalletTable, "DepositMessage");
      feeTitle = kiv::KivLocalize::CommonStr("GasFee");
      break;
    case UIConfirmTransferTokenDialogDisplayMode::ExternalTransferMode:
      content = kiv::KivLocalize::CommonStr("Transfer");
      feeTitle = kiv::KivLocalize::CommonStr("Fee");
      break;
  }
  const bool external = mode == UIConfirmTransferTokenDialogDisplayMode::ExternalTransferMode;
  if (const auto label = contentText.Get(*this)) label->SetText(content);
  if (const auto label = feeTitleText.Get(*this)) label->SetText(feeTitle);
  if (const auto label = feeText.Get(*this))
    label->SetText(LocalUserWalletUtil::ConvertTokenToDisplayValue(feeToken, feeResult).ToString() + " " +
                   LocalUserWalletUtil::GetTokenUnitName(feeToken));
  ShowTransferDialogObject(destinationArea, *this, external);
  // The address is written for an external send only. On the other roads the label keeps its last
  // text, and the destination block is hidden instead.
  if (external && model)
    if (const auto label = destinationText.Get(*this)) label->SetText(model->SendAddress);
  // Pick may find no entry for the chain; the pictures and label colours are then left unchanged.
  if (const auto* entry = GameDialogChainColor::Pick(colorDataList, chain))
    ApplyTransferColorEntry(*entry, bgImage.Get(*this), cancelButton.Get(*this), decisionButton.Get(*this));
}

plat::Task<> UIConfirmTransferTokenDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  // The amount is printed just as the model holds it, with no conversion for display, unlike the
  // fee. Its unit stands in tokenUnitText, which InitializeAsync fills.
  if (const auto label = amountText.Get(*this)) label->SetText(model->AmountResult.Value.ToString());
  ShowTransferDialogObject(feeErrorArea, *this, !model->IsEnableTransfer);
  if (const auto label = errorText.Get(*this)) label->SetText(model->AlertDialogMessage);
  // After a failed send the model has IsEnableTransfer false, and this line is where the button
  // stops taking presses. Nothing in the dialog sets the flag back, so the page has to do it
  // before the shared model serves another transfer.
  if (const auto button = decisionButton.Get(*this)) button->SetInteractable(model->IsEnableTransfer);
  return plat::Task<>::CompletedTask();
}

void UIConfirmTransferTokenDialog::OnClickDecision() {
  // Only a weak reference goes into the decision: if the dialog is gone by the time it runs,
  // nothing is sent. Otherwise self keeps the dialog in memory until the inner task ends.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> decide = self->OnClickDecisionImplAsync(token);
    co_await decide;
  });
}

plat::Task<> UIConfirmTransferTokenDialog::OnClickDecisionImplAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  // This stops a press that arrives after the flag was cleared but before an update has disabled
  // the button.
  if (!model || !model->IsEnableTransfer) co_return;
  // Read once before the await, so that the send and the event name agree even if the page changes
  // DisplayMode meanwhile.
  const auto mode = model->DisplayMode;
  auto sending = SendTransferDialogRoadAsync(mode, model->SendTokenFromSpendingToWalletAsync,
                                             model->SendTokenFromWalletToSpendingAsync, model->SendTokenToOtherWalletAsync,
                                             cancelToken);
  const std::optional<TransferDialogOutcome> sent = co_await sending;
  // An empty result means that the road had no delegate. It is not a failure: no message is shown,
  // the button stays enabled and no event goes out.
  if (!sent) co_return;
  const TransferDialogOutcome& outcome = *sent;
  // The values are copied into the parameters before the close, but after the send, so they are
  // those the model holds when the reply arrives.
  const kiv::AnalyticsEventParameters parameters{
      {"cp_token_type", std::any(model->TokenType ? model->TokenType->TokenType() : ETokenType::NUM)},
      {"cp_token_amount", std::any(model->AmountResult.Value)},
      {"af_success", std::any(outcome.success)}};
  // In a deposit that succeeds, the reply's hash is stored, the dialog closes with Decision, and
  // "SendTokenToSpending" is reported with af_success true. A successful TransferMode send stores
  // an empty hash, so an empty hash alone does not mean failure. If the dialog is no longer alive,
  // the hash is still stored and just the close is skipped.
  if (ApplyTransferDialogOutcome(*model, outcome) && IsAlive()) {
    plat::Task<> close = CloseAsync(UIConfirmTransferTokenDialogResult::Decision, nullptr, std::move(cancelToken));
    co_await close;
  }
  // Reached after success and failure alike; on success the report waits until the close has
  // finished.
  kiv::KivAnalytics::SendEventCount(ConfirmTokenEventName(mode), &parameters);
}

}  // namespace nerolu
