/*
 * Runs the shared part of a wallet send form: entering the destination address, the page footer
 * and the identity check before a transfer. Typing, pasting and scanning all end in one input
 * field, which CheckAddress reads back. PrepareAddressEntry wires that field and the camera's
 * cancel button, while Awake binds the buttons the template names. Callbacks hold the form weakly
 * and work started by a click belongs to tasks_, so neither keeps a closed form alive; OnDestroy
 * ends both.
 */
#include "game/pages/wallet/subpages/common/UIWalletV2WalletSendForm.h"

#include <utility>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/settings/EvmChainSettings.h"
#include "framework/device/qr/QRCodeReader.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/wallet/subpages/common/WalletSendAddress.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"
#include "platform/ui/device/Clipboard.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

namespace {

template <class T>
kiv::ComponentLink<T> SendFormCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// Removes blanks from the end only: "0xab \n" loses the newline, then the space, and stops at "b".
// Leading blanks stay, and a text of blanks alone ends up empty.
std::string SendFormTrimEnd(std::string text) {
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text.back());
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') break;
    text.pop_back();
  }
  return text;
}

}  // namespace

// Copies the template links only. Listeners, resolved services and actions start from their
// defaults, so a clone has to be injected and set up itself. A new link field must be added here
// too, or clones will have it empty.
UIWalletV2WalletSendForm::UIWalletV2WalletSendForm(const UIWalletV2WalletSendForm& other)
    : Cloneable(other),
      tokenImg(SendFormCopy(other.tokenImg, other)),
      tokenBtn(SendFormCopy(other.tokenBtn, other)),
      toAddressInputField(SendFormCopy(other.toAddressInputField, other)),
      availableValueTxt(SendFormCopy(other.availableValueTxt, other)),
      assetIdTxt(SendFormCopy(other.assetIdTxt, other)),
      urlImage(SendFormCopy(other.urlImage, other)),
      txtAssetId(SendFormCopy(other.txtAssetId, other)),
      statusArea(SendFormCopy(other.statusArea, other)),
      tackleStatus(SendFormCopy(other.tackleStatus, other)),
      qrCodeButton(SendFormCopy(other.qrCodeButton, other)),
      pasteButton(SendFormCopy(other.pasteButton, other)),
      qrCodeCameraImage(SendFormCopy(other.qrCodeCameraImage, other)),
      qrCodeCancelButton(SendFormCopy(other.qrCodeCancelButton, other)) {
  textList.reserve(other.textList.size());
  for (const auto& link : other.textList) textList.push_back(SendFormCopy(link, other));
}

UIWalletV2WalletSendForm::~UIWalletV2WalletSendForm() = default;

// Either service may be absent; the methods that use them test for null first.
void UIWalletV2WalletSendForm::Inject(plat::di::IObjectResolver& resolver) {
  _walletTopViewModel = resolver.TryResolve<UIWalletV2WalletTopViewModel>();
  _qrCodeReader = resolver.TryResolve<kiv::QRCodeReader>();
}

std::vector<std::pair<std::string, void (*)(UIWalletV2WalletSendForm&)>> UIWalletV2WalletSendForm::NamedHandlers()
    const {
  // The handlers capture nothing, which lets them convert to plain function pointers; the form
  // comes in as the argument. The second goes through the input field's own click method, not
  // straight to the camera.
  return {{"OnClickPasteBtn", [](UIWalletV2WalletSendForm& f) { f.OnClickPasteBtn(); }},
          {"OnClickAddressRightBtn", [](UIWalletV2WalletSendForm& f) {
             if (const auto field = f.toAddressInputField.Get(f)) field->OnClickRightBtn();
           }}};
}

void UIWalletV2WalletSendForm::Awake() { BindNamedButtons(); }

// Pairs the names set in the template with the handlers of NamedHandlers; a name without a handler
// is passed over. Call it once per instance, as a second call would add every listener again and
// run a handler twice per click.
void UIWalletV2WalletSendForm::BindNamedButtons() {
  const auto handlers = NamedHandlers();
  const std::weak_ptr<UIWalletV2WalletSendForm> weak =
      std::static_pointer_cast<UIWalletV2WalletSendForm>(SharedSelf());
  for (const auto& named : gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    const auto button = named->gameObject().GetComponent<plat::Button>();
    if (!button) continue;
    for (const auto& [name, handler] : handlers) {
      if (named->handlerName != name) continue;
      // The function pointer is copied because the handler table is a local that is gone when the
      // click comes.
      const int id = button->onClick().AddListener([weak, call = handler] {
        if (const auto self = weak.lock()) call(*self);
      });
      _namedBindings.emplace_back(button, id);
    }
  }
}

// Undoes what Awake, PrepareAddressEntry and the clicks set up. The buttons are held weakly
// because they may already be destroyed by now.
void UIWalletV2WalletSendForm::OnDestroy() {
  tasks_.Dispose();
  for (const auto& [weak, id] : _namedBindings)
    if (const auto button = weak.lock()) button->onClick().RemoveListener(id);
  _namedBindings.clear();
  if (const auto cancel = qrCodeCancelButton.Get(*this); cancel && _cancelListener)
    if (const auto button = cancel->Button()) button->onClick().RemoveListener(*_cancelListener);
  _cancelListener.reset();
}

// Lets click handlers, which cannot await, start a task; the scope owns it until it is disposed in
// OnDestroy.
void UIWalletV2WalletSendForm::StartInForm(plat::Task<> work) { tasks_.Adopt(std::move(work)); }

// Empties the text before resetting the validator, so that any message the text change may raise
// is cleared too. A null field is allowed.
void UIWalletV2WalletSendForm::ResetField(UIInputField* field) {
  if (!field) return;
  if (const auto input = field->InputField()) input->set_text("");
  if (const auto validator = field->Validator()) validator->Reset();
}

// Can be called each time the form is shown: the field's action is overwritten, and the old cancel
// listener is removed before the new one is added, so one click cancels once. It also hides a
// preview left from an earlier scan.
void UIWalletV2WalletSendForm::PrepareAddressEntry() {
  const auto field = toAddressInputField.Get(*this);
  ResetField(field.get());
  if (field) {
    const std::weak_ptr<UIWalletV2WalletSendForm> weak =
        std::static_pointer_cast<UIWalletV2WalletSendForm>(SharedSelf());
    field->OnClickRightButtonAction = [weak] {
      if (const auto self = weak.lock()) self->OnClickQRCodeButton();
    };
  }
  if (const auto cancel = qrCodeCancelButton.Get(*this)) {
    if (const auto button = cancel->Button()) {
      if (_cancelListener) button->onClick().RemoveListener(*_cancelListener);
      const std::weak_ptr<UIWalletV2WalletSendForm> weak =
          std::static_pointer_cast<UIWalletV2WalletSendForm>(SharedSelf());
      _cancelListener = button->onClick().AddListener([weak] {
        if (const auto self = weak.lock()) self->OnClickQRCodeCancel();
      });
    }
  }
  kiv::QRCodeReader::HidePreview(qrCodeCameraImage.Get(*this).get());
}

// Replaces the whole text and does not judge it; CheckAddress does that later. Trimming matters
// because copied text often ends in a line break.
void UIWalletV2WalletSendForm::OnClickPasteBtn() {
  const auto field = toAddressInputField.Get(*this);
  if (!field) return;
  if (const auto input = field->InputField()) input->set_text(SendFormTrimEnd(plat::Clipboard::text()));
}

void UIWalletV2WalletSendForm::OnClickQRCodeButton() { StartInForm(StartQRCodeCameraAsync()); }

// Ends quietly if the preview image or the reader is missing. The local copies live in the
// coroutine's frame, so the reader and the preview outlast the wait even if the form lets go of
// them.
plat::Task<> UIWalletV2WalletSendForm::StartQRCodeCameraAsync() {
  const auto preview = qrCodeCameraImage.Get(*this);
  if (!preview || !_qrCodeReader) co_return;
  const auto reader = _qrCodeReader;
  const std::weak_ptr<UIWalletV2WalletSendForm> weak =
      std::static_pointer_cast<UIWalletV2WalletSendForm>(SharedSelf());
  // The call gets only a raw pointer to this button's transform; the local keeps the button owned
  // until the wait is over.
  const auto cancel = qrCodeCancelButton.Get(*this);
  plat::Task<> start = reader->StartCameraAsync(
      preview,
      [weak](const kiv::QRCodeScanResult& result) {
        if (const auto self = weak.lock()) self->OnQRCodeRead(result);
      },
      cancel ? &cancel->transform() : nullptr);
  co_await start;
}

// The preview is hidden first, whatever the result. A failed or empty scan then leaves the typed
// address as it was; a good one is turned into field text for the current chain.
void UIWalletV2WalletSendForm::OnQRCodeRead(const kiv::QRCodeScanResult& result) {
  kiv::QRCodeReader::HidePreview(qrCodeCameraImage.Get(*this).get());
  if (!result.IsSuccess || result.Value.empty()) return;
  const auto field = toAddressInputField.Get(*this);
  if (!field) return;
  if (const auto input = field->InputField())
    input->set_text(WalletSendAddress::FieldTextOfScan(result.Value, CurrentChainId()));
}

void UIWalletV2WalletSendForm::OnClickQRCodeCancel() {
  if (_qrCodeReader) _qrCodeReader->CancelAndHidePreview(qrCodeCameraImage.Get(*this).get());
}

// Sets toAddress whether or not it is valid, so callers must go by the return value. The text is
// checked exactly as it stands in the field, without trimming.
bool UIWalletV2WalletSendForm::CheckAddress(std::string& toAddress) {
  const auto field = toAddressInputField.Get(*this);
  const auto input = field ? field->InputField() : nullptr;
  toAddress = input ? input->text() : std::string();
  const bool valid = WalletSendAddress::IsValid(toAddress);
  // Also told about a valid address, so the validator learns that an earlier error no longer
  // holds.
  if (const auto validator = field ? field->Validator() : nullptr)
    validator->CheckFlag(valid, kiv::KivLocalize::Str("TransferString", "ToAddressNotCorrect"));
  return valid;
}

// Marks the field as wrong with the caller's own message, for reasons other than the check in
// CheckAddress.
void UIWalletV2WalletSendForm::ShowAddressMessage(const std::string& message) {
  const auto field = toAddressInputField.Get(*this);
  if (const auto validator = field ? field->Validator() : nullptr) validator->CheckFlag(false, message);
}

void UIWalletV2WalletSendForm::TintTexts(ChangeColorChainEnum chain) {
  const plat::Color colour = ChangeColorDefine::GetColor(chain, ChangeColorDefineColorType::Main);
  for (const auto& link : textList)
    if (const auto text = link.Get(*this)) text->SetColor(colour);
}

// A null button or an empty name leaves the present sprite in place.
void UIWalletV2WalletSendForm::SetButtonSprite(const std::shared_ptr<UIButton>& button, const std::string& spriteName) {
  if (!button || spriteName.empty()) return;
  if (const auto face = button->Image()) face->set_spriteName(spriteName);
}

// Puts the form's two actions on the footer: back, and the transfer in the centre. The footer is
// obtained from outside the form and may outlive it, hence the weak captures. Without a footer
// this ends without an error.
plat::Task<> UIWalletV2WalletSendForm::OpenFooterAsync(plat::CancellationToken cancel) {
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) co_return;
  const std::weak_ptr<UIWalletV2WalletSendForm> weak =
      std::static_pointer_cast<UIWalletV2WalletSendForm>(SharedSelf());
  plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
      kiv::KivLocalize::CommonStr("Transfer"),
      [weak] {
        if (const auto self = weak.lock()) self->OnBackWalletTop();
      },
      [weak] {
        if (const auto self = weak.lock()) self->OnClickTransferBtn();
      },
      false, std::move(cancel));
  co_await open;
}

// Hides the form, lets the player prove himself in the dialog, then brings form and footer back
// and returns the outcome. Without a view model or an action to open the dialog it returns Closed
// before anything is hidden.
plat::Task<UIWalletV2WalletSendForm::AuthenticationOutcome> UIWalletV2WalletSendForm::RunAuthenticationStepAsync(
    plat::CancellationToken cancel) {
  // Keeps the form alive across the waits below, after which its members are used again.
  const auto keepAlive = SharedSelf();
  const auto model = _walletTopViewModel ? _walletTopViewModel->AuthenticationDialogViewModel : nullptr;
  if (!model || !actions.OpenAuthenticationDialogAsync) co_return AuthenticationOutcome::Closed;
  // The outcome, as the dialog reports it through its callbacks (after it closed).
  const auto outcome = std::make_shared<AuthenticationOutcome>(AuthenticationOutcome::Closed);
  gameObject().SetActive(false);
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetDisplayMode(UIPageFooterDisplayMode::Hide);
  model->SetDisplayMode(UIAuthenticationDialogDisplayMode::TwoFactorAuthenticationAndPassCode);
  // The callbacks share only the outcome and not the form, so one that fires late still writes to
  // living memory. A correct passcode and a biometric success both count as Passed.
  model->OnClickBackButton = [outcome] { *outcome = AuthenticationOutcome::Back; };
  model->OnCorrectPasscode = [outcome] { *outcome = AuthenticationOutcome::Passed; };
  model->OnSuccessBiometric = [outcome] { *outcome = AuthenticationOutcome::Passed; };
  // C++ does not allow co_await inside a catch block, so the exception is stored here and thrown
  // again once the footer has been reopened.
  std::exception_ptr failure;
  try {
    plat::Task<std::int64_t> verify = actions.OpenAuthenticationDialogAsync(cancel);
    (void)co_await verify;
    // The dialog calls back right after its close: give it that frame.
    if (*outcome == AuthenticationOutcome::Closed) co_await plat::NextFrame(cancel);
  } catch (...) {
    failure = std::current_exception();
  }
  // Shown again however the check ended (the page may have gone meanwhile).
  if (!cancel.IsCancellationRequested()) {
    // With a cancelled token this is skipped: the form stays hidden and the footer is not
    // reopened.
    gameObject().SetActive(true);
    plat::Task<> footer = OpenFooterAsync(cancel);
    co_await footer;
  }
  // Thrown only after the form is back, so a failed dialog does not leave the player on a hidden
  // page.
  if (failure) std::rethrow_exception(failure);
  co_return *outcome;
}

// Returns an empty id when any link of the chain from the view model to the chain settings is
// missing.
std::string UIWalletV2WalletSendForm::CurrentChainId() const {
  if (!_walletTopViewModel || !_walletTopViewModel->LocalUserWalletController) return {};
  const auto& evm = _walletTopViewModel->LocalUserWalletController->Repository().EvmChainController();
  if (!evm) return {};
  const auto settings = evm->GetCurrentChainSettings();
  return settings ? settings->chainId : std::string();
}

// Tests and sets the flag with no suspension between, so of two quick clicks on one thread only
// the first gets true. Whoever gets true holds the flag, and further calls are refused while it is
// set.
bool UIWalletV2WalletSendForm::TryBeginTransfer() {
  if (_transferRunning) return false;
  _transferRunning = true;
  return true;
}

}  // namespace nerolu
