/*
 * Runs the account deletion page as coroutines over one view model. InitializeMainUIAsync loads
 * the server's answer, then wires footer and fields; StartMainUI raises the alert when deletion is
 * not allowed; clicks start SendCodeAsync or NextAsync in the view's task scope. Typed text
 * reaches the Check handlers, whose flags and strings decide when the centre button is enabled and
 * what NextAsync copies into the view model. Since the page may be gone after an await, coroutines
 * hold the view model by shared_ptr and lock a weak reference before touching the page again.
 */
#include "game/pages/settings/deletion/UIDeleteAccount.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/flag/KivFlag.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/pages/settings/deletion/UIDeleteAccountMainViewModel.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/protocol/save/SaveFileUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/dialog/system/UIDeleteAccountDialog.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"

namespace nerolu {

// The links go through CopyFor together with the source page. The view model, the typed codes and
// _leftButtonsBound are not in this list, so a copy starts with their defaults and binds its own
// buttons on first entry.
UIDeleteAccount::UIDeleteAccount(const UIDeleteAccount& other)
    : Cloneable(other),
      emailVerificationInputField(kiv::ComponentLink<UIInputField>::CopyFor(other.emailVerificationInputField, other)),
      googleAuthenticatorInputField(kiv::ComponentLink<UIInputField>::CopyFor(other.googleAuthenticatorInputField, other)) {}

void UIDeleteAccount::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIDeleteAccountMainViewModel>();
}

// Finds the field's button by handler name and forwards the click to the field, whose action the
// page sets separately. Listeners are added without removing old ones, so this must run once per
// page: a second call would make one click run the action twice.
void UIDeleteAccount::BindLeftButton(const kiv::ComponentLink<UIInputField>& link) {
  const auto field = link.Get(*this);
  if (!field) return;
  // The button sits below the field, so a strong capture would let the field keep itself alive
  // through its own listener.
  const std::weak_ptr<UIInputField> weakField = field;
  for (const auto& named : field->gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    if (named->handlerName != "OnClickLeftBtn") continue;
    if (const auto button = named->gameObject().GetComponent<plat::Button>())
      button->onClick().AddListener([weakField] {
        if (const auto target = weakField.lock()) target->OnClickLeftBtn();
      });
  }
}

plat::Task<> UIDeleteAccount::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                    plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  // Nothing on this page works without the view model, so entry fails with an exception here; the
  // later handlers only test for null and give up.
  if (!viewModel) throw std::logic_error("the account deletion page has no view model");
  const std::weak_ptr<UIDeleteAccount> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  // Read after LoadAsync, because the online view model sets the mode there.
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    std::vector<plat::Task<>> parts;
    parts.push_back(footer->InitializeAsync(token));
    parts.push_back(footer->OpenCenterAndBackButtonAsync(
        kiv::KivLocalize::CommonStr("Next"), nullptr,
        [weak] {
          if (const auto page = weak.lock(); page && page->IsAlive()) page->OnClickNextButton();
        },
        false, token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
    // A guest has no code to type, so the button is live at once. For anyone else it stays off
    // until an edit runs ChangeActiveNextButton.
    footer->SetInteractiveCenterButton(ProjectUtil::IsGuestUser());
  }
  // The awaits above may have outlived the page, so from here on it is reached through self and
  // not through this.
  const auto self = weak.lock();
  if (!self) co_return;
  // The page can be initialized more than once. The left-button listeners would pile up, so they
  // are bound on the first pass only; the value listeners below are cleared and added again
  // instead.
  if (!self->_leftButtonsBound) {
    self->_leftButtonsBound = true;
    self->BindLeftButton(self->emailVerificationInputField);
    self->BindLeftButton(self->googleAuthenticatorInputField);
  }
  const bool guest = ProjectUtil::IsGuestUser();
  if (const auto field = self->emailVerificationInputField.Get(*self)) {
    field->gameObject().SetActive(!guest);
    if (!guest) {
      field->OnClickLeftButtonAction = [weak] {
        if (const auto page = weak.lock(); page && page->IsAlive()) page->OnClickSendCodeBtn();
      };
      if (const auto input = field->InputField()) {
        // Without the clearing, each new initialization would add one more listener and every edit
        // would run the check several times.
        input->onValueChanged().RemoveAllListeners();
        input->onValueChanged().AddListener([weak](const std::string& value) {
          if (const auto page = weak.lock(); page && page->IsAlive()) page->CheckEmailVerificationInputField(value);
        });
      }
    }
  }
  if (const auto field = self->googleAuthenticatorInputField.Get(*self)) {
    // ChangeActiveNextButton uses the same two conditions. Keep them in step, or the button could
    // wait for text in a field that is hidden.
    const bool shown = viewModel->IsRequireOtp && !LocalUserDataUtil::IsPasskeyEnable();
    field->gameObject().SetActive(shown);
    if (shown) {
      field->OnClickLeftButtonAction = [weak] {
        if (const auto page = weak.lock(); page && page->IsAlive()) page->OnClickGoogleAuthenticator();
      };
      if (const auto input = field->InputField()) {
        input->onValueChanged().RemoveAllListeners();
        input->onValueChanged().AddListener([weak](const std::string& value) {
          if (const auto page = weak.lock(); page && page->IsAlive()) page->CheckGoogleAuthenticatorInputField(value);
        });
      }
    }
  }
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

// IsEnableDeleteAccount stays false until a prepare reply sets it, so a request that failed also
// ends in the alert and the step back, as does a missing view model.
void UIDeleteAccount::StartMainUI() {
  if (_viewModel && _viewModel->IsEnableDeleteAccount) return;
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIDeleteAccount> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> alert = self->OpenAlertDialogAsync(scope);
                                     co_await alert;
                                   }));
}

// Any text that is not empty counts as valid here; whether the code is right is for the server to
// say once it is sent.
void UIDeleteAccount::CheckEmailVerificationInputField(const std::string& text) {
  _isEmailVerificationValid = !text.empty();
  _emailVerificationResult = text;
  ChangeActiveNextButton();
}

void UIDeleteAccount::CheckGoogleAuthenticatorInputField(const std::string& text) {
  _isGoogleAuthenticatorValid = !text.empty();
  _googleAuthenticatorResult = text;
  ChangeActiveNextButton();
}

// A guest may always go on. If no authenticator code is needed, or a passkey stands in for it, the
// mailed code alone decides; a missing view model counts as not needing one. Otherwise both must
// be filled: with "123456" as the mailed code and an empty authenticator field the button stays
// off.
void UIDeleteAccount::ChangeActiveNextButton() const {
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) return;
  if (ProjectUtil::IsGuestUser())
    footer->SetInteractiveCenterButton(true);
  else if (!(_viewModel && _viewModel->IsRequireOtp) || LocalUserDataUtil::IsPasskeyEnable())
    footer->SetInteractiveCenterButton(_isEmailVerificationValid);
  else
    footer->SetInteractiveCenterButton(_isEmailVerificationValid && _isGoogleAuthenticatorValid);
}

void UIDeleteAccount::OnClickGoogleAuthenticator() { EnvUtil::OpenGoogleAuthenticator(); }

void UIDeleteAccount::OnClickSendCodeBtn() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIDeleteAccount> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> run = self->SendCodeAsync(scope);
                                     co_await run;
                                   }));
}

plat::Task<> UIDeleteAccount::SendCodeAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIDeleteAccount> weak = WeakSelfOf(*this);
  plat::Task<> request = viewModel->RequestServiceUnregistrationEmail(token);
  co_await request;
  const auto self = weak.lock();
  // If the page was closed while the request ran, the answer stays in the view model and nothing
  // is shown.
  if (!self || !self->IsAlive()) co_return;
  const std::string message = viewModel->ErrorMessage.value_or("");
  const auto field = self->emailVerificationInputField.Get(*self);
  if (const auto validator = field ? field->Validator() : nullptr) validator->CheckFlag(message.empty(), message);
  if (message.empty()) kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("PleaseCheckYourEmail"));
}

void UIDeleteAccount::OnClickNextButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIDeleteAccount> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> run = self->NextAsync(scope);
                                     co_await run;
                                   }));
}

plat::Task<> UIDeleteAccount::NextAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIDeleteAccount> weak = WeakSelfOf(*this);
  const bool guest = ProjectUtil::IsGuestUser();
  // The codes are fixed before the dialog opens, so what is sent is what was typed at the click. A
  // guest's are cleared, and the request then carries none.
  if (guest) {
    viewModel->OtpToken.reset();
    viewModel->VerificationCode.reset();
  } else {
    viewModel->OtpToken = _googleAuthenticatorResult;
    viewModel->VerificationCode = _emailVerificationResult;
  }
  plat::Task<std::int64_t> confirm = UIUtil::OpenDeleteAccountDialogAsync(token);
  const std::int64_t result = co_await confirm;
  if (result == UIDeleteAccountDialogResult::Decision) {
    const bool passkeyAccount = LocalUserDataUtil::IsPasskeyEnable();
    // Called for accounts without a passkey too, because it also drops the credential of an
    // earlier attempt. Its false is then expected and does not stop the request.
    plat::Task<bool> passkey = viewModel->SignInUpWithPasskey(token);
    const bool proven = co_await passkey;
    // An account with a passkey sends nothing without this attempt's assertion.
    if (!passkeyAccount || proven) {
      plat::Task<> unregister = viewModel->OnUnregisterServiceApiAsync(viewModel->SignInPublicKeyCredential, token);
      co_await unregister;
    }
  }
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  // Other players see the code reasons under the fields. A guest gets them in the alert, unless
  // the server gave a general reason: the mailed code's reason comes first, the authenticator's
  // only if that one is empty.
  if (!guest) {
    const std::string code = viewModel->VerificationCodeErrorMessage.value_or("");
    const std::string otp = viewModel->OtpTokenErrorMessage.value_or("");
    if (const auto field = self->emailVerificationInputField.Get(*self))
      if (const auto validator = field->Validator()) validator->CheckFlag(code.empty(), code);
    if (const auto field = self->googleAuthenticatorInputField.Get(*self))
      if (const auto validator = field->Validator()) validator->CheckFlag(otp.empty(), otp);
  } else if (viewModel->AlertDialogMessage.value_or("").empty()) {
    const std::string code = viewModel->VerificationCodeErrorMessage.value_or("");
    viewModel->AlertDialogMessage = code.empty() ? viewModel->OtpTokenErrorMessage : std::optional<std::string>(code);
  }
  if (viewModel->IsDeleteAccount) {
    // The server has deleted the account: the sign-in flags go first, then every file.
    plat::Task<> signedIn = kiv::KivFlag::SetAsync(ProjectFlagConst::CompleteSignInUp, false, token);
    co_await signedIn;
    plat::Task<> named = kiv::KivFlag::SetAsync(ProjectFlagConst::SetUserName, false, token);
    co_await named;
    plat::Task<> wipe = SaveFileUtil::AllSaveFileDeleteAsync(true, token);
    co_await wipe;
    // A deleted account never reaches the alert below or its step back.
    co_return;
  }
  if (viewModel->AlertDialogMessage.value_or("").empty()) co_return;
  plat::Task<> alert = self->OpenAlertDialogAsync(token);
  co_await alert;
}

// Serves both a refused entry and a refused attempt. Whatever closes the alert, the page goes
// back. Nothing of the page is touched after the await, so no weak reference is needed here.
plat::Task<> UIDeleteAccount::OpenAlertDialogAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  const std::string message = viewModel ? viewModel->AlertDialogMessage.value_or("") : std::string();
  plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
      kiv::KivLocalize::CommonStr("DeleteAccount"), message, kiv::KivLocalize::CommonStr("Ok"), std::string(), token);
  (void)co_await alert;
  kiv::KivPage::ChangePage("back");
  // Keeps Next from being pressed again while the page is being left.
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetInteractiveCenterButton(false);
}

}  // namespace nerolu
