/*
 * Asks for the amount of a token transfer or deposit, checks it and hands it to the road's action.
 * Opening clears the input, applies the road's texts and colours, loads the token icon and then
 * binds the view model, whose redraw writes the available balance. The typed text stays in the
 * input field until the decision, when validation parses it into the model's AmountValue for the
 * action to read. Validation failures and a failed deposit estimate both appear through the
 * input's validator and leave the dialog open.
 */
#include "game/ui/dialog/transfer/UITransferTokenDialog.h"

#include <string>
#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/transfer/TokenAmountText.h"
#include "game/ui/dialog/transfer/TransferDialogSupport.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

namespace {

constexpr const char* kTransferTokenWalletTable = "WalletString";

// Puts the detail into the first "{0}" of the localized message; the 3 is the length of that
// placeholder. With a message such as "Invalid: {0}" and the detail "too small" the result is
// "Invalid: too small". A message without the placeholder is returned unchanged and the detail is
// dropped.
std::string TransferTokenErrorText(const std::string& detail) {
  std::string text = kiv::KivLocalize::CommonStr("AmountCommonErrorMessage");
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, detail);
  return text;
}

}  // namespace

// Fields left out of this list would be default-constructed in the copy, so a new link belongs
// here as well as in RegisterComponent.
UITransferTokenDialog::UITransferTokenDialog(const UITransferTokenDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      headerText(kiv::ComponentLink<UIText>::CopyFor(other.headerText, other)),
      contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
      availableText(kiv::ComponentLink<UIText>::CopyFor(other.availableText, other)),
      tokenImg(kiv::ComponentLink<UITokenImg>::CopyFor(other.tokenImg, other)),
      amountInput(kiv::ComponentLink<UIInputField>::CopyFor(other.amountInput, other)),
      allButton(kiv::ComponentLink<UIButton>::CopyFor(other.allButton, other)),
      cancelButton(kiv::ComponentLink<UIButton>::CopyFor(other.cancelButton, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)),
      colorDataList(other.colorDataList) {}

void UITransferTokenDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITransferTokenDialog>(
      "UITransferTokenDialog",
      {{"OnClickAllBtn", &UITransferTokenDialog::OnClickAllBtn}, {"OnClickDecision", &UITransferTokenDialog::OnClickDecision}},
      [](UITransferTokenDialog& d, const nlohmann::json& j) {
        TransferDialogLink(j, "bgImage", d.bgImage);
        TransferDialogLink(j, "headerText", d.headerText);
        TransferDialogLink(j, "contentText", d.contentText);
        TransferDialogLink(j, "availableText", d.availableText);
        TransferDialogLink(j, "tokenImg", d.tokenImg);
        TransferDialogLink(j, "amountInput", d.amountInput);
        TransferDialogLink(j, "allButton", d.allButton);
        TransferDialogLink(j, "cancelButton", d.cancelButton);
        TransferDialogLink(j, "decisionButton", d.decisionButton);
        ReadTransferColorEntries(j, d.colorDataList);
      });
}

void UITransferTokenDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITransferTokenDialogViewModel>(&UITransferTokenDialogViewModel::Create);
}

plat::Task<> UITransferTokenDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  // Removes the text and error left from an earlier opening. The model's AmountValue is not
  // cleared here; the next decision overwrites it before any action runs.
  if (const auto input = amountInput.Get(*this)) {
    if (const auto field = input->InputField()) field->set_text("");
    if (const auto validator = input->Validator()) validator->Reset();
  }
  SetDisplayMode(model->DisplayMode);
  if (const auto icon = tokenImg.Get(*this); icon && model->DisplayTokenViewModel) {
    plat::Task<> iconLoad = icon->InitializeAsync(model->DisplayTokenViewModel->TokenTypeViewModel, cancelToken);
    co_await iconLoad;
  }
  // The icon load can outlast the dialog, so the binding is skipped if it has gone.
  if (!IsAlive()) co_return;
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

void UITransferTokenDialog::SetDisplayMode(UITransferTokenDialogDisplayMode mode) {
  const auto model = DialogViewModel();
  if (model) model->DisplayMode = mode;
  std::string header, content, decision;
  // Starts from the current chain, which the deposit keeps; the transfer replaces it with NoChain.
  ChangeColorChainEnum chain = ProjectUtil::GetCurrentChainKind();
  switch (mode) {
    case UITransferTokenDialogDisplayMode::TransferMode:
      header = kiv::KivLocalize::CommonStr("Transfer");
      content = kiv::KivLocalize::CommonStr("TransferToWalletAccount");
      decision = header;
      chain = ChangeColorChainEnum::NoChain;
      break;
    case UITransferTokenDialogDisplayMode::DepositMode:
      header = kiv::KivLocalize::Str(kTransferTokenWalletTable, "Deposit");
      content = kiv::KivLocalize::Str(kTransferTokenWalletTable, "DepositMessage");
      decision = header;
      break;
    // The mode is already stored in the model by now, but labels and colours keep their former
    // state. A decision in such a mode matches neither road and ends without closing.
    default:
      return;  // no road sets the bridge mode here: nothing of it is shown
  }
  if (const auto label = headerText.Get(*this)) label->SetText(header);
  if (const auto label = contentText.Get(*this)) label->SetText(content);
  if (const auto button = decisionButton.Get(*this)) button->SetText(decision);
  if (const auto* entry = GameDialogChainColor::Pick(colorDataList, chain))
    ApplyTransferColorEntry(*entry, bgImage.Get(*this), cancelButton.Get(*this), decisionButton.Get(*this), allButton.Get(*this));
}

// Not a coroutine: nothing here waits, so both exits hand back a completed task.
plat::Task<> UITransferTokenDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  if (const auto label = availableText.Get(*this))
    label->SetText(kiv::KivLocalize::CommonStr("AvailableToken") + TokenAmountText::WithUnit(model->TokenType(), model->PayableMaxValue.Value));
  return plat::Task<>::CompletedTask();
}

void UITransferTokenDialog::OnClickAllBtn() {
  const auto model = DialogViewModel();
  const auto input = amountInput.Get(*this);
  const auto field = input ? input->InputField() : nullptr;
  if (!model || !field) return;
  // Cutting digits keeps the amount within the maximum where rounding could exceed it: at two
  // decimals, 1.239 becomes 1.23 and not 1.24. Only the text changes here, and it is parsed at the
  // decision like a typed amount.
  field->set_text(TokenAmountText::TruncateFor(model->TokenType(), model->PayableMaxValue.Value).ToString());
}

void UITransferTokenDialog::ShowInputError(const std::string& detail) {
  const auto input = amountInput.Get(*this);
  // Without an input or validator the error is silently dropped.
  if (const auto validator = input ? input->Validator() : nullptr) validator->CheckFlag(false, TransferTokenErrorText(detail));
}

bool UITransferTokenDialog::IsInputFieldsValid() {
  const auto model = DialogViewModel();
  if (!model) return false;
  const auto input = amountInput.Get(*this);
  const auto field = input ? input->InputField() : nullptr;
  const auto amount = field ? TokenAmountText::ParseTyped(field->text()) : std::nullopt;
  // AmountValue is written on every check, valid or not. A missing field or text that does not
  // parse stores InvalidValue, so an amount from an earlier press cannot survive.
  model->AmountValue = TokenAmount(amount ? *amount : TokenAmount::InvalidValue);
  // The amount must be strictly positive: "0" parses but is refused with an error, while "2.5"
  // passes and clears the error of an earlier attempt.
  const bool valid = model->AmountValue.Value > plat::Decimal::Zero;
  if (!valid) {
    ShowInputError(kiv::KivLocalize::CommonStr("AmountInputGreaterZero"));
  } else if (const auto validator = input ? input->Validator() : nullptr) {
    validator->Reset();
  }
  return valid;
}

void UITransferTokenDialog::OnClickDecision() {
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> decide = self->OnClickDecisionImplAsync(token);
    co_await decide;
  });
}

plat::Task<> UITransferTokenDialog::OnClickDecisionImplAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  // Validation has to come before the action, since the action receives the model and finds the
  // amount there.
  if (!model || !IsInputFieldsValid()) co_return;
  // A road needs both its mode and its delegate; if the delegate is empty, control reaches the
  // final else and the dialog stays open.
  if (model->DisplayMode == UITransferTokenDialogDisplayMode::TransferMode && model->TransferTokenAction) {
    const auto action = model->TransferTokenAction;
    plat::Task<bool> prepare = action(model, cancelToken);
    (void)co_await prepare;
  } else if (model->DisplayMode == UITransferTokenDialogDisplayMode::DepositMode && model->DepositTokenAction) {
    const auto action = model->DepositTokenAction;
    auto estimate = action(model, cancelToken);
    const auto [gas, enabled, error] = co_await estimate;
    (void)enabled;
    // Only Failed stops a deposit. Any other estimate goes on to the close, even with enabled
    // false, because that flag is not consulted here.
    if (gas == kiv::GetGasResult::Failed) {
      // The early return keeps the dialog open with the error at the input, so the amount can be
      // changed.
      if (IsAlive()) ShowInputError(error);
      co_return;
    }
  } else {
    co_return;
  }
  // Both roads meet here after their await, during which the dialog may have been destroyed.
  if (!IsAlive()) co_return;
  plat::Task<> close = CloseAsync(UITransferTokenDialogResult::Decision, nullptr, std::move(cancelToken));
  co_await close;
}

}  // namespace nerolu
