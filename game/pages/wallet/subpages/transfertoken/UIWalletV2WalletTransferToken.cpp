/*
 * Drives the send-token form from loading to the confirmed send. Initialize starts LoadAsync,
 * which reads the NT balance, shows the selected token with its own balance and colours the
 * buttons for the current chain. The view model carries the state between steps: the balance reads
 * and IsInputFieldsValid fill it, and TransferAsync takes token, amount, address and NT balance
 * from it. TransferAsync then estimates the fee, fills the confirmation view model, runs
 * authentication and opens the dialog, whose send comes back through SendTokenToOtherWalletAsync.
 * Inject must run before Initialize, because the load throws without its view models.
 */
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferToken.h"

#include <utility>

#include "framework/device/qr/QRCodeReader.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/app/util/ProjectUtil.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/pages/wallet/subpages/common/WalletAmountInput.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferTokenViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

namespace {

// Fills only the first "{0}"; a text without the placeholder comes back unchanged. For example
// "Enter {0}." with "a number" becomes "Enter a number."
std::string TransferTokenReplaceFirst(std::string text, const std::string& with) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, with);
  return text;
}

void TransferTokenSetActive(const std::shared_ptr<plat::Component>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

// Two passes let an exact chain match win wherever it stands in the list, even behind the NoChain
// entry that serves as the default. The result points into the list, so it holds only while the
// list is unchanged; it is null when neither entry exists.
const UIWalletV2WalletTransferTokenColorData* TransferTokenColour(
    const std::vector<UIWalletV2WalletTransferTokenColorData>& list, ChangeColorChainEnum chain) {
  for (const auto& entry : list)
    if (entry.chainEnum == chain) return &entry;
  for (const auto& entry : list)
    if (entry.chainEnum == ChangeColorChainEnum::NoChain) return &entry;
  return nullptr;
}

}  // namespace

UIWalletV2WalletTransferToken::UIWalletV2WalletTransferToken(const UIWalletV2WalletTransferToken& other)
    : Cloneable(other),
      amountInputField(kiv::ComponentLink<UIInputField>::CopyFor(other.amountInputField, other)),
      allButton(kiv::ComponentLink<UIButton>::CopyFor(other.allButton, other)),
      colorDataList(other.colorDataList) {}

// The base class resolves its own part first; this form's methods also use the wallet tab view
// model, which is not resolved here.
void UIWalletV2WalletTransferToken::Inject(plat::di::IObjectResolver& resolver) {
  UIWalletV2WalletSendForm::Inject(resolver);
  _viewModel = resolver.TryResolve<UIWalletV2WalletTransferTokenViewModel>();
}

// Adds this form's two buttons to the handlers of the base form. The lambdas capture nothing,
// which lets them convert to plain function pointers, and the casts rely on the table being run on
// the form that supplied it.
std::vector<std::pair<std::string, void (*)(UIWalletV2WalletSendForm&)>> UIWalletV2WalletTransferToken::NamedHandlers()
    const {
  auto handlers = UIWalletV2WalletSendForm::NamedHandlers();
  handlers.emplace_back("OnClickTokenSelectBtn", [](UIWalletV2WalletSendForm& f) {
    static_cast<UIWalletV2WalletTransferToken&>(f).OnClickTokenSelectBtn();
  });
  handlers.emplace_back("OnClickAllBtn", [](UIWalletV2WalletSendForm& f) {
    static_cast<UIWalletV2WalletTransferToken&>(f).OnClickAllBtn();
  });
  return handlers;
}

void UIWalletV2WalletTransferToken::Initialize() {
  if (const auto preview = qrCodeCameraImage.Get(*this))
    if (const auto canvas = preview->gameObject().GetComponent<plat::Canvas>()) canvas->set_sortingLayerName("Dialog");
  // The form's own token is the fallback; when a current page has a cancel token, the load follows
  // that one and so ends with the page.
  plat::CancellationToken token = FormToken();
  if (const auto page = kiv::KivPage::GetCurrentPageCancelToken()) token = *page;
  StartInForm(LoadAsync(token));
}

plat::Task<> UIWalletV2WalletTransferToken::LoadAsync(plat::CancellationToken cancel) {
  // Keeps the component alive across the awaits below, where the page could otherwise release it.
  // The view models are copied to locals for the same reason.
  const auto keepAlive = SharedSelf();
  const auto model = _viewModel;
  const auto walletTop = _walletTopViewModel;
  if (!model || !walletTop) throw std::logic_error("The send-token form has no view model.");
  const LoadCount running(_runningLoads);
  WalletPageLoadingScope loading;
  PrepareAddressEntry();
  ResetField(amountInputField.Get(*this).get());

  // The cached NT balance is dropped first so that the read does not return an older one.
  // TransferAsync later measures the fee against this value.
  LocalUserWalletUtil::ClearCache(ETokenType::NT);
  plat::Task<plat::Decimal> nt = walletTop->GetWalletTokenAsync(ETokenType::NT, cancel);
  model->NtPayableValue = TokenAmount(co_await nt);
  cancel.ThrowIfCancellationRequested();

  plat::Task<> token = ChangeTokenBtn(cancel);
  co_await token;
  cancel.ThrowIfCancellationRequested();

  // The base form also carries the asset id, image and status area, which a token transfer does
  // not use, so they are switched off here while the amount field and token button are switched
  // on.
  TransferTokenSetActive(amountInputField.Get(*this), true);
  TransferTokenSetActive(tokenBtn.Get(*this), true);
  if (const auto t = txtAssetId.Get(*this)) t->gameObject().SetActive(false);
  TransferTokenSetActive(urlImage.Get(*this), false);
  if (const auto t = statusArea.Get(*this)) t->gameObject().SetActive(false);

  const ChangeColorChainEnum chain = ProjectUtil::GetCurrentChainKind();
  // With neither an entry for this chain nor a default one, the buttons and texts keep the look
  // they already have.
  if (const auto* colour = TransferTokenColour(colorDataList, chain)) {
    SetButtonSprite(qrCodeButton.Get(*this), colour->qrCodeButtonSprite);
    SetButtonSprite(pasteButton.Get(*this), colour->pasteButtonSprite);
    SetButtonSprite(qrCodeCancelButton.Get(*this), colour->qrCodeCancelButtonSprite);
    SetButtonSprite(allButton.Get(*this), colour->allButtonSprite);
    TintTexts(colour->chainEnum);
  }

  // Both footer tasks are collected and awaited together, so the load ends only when the two are
  // done; without a page footer the list holds just the first.
  std::vector<plat::Task<>> footer;
  footer.push_back(OpenFooterAsync(cancel));
  if (const auto pageFooter = UIUtil::GetPageFooter()) footer.push_back(pageFooter->InitializeAsync(cancel));
  plat::Task<> both = plat::WhenAll(std::move(footer));
  co_await both;
}

plat::Task<> UIWalletV2WalletTransferToken::ChangeTokenBtn(plat::CancellationToken cancel) {
  const auto keepAlive = SharedSelf();
  const auto model = _viewModel;
  if (!model) co_return;
  // The type is read once, so name, icon and balance all belong to the same token even if the
  // selection changes while the tasks below are waiting.
  const ETokenType type = model->SelectedTokenType;
  if (const auto button = tokenBtn.Get(*this)) button->SetText(LocalUserWalletUtil::GetDisplayTokenName(type));
  model->UIDisplayTokenViewModel->TokenTypeViewModel->SetTokenType(type);
  std::vector<plat::Task<>> both;
  if (const auto icon = tokenImg.Get(*this))
    both.push_back(icon->InitializeAsync(model->UIDisplayTokenViewModel->TokenTypeViewModel, cancel));
  both.push_back(UpdateAvailableTokenAmountAsync(type, cancel));
  plat::Task<> together = plat::WhenAll(std::move(both));
  co_await together;
}

plat::Task<> UIWalletV2WalletTransferToken::UpdateAvailableTokenAmountAsync(ETokenType tokenType,
                                                                           plat::CancellationToken cancel) {
  const auto keepAlive = SharedSelf();
  const auto model = _viewModel;
  const auto walletTop = _walletTopViewModel;
  if (!model || !walletTop) co_return;
  LocalUserWalletUtil::ClearCache(tokenType);
  plat::Task<plat::Decimal> read = walletTop->GetWalletTokenAsync(tokenType, cancel);
  const plat::Decimal balance = co_await read;
  // Checked before anything is written, so a cancelled read leaves the stored balance and the text
  // line as they were.
  cancel.ThrowIfCancellationRequested();
  // The view model keeps the balance as it was read, for the whole-balance button; only the text
  // line gets the value converted for display.
  model->SelectedTokenPayableValue = TokenAmount(balance);
  if (const auto line = availableValueTxt.Get(*this)) {
    line->SetText(kiv::KivLocalize::CommonStr("AvailableToken") +
                  LocalUserWalletUtil::ConvertTokenToDisplayValue(tokenType, balance).ToString() + " " +
                  LocalUserWalletUtil::GetTokenUnitName(tokenType));
  }
}

void UIWalletV2WalletTransferToken::OnClickTokenSelectBtn() { StartInForm(OnClickTokenSelectBtnImplAsync(FormToken())); }

plat::Task<> UIWalletV2WalletTransferToken::OnClickTokenSelectBtnImplAsync(plat::CancellationToken cancel) {
  const auto keepAlive = SharedSelf();
  const auto model = _viewModel;
  if (!model) co_return;
  // The action is copied before the await, so replacing it in the view model meanwhile does not
  // destroy the function that is running. The refresh below also runs when the choice was
  // dismissed, and then reads the balance of the unchanged token again.
  if (const auto select = model->SelectTokenAction) {
    plat::Task<> choose = select(cancel);
    co_await choose;
    cancel.ThrowIfCancellationRequested();
  }
  plat::Task<> change = ChangeTokenBtn(cancel);
  co_await change;
}

// Uses the balance stored by the last UpdateAvailableTokenAmountAsync and starts no new read. The
// text goes into the field like typed input and is read back by IsInputFieldsValid.
void UIWalletV2WalletTransferToken::OnClickAllBtn() {
  const auto model = _viewModel;
  const auto field = amountInputField.Get(*this);
  if (!model || !field) return;
  if (const auto input = field->InputField())
    input->set_text(WalletAmountInput::AllText(model->SelectedTokenType, model->SelectedTokenPayableValue.Value));
}

// Address and amount are both checked before the results are combined; joining the calls with a
// short-circuit would hide the amount message whenever the address is wrong. The call also writes
// AmountValue, so the view model's amount is current only after it has run.
bool UIWalletV2WalletTransferToken::IsInputFieldsValid() {
  const auto model = _viewModel;
  if (!model) return false;
  const bool addressValid = CheckAddress(model->ToAddress);
  const auto field = amountInputField.Get(*this);
  const auto input = field ? field->InputField() : nullptr;
  const auto reading = WalletAmountInput::Read(input ? input->text() : std::string());
  const bool amountValid = reading.IsAboveZero();
  // Empty or refused text stores the invalid marker. Other readings store their amount even when
  // it is not above zero, so AmountValue may be used for a send only after this method has
  // returned true.
  model->AmountValue = reading.kind == WalletAmountInputKind::Empty || reading.kind == WalletAmountInputKind::Refused
                           ? TokenAmount(TokenAmount::InvalidValue)
                           : TokenAmount(reading.amount);
  if (const auto validator = field ? field->Validator() : nullptr) {
    validator->CheckFlag(amountValid, TransferTokenReplaceFirst(kiv::KivLocalize::CommonStr("AmountCommonErrorMessage"),
                                                                kiv::KivLocalize::CommonStr("AmountInputGreaterZero")));
  }
  return addressValid && amountValid;
}

void UIWalletV2WalletTransferToken::OnClickTransferBtn() {
  // One transfer at a time: a tap during an earlier tap's estimate or dialogs does nothing.
  if (!TryBeginTransfer()) return;
  StartInForm(TransferAsync(FormToken()));
}

// Each early exit before the dialog opens leaves the page as it is and calls neither the complete
// nor the cancel action. Those two are reserved for the dialog's result.
plat::Task<> UIWalletV2WalletTransferToken::TransferAsync(plat::CancellationToken cancel) {
  const auto keepAlive = SharedSelf();
  const std::weak_ptr<UIWalletV2WalletTransferToken> weak =
      std::static_pointer_cast<UIWalletV2WalletTransferToken>(SharedSelf());
  // Made before the first exit so that each way out, including a failed check, cancellation or an
  // exception, ends the transfer begun by the tap. Otherwise TryBeginTransfer would go on refusing
  // later taps.
  const WalletSendTransferHold hold([weak] {
    if (const auto self = weak.lock()) self->EndTransfer();
  });
  if (!IsInputFieldsValid()) co_return;
  const auto model = _viewModel;
  const auto walletTop = _walletTopViewModel;
  const auto confirm = walletTop->ConfirmTransferTokenDialogViewModel;
  if (!confirm) throw std::logic_error("The send-token form has no confirmation view model.");
  // Copies taken before the first await: the estimate, the dialog's fields and the balance rule
  // below then work on the same token, amount and address even if the view model changes
  // meanwhile.
  const ETokenType tokenType = model->SelectedTokenType;
  const plat::Decimal amount = model->AmountValue.Value;
  const std::string address = model->ToAddress;
  const plat::Decimal ntBalance = model->NtPayableValue.Value;

  // The confirmation view model belongs to the wallet tab and may outlive this form, hence the
  // weak capture. Once the form is gone, the call gives a default reply and sends nothing.
  confirm->SendTokenToOtherWalletAsync = [weak](plat::CancellationToken token) {
    const auto self = weak.lock();
    return self ? self->SendTokenToOtherWalletAsync(std::move(token))
                : plat::Task<kiv::SendTokenReply>::FromResult(kiv::SendTokenReply{});
  };
  confirm->DisplayMode = UIConfirmTransferTokenDialogDisplayMode::ExternalTransferMode;
  confirm->TokenType = std::make_shared<UITokenImgViewModel>(tokenType);
  confirm->AmountResult = TokenAmount(amount);
  confirm->AccountId = walletTop->GetMailAddress();
  confirm->SendAddress = address;

  plat::Task<kiv::TransactionFeeReply> estimate =
      walletTop->GetSendTokenGsFeeAsync(tokenType, TokenAmount(amount).ApiValue(), address, {});
  const kiv::TransactionFeeReply fee = co_await estimate;
  cancel.ThrowIfCancellationRequested();
  // A failed estimate ends the transfer before authentication. Its text is shown at both the
  // address and the amount; a missing message counts as empty text.
  if (fee.Result == kiv::GetGasResult::Failed) {
    const std::string text = fee.ErrorMessage.value_or(std::string());
    ShowAddressMessage(text);
    if (const auto field = amountInputField.Get(*this))
      if (const auto validator = field->Validator())
        validator->CheckFlag(false, TransferTokenReplaceFirst(kiv::KivLocalize::CommonStr("AmountCommonErrorMessage"), text));
    co_return;
  }
  // Example with an NT balance of 10 and a fee of 0.6: sending 9.4 NT needs exactly 10 and is
  // allowed, 9.5 NT needs 10.1 and is not. For another token only 0.6 is compared with the 10.
  confirm->GasFee = fee.TransactionFee;
  // The network fee is paid in NT: for NT the amount comes out of the same balance.
  confirm->IsEnableTransfer =
      tokenType == ETokenType::NT ? amount + fee.TransactionFee <= ntBalance : fee.TransactionFee <= ntBalance;

  plat::Task<AuthenticationOutcome> verify = RunAuthenticationStepAsync(cancel);
  const AuthenticationOutcome outcome = co_await verify;
  if (outcome != AuthenticationOutcome::Passed) co_return;
  if (!actions.OpenConfirmTransferTokenDialogAsync) co_return;
  plat::Task<std::int64_t> open = actions.OpenConfirmTransferTokenDialogAsync(cancel);
  const std::int64_t result = co_await open;
  // Only Decision counts as sent; each other dialog result takes the cancel path.
  if (result == kiv::UIDialogResult::Decision) {
    if (model->CompleteTransferAction) model->CompleteTransferAction();
  } else if (model->CancelTransferAction) {
    model->CancelTransferAction();
  }
}

void UIWalletV2WalletTransferToken::OnBackWalletTop() {
  if (_viewModel && _viewModel->BackButtonAction) _viewModel->BackButtonAction();
}

// Not a coroutine: it hands on the wallet tab's task directly, or a finished task with a default
// reply when a view model is absent.
plat::Task<kiv::SendTokenReply> UIWalletV2WalletTransferToken::SendTokenToOtherWalletAsync(plat::CancellationToken cancel) {
  const auto model = _viewModel;
  const auto walletTop = _walletTopViewModel;
  if (!model || !walletTop) return plat::Task<kiv::SendTokenReply>::FromResult(kiv::SendTokenReply{});
  return walletTop->SendTokenToOtherWalletAsync(model->SelectedTokenType, model->AmountValue.ApiValue(), model->ToAddress,
                                                std::move(cancel));
}

}  // namespace nerolu
