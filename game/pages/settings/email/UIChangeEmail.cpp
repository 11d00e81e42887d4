/*
 * Drives the e-mail change page through two steps: first the new address, then the mailed code,
 * with an authenticator code or a passkey sign-in where the account needs one. StartMainUI checks
 * two-step authentication before the body is shown. ConfirmAsync has the code mailed and rewires
 * fields and footer for the second step; ChangeAsync sends the change and shows the outcome. Both
 * steps share the footer's centre button, so each installs its own callback and enabling rule.
 * After an await the page is locked through a weak reference again, as it may be gone.
 */
#include "game/pages/settings/email/UIChangeEmail.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/device/passkey/PasskeyController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/pages/settings/email/UIChangeEmailMainViewModel.h"
#include "game/pages/settings/email/UIChangeEmailPageParameter.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/auth/UIAuthenticationDialog.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/auth/UIGoogleAuthenticatorDialog.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"

namespace nerolu {

namespace {

constexpr const char* kBack = "back";

/// Restores the dialog's own passkey check however the opening ends.
class PasskeyCheckRestore {
 public:
  PasskeyCheckRestore(std::shared_ptr<UIAuthenticationDialogViewModel> dialog, bool value) : dialog_(std::move(dialog)), value_(value) {}
  // A copy's destructor would write the flag back early, while the dialog is still open.
  PasskeyCheckRestore(const PasskeyCheckRestore&) = delete;
  PasskeyCheckRestore& operator=(const PasskeyCheckRestore&) = delete;
  ~PasskeyCheckRestore() {
    if (dialog_) dialog_->UsePasskeyVerifyWebAuthnApi = value_;
  }

 private:
  // Shared ownership gives the destructor a live target even if the page was destroyed while the
  // dialog was open.
  std::shared_ptr<UIAuthenticationDialogViewModel> dialog_;
  // The value to write at the end. The caller supplies it; it is not read from the dialog
  // beforehand.
  bool value_;
};

}  // namespace

// Only the links are carried over here, through CopyFor with the source page. The injected objects
// and the typed text are not in the list, so a copy does not take them from its source.
UIChangeEmail::UIChangeEmail(const UIChangeEmail& other)
    : Cloneable(other),
      content(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.content, other)),
      titleText(kiv::ComponentLink<UIText>::CopyFor(other.titleText, other)),
      newEmailInputField(kiv::ComponentLink<UIInputField>::CopyFor(other.newEmailInputField, other)),
      googleAuthenticatorInputField(kiv::ComponentLink<UIInputField>::CopyFor(other.googleAuthenticatorInputField, other)),
      passcodeField(kiv::ComponentLink<UIInputField>::CopyFor(other.passcodeField, other)),
      changeEmailObj(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.changeEmailObj, other)),
      confirmObj(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.confirmObj, other)) {}

// Only the main view model is required, and InitializeMainUIAsync throws without it. The dialog's
// view model and the passkey controller are tested for null wherever they are used.
void UIChangeEmail::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIChangeEmailMainViewModel>();
  _authenticationDialogViewModel = resolver.TryResolve<UIAuthenticationDialogViewModel>();
  _passkeyController = resolver.TryResolve<kiv::PasskeyController>();
}

// The page serves guests who register a first address as well as players who change theirs, and
// the title tells the two apart.
std::string UIChangeEmail::PageTitle() {
  return ProjectUtil::IsGuestUser() ? kiv::KivLocalize::CommonStr("RegisterEmail")
                                    : kiv::KivLocalize::Str(std::string(StringTable), "ChangeEmail");
}

// A link that resolves to nothing is skipped, so a template may leave the object out.
void UIChangeEmail::SetShown(const kiv::ComponentLink<plat::RectTransform>& link, bool shown) const {
  if (const auto target = link.Get(*this)) target->gameObject().SetActive(shown);
}

void UIChangeEmail::SetTitle(const std::string& text) const {
  if (const auto title = titleText.Get(*this)) title->SetText(text);
}

// A missing field or input reads as empty text, which lets ChangeAsync collect its arguments
// without testing each link.
std::string UIChangeEmail::FieldText(const kiv::ComponentLink<UIInputField>& link) const {
  const auto field = link.Get(*this);
  const auto input = field ? field->InputField() : nullptr;
  return input ? input->text() : std::string();
}

// Asks for the object's own active flag, so a hidden parent does not change the answer.
// ConfirmAsync depends on that: it applies the button rule before it shows confirmObj.
bool UIChangeEmail::IsAuthenticatorShown() const {
  const auto field = googleAuthenticatorInputField.Get(*this);
  return field && field->gameObject().activeSelf();
}

plat::Task<> UIChangeEmail::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                  plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the e-mail change page has no view model");
  const std::weak_ptr<UIChangeEmail> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  // The body stays hidden until the two-step check lets the player in.
  if (const auto self = weak.lock()) self->SetShown(self->content, false);
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  // Comes after LoadAsync so that the mode is read once the view model has finished loading.
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    std::vector<plat::Task<>> parts;
    parts.push_back(footer->InitializeAsync(token));
    parts.push_back(footer->OpenCenterAndBackButtonAsync(
        kiv::KivLocalize::CommonStr("Confirm"), nullptr,
        [weak] {
          if (const auto page = weak.lock(); page && page->IsAlive()) page->OnClickConfirmButton();
        },
        false, token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
    // No address has been accepted yet; CheckNewEmailInputField turns the button on when text
    // arrives.
    footer->SetInteractiveCenterButton(false);
  }
  const auto self = weak.lock();
  if (!self) co_return;
  // Cleared first because the page may be entered again without the parameter, and the notice of
  // the earlier visit would then show once more.
  self->_isShowDisplayNotification = false;
  // The pointer form of any_cast gives null for an empty any or another type, where the reference
  // form would throw. The type must match exactly: a shared_ptr to the derived parameter class,
  // stored as such, would not be found.
  if (const auto* shared = std::any_cast<std::shared_ptr<kiv::IPageParameter>>(&parameter))
    if (const auto given = std::dynamic_pointer_cast<UIChangeEmailPageParameter>(*shared))
      self->_isShowDisplayNotification = given->IsShowDisplayNotification;
  self->SetTitle(PageTitle());
  self->BindNamedButtons();
  // Puts the page back to the address step, whatever step an earlier visit ended in.
  self->SetShown(self->confirmObj, false);
  self->SetShown(self->changeEmailObj, true);
  // Stays hidden until ConfirmAsync knows from the server's reply whether an authenticator code is
  // needed.
  if (const auto field = self->googleAuthenticatorInputField.Get(*self)) field->gameObject().SetActive(false);
  if (const auto field = self->newEmailInputField.Get(*self))
    if (const auto input = field->InputField()) {
      // Clearing first leaves a single listener however often the page is initialized.
      input->onValueChanged().RemoveAllListeners();
      input->onValueChanged().AddListener([weak](const std::string& value) {
        if (const auto page = weak.lock(); page && page->IsAlive()) page->CheckNewEmailInputField(value);
      });
    }
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

// These click listeners are never removed, so the flag lets them be added once per page; otherwise
// one click would act several times after a second initialization. Back buttons are looked for
// under the whole page, left buttons inside each input field.
void UIChangeEmail::BindNamedButtons() {
  if (_buttonsBound) return;
  _buttonsBound = true;
  const std::weak_ptr<UIChangeEmail> weak = WeakSelfOf(*this);
  for (const auto& named : gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    if (named->handlerName != "OnClickBackButton") continue;
    if (const auto button = named->gameObject().GetComponent<plat::Button>())
      button->onClick().AddListener([weak] {
        if (const auto page = weak.lock(); page && page->IsAlive()) page->OnClickBackButton();
      });
  }
  // The fields' left buttons run the field's action, which the page sets by step.
  for (const auto* link : {&newEmailInputField, &googleAuthenticatorInputField, &passcodeField}) {
    const auto field = link->Get(*this);
    if (!field) continue;
    // The button lies below the field, so a strong capture would tie the field's life to its own
    // listener.
    const std::weak_ptr<UIInputField> weakField = field;
    for (const auto& named : field->gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
      if (named->handlerName != "OnClickLeftBtn") continue;
      if (const auto button = named->gameObject().GetComponent<plat::Button>())
        button->onClick().AddListener([weakField] {
          if (const auto target = weakField.lock()) target->OnClickLeftBtn();
        });
    }
  }
}

// The check runs as a task of its own, so this hook does not wait for it and the notice may appear
// while the check is still going on.
void UIChangeEmail::StartMainUI() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIChangeEmail> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> check = self->CheckTwoStepAuthenticationAsync(scope);
                                     co_await check;
                                   }));
  if (_isShowDisplayNotification)
    kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("TwoStepAuthenticationSetUpCompleted"));
}

// The controller may outlive the page, so the handler added by OpenAuthenticationDialogAsync is
// taken out here. If that method never ran there is no handle and nothing to remove.
void UIChangeEmail::OnDestroy() {
  if (_passkeyController && _passkeyErrorHandler)
    _passkeyController->OnErrorSignInPassKeyCredentialExceptionCallbackAction.Remove(*_passkeyErrorHandler);
  _passkeyErrorHandler.reset();
  UIMainBase::OnDestroy();
}

// Guests and players who already have an authenticator or a passkey get the body at once. The
// others are offered the set-up: cancelling goes back, and accepting opens the authentication
// dialog.
plat::Task<> UIChangeEmail::CheckTwoStepAuthenticationAsync(plat::CancellationToken token) {
  const std::weak_ptr<UIChangeEmail> weak = WeakSelfOf(*this);
  if (ProjectUtil::IsGuestUser() || LocalUserDataUtil::IsOptEnable() || LocalUserDataUtil::IsPasskeyEnable()) {
    SetShown(content, true);
    co_return;
  }
  plat::Task<std::int64_t> offer = UIUtil::OpenGoogleAuthenticatorDialogAsync(token);
  const std::int64_t result = co_await offer;
  if (result == UIGoogleAuthenticatorDialogResult::Cancel) {
    kiv::KivPage::ChangePage(kBack);
    co_return;
  }
  if (result != UIGoogleAuthenticatorDialogResult::Decision) co_return;
  const auto self = weak.lock();
  if (!self) co_return;
  // The dialog's result is not needed, because the page goes back after the set-up either way.
  plat::Task<std::int64_t> setUp = self->OpenAuthenticationDialogAsync(token);
  (void)co_await setUp;
  kiv::KivPage::ChangePage(kBack);
}

// Any text that is not empty enables the button; judging the address is left to the server. The
// stored text is what the mail request, its repeat and the final change all send.
void UIChangeEmail::CheckNewEmailInputField(const std::string& text) {
  _emailResult = text;
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetInteractiveCenterButton(!_emailResult.empty());
}

void UIChangeEmail::CheckPasscodeField(const std::string& text) {
  _passcodeResult = text;
  ApplyChangeButtonRule();
}

void UIChangeEmail::CheckGoogleAuthenticatorInputField(const std::string& text) {
  _googleAuthenticatorResult = text;
  ApplyChangeButtonRule();
}

// Needs the mailed code, and the authenticator code only while its field is shown. With "1234" as
// the mailed code and an empty authenticator field, the button is off if that field is shown and
// on if it is hidden. Text left in a hidden field does not count.
void UIChangeEmail::ApplyChangeButtonRule() const {
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) return;
  if (IsAuthenticatorShown())
    footer->SetInteractiveCenterButton(!_passcodeResult.empty() && !_googleAuthenticatorResult.empty());
  else
    footer->SetInteractiveCenterButton(!_passcodeResult.empty());
}

void UIChangeEmail::OnClickConfirmButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIChangeEmail> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> run = self->ConfirmAsync(scope);
                                     co_await run;
                                   }));
}

// Has the code mailed to the typed address and, once it is sent, turns the page into its second
// step: fields first, then the footer, and last the swap of the two bodies.
plat::Task<> UIChangeEmail::ConfirmAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIChangeEmail> weak = WeakSelfOf(*this);
  plat::Task<> request = viewModel->OnRequestChangeEmailAddressEmailApiAsync(_emailResult, token);
  co_await request;
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  const auto addressField = self->newEmailInputField.Get(*self);
  const auto addressValidator = addressField ? addressField->Validator() : nullptr;
  // Leaves before anything of the second step is touched, so the player can correct the address
  // and press the button again.
  if (!viewModel->Sent) {
    const std::string message = viewModel->Message.value_or("");
    if (addressValidator) addressValidator->CheckFlag(message.empty(), message);
    co_return;
  }
  if (addressValidator) addressValidator->Reset();
  const std::weak_ptr<UIChangeEmail> page = weak;
  // The authenticator code is asked for only if the server wants one, the player has an
  // authenticator and there is no passkey, since ChangeAsync uses the passkey instead. With the
  // first two true and a passkey as well, the field stays hidden.
  const bool withAuthenticator =
      viewModel->RequiresOtp && LocalUserDataUtil::IsOptEnable() && !LocalUserDataUtil::IsPasskeyEnable();
  if (const auto field = self->googleAuthenticatorInputField.Get(*self)) {
    field->gameObject().SetActive(withAuthenticator);
    if (withAuthenticator) {
      field->OnClickLeftButtonAction = [page] {
        if (const auto p = page.lock(); p && p->IsAlive()) p->OnClickGoogleAuthenticator();
      };
      if (const auto input = field->InputField()) {
        // ConfirmAsync can succeed more than once on the same page, so the listener of the earlier
        // pass is dropped before a new one is added.
        input->onValueChanged().RemoveAllListeners();
        input->onValueChanged().AddListener([page](const std::string& value) {
          if (const auto p = page.lock(); p && p->IsAlive()) p->CheckGoogleAuthenticatorInputField(value);
        });
      }
    }
  }
  self->SetTitle(kiv::KivLocalize::CommonStr("Confirm"));
  if (const auto field = self->passcodeField.Get(*self)) {
    // In this step the field's left button has the code mailed again.
    field->OnClickLeftButtonAction = [page] {
      if (const auto p = page.lock(); p && p->IsAlive()) p->OnRequestChangeEmailAddressEmailApi();
    };
    if (const auto input = field->InputField()) {
      input->onValueChanged().RemoveAllListeners();
      input->onValueChanged().AddListener([page](const std::string& value) {
        if (const auto p = page.lock(); p && p->IsAlive()) p->CheckPasscodeField(value);
      });
    }
  }
  if (const auto footer = UIUtil::GetPageFooter()) {
    // Replaces the callback of the first step: from here on the same centre button sends the
    // change.
    plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
        kiv::KivLocalize::CommonStr("Link"), nullptr,
        [page] {
          if (const auto p = page.lock(); p && p->IsAlive()) p->OnClickChangeButton();
        },
        false, token);
    co_await open;
  }
  const auto again = weak.lock();
  // The local self still owns the object, so the lock alone proves little. IsAlive is the test
  // that counts, because a destroyed page can remain in memory while someone holds it.
  if (!again || !again->IsAlive()) co_return;
  // Applied once by hand after the footer has opened: _passcodeResult may hold text from an
  // earlier pass, and without an edit no event would set the button.
  again->ApplyChangeButtonRule();
  again->SetShown(again->changeEmailObj, false);
  again->SetShown(again->confirmObj, true);
  kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("PleaseCheckYourEmail"));
}

// Repeats the mail request for the address already accepted. The answer is not read here, so the
// page stays in its second step.
void UIChangeEmail::OnRequestChangeEmailAddressEmailApi() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIChangeEmail> self, plat::CancellationToken scope) -> plat::Task<> {
                                     const auto viewModel = self->_viewModel;
                                     if (!viewModel) co_return;
                                     plat::Task<> request =
                                         viewModel->OnRequestChangeEmailAddressEmailApiAsync(self->_emailResult, scope);
                                     co_await request;
                                   }));
}

void UIChangeEmail::OnClickGoogleAuthenticator() { EnvUtil::OpenGoogleAuthenticator(); }

void UIChangeEmail::OnClickBackButton() { kiv::KivPage::ChangePage(kBack); }

void UIChangeEmail::OnClickChangeButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIChangeEmail> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> run = self->ChangeAsync(scope);
                                     co_await run;
                                   }));
}

// Works in three stages: a passkey sign-in if the account has a passkey, the change request, and
// then the outcome. The page is locked and tested after each await that is followed by work on it.
plat::Task<> UIChangeEmail::ChangeAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIChangeEmail> weak = WeakSelfOf(*this);
  std::optional<std::string> credential;
  const bool withPasskey = LocalUserDataUtil::IsPasskeyEnable();
  if (withPasskey) {
    plat::Task<std::int64_t> verify = OpenAuthenticationDialogAsync(token);
    const std::int64_t result = co_await verify;
    const auto self = weak.lock();
    if (!self || !self->IsAlive()) co_return;
    // This flag ends the visit, whereas a sign-in that merely yields no credential lets the player
    // try again below.
    if (self->_isFailedPasskey) {
      kiv::KivPage::ChangePage(kBack);
      co_return;
    }
    // Only an assertion of this opening goes out; the controller keeps no copy of it.
    if (result == UIAuthenticationDialogResult::Success && self->_passkeyController)
      credential = self->_passkeyController->SignInPublicKeyCredential();
    // Must come after the read above. It runs whatever the dialog returned, so a credential left
    // by an unsuccessful opening is dropped too.
    if (self->_passkeyController) self->_passkeyController->set_SignInPublicKeyCredential(std::nullopt);
    if (!credential) {
      // A cancelled or failed sign-in sends nothing: the page comes back for another try.
      self->SetShown(self->content, true);
      // OpenAuthenticationDialogAsync hid the footer as well as the body, so both have to be
      // restored.
      if (const auto footer = UIUtil::GetPageFooter())
        footer->SetDisplayMode(UIPageFooterDisplayMode::ShowCenterButtonAndBackButton);
      co_return;
    }
  }
  {
    // This self only serves to gather the arguments and make the call; the page is locked and
    // tested afresh after the await.
    const auto self = weak.lock();
    if (!self || !self->IsAlive()) co_return;
    // Both codes are read from the fields at the moment of sending, while the address is the one
    // stored from the first step. The credential is empty for an account without a passkey.
    plat::Task<> change = viewModel->OnChangeEmailAddressEmailApiAsync(
        self->_emailResult, self->FieldText(self->googleAuthenticatorInputField), self->FieldText(self->passcodeField),
        std::move(credential), token);
    co_await change;
  }
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  const auto codeField = self->passcodeField.Get(*self);
  const auto otpField = self->googleAuthenticatorInputField.Get(*self);
  const auto codeValidator = codeField ? codeField->Validator() : nullptr;
  const auto otpValidator = otpField ? otpField->Validator() : nullptr;
  if (viewModel->ChangeEmailAddress) {
    if (codeValidator) codeValidator->Reset();
    if (otpValidator) otpValidator->Reset();
    // Has to be read before the user's data is fetched again, since a guest who has just
    // registered an address may no longer count as one afterwards.
    const bool wasGuest = ProjectUtil::IsGuestUser();
    plat::Task<> me = viewModel->OnGetMeApiAsync(token);
    co_await me;
    if (wasGuest) viewModel->ClearCachesAffectedByEmailRegistration();
    kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("ChangeEmailSuccess"));
    kiv::KivPage::HistoryBack();
    co_return;
  }
  const std::string codeMessage = viewModel->VerificationCodeErrorMessage.value_or("");
  const std::string otpMessage = viewModel->OtpTokenErrorMessage.value_or("");
  // Both fields are judged on every refusal: an empty message passes the check, so only the code
  // that was refused is marked.
  if (codeValidator) codeValidator->CheckFlag(codeMessage.empty(), codeMessage);
  if (otpValidator) otpValidator->CheckFlag(otpMessage.empty(), otpMessage);
  // The body and footer were hidden for the passkey dialog and must come back before the player
  // can correct a code.
  if (withPasskey) {
    self->SetShown(self->content, true);
    if (const auto footer = UIUtil::GetPageFooter())
      footer->SetDisplayMode(UIPageFooterDisplayMode::ShowCenterButtonAndBackButton);
    co_return;
  }
  const std::string alert = viewModel->AlertDialogMessage.value_or("");
  if (alert.empty()) co_return;
  plat::Task<std::int64_t> shown =
      kiv::KivUI::OpenAlertDialogAsync(PageTitle(), alert, kiv::KivLocalize::CommonStr("Ok"), std::string(), token);
  (void)co_await shown;
  // The button stays off after the alert until an edit of a code field runs ApplyChangeButtonRule.
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetInteractiveCenterButton(false);
}

// Serves both the set-up offered on entry and the passkey proof before a change. Mode, callbacks,
// error handler and the cleared credential are all in place before the dialog opens. Body and
// footer are left hidden on return, so showing them again is up to the caller or the success
// callback.
plat::Task<std::int64_t> UIChangeEmail::OpenAuthenticationDialogAsync(plat::CancellationToken token) {
  const auto dialog = _authenticationDialogViewModel;
  const std::weak_ptr<UIChangeEmail> weak = WeakSelfOf(*this);
  if (dialog) {
    dialog->SetDisplayMode(UIAuthenticationDialogDisplayMode::PasskeyOrTwoFactorSelection);
    // The callbacks stay in the dialog's view model after the dialog closes, so they hold the page
    // weakly and do nothing once it is gone.
    dialog->OnSuccessTwoStepAuthentication = [weak](const std::string& code) {
      if (const auto page = weak.lock(); page && page->IsAlive()) page->OnSuccessTwoStepAuthentication(code);
    };
    dialog->OnFailureTwoStepAuthentication = [weak] {
      if (const auto page = weak.lock(); page && page->IsAlive()) page->OnFailureTwoStepAuthentication();
    };
  }
  // One handler serves every opening. Without the second test each opening would add another and
  // overwrite the handle, and OnDestroy could then remove only the last.
  if (_passkeyController && !_passkeyErrorHandler)
    _passkeyErrorHandler = _passkeyController->OnErrorSignInPassKeyCredentialExceptionCallbackAction.Add([weak] {
      if (const auto page = weak.lock()) page->OnErrorSignInPassKeyCredentialExceptionCallbackAction();
    });
  // No assertion of an earlier sign-in may stand in for this one.
  if (_passkeyController) _passkeyController->set_SignInPublicKeyCredential(std::nullopt);
  SetShown(content, false);
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetDisplayMode(UIPageFooterDisplayMode::Hide);
  // The assertion goes with the change, so the dialog does not spend it on its own check;
  // the check is on again for any later opening, however this one ends.
  PasskeyCheckRestore restore(dialog, true);
  // Lowered only once the guard exists, so no exit can leave it false. The guard is a local of the
  // coroutine, so it also runs if the coroutine is destroyed while it waits for the dialog.
  if (dialog) dialog->UsePasskeyVerifyWebAuthnApi = false;
  plat::Task<std::int64_t> opening = UIUtil::OpenAuthenticationDialogAsync(token);
  const std::int64_t result = co_await opening;
  co_return result;
}

// Shows the body that was hidden for the dialog and gives the footer the callback of the address
// step again. The code passed in is not used. The footer opens asynchronously, so that part runs
// as a task of the view.
void UIChangeEmail::OnSuccessTwoStepAuthentication(const std::string&) {
  SetShown(content, true);
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIChangeEmail> self, plat::CancellationToken scope) -> plat::Task<> {
                                     const auto footer = UIUtil::GetPageFooter();
                                     if (!footer) co_return;
                                     // The footer may keep the callback longer than this task
                                     // lives, so the callback gets a weak reference of its own.
                                     const std::weak_ptr<UIChangeEmail> weak = self.weak();
                                     plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
                                         kiv::KivLocalize::CommonStr("Confirm"), nullptr,
                                         [weak] {
                                           if (const auto page = weak.lock(); page && page->IsAlive())
                                             page->OnClickConfirmButton();
                                         },
                                         false, scope);
                                     co_await open;
                                   }));
}

}  // namespace nerolu
