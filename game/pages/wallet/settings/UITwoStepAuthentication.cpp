/*
 * Runs the two-step page by wiring callbacks into the shared authentication dialog model and then
 * opening that dialog. Initialization loads the footer settings, sets the callbacks, remembers the
 * previous page's name and binds the view model; the opening step then starts the dialog as a task
 * owned by the page. The dialog's outcome arrives through the callbacks, not through its return
 * value, and the remembered name picks the page event to fire. Initialization must therefore come
 * before the opening step.
 */
#include "game/pages/wallet/settings/UITwoStepAuthentication.h"

#include <stdexcept>
#include <utility>

#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/wallet/settings/UITwoStepAuthenticationMainViewModel.h"
#include "game/pages/wallet/settings/UIWalletSettingPageParameter.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// Only the base and the notice link are carried over, the link being remade for the copy. The
// injected models, the remembered page name and the task scope start empty, so a copy needs its
// own Inject.
UITwoStepAuthentication::UITwoStepAuthentication(const UITwoStepAuthentication& other)
    : Cloneable(other), confirmText(kiv::ComponentLink<plat::Transform>::CopyFor(other.confirmText, other)) {}

void UITwoStepAuthentication::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UITwoStepAuthenticationMainViewModel>();
  _authenticationDialogViewModel = resolver.TryResolve<UIAuthenticationDialogViewModel>();
}

// The task scope is closed before the base class tears down, because the dialog task started by
// the page belongs to it.
void UITwoStepAuthentication::OnDestroy() {
  tasks_.Dispose();
  UIMainBase::OnDestroy();
}

plat::Task<> UITwoStepAuthentication::InitializeMainUIAsync(std::string beforePageName, std::string, std::any,
                                                            plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the two-step page has no view model");
  // Holds the page for the whole coroutine, so that members are still valid after each co_await.
  const auto keepAlive = SharedSelf();
  plat::Task<> load = viewModel->LoadAsync(token);
  co_await load;
  // The dialog model is shared and can outlive the page. Its callbacks hold only a weak reference,
  // so they neither keep the page alive nor act on one that is gone; IsAlive also covers a page
  // that is destroyed but still referenced.
  const std::weak_ptr<UITwoStepAuthentication> weak = WeakSelfOf(*this);
  if (const auto dialog = _authenticationDialogViewModel) {
    dialog->SetDisplayMode(UIAuthenticationDialogDisplayMode::PasskeyOrTwoFactorSelectionAndPassCode);
    const auto correct = [weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnCorrectPasscode();
    };
    dialog->OnCorrectPasscode = correct;
    // With biometric unlock on, the dialog ends with a biometric check instead of the
    // passcode: its success is the same proof.
    dialog->OnSuccessBiometric = correct;
    dialog->OnClickBackButton = [weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickBackButton();
    };
  }
  // Kept for OnSuccessTwoStepAuthentication, which runs long after this coroutine has ended.
  _beforePageName = std::move(beforePageName);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> frame = footer->InitializeAsync(token);
    co_await frame;
    footer->SetCenterButtonText(kiv::KivLocalize::CommonStr("ResetUpperCase"));
  }
  plat::Task<> bind = SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UITwoStepAuthentication::OpenMainUIAnimationAsync(std::string, std::string, std::any,
                                                               plat::CancellationToken) {
  // The dialog runs on its own; the page's callbacks take it from there.
  tasks_.Adopt([](plat::CancellationToken cancel) -> plat::Task<> {
    // The lambda captures nothing and takes the token as a parameter, which is stored in the
    // coroutine's own frame. A capture would live in the temporary lambda object, which is gone
    // once this statement ends.
    plat::Task<std::int64_t> verify = UIUtil::OpenAuthenticationDialogAsync(std::move(cancel));
    (void)co_await verify;
  }(tasks_.Token()));
  co_return;
}

void UITwoStepAuthentication::OnCorrectPasscode() { OnSuccessTwoStepAuthentication(""); }

// Names are compared exactly: "WalletSetting" goes back with a parameter, "WalletResetPasscode"
// goes back without one, and any other name, an empty one included, fires "Complete". The code
// itself is not used, which is why OnCorrectPasscode can pass an empty string.
void UITwoStepAuthentication::OnSuccessTwoStepAuthentication(const std::string&) {
  if (_beforePageName == WalletSettingPageName) {
    kiv::KivPage::ChangePage("back", std::make_shared<UIWalletSettingPageParameter>(true, false));
  } else if (_beforePageName == WalletResetPasscodePageName) {
    kiv::KivPage::ChangePage("back");
  } else {
    kiv::KivPage::ChangePage("Complete");
  }
}

void UITwoStepAuthentication::OnClickBackButton() { kiv::KivPage::ChangePage("back"); }

// Both stored values, the secret key and then the OTP URI, are cleared before the dialog opens, so
// backing out of the dialog does not bring the old authenticator back.
plat::Task<> UITwoStepAuthentication::ResetTwoStepAuthenticationAsync(plat::CancellationToken cancel) {
  plat::Task<> clearKey = LocalUserDataUtil::ClearTowStepVerificationSecretKeyAsync(cancel);
  co_await clearKey;
  plat::Task<> clearUri = LocalUserDataUtil::ClearTowStepVerificationOtpUriAsync(cancel);
  co_await clearUri;
  const std::weak_ptr<UITwoStepAuthentication> weak = WeakSelfOf(*this);
  if (const auto dialog = _authenticationDialogViewModel) {
    dialog->SetDisplayMode(UIAuthenticationDialogDisplayMode::TwoFactorAuthenticationOnly);
    dialog->OnSuccessTwoStepAuthentication = [weak](const std::string& code) {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnSuccessTwoStepAuthentication(code);
    };
    // A wrong code changes nothing on the page; the empty callback also replaces whatever an
    // earlier user of the shared model had set.
    dialog->OnFailureTwoStepAuthentication = [] {};
    dialog->OnClickBackButton = [weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickBackButton();
    };
  }
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetDisplayMode(UIPageFooterDisplayMode::Hide);
  SetConfirmTextActive(false);
  plat::Task<std::int64_t> verify = UIUtil::OpenAuthenticationDialogAsync(std::move(cancel));
  (void)co_await verify;
}

void UITwoStepAuthentication::SetConfirmTextActive(bool active) {
  if (const auto notice = confirmText.Get(*this)) notice->gameObject().SetActive(active);
}

}  // namespace nerolu
