/*
 * Takes a typed bridge amount, prices it and hands both to the confirmation's view model. Opening
 * empties the field, fetches the two balances, fills the labels and hooks the end of editing, and
 * only then binds the view model. Ending an edit runs a fee estimate of its own; the decision
 * validates again, compares with the balance fetched at opening, estimates afresh and runs the
 * page's action. After its awaits the code checks IsAlive before it touches the dialog, which can
 * end meanwhile.
 */
#include "game/ui/dialog/bridge/UIBridgeTokenDialog.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/chain/KivWallet.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/bridge/BridgeLoadingScope.h"
#include "game/ui/dialog/transfer/TokenAmountText.h"
#include "game/ui/dialog/transfer/TransferDialogSupport.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

namespace {

constexpr const char* kBridgeWalletTable = "WalletString";

// A missing or non-object entry gives null, which SetDisplayMode takes as a label to leave alone.
// The text link is read from the nested object, beside the table and key, not from the dialog's
// own fields.
std::shared_ptr<plat::LocalizeStringEvent> BridgeBalanceEntry(const nlohmann::json& j, const char* key,
                                                              kiv::ComponentLink<UIText>& text) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return nullptr;
  auto entry = std::make_shared<plat::LocalizeStringEvent>();
  if (const auto table = it->find("table"); table != it->end() && table->is_string())
    entry->table = plat::TableReference::ByName(table->get<std::string>());
  if (const auto entryKey = it->find("key"); entryKey != it->end() && entryKey->is_string())
    entry->key = entryKey->get<std::string>();
  TransferDialogLink(*it, "text", text);
  return entry;
}

// Why the bridge cannot send `amount` as typed: more places than the bridged coin has (it
// is ether on both chains, of the current chain's native decimals; 18 while none is
// current). None when the chain holds it exactly.
std::optional<std::string> BridgePlacesRefusal(const plat::Decimal& amount) {
  // Only whether the scaling throws matters; the scaled value is dropped. With 18 decimals 1.5
  // becomes 1500000000000000000 and passes, while 0.0000000000000000001 would be a tenth of the
  // smallest unit and is refused.
  const auto chain = kiv::KivWallet::GetChainSettings();
  try {
    (void)kiv::chain::ScaleUpExact(amount, chain ? chain->nativeTokenDecimals : 18);
  } catch (const std::invalid_argument& refusal) {
    return std::string(refusal.what());
  }
  return std::nullopt;
}

// Puts the detail in place of the first {0}, which is three characters long. A message without the
// placeholder comes back unchanged, without the detail.
std::string BridgeAmountError(const std::string& detail) {
  std::string message = kiv::KivLocalize::CommonStr("AmountCommonErrorMessage");
  if (const auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, detail);
  return message;
}

std::string BridgeNativeWithUnit(const plat::Decimal& value) {
  return LocalUserWalletUtil::ConvertTokenToDisplayValue(ETokenType::NT, value).ToString() + " " +
         LocalUserWalletUtil::GetTokenUnitName(ETokenType::NT);
}

}  // namespace

// The balance events are cloned, not shared, because SetDisplayMode writes a handler and arguments
// into them and a shared one would send one dialog's balance to the other's label. The
// confirmation's view model stays shared. The balances are not listed here, so a copy has none
// until SetDisplayMode fetches them.
UIBridgeTokenDialog::UIBridgeTokenDialog(const UIBridgeTokenDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      amountInput(kiv::ComponentLink<UIInputField>::CopyFor(other.amountInput, other)),
      feeText(kiv::ComponentLink<UIText>::CopyFor(other.feeText, other)),
      cancelButton(kiv::ComponentLink<UIButton>::CopyFor(other.cancelButton, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)),
      ethereumBalance(other.ethereumBalance ? std::make_shared<plat::LocalizeStringEvent>(*other.ethereumBalance) : nullptr),
      ethereumBalanceText(kiv::ComponentLink<UIText>::CopyFor(other.ethereumBalanceText, other)),
      baseBalance(other.baseBalance ? std::make_shared<plat::LocalizeStringEvent>(*other.baseBalance) : nullptr),
      baseBalanceText(kiv::ComponentLink<UIText>::CopyFor(other.baseBalanceText, other)),
      colorDataList(other.colorDataList),
      confirmViewModel_(other.confirmViewModel_) {}

void UIBridgeTokenDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIBridgeTokenDialog>(
      "UIBridgeTokenDialog", {{"OnClickDecision", &UIBridgeTokenDialog::OnClickDecision}},
      [](UIBridgeTokenDialog& d, const nlohmann::json& j) {
        TransferDialogLink(j, "bgImage", d.bgImage);
        TransferDialogLink(j, "amountInput", d.amountInput);
        TransferDialogLink(j, "feeText", d.feeText);
        TransferDialogLink(j, "cancelButton", d.cancelButton);
        TransferDialogLink(j, "decisionButton", d.decisionButton);
        d.ethereumBalance = BridgeBalanceEntry(j, "ethereumBalance", d.ethereumBalanceText);
        d.baseBalance = BridgeBalanceEntry(j, "baseBalance", d.baseBalanceText);
        ReadTransferColorEntries(j, d.colorDataList);
      });
}

void UIBridgeTokenDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIBridgeTokenDialogViewModel>(&UIBridgeTokenDialogViewModel::Create);
}

void UIBridgeTokenDialog::Inject(plat::di::IObjectResolver& resolver) {
  UIGameDialog::Inject(resolver);
  // The confirmation shows this same container singleton, so writing to it is how the amount and
  // fee reach that dialog. It may resolve to null, so each use tests it first.
  confirmViewModel_ = resolver.TryResolve<UIConfirmBridgeTokenDialogViewModel>();
}

plat::Task<> UIBridgeTokenDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  // Holds the object in memory across the awaits; it does not keep the dialog open, hence the
  // separate IsAlive test.
  const auto keepAlive = SharedSelf();
  if (const auto input = amountInput.Get(*this)) {
    if (const auto field = input->InputField()) field->set_text("");
    if (const auto validator = input->Validator()) validator->Reset();
  }
  plat::Task<> display = SetDisplayMode(cancelToken);
  co_await display;
  if (!IsAlive()) co_return;
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

plat::Task<> UIBridgeTokenDialog::SetDisplayMode(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  const ETokenType token = model->TokenType();
  plat::Decimal source, current;
  // The delegate is copied out of the model, so the page can rebind the member during the await
  // without destroying the callable in use. The two reads run one after the other, with a short
  // pause between them.
  if (const auto read = model->GetNativeTokenWithChainIdAsync) {
    auto reading = read(model->ChainId(), cancelToken);
    source = (co_await reading).amount;
  }
  co_await plat::Delay(0.1, cancelToken);
  if (const auto read = model->GetNativeTokenAsync) {
    auto reading = read(cancelToken);
    current = (co_await reading).amount;
  }
  if (!IsAlive()) co_return;
  // The labels show the balances cut toward zero; the decision checks a typed amount, which
  // may have every place the coin has, against what is held.
  heldSourceBalance_ = source;
  // If the row's token showed four places, 1.23456 held would read 1.2345 on the label, yet a
  // typed 1.23456 would still pass the decision's balance check.
  sourceBalance_ = TokenAmountText::TruncateFor(token, source);
  currentBalance_ = TokenAmountText::TruncateFor(token, current);
  const std::string unit = LocalUserWalletUtil::GetTokenUnitName(ETokenType::NT);
  const auto weak = WeakSelfOf(*this);
  // The member pointer lets one lambda serve both labels. The stored handler outlives this call,
  // so it captures the weak pointer and the member pointer by value and looks the label up each
  // time it fires. Handler and arguments are set before RefreshString, which delivers the text
  // through them.
  const auto bindLabel = [&](const std::shared_ptr<plat::LocalizeStringEvent>& entry, kiv::ComponentLink<UIText> UIBridgeTokenDialog::*label,
                             const plat::Decimal& value) {
    if (!entry) return;
    entry->OnUpdateString = [weak, label](const std::string& text) {
      const auto self = weak.lock();
      if (!self || !self->IsAlive()) return;
      if (const auto shown = (self.get()->*label).Get(*self)) shown->SetText(text);
    };
    entry->arguments = {value.ToString() + " " + unit};
    entry->RefreshString();
  };
  bindLabel(ethereumBalance, &UIBridgeTokenDialog::ethereumBalanceText, sourceBalance_);
  bindLabel(baseBalance, &UIBridgeTokenDialog::baseBalanceText, currentBalance_);
  if (const auto label = feeText.Get(*this)) label->SetText("0 " + unit);
  if (const auto* entry = GameDialogChainColor::Pick(colorDataList, ChangeColorChainEnum::NoChain))
    ApplyTransferColorEntry(*entry, bgImage.Get(*this), cancelButton.Get(*this), decisionButton.Get(*this));
  const auto input = amountInput.Get(*this);
  if (const auto field = input ? input->InputField() : nullptr) {
    // Each run of SetDisplayMode adds a listener, so the earlier ones go first; otherwise one edit
    // would start several estimates.
    field->onEndEdit().RemoveAllListeners();
    field->onEndEdit().AddListener([weak](const std::string& text) {
      const auto self = weak.lock();
      if (!self || !self->IsAlive()) return;
      // forget: it ends with the dialog (its destruction token) and closes what it opened
      self->EstimateOnEditAsync(text, self->DestroyCancellationToken()).Forget();
    });
  }
}

plat::Task<> UIBridgeTokenDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

void UIBridgeTokenDialog::ShowInputError(const std::string& message) {
  const auto input = amountInput.Get(*this);
  if (const auto validator = input ? input->Validator() : nullptr) validator->CheckFlag(false, message);
}

void UIBridgeTokenDialog::ClearInputError() {
  const auto input = amountInput.Get(*this);
  if (const auto validator = input ? input->Validator() : nullptr) validator->Reset();
}

// The text is taken by value because the coroutine can outlive the string the listener was given.
// Text that does not read, or an amount of zero or less, ends it silently: the error, the fee
// label and the confirmation's fee stay as they were.
plat::Task<> UIBridgeTokenDialog::EstimateOnEditAsync(std::string text, plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model || !model->GetEstimateGas) co_return;
  const auto amount = TokenAmountText::ParseTyped(text);
  if (!amount || !(*amount > plat::Decimal::Zero)) co_return;
  if (const auto refusal = BridgePlacesRefusal(*amount)) {
    ShowInputError(BridgeAmountError(*refusal));
    co_return;
  }
  const auto keepAlive = SharedSelf();
  const auto estimate = model->GetEstimateGas;
  std::pair<plat::Decimal, std::string> reply;
  {
    // The block ends the scope as soon as the reply is in, so the overlay is gone before an error
    // or fee appears. The reply is declared outside to survive it.
    BridgeLoadingScope loading;
    auto estimating = estimate(model->ChainId(), *amount, cancelToken);
    reply = co_await estimating;
  }
  if (!IsAlive()) co_return;
  if (!reply.second.empty()) {
    ShowInputError(kiv::KivLocalize::Str(kBridgeWalletTable, "EstimatedFeeErrorMessage"));
    co_return;
  }
  ClearInputError();
  if (confirmViewModel_) confirmViewModel_->GasPrice = reply.first;
  if (const auto label = feeText.Get(*this)) label->SetText(BridgeNativeWithUnit(reply.first));
}

bool UIBridgeTokenDialog::IsInputFieldsValid() {
  const auto model = DialogViewModel();
  if (!model) return false;
  const auto input = amountInput.Get(*this);
  const auto field = input ? input->InputField() : nullptr;
  const auto amount = field ? TokenAmountText::ParseTyped(field->text()) : std::nullopt;
  // AmountValue is written even when the check fails. Text that does not read becomes
  // InvalidValue, which is -1, so the single test below refuses it together with zero and negative
  // amounts: "0" stops there, while "0.5" goes on to the check of its places.
  model->AmountValue = TokenAmount(amount ? *amount : TokenAmount::InvalidValue);
  if (!(model->AmountValue.Value > plat::Decimal::Zero)) {
    ShowInputError(BridgeAmountError(kiv::KivLocalize::CommonStr("AmountInputGreaterZero")));
    return false;
  }
  if (const auto refusal = BridgePlacesRefusal(model->AmountValue.Value)) {
    ShowInputError(BridgeAmountError(*refusal));
    return false;
  }
  ClearInputError();
  return true;
}

void UIBridgeTokenDialog::OnClickDecision() {
  // The lambda holds the dialog weakly, so a pending decision does not keep it in memory; once
  // running, the local strong pointer holds it until the work ends.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> decide = self->OnClickDecisionImplAsync(token);
    co_await decide;
  });
}

plat::Task<> UIBridgeTokenDialog::OnClickDecisionImplAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  // IsInputFieldsValid must run before AmountValue is read below, since it is what writes it. It
  // also runs before the action is tested, so a bad amount shows its error even with no action
  // bound.
  if (!model || !IsInputFieldsValid() || !model->BridgeTokenAction) co_return;
  // Compares with the balance from the last SetDisplayMode, without a new read. An amount equal to
  // it passes; the fee is not part of this test, being estimated only below.
  if (model->AmountValue.Value > heldSourceBalance_) {
    ShowInputError(kiv::KivLocalize::Str(kBridgeWalletTable, "AmountShortageErrorMessage"));
    co_return;
  }
  if (!model->GetEstimateGas) co_return;
  const auto estimate = model->GetEstimateGas;
  const auto action = model->BridgeTokenAction;
  // On success the overlay stays open through the page's action and the closing of the dialog,
  // until this coroutine ends. The failure path closes it by hand so that it does not lie over the
  // alert; the destructor then does nothing more.
  BridgeLoadingScope loading;
  auto estimating = estimate(model->ChainId(), model->AmountValue.Value, cancelToken);
  const auto [fee, error] = co_await estimating;
  if (!error.empty()) {
    loading.Close();
    plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
        kiv::KivLocalize::CommonStr("Error"), kiv::KivLocalize::Str(kBridgeWalletTable, "EstimatedFeeErrorMessage"),
        kiv::KivLocalize::CommonStr("Ok"), std::string(), cancelToken);
    co_await alert;
    co_return;
  }
  // Filled before the action runs, so whatever the action opens finds these values. The view model
  // outlives a single dialog, so the address is cleared to keep an earlier one from staying.
  // IsEnableBridge, AlertDialogMessage and BridgeTokenAsync are not touched here.
  if (confirmViewModel_) {
    confirmViewModel_->ChainId = model->ChainId();
    confirmViewModel_->AccountId = LocalUserWalletUtil::GetMailAddress().value_or(std::string());
    confirmViewModel_->SendAddress.clear();
    confirmViewModel_->AmountResult = model->AmountValue;
    confirmViewModel_->GasPrice = fee;
  }
  // A false result closes the dialog with Decision just as true does.
  plat::Task<bool> act = action(model, cancelToken);
  (void)co_await act;
  if (!IsAlive()) co_return;
  plat::Task<> close = CloseAsync(UIBridgeTokenDialogResult::Decision, nullptr, std::move(cancelToken));
  co_await close;
}

}  // namespace nerolu
