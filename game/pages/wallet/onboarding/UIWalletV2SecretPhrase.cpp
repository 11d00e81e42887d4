/*
 * Shows the recovery phrase through two view models with different lifetimes. The injected one
 * holds the phrase for the whole flow, and Initialize fills it only when it is empty; the step's
 * own display model holds the split words and is cleared with the step. Each Initialize rebuilds
 * that word list, hides the footer and has the linked display part build its rows. Inject must
 * come first: without a phrase model the list stays empty and no phrase is made. Awake and
 * OnDestroy pair the listener on the Next button.
 */
#include "game/pages/wallet/onboarding/UIWalletV2SecretPhrase.h"

#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/page/facade/KivPage.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/pages/wallet/onboarding/WalletOnboardingFooter.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhrase.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// Non-string or absent keys leave the link unset, which is how the optional button can be missing
// from a template.
template <class T>
void SecretPhraseStepLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

/// The words of `phrase` split at single spaces, empty pieces kept.
std::vector<std::string> SecretPhraseStepWords(std::string_view phrase) {
  // "ab cd" gives {"ab", "cd"}: the first space is at 2, the next search starts at 3 and finds
  // none, so the rest is the last word. The result is never empty: "" gives one empty word, and "a
  // b" with two spaces gives {"a", "", "b"}.
  std::vector<std::string> words;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = phrase.find(' ', from);
    words.emplace_back(phrase.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    // With a trailing space this equals the phrase's length. substr accepts that position and
    // yields an empty last word, after which the loop ends.
    from = at + 1;
  }
  return words;
}

}  // namespace

// The maker is a replaceable function, so a caller can supply a fixed phrase before Initialize.
UIWalletV2SecretPhrase::UIWalletV2SecretPhrase()
    : createSecretRecoveryPhrase([] { return LocalUserWalletUtil::CreateSecretRecoveryPhrase().SecretRecoveryPhrase; }),
      _displaySecretPhraseViewModel(std::make_shared<UIDisplaySecretPhraseViewModel>()) {}

// The phrase maker is carried over, including a replaced one, but the copy gets a display model of
// its own; sharing it would let one step's Clear wipe the words another is showing. Injected
// models, the listener and the start count are not taken over.
UIWalletV2SecretPhrase::UIWalletV2SecretPhrase(const UIWalletV2SecretPhrase& other)
    : Cloneable(other),
      displaySecretPhrase(kiv::ComponentLink<UIDisplaySecretPhrase>::CopyFor(other.displaySecretPhrase, other)),
      nextButton(kiv::ComponentLink<plat::Button>::CopyFor(other.nextButton, other)),
      createSecretRecoveryPhrase(other.createSecretRecoveryPhrase),
      _displaySecretPhraseViewModel(std::make_shared<UIDisplaySecretPhraseViewModel>()) {}

// Repeats the clearing done in OnDestroy for a step that is freed without that call. The model is
// shared with the display part, so it may outlive the step.
UIWalletV2SecretPhrase::~UIWalletV2SecretPhrase() {
  if (_displaySecretPhraseViewModel) _displaySecretPhraseViewModel->Clear();
}

void UIWalletV2SecretPhrase::RegisterComponent() {
  if (plat::ComponentRegistry::Contains("UIWalletV2SecretPhrase")) return;
  plat::ComponentRegistry::Register<UIWalletV2SecretPhrase>(
      "UIWalletV2SecretPhrase", [](UIWalletV2SecretPhrase& c, const nlohmann::json& j) {
        SecretPhraseStepLink(j, "displaySecretPhrase", c.displaySecretPhrase);
        SecretPhraseStepLink(j, "nextButton", c.nextButton);
      });
}

void UIWalletV2SecretPhrase::Inject(plat::di::IObjectResolver& resolver) {
  _walletTopViewModel = resolver.TryResolve<IUIWalletV2WalletTopViewModel>();
  // The wallet tab's phrase model is preferred, and the container is asked only when the tab or
  // its model is absent. Steps that are to show and test the same phrase must end up with the same
  // instance.
  _secretPhraseViewModel = _walletTopViewModel ? _walletTopViewModel->GetWalletSecretPhraseViewModel() : nullptr;
  if (!_secretPhraseViewModel) _secretPhraseViewModel = resolver.TryResolve<UIWalletV2SecretPhraseViewModel>();
}

void UIWalletV2SecretPhrase::Awake() {
  if (const auto button = nextButton.Get(*this)) {
    const std::weak_ptr<UIWalletV2SecretPhrase> weak = WeakSelfOf(*this);
    nextListener_ = button->onClick().AddListener([weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickNextBtn();
    });
    // Remembers the very button that got the listener. The id in nextListener_ means something
    // only together with it, so OnDestroy uses this pointer instead of resolving the link again.
    nextButtonBound_ = button;
  }
}

void UIWalletV2SecretPhrase::OnDestroy() {
  // The scope is disposed before the rows and words are cleared, so a row build still under way is
  // dealt with first.
  tasks_.Dispose();
  if (const auto button = nextButtonBound_.lock(); button && button->IsAlive()) button->onClick().RemoveListener(nextListener_);
  nextButtonBound_.reset();
  // The rows go with the step; the words they showed are wiped.
  if (const auto display = displaySecretPhrase.Get(*this); display && display->IsAlive()) display->Clear();
  if (_displaySecretPhraseViewModel) _displaySecretPhraseViewModel->Clear();
}

void UIWalletV2SecretPhrase::Initialize() {
  ++initializeCount_;
  // The step goes in as a weak reference, and the coroutine gets the scope's token together with
  // the page's, or an empty one when there is no current page.
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2SecretPhrase> self, plat::CancellationToken scope,
                                 plat::CancellationToken page) -> plat::Task<> {
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                const plat::CancellationToken token = linked.Token();
                                WalletPageLoadingScope loading;
                                // Held as a local for the rest of the coroutine; null when Inject
                                // found no phrase model, which the lines below allow for.
                                const auto phrase = self->_secretPhraseViewModel;
                                // A phrase the flow holds already stays: back and forth shows the same words.
                                if (phrase && phrase->SecretPhrase.empty()) phrase->SecretPhrase = self->createSecretRecoveryPhrase();
                                const auto display = self->_displaySecretPhraseViewModel;
                                // The old words are cleared before the new list goes in, so a
                                // repeated showing does not add to the previous one.
                                display->Clear();
                                display->PhraseList = phrase ? SecretPhraseStepWords(phrase->SecretPhrase)
                                                             : std::vector<std::string>{};
                                // Done before the rows are awaited, so the footer is already
                                // hidden while they are being built.
                                if (const auto footer = WalletOnboardingFooter::Get()) footer->SetDisplayMode(UIPageFooterDisplayMode::Hide);
                                if (const auto part = self->displaySecretPhrase.Get(*self.Lock())) {
                                  // The part receives the display model itself, not a copy of the
                                  // words, so the later Clear on that model reaches what the part
                                  // was given. The linked token lets the build stop when the step
                                  // or the page goes.
                                  plat::Task<> build = part->InitializeAsync(display, token);
                                  co_await build;
                                }
                              }),
              kiv::KivPage::GetCurrentPageCancelToken().value_or(plat::CancellationToken{}));
}

void UIWalletV2SecretPhrase::OnClickNextBtn() {
  kiv::KivEvent::Publish(WalletV2Event::Post_CreateWalletTop_DisplaySp, WalletV2Event::EventAtt);
}

}  // namespace nerolu
