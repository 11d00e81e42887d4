#pragma once
// UIEnterPasscode: the wallet's six-digit passcode pad (digit keys 0 to 9, backspace, a
// forgot key that does nothing, six dots that fill as digits are typed). Its view model's
// mode says what a complete entry means:
//   Create   the first entry: after the wait the pad keeps it, moves itself to Confirm,
//            hands it to OnConfirmPasscodeAction and clears;
//   Confirm  the second entry: after the wait OnFinishEnterPasscodeAction gets it and
//            whether it equals the first; a mismatch clears the pad (the first entry is
//            kept, so the player types the confirmation again);
//   Input    after the wait the entry goes to LocalUserDataUtil::VerifyPassCodeAsync
//            (the salted hash; it records a correct entry's time and limits the tries),
//            then OnFinishEnterPasscodeAction gets it with the answer; a wrong entry clears.
// The wait is VerifyDelayMilliseconds of scaled game time. A correct confirmation or check
// leaves the six dots filled (taps are then ignored until InitializeAsync), but the digits
// themselves are wiped as soon as they are handed over. While the tries are used up the pad
// shows the wait ("PasscodeWait" of the common table, {0}: seconds) and takes no digits in
// Input mode. Destroying the pad cancels a pending completion: no callback runs then.
//
// Template fields: "whiteCircles" (six objects, the filled dots), "digitsText" (one "*" per
// dot shown), "waitText" (the wait, empty while none), "numberButtons" (ten buttons, the
// digit is the index), "deleteButton", "forgotButton".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UIEnterPasscode : public plat::Cloneable<UIEnterPasscode> {
 public:
  static constexpr std::size_t PasscodeLength = 6;
  static constexpr int VerifyDelayMilliseconds = 300;

  UIEnterPasscode() = default;
  UIEnterPasscode(const UIEnterPasscode& other);
  ~UIEnterPasscode() override;
  /// Names the pad for templates under its class name (once).
  static void RegisterComponent();

  std::vector<kiv::ComponentLink<plat::Transform>> whiteCircles;
  kiv::ComponentLink<plat::Text> digitsText;
  kiv::ComponentLink<plat::Text> waitText;
  std::vector<kiv::ComponentLink<plat::Button>> numberButtons;
  kiv::ComponentLink<plat::Button> deleteButton;
  kiv::ComponentLink<plat::Button> forgotButton;

  /// Clears the entry, then binds the pad to `viewModel`. A completion runs until the pad
  /// is destroyed or `cancelToken` is cancelled.
  plat::Task<> InitializeAsync(std::shared_ptr<UIEnterPasscodeViewModel> viewModel, plat::CancellationToken cancelToken);
  /// Empties the entry and hides every dot.
  void InitializeInputPasscode();
  /// A digit key (0 to 9): ignored while a completion runs, the tries wait, or six are shown.
  void OnClickNumberBtn(int num);
  /// Takes back the last digit (also during the wait: the entry is already fixed then);
  /// nothing after a correct entry.
  void OnClickBackspaceBtn();
  /// The forgot-passcode key: nothing.
  void OnClickForgotBtn() {}

  [[nodiscard]] const std::shared_ptr<UIEnterPasscodeViewModel>& CurrentViewModel() const noexcept { return viewModel_; }
  /// How many dots are filled.
  [[nodiscard]] std::size_t EnteredCount() const noexcept { return shown_; }
  /// True from the sixth digit until the completion has handed the entry over.
  [[nodiscard]] bool IsChecking() const noexcept { return isChecking_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  plat::Task<> CompletedInputAsync(plat::CancellationToken cancel);
  void ShowDots() const;
  /// Writes the wait (or nothing); true while one runs.
  bool ShowWait();
  [[nodiscard]] bool IsInputMode() const;
  void WipeEntry();

  std::shared_ptr<UIEnterPasscodeViewModel> viewModel_;
  plat::CancellationToken token_;
  std::string inputPasscode_;  // the digits, oldest first
  std::string passcodeTemp_;   // the first entry of a create-and-confirm run
  std::size_t shown_ = 0;      // dots filled (stays 6 after a correct entry, digits wiped)
  bool isChecking_ = false;
  bool isHeldFull_ = false;    // a correct entry's dots, kept until shown again
  std::int64_t shownWait_ = -1;
  struct Binding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  std::vector<Binding> bindings_;
};

}  // namespace nerolu
