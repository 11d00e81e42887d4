#pragma once
// UIEnterPasscode: the six-digit passcode pad, as the verification dialog embeds it (the
// wallet pages build their own pads on the same view model). InitializeAsync binds it to
// its view model and clears the entered digits. In Input mode the sixth digit starts the
// check: after VerifyDelayMilliseconds the digits go to LocalUserDataUtil::VerifyPassCodeAsync
// (which records a correct entry's time and limits the tries), the view model's finish
// action gets the digits and the answer, and a wrong entry clears the pad. In the other
// modes the six digits go to the confirm action. While the tries are used up the pad shows
// the wait ("PasscodeWait" of the common table, {0}: seconds) and takes no digits.
// The digits live in the pad only until they are checked; nothing logs them.
//
// Template fields: "digitsText" (one "*" per entered digit), "waitText" (the wait, empty
// while none), "numberButtons" (ten buttons, the digit is the index), "deleteButton".
// The pad binds its own buttons (no handler names: the dialog around it binds those).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UIEnterPasscode : public plat::Cloneable<UIEnterPasscode> {
 public:
  static constexpr std::size_t PasscodeLength = 6;
  static constexpr int VerifyDelayMilliseconds = 300;

  UIEnterPasscode() = default;
  UIEnterPasscode(const UIEnterPasscode& other);
  /// Names the pad for templates under its class name (once).
  static void RegisterComponent();

  kiv::ComponentLink<plat::Text> digitsText;
  kiv::ComponentLink<plat::Text> waitText;
  std::vector<kiv::ComponentLink<plat::Button>> numberButtons;
  kiv::ComponentLink<plat::Button> deleteButton;

  /// Binds the pad to `viewModel` and clears it; checks run on `cancelToken`.
  plat::Task<> InitializeAsync(std::shared_ptr<UIEnterPasscodeViewModel> viewModel, plat::CancellationToken cancelToken);
  /// A digit key (0 to 9): ignored while a check runs, the tries wait, or six are entered.
  void OnClickNumber(int digit);
  /// Takes back the last digit.
  void OnClickDelete();
  /// Drops the entered digits.
  void Clear();

  [[nodiscard]] std::size_t EnteredCount() const noexcept { return digits_.size(); }
  [[nodiscard]] bool IsChecking() const noexcept { return isChecking_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  plat::Task<> CheckAsync(std::string digits);
  void ShowDigits() const;
  /// Writes the wait (or nothing); true while one runs.
  bool ShowWait();

  std::shared_ptr<UIEnterPasscodeViewModel> viewModel_;
  plat::CancellationToken token_;
  std::string digits_;
  bool isChecking_ = false;
  std::int64_t shownWait_ = -1;
  struct Binding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  std::vector<Binding> bindings_;
};

}  // namespace nerolu
