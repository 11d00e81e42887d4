#pragma once
// UIServiceEndRecoveryPhrasePanel: the title's panel that lets the player take the wallet's
// recovery phrase along when the service has ended. OpenAsync shows it and leads through up
// to three steps in one place: the wallet passcode on the pad (UIEnterPasscode in Input
// mode, whose check limits the tries; skipped when the title already confirmed the player
// with biometrics), a warning to confirm, then the phrase in the display part, masked
// unless the reveal button is held. The close control ends the panel at any step; the
// phrase step lasts until it. Going to the background (pause or focus loss) masks the
// words; the secure-screen flag is set while the phrase step shows. However the panel ends
// (close, a step's end, cancellation, an error) the phrase is masked and wiped from the
// panel and its view models, the pad is cleared and the panel hidden. A second opening
// starts fresh.
//
// Template fields: "passcodeArea", "warningArea", "phraseArea" (the steps' objects),
// "enterPasscode" (UIEnterPasscode), "passcodeDescriptionText" (Text, optional),
// "displaySecretPhrase" (UIDisplaySecretPhrase), "revealButton" (Button),
// "closeButtonImage" (Image, optional), "nextButtonText" (Text, optional), and the buttons
// the panel binds: "closeButton" (OnClickClose), "warningNextButton" (OnClickWarningNext).

#include <memory>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UIDisplaySecretPhrase;
class UIDisplaySecretPhraseViewModel;
class UIEnterPasscode;
class UIEnterPasscodeViewModel;

class UIServiceEndRecoveryPhrasePanel : public plat::Cloneable<UIServiceEndRecoveryPhrasePanel> {
 public:
  static const plat::Color CloseColorOnDarkBackground;
  static const plat::Color CloseColorOnLightBackground;

  UIServiceEndRecoveryPhrasePanel();
  UIServiceEndRecoveryPhrasePanel(const UIServiceEndRecoveryPhrasePanel& other);
  ~UIServiceEndRecoveryPhrasePanel() override;
  /// Names the panel (and the parts it embeds) for templates.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Transform> passcodeArea, warningArea, phraseArea;
  kiv::ComponentLink<UIEnterPasscode> enterPasscode;
  kiv::ComponentLink<plat::Text> passcodeDescriptionText;
  kiv::ComponentLink<UIDisplaySecretPhrase> displaySecretPhrase;
  kiv::ComponentLink<plat::Button> revealButton;
  kiv::ComponentLink<plat::Image> closeButtonImage;
  kiv::ComponentLink<plat::Text> nextButtonText;
  kiv::ComponentLink<plat::Button> closeButton, warningNextButton;

  /// Shows the panel and runs its steps (see above); completes when it is hidden again.
  plat::Task<> OpenAsync(bool isAuthenticated, plat::CancellationToken cancel);
  /// The close control: ends the panel at its current step.
  void OnClickClose() { isRequestedClose_ = true; }
  /// The warning's next button.
  void OnClickWarningNext() { isConfirmedWarning_ = true; }

  /// Step 1: true when a correct passcode was entered (false on close).
  plat::Task<bool> WaitEnterPasscodeAsync(plat::CancellationToken cancel);
  /// Step 2: true when the warning was confirmed (false on close).
  plat::Task<bool> WaitConfirmWarningAsync(plat::CancellationToken cancel);
  /// Step 3's set-up: true when a phrase is shown (masked); without one the error alert.
  plat::Task<bool> ShowRecoveryPhraseAsync(plat::CancellationToken cancel);

  [[nodiscard]] const std::shared_ptr<UIDisplaySecretPhraseViewModel>& PhraseViewModel() const noexcept {
    return displaySecretPhraseViewModel_;
  }
  [[nodiscard]] const std::shared_ptr<UIEnterPasscodeViewModel>& PasscodeViewModel() const noexcept {
    return enterPasscodeViewModel_;
  }
  [[nodiscard]] bool IsPhraseDisplayed() const noexcept { return isPhraseDisplayed_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnFinishEnterPasscode(bool isCorrect);
  void SetPrompt(const std::string& text) const;
  void SetCloseColor(const plat::Color& color) const;
  void SetUpRevealButton();
  void ClearPhrase();
  void MaskWhenAway();

  std::shared_ptr<UIEnterPasscodeViewModel> enterPasscodeViewModel_;
  std::shared_ptr<UIDisplaySecretPhraseViewModel> displaySecretPhraseViewModel_;
  bool isFinishedEnterPasscode_ = false;
  bool isEnteredPasscodeCorrect_ = false;
  bool isConfirmedWarning_ = false;
  bool isRequestedClose_ = false;
  bool isSetUpRevealButton_ = false;
  bool isPhraseDisplayed_ = false;
  int pauseListener_ = 0;
  int focusListener_ = 0;
  struct Binding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  std::vector<Binding> bindings_;
};

}  // namespace nerolu
