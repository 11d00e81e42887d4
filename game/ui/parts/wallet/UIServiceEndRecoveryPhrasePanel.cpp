/*
 * Runs the steps as coroutines that poll plain flags once per frame: button listeners and the
 * pad's callback just set a flag, and the step waiting on it sees the change on the next frame.
 * OpenAsync calls the steps in order and goes on while each returns true. Clean-up sits in local
 * structs whose destructors run however a coroutine ends, so hiding areas and wiping words does
 * not depend on reaching a last line. Listeners hold the panel weakly, while the coroutines keep
 * it in memory until they finish, so code after a wait checks IsAlive before touching scene
 * objects.
 */
#include "game/ui/parts/wallet/UIServiceEndRecoveryPhrasePanel.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhrase.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "game/ui/parts/wallet/UIPressAndReleaseTrigger.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SecureScreen.h"

namespace nerolu {

namespace {

// A missing key or a value that is not a string leaves the link as it was, which is how optional
// template fields stay unset.
template <class T>
void PhrasePanelLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

template <class T>
kiv::ComponentLink<T> PhrasePanelCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// An area that is not linked or not found is skipped, so a step still runs without its object.
void PhrasePanelShow(const kiv::ComponentLink<plat::Transform>& link, const plat::Component& owner, bool shown) {
  if (const auto object = link.Get(owner)) object->gameObject().SetActive(shown);
}

/// The stored phrase split at every single space (empty pieces kept, as stored).
std::vector<std::string> PhrasePanelWords(std::string& phrase) {
  // For example "a  b" with two spaces gives "a", "" and "b", and a trailing space gives a last
  // empty word. An empty phrase would give one empty word, but the caller turns that case away
  // first.
  std::vector<std::string> words;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = phrase.find(' ', from);
    words.push_back(phrase.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return words;
}

}  // namespace

// White at about half opacity (0.502 is 128/255), set for the passcode step.
const plat::Color UIServiceEndRecoveryPhrasePanel::CloseColorOnDarkBackground{1.0f, 1.0f, 1.0f, 0.502f};
// Opaque and dark, about 30, 27, 47 out of 255, set for the warning and phrase steps.
const plat::Color UIServiceEndRecoveryPhrasePanel::CloseColorOnLightBackground{0.118f, 0.106f, 0.184f, 1.0f};

UIServiceEndRecoveryPhrasePanel::UIServiceEndRecoveryPhrasePanel()
    : enterPasscodeViewModel_(std::make_shared<UIEnterPasscodeViewModel>()),
      displaySecretPhraseViewModel_(std::make_shared<UIDisplaySecretPhraseViewModel>()) {}

// A clone gets its own two view models, so words or passcode state never pass from one panel to
// the other. Flags, listener ids and bindings are not copied either: they belong to the original's
// listeners, and the clone adds its own in Awake.
UIServiceEndRecoveryPhrasePanel::UIServiceEndRecoveryPhrasePanel(const UIServiceEndRecoveryPhrasePanel& other)
    : Cloneable(other),
      passcodeArea(PhrasePanelCopy(other.passcodeArea, other)),
      warningArea(PhrasePanelCopy(other.warningArea, other)),
      phraseArea(PhrasePanelCopy(other.phraseArea, other)),
      enterPasscode(PhrasePanelCopy(other.enterPasscode, other)),
      passcodeDescriptionText(PhrasePanelCopy(other.passcodeDescriptionText, other)),
      displaySecretPhrase(PhrasePanelCopy(other.displaySecretPhrase, other)),
      revealButton(PhrasePanelCopy(other.revealButton, other)),
      closeButtonImage(PhrasePanelCopy(other.closeButtonImage, other)),
      nextButtonText(PhrasePanelCopy(other.nextButtonText, other)),
      closeButton(PhrasePanelCopy(other.closeButton, other)),
      warningNextButton(PhrasePanelCopy(other.warningNextButton, other)),
      enterPasscodeViewModel_(std::make_shared<UIEnterPasscodeViewModel>()),
      displaySecretPhraseViewModel_(std::make_shared<UIDisplaySecretPhraseViewModel>()) {}

// A last wipe of the word list. The scene parts are left alone here, since they may already be
// gone.
UIServiceEndRecoveryPhrasePanel::~UIServiceEndRecoveryPhrasePanel() {
  if (displaySecretPhraseViewModel_) displaySecretPhraseViewModel_->Clear();
}

// The embedded parts are registered first and on each call; the Contains check then keeps the
// panel itself from being registered twice.
void UIServiceEndRecoveryPhrasePanel::RegisterComponent() {
  UIEnterPasscode::RegisterComponent();
  UIDisplaySecretPhrase::RegisterComponent();
  if (plat::ComponentRegistry::Contains("UIServiceEndRecoveryPhrasePanel")) return;
  using P = UIServiceEndRecoveryPhrasePanel;
  plat::ComponentRegistry::Register<P>("UIServiceEndRecoveryPhrasePanel", [](P& p, const nlohmann::json& j) {
    PhrasePanelLink(j, "passcodeArea", p.passcodeArea);
    PhrasePanelLink(j, "warningArea", p.warningArea);
    PhrasePanelLink(j, "phraseArea", p.phraseArea);
    PhrasePanelLink(j, "enterPasscode", p.enterPasscode);
    PhrasePanelLink(j, "passcodeDescriptionText", p.passcodeDescriptionText);
    PhrasePanelLink(j, "displaySecretPhrase", p.displaySecretPhrase);
    PhrasePanelLink(j, "revealButton", p.revealButton);
    PhrasePanelLink(j, "closeButtonImage", p.closeButtonImage);
    PhrasePanelLink(j, "nextButtonText", p.nextButtonText);
    PhrasePanelLink(j, "closeButton", p.closeButton);
    PhrasePanelLink(j, "warningNextButton", p.warningNextButton);
  });
}

void UIServiceEndRecoveryPhrasePanel::Awake() {
  const std::weak_ptr<UIServiceEndRecoveryPhrasePanel> weak = WeakSelfOf(*this);
  // Adds one press handler and records it for OnDestroy. The record holds the button weakly, so
  // the panel does not prolong the button's life.
  const auto listen = [&](const kiv::ComponentLink<plat::Button>& link, void (UIServiceEndRecoveryPhrasePanel::*press)()) {
    const auto button = link.Get(*this);
    if (!button) return;
    const auto id = button->onClick().AddListener([weak, press] {
      if (const auto self = weak.lock(); self && self->IsAlive()) ((*self).*press)();
    });
    bindings_.push_back({button, id});
  };
  listen(closeButton, &UIServiceEndRecoveryPhrasePanel::OnClickClose);
  listen(warningNextButton, &UIServiceEndRecoveryPhrasePanel::OnClickWarningNext);
  // Pause and focus loss are both watched because either may come without the other. Both lead to
  // MaskWhenAway, which can run twice without harm. These listeners belong to the application, not
  // to a scene object, so they must be removed by hand in OnDestroy.
  pauseListener_ = plat::Application::AddPauseListener([weak](bool paused) {
    if (const auto self = weak.lock(); self && self->IsAlive() && paused) self->MaskWhenAway();
  });
  focusListener_ = plat::Application::AddFocusListener([weak](bool focused) {
    if (const auto self = weak.lock(); self && self->IsAlive() && !focused) self->MaskWhenAway();
  });
}

void UIServiceEndRecoveryPhrasePanel::OnDestroy() {
  // A button may have been destroyed before the panel, so each one is checked before its listener
  // is taken off.
  for (const Binding& binding : bindings_)
    if (const auto button = binding.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(binding.id);
  bindings_.clear();
  plat::Application::RemovePauseListener(pauseListener_);
  plat::Application::RemoveFocusListener(focusListener_);
  ClearPhrase();
}

void UIServiceEndRecoveryPhrasePanel::MaskWhenAway() {
  // Outside the phrase step there are no words to mask, and the display part may not have been set
  // up yet.
  if (!isPhraseDisplayed_) return;
  if (const auto display = displaySecretPhrase.Get(*this)) display->HidePhrase();
}

void UIServiceEndRecoveryPhrasePanel::SetPrompt(const std::string& text) const {
  if (const auto label = passcodeDescriptionText.Get(*this)) label->set_text(text);
}

void UIServiceEndRecoveryPhrasePanel::SetCloseColor(const plat::Color& color) const {
  if (const auto image = closeButtonImage.Get(*this)) image->set_color(color);
}

plat::Task<> UIServiceEndRecoveryPhrasePanel::OpenAsync(bool isAuthenticated, plat::CancellationToken cancel) {
  // Declared before the clean-up struct, so it is destroyed after it: the struct's reference to
  // the panel is still valid when its destructor runs.
  const auto keepAlive = SharedSelf();
  // Reset here and nowhere else. The steps leave it set, so one press of close ends the current
  // step and keeps a later one from waiting.
  isRequestedClose_ = false;
  // All areas are hidden before the panel is activated, so nothing left visible by the template
  // shows for a moment.
  PhrasePanelShow(passcodeArea, *this, false);
  PhrasePanelShow(warningArea, *this, false);
  PhrasePanelShow(phraseArea, *this, false);
  gameObject().SetActive(true);
  // Whatever ends the panel, the phrase goes and the panel hides.
  struct PhrasePanelCleanup {
    // The phrase is cleared even if the panel was destroyed during a wait; the areas and the
    // object are touched just while it is alive.
    UIServiceEndRecoveryPhrasePanel& panel;
    ~PhrasePanelCleanup() {
      panel.ClearPhrase();
      if (panel.IsAlive()) {
        PhrasePanelShow(panel.passcodeArea, panel, false);
        PhrasePanelShow(panel.warningArea, panel, false);
        PhrasePanelShow(panel.phraseArea, panel, false);
        panel.gameObject().SetActive(false);
      }
    }
  } cleanup{*this};
  if (!isAuthenticated) {
    plat::Task<bool> passcode = WaitEnterPasscodeAsync(cancel);
    const bool passed = co_await passcode;
    if (!passed) co_return;
  }
  plat::Task<bool> warning = WaitConfirmWarningAsync(cancel);
  const bool confirmed = co_await warning;
  if (!confirmed) co_return;
  plat::Task<bool> phrase = ShowRecoveryPhraseAsync(cancel);
  const bool shown = co_await phrase;
  // From here the panel idles until close is pressed. Showing and masking the words is done by the
  // reveal button's listeners, not by this loop.
  if (!shown) co_return;
  while (!isRequestedClose_) co_await plat::NextFrame(cancel);
}

plat::Task<bool> UIServiceEndRecoveryPhrasePanel::WaitEnterPasscodeAsync(plat::CancellationToken cancel) {
  const auto keepAlive = SharedSelf();
  // Cleared before the pad is bound, so that a result from an earlier opening cannot end this step
  // at once.
  isFinishedEnterPasscode_ = false;
  isEnteredPasscodeCorrect_ = false;
  enterPasscodeViewModel_->PasscodeMode = UIEnterPasscodePasscodeMode::Input;
  const std::weak_ptr<UIServiceEndRecoveryPhrasePanel> weak = WeakSelfOf(*this);
  // The panel owns this view model and the view model owns the callback, so a strong capture would
  // form a cycle that keeps both alive.
  enterPasscodeViewModel_->OnFinishEnterPasscodeAction = [weak](const std::string&, bool isCorrect) {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnFinishEnterPasscode(isCorrect);
  };
  PhrasePanelShow(passcodeArea, *this, true);
  SetCloseColor(CloseColorOnDarkBackground);
  SetPrompt(kiv::KivLocalize::Str("WalletString", "EnterYourPasscode"));
  // Ends the pad on each way out. The view model is cleared first and even for a destroyed panel,
  // because it is a plain object the panel still owns; the pad and the area need a live panel.
  struct PhrasePanelPadEnd {
    UIServiceEndRecoveryPhrasePanel& panel;
    ~PhrasePanelPadEnd() {
      panel.enterPasscodeViewModel_->Clear();
      if (!panel.IsAlive()) return;
      if (const auto pad = panel.enterPasscode.Get(panel)) pad->InitializeInputPasscode();
      PhrasePanelShow(panel.passcodeArea, panel, false);
    }
  } padEnd{*this};
  // Without a pad nothing sets the finished flag, so the step then waits until close is pressed.
  if (const auto pad = enterPasscode.Get(*this)) {
    plat::Task<> bind = pad->InitializeAsync(enterPasscodeViewModel_, cancel);
    co_await bind;
  }
  while (!isFinishedEnterPasscode_ && !isRequestedClose_) co_await plat::NextFrame(cancel);
  // If a correct code and close arrive in the same frame this still returns true, but the warning
  // step then finds isRequestedClose_ set and returns false without waiting.
  co_return isEnteredPasscodeCorrect_;
}

void UIServiceEndRecoveryPhrasePanel::OnFinishEnterPasscode(bool isCorrect) {
  // A wrong code sets no flag, so the waiting loop goes on and the player can try again under the
  // changed prompt.
  if (!isCorrect) {
    // The pad has cleared itself for another try (its check limits the tries).
    SetPrompt(kiv::KivLocalize::CommonStr("IncorrectPasscode"));
    return;
  }
  isEnteredPasscodeCorrect_ = true;
  isFinishedEnterPasscode_ = true;
}

plat::Task<bool> UIServiceEndRecoveryPhrasePanel::WaitConfirmWarningAsync(plat::CancellationToken cancel) {
  const auto keepAlive = SharedSelf();
  isConfirmedWarning_ = false;
  PhrasePanelShow(warningArea, *this, true);
  SetCloseColor(CloseColorOnLightBackground);
  if (const auto label = nextButtonText.Get(*this)) label->set_text(kiv::KivLocalize::Str("ViewRecoveryPhraseString", "View"));
  struct PhrasePanelWarningEnd {
    UIServiceEndRecoveryPhrasePanel& panel;
    ~PhrasePanelWarningEnd() {
      if (panel.IsAlive()) PhrasePanelShow(panel.warningArea, panel, false);
    }
  } warningEnd{*this};
  while (!isConfirmedWarning_ && !isRequestedClose_) co_await plat::NextFrame(cancel);
  // Close wins when both buttons were pressed before the loop looked again, so the phrase is not
  // loaded for a player who is leaving.
  co_return isConfirmedWarning_ && !isRequestedClose_;
}

plat::Task<bool> UIServiceEndRecoveryPhrasePanel::ShowRecoveryPhraseAsync(plat::CancellationToken cancel) {
  const auto keepAlive = SharedSelf();
  auto record = LocalUserWalletSaveFileUtil::LoadLocalWalletData();
  // A wallet record without a phrase and one with an empty phrase are treated alike: the alert is
  // shown, and the false result ends the panel once it is dismissed.
  if (!record.SecretRecoveryPhrase || record.SecretRecoveryPhrase->empty()) {
    plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
        kiv::KivLocalize::CommonStr("ErrorTitle"), kiv::KivLocalize::CommonStr("ErrorMessage"),
        kiv::KivLocalize::CommonStr("Close"), std::string(), cancel);
    co_await alert;
    co_return false;
  }
  displaySecretPhraseViewModel_->Clear();
  // The words are copied into the view model first and the loaded text is wiped right after,
  // before the first wait, so the full phrase does not stay in this coroutine's frame while the
  // step is set up.
  displaySecretPhraseViewModel_->PhraseList = PhrasePanelWords(*record.SecretRecoveryPhrase);
  WipeSecretText(*record.SecretRecoveryPhrase);
  PhrasePanelShow(phraseArea, *this, true);
  SetCloseColor(CloseColorOnLightBackground);
  // The flag goes on before the words are built. isPhraseDisplayed_ is set with it, so that
  // ClearPhrase turns it off again even if the build below fails or is cancelled.
  plat::SecureScreen::set(true);
  isPhraseDisplayed_ = true;
  if (const auto display = displaySecretPhrase.Get(*this)) {
    plat::Task<> build = display->InitializeAsync(displaySecretPhraseViewModel_, cancel);
    co_await build;
    display->SetDisplayMode(UIDisplaySecretPhrase::SecretPhraseDisplayMode::RecoveryPhrase);
    // Masked after the mode is set, so the step starts hidden whatever the build left showing.
    display->HidePhrase();
  }
  SetUpRevealButton();
  co_return true;
}

void UIServiceEndRecoveryPhrasePanel::SetUpRevealButton() {
  // The reveal button outlives one opening, so a second opening must not add the listeners again.
  // If the button is not found the flag stays false and the next opening tries once more.
  if (isSetUpRevealButton_) return;
  const auto button = revealButton.Get(*this);
  if (!button) return;
  isSetUpRevealButton_ = true;
  auto trigger = button->gameObject().GetComponent<UIPressAndReleaseTrigger>();
  if (!trigger) trigger = button->gameObject().AddComponent<UIPressAndReleaseTrigger>();
  const std::weak_ptr<UIServiceEndRecoveryPhrasePanel> weak = WeakSelfOf(*this);
  trigger->AddPressListener([weak] {
    const auto self = weak.lock();
    // A press counts just while the phrase step is showing. The release handler below has no such
    // test, so letting go masks the words even if the step ended during the hold.
    if (!self || !self->IsAlive() || !self->isPhraseDisplayed_) return;
    if (const auto display = self->displaySecretPhrase.Get(*self)) display->ShowPhrase();
  });
  trigger->AddReleaseListener([weak] {
    const auto self = weak.lock();
    if (!self || !self->IsAlive()) return;
    if (const auto display = self->displaySecretPhrase.Get(*self)) display->HidePhrase();
  });
}

void UIServiceEndRecoveryPhrasePanel::ClearPhrase() {
  // Turned off just when this panel turned it on. ClearPhrase runs at the end of an opening and
  // again in OnDestroy, and the second run must not switch off a flag that another screen has set
  // since.
  if (isPhraseDisplayed_) plat::SecureScreen::set(false);
  isPhraseDisplayed_ = false;
  if (IsAlive()) {
    if (const auto display = displaySecretPhrase.Get(*this)) display->Clear();
  }
  if (displaySecretPhraseViewModel_) displaySecretPhraseViewModel_->Clear();
}

}  // namespace nerolu
