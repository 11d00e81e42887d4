/*
 * Controls how long the recovery phrase stays in the display part and on screen.
 * InitializeMainUIAsync loads the view model, turns the secure-screen flag on, hands over the
 * words and masks them; the press and release listeners then switch between shown and masked.
 * Pause, focus loss and release all go through Mask, while termination and destruction both go
 * through EndPhrase. isPhraseDisplayed_ ties these together: it records that this page turned the
 * flag on and gates every reveal.
 */
#include "game/pages/wallet/settings/UIRecoveryPhrase.h"

#include <stdexcept>
#include <utility>

#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/app/util/ProjectUtil.h"
#include "game/pages/wallet/settings/UIRecoveryPhraseMainViewModel.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhrase.h"
#include "game/ui/parts/wallet/UIPressAndReleaseTrigger.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SecureScreen.h"

namespace nerolu {

// Only the links are carried over, so a clone starts with no view model, no phrase state and no
// listener ids of its own.
UIRecoveryPhrase::UIRecoveryPhrase(const UIRecoveryPhrase& other)
    : Cloneable(other),
      displaySecretPhrase(kiv::ComponentLink<UIDisplaySecretPhrase>::CopyFor(other.displaySecretPhrase, other)),
      revealButton(kiv::ComponentLink<plat::Button>::CopyFor(other.revealButton, other)),
      revealButtonText(kiv::ComponentLink<plat::Text>::CopyFor(other.revealButtonText, other)) {}

void UIRecoveryPhrase::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIRecoveryPhraseMainViewModel>();
}

void UIRecoveryPhrase::Awake() {
  UIMainBase::Awake();
  // Weak references let the application-wide listeners outlive the page without keeping it, and
  // its words, in memory.
  const std::weak_ptr<UIRecoveryPhrase> weak = WeakSelfOf(*this);
  pauseListener_ = plat::Application::AddPauseListener([weak](bool paused) {
    if (const auto self = weak.lock(); self && self->IsAlive() && paused) self->Mask();
  });
  focusListener_ = plat::Application::AddFocusListener([weak](bool focused) {
    if (const auto self = weak.lock(); self && self->IsAlive() && !focused) self->Mask();
  });
}

void UIRecoveryPhrase::OnDestroy() {
  plat::Application::RemovePauseListener(pauseListener_);
  plat::Application::RemoveFocusListener(focusListener_);
  // Repeats the clean-up for a page destroyed without TerminateMainUIAsync, for example after
  // initialisation failed part-way.
  EndPhrase();
  UIMainBase::OnDestroy();
}

plat::Task<> UIRecoveryPhrase::InitializeMainUIAsync(std::string, std::string, std::any, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the recovery-phrase page has no view model");
  const auto keepAlive = SharedSelf();
  plat::Task<> load = viewModel->LoadAsync(token);
  co_await load;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  const bool hasPhrase = viewModel->HasPhrase();
  if (hasPhrase) {
    // Set together with the secure-screen flag and before the display receives the words, so the
    // screen is already protected at that point. If a later await throws, EndPhrase still knows
    // that the flag has to be turned off.
    isPhraseDisplayed_ = true;
    plat::SecureScreen::set(true);
  }
  {
    std::vector<plat::Task<>> parts;
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    if (const auto display = displaySecretPhrase.Get(*this); display && hasPhrase)
      parts.push_back(display->InitializeAsync(viewModel->DisplaySecretPhraseData, token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }
  if (const auto label = revealButtonText.Get(*this))
    label->set_color(ChangeColorDefine::GetColor(ProjectUtil::GetCurrentChainKind(), ChangeColorDefineColorType::Main));
  // Comes after the WhenAll, so the page starts masked whatever state the display's
  // InitializeAsync leaves.
  if (const auto display = displaySecretPhrase.Get(*this)) display->HidePhrase();
  if (const auto button = revealButton.Get(*this)) button->gameObject().SetActive(hasPhrase);
  if (hasPhrase) {
    SetUpRevealButton();
  } else {
    // Nothing to show: the notice, then back once the page has started.
    isGoingBack_ = true;
  }
  plat::Task<> bind = SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

void UIRecoveryPhrase::StartMainUI() {
  if (!isGoingBack_) return;
  // Cleared first, so a second start does not repeat the notice and the page change.
  isGoingBack_ = false;
  kiv::KivUI::DisplayNotification(kiv::KivLocalize::Str("ViewRecoveryPhraseString", "NoWallet"));
  kiv::KivPage::ChangePage("back");
}

plat::Task<> UIRecoveryPhrase::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) {
  EndPhrase();
  co_return;
}

// Attaches the listeners once per page. The flag is set only after the button is found, so a call
// without a button leaves a later call free to try again.
void UIRecoveryPhrase::SetUpRevealButton() {
  if (isSetUpRevealButton_) return;
  const auto button = revealButton.Get(*this);
  if (!button) return;
  isSetUpRevealButton_ = true;
  // Reuses a trigger already on the button, adding one only if there is none.
  auto trigger = button->gameObject().GetComponent<UIPressAndReleaseTrigger>();
  if (!trigger) trigger = button->gameObject().AddComponent<UIPressAndReleaseTrigger>();
  const std::weak_ptr<UIRecoveryPhrase> weak = WeakSelfOf(*this);
  trigger->AddPressListener([weak] {
    const auto self = weak.lock();
    // The trigger stays attached after EndPhrase, so a late press is refused here. The release
    // listener needs no such check, because it only masks.
    if (!self || !self->IsAlive() || !self->isPhraseDisplayed_) return;
    if (const auto display = self->displaySecretPhrase.Get(*self)) display->ShowPhrase();
  });
  trigger->AddReleaseListener([weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->Mask();
  });
}

void UIRecoveryPhrase::Mask() {
  if (const auto display = displaySecretPhrase.Get(*this)) display->HidePhrase();
}

// Can run twice, from termination and then from OnDestroy: the second call finds
// isPhraseDisplayed_ false and leaves the secure-screen flag alone, which another page may have
// set by then. A page that had no phrase never touches that flag either.
void UIRecoveryPhrase::EndPhrase() {
  if (isPhraseDisplayed_) plat::SecureScreen::set(false);
  isPhraseDisplayed_ = false;
  // The display is reached only while the page is alive; the view model's copy is cleared in both
  // cases.
  if (IsAlive())
    if (const auto display = displaySecretPhrase.Get(*this)) display->Clear();
  if (_viewModel) _viewModel->Clear();
}

}  // namespace nerolu
