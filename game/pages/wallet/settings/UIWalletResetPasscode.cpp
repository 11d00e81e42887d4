/*
 * Checks a mail code and an authenticator code and, when both are accepted, moves to the wallet
 * settings page to make a new passcode. Initialization loads the frame settings and hooks up the
 * input fields and the Next button; StartMainUI then sends a player without an authenticator to a
 * notice dialog. CheckFields is the one place that decides whether Next can be pressed, from the
 * two texts and the isChecking_ flag. Both background tasks belong to the page's task scope and
 * refer to the page weakly.
 */
#include "game/pages/wallet/settings/UIWalletResetPasscode.h"

#include <stdexcept>
#include <utility>

#include "framework/page/facade/KivPage.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/wallet/settings/UIWalletResetPasscodeMainViewModel.h"
#include "game/pages/wallet/settings/UIWalletSettingPageParameter.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"

namespace nerolu {

// Only the two input links are carried over, remade for the copy. The view model is not, so a copy
// needs its own Inject.
UIWalletResetPasscode::UIWalletResetPasscode(const UIWalletResetPasscode& other)
    : Cloneable(other),
      inputFieldOfEmailVerificationCode(
          kiv::ComponentLink<plat::InputField>::CopyFor(other.inputFieldOfEmailVerificationCode, other)),
      inputFieldOfGoogleAuthenticatorCode(
          kiv::ComponentLink<plat::InputField>::CopyFor(other.inputFieldOfGoogleAuthenticatorCode, other)) {}

// Page changes and footer access go through these replaceable functions, so the page's logic does
// not depend directly on the global page and UI helpers for them.
UIWalletResetPasscode::PageLinks UIWalletResetPasscode::DefaultLinks() {
  return PageLinks{
      .ChangePage = [](const std::string& pageEvent,
                       std::shared_ptr<kiv::IPageParameter> parameter) {
        kiv::KivPage::ChangePage(pageEvent, std::move(parameter), true, false, false);
      },
      .PageFooter = [] { return UIUtil::GetPageFooter(); },
  };
}

void UIWalletResetPasscode::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIWalletResetPasscodeMainViewModel>();
}

void UIWalletResetPasscode::OnDestroy() {
  // Closed before the base teardown, as a code check or the notice dialog may still be running in
  // this scope.
  tasks_.Dispose();
  UIMainBase::OnDestroy();
}

plat::Task<> UIWalletResetPasscode::InitializeMainUIAsync(std::string beforePageName, std::string, std::any,
                                                          plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the reset-passcode page has no view model");
  // Keeps the page alive while the coroutine is suspended, since members are used after each
  // co_await.
  const auto keepAlive = SharedSelf();
  plat::Task<> load = viewModel->LoadAsync(std::move(beforePageName), token);
  co_await load;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = links.PageFooter ? links.PageFooter() : nullptr) {
    plat::Task<> frame = footer->InitializeAsync(token);
    co_await frame;
    footer->SetCenterButtonText(kiv::KivLocalize::CommonStr("Next"));
    // Next starts disabled; CheckFields at the end of the setup enables it if both fields already
    // hold text.
    footer->SetInteractiveCenterButton(false);
  }
  if (viewModel->PageFooterViewModel) {
    const std::weak_ptr<UIWalletResetPasscode> weak = WeakSelfOf(*this);
    viewModel->PageFooterViewModel->OnCenterButtonAction = [weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickNextButton();
    };
  }
  // The page can be initialized more than once, but the listeners stay on the fields. The flag
  // keeps a second visit from adding them again, which would run CheckFields several times for
  // each edit.
  if (!isListening_) {
    isListening_ = true;
    const std::weak_ptr<UIWalletResetPasscode> weak = WeakSelfOf(*this);
    for (const auto* link : {&inputFieldOfEmailVerificationCode, &inputFieldOfGoogleAuthenticatorCode}) {
      if (const auto field = link->Get(*this)) {
        field->onValueChanged().AddListener([weak](const std::string&) {
          if (const auto self = weak.lock(); self && self->IsAlive()) self->CheckFields();
        });
      }
    }
  }
  // Runs after the footer's initialization, so its result is the state that stays. It is needed
  // even without an edit, because the fields may still hold text from before.
  CheckFields();
  plat::Task<> bind = SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

// Next is enabled only when both fields exist and hold text and no check is running. A mail code
// with an empty authenticator field leaves it disabled, and so do two filled fields during a
// check. Only emptiness is tested here; the codes themselves are judged by the view model.
void UIWalletResetPasscode::CheckFields() {
  const auto mail = inputFieldOfEmailVerificationCode.Get(*this);
  const auto authenticator = inputFieldOfGoogleAuthenticatorCode.Get(*this);
  const bool filled = mail && authenticator && !mail->text().empty() && !authenticator->text().empty();
  if (const auto footer = links.PageFooter ? links.PageFooter() : nullptr)
    footer->SetInteractiveCenterButton(filled && !isChecking_);
}

// With an authenticator enabled the page is used as it is. Otherwise the notice dialog decides:
// Cancel goes back, Decision opens the two-step page, and any other result leaves the player here.
void UIWalletResetPasscode::StartMainUI() {
  if (LocalUserDataUtil::IsOptEnable()) return;
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletResetPasscode> self, plat::CancellationToken token) -> plat::Task<> {
                                plat::Task<std::int64_t> notice = UIUtil::OpenGoogleAuthenticatorDialogAsync(token);
                                const std::int64_t result = co_await notice;
                                // The dialog may end because the page is closing; throwing here
                                // keeps a cancelled task from changing the page.
                                token.ThrowIfCancellationRequested();
                                if (result == kiv::UIDialogResult::Cancel) {
                                  self->links.ChangePage("back", nullptr);
                                } else if (result == kiv::UIDialogResult::Decision) {
                                  self->links.ChangePage("two_step_authentication", nullptr);
                                }
                              }));
}

void UIWalletResetPasscode::OnClickNextButton() {
  const auto mail = inputFieldOfEmailVerificationCode.Get(*this);
  const auto authenticator = inputFieldOfGoogleAuthenticatorCode.Get(*this);
  // The button state is only a display, so the same conditions are tested again here. A second
  // press that arrives during a check stops at isChecking_.
  if (isChecking_ || !_viewModel || !mail || !authenticator) return;
  if (mail->text().empty() || authenticator->text().empty()) return;
  // The flag is set before CheckFields, which reads it and so disables Next for the length of the
  // check.
  isChecking_ = true;
  CheckFields();
  // The two texts are copied into the task when Next is pressed, so edits made during the check do
  // not change what is verified.
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletResetPasscode> self, plat::CancellationToken token,
                                 std::string mailCode, std::string authenticatorCode) -> plat::Task<> {
                                // Its destructor ends the check on every way out: a refused code,
                                // a cancellation, an exception or success. The flag is reset as
                                // long as the page object exists, but the footer is touched only
                                // while the page is alive, since by then it may be serving another
                                // page.
                                struct ResetCheckEnd {
                                  plat::WeakRef<UIWalletResetPasscode>& page;
                                  ~ResetCheckEnd() {
                                    if (const auto p = page.weak().lock()) {
                                      p->isChecking_ = false;
                                      if (p->IsAlive()) p->CheckFields();
                                    }
                                  }
                                } end{self};
                                // A strong reference of the task's own, so the model outlasts both
                                // awaits even if the page goes away.
                                const auto viewModel = self->_viewModel;
                                plat::Task<bool> otp = viewModel->VerifyAuthenticatorCodeAsync(std::move(authenticatorCode), token);
                                const bool otpAccepted = co_await otp;
                                // The authenticator code is checked first; when it is refused, the
                                // mail code is never submitted. The page stays open and Next
                                // becomes usable again through the guard above.
                                if (!otpAccepted) co_return;
                                plat::Task<bool> mailCheck = viewModel->VerifyMailCodeAsync(std::move(mailCode), token);
                                const bool mailAccepted = co_await mailCheck;
                                // Cancellation is tested even after an accepted code, so that a
                                // closing page does not trigger a page change.
                                if (!mailAccepted || token.IsCancellationRequested()) co_return;
                                auto parameter = std::make_shared<UIWalletSettingPageParameter>();
                                // Tells the settings page to go on with the make-passcode step; it
                                // is set only here, after both codes have been accepted.
                                parameter->IsShowWalletMakePasscode = true;
                                self->links.ChangePage("wallet_setting", std::move(parameter));
                              }),
              mail->text(), authenticator->text());
}

}  // namespace nerolu
