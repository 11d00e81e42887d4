#pragma once
// UIServiceEndRecoveryPhrasePanel: the panel that shows the wallet's recovery phrase on the
// title page (from the service-end dialog or the title's phrase button). OpenAsync shows
// it and walks the player through: unless already authenticated, the wallet passcode on
// the pad (UIEnterPasscode in Input mode, whose check limits the tries); then a warning
// to confirm; then the phrase from the wallet's save data, until the panel is closed. A
// step that ends without its yes (the pad's or the warning's back, the page's end) ends
// the walk early. However it ends, the phrase is wiped from the panel and its view model
// and the panel is hidden.
//
// Template fields: "passcodeObject", "warningObject", "phraseObject" (the three steps'
// objects), "enterPasscode" (UIEnterPasscode), "phraseText" (Text), and the buttons
// "passcodeBackButton", "warningConfirmButton", "warningBackButton", "closeButton".

#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UIDisplaySecretPhraseViewModel;
class UIEnterPasscode;

class UIServiceEndRecoveryPhrasePanel : public plat::Cloneable<UIServiceEndRecoveryPhrasePanel> {
 public:
  UIServiceEndRecoveryPhrasePanel() = default;
  UIServiceEndRecoveryPhrasePanel(const UIServiceEndRecoveryPhrasePanel& other);
  /// Names the panel (and the pad it embeds) for templates.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Transform> passcodeObject, warningObject, phraseObject;
  kiv::ComponentLink<UIEnterPasscode> enterPasscode;
  kiv::ComponentLink<plat::Text> phraseText;
  kiv::ComponentLink<plat::Button> passcodeBackButton, warningConfirmButton, warningBackButton, closeButton;

  /// Shows the panel and runs its steps (see above); completes when it is hidden again.
  plat::Task<> OpenAsync(bool isAuthenticated, plat::CancellationToken token);

  /// The phrase's words while they are shown (null otherwise).
  [[nodiscard]] const std::shared_ptr<UIDisplaySecretPhraseViewModel>& PhraseViewModel() const noexcept {
    return phrase_;
  }

 private:
  /// Waits until one of the step's answers arrives: 1 yes, 0 no.
  plat::Task<bool> WaitAnswerAsync(plat::CancellationToken token);
  void ShowStep(const kiv::ComponentLink<plat::Transform>& step) const;
  void Answer(int answer) { answer_ = answer; }
  void Listen(const kiv::ComponentLink<plat::Button>& button, int answer);
  void Wipe();

  int answer_ = -1;  // -1: none yet
  std::shared_ptr<UIDisplaySecretPhraseViewModel> phrase_;
  struct Binding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  std::vector<Binding> bindings_;
};

}  // namespace nerolu
