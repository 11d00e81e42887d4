#pragma once
// UIWalletV2WalletMakePasscode: the step where the player makes the wallet's six-digit
// passcode, typed twice on the pad. The first entry turns the prompt to "ConfirmYourPasscode"
// and the footer's back action to "type the first entry again"; a second entry that differs
// shows the incorrect notice and the pad waits for the confirmation again. A matching
// second entry clears the page-common cache, then keeps the passcode for the wallet page
// (its made-passcode view model, stored with the wallet later) or, where no wallet tab is
// injected (the wallet settings page), stores it at once as the local passcode; then the
// finish action runs and the pad starts over.
//
// The wallet page's tops inject the step from the page's container and call Initialize
// each time they show it; the settings page only calls Initialize. Each Initialize starts
// the step afresh (pad at its first entry, notice hidden) under the current page's token.
//
// Template fields: "enterPasscode" (the pad), "messageText" (the prompt, a UIText),
// "incorrectText" (the notice object).

#include <functional>
#include <memory>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class IUIWalletV2WalletTopViewModel;
class PageCommonInfoService;
class UIEnterPasscode;
class UIEnterPasscodeViewModel;
class UIText;
class UIWalletV2WalletMakePasscodeViewModel;

class UIWalletV2WalletMakePasscode : public plat::Cloneable<UIWalletV2WalletMakePasscode>, public plat::di::IInjectable {
 public:
  UIWalletV2WalletMakePasscode();
  UIWalletV2WalletMakePasscode(const UIWalletV2WalletMakePasscode& other);
  ~UIWalletV2WalletMakePasscode() override;
  /// Names the step for templates (once).
  static void RegisterComponent();

  kiv::ComponentLink<UIEnterPasscode> enterPasscode;
  kiv::ComponentLink<UIText> messageText;
  kiv::ComponentLink<plat::Transform> incorrectText;

  /// Injected by the wallet page (each may be absent): the wallet tab's view model, the
  /// page-common info service and the made-passcode view model.
  std::shared_ptr<IUIWalletV2WalletTopViewModel> _walletTopViewModel;
  std::shared_ptr<PageCommonInfoService> _pageCommonInfoService;
  std::shared_ptr<UIWalletV2WalletMakePasscodeViewModel> _makePasscodeViewModel;

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Starts the step with its finish and back actions.
  void Initialize(std::function<void()> onFinishMakePasscodeAction, std::function<void()> onBackBtnAction);
  /// How often the step was started.
  [[nodiscard]] int InitializeCount() const noexcept { return initializeCount_; }

  /// Runs the finish action (the passcode was made).
  void Finish() const;
  /// Runs the back action (the player leaves the step).
  void Back() const;

  /// The pad's first entry is done.
  void OnConfirmPasscode(const std::string& passcode);
  /// The pad's second entry is done; `isCorrect`: it equals the first.
  void OnFinishEnterPasscode(const std::string& passcode, bool isCorrect);
  /// The footer's back during the first entry.
  void OnBackSpendingTop();
  /// The footer's back during the second entry: the first entry again.
  void OnBackMakePassCodeTop();

  [[nodiscard]] const std::shared_ptr<UIEnterPasscodeViewModel>& PasscodeViewModel() const noexcept {
    return _enterPasscodeViewModel;
  }

 protected:
  void OnDestroy() override;

 private:
  void SetMessage(const char* key) const;
  void ShowIncorrect(bool shown) const;
  void BindPad();

  std::shared_ptr<UIEnterPasscodeViewModel> _enterPasscodeViewModel;
  std::function<void()> _onFinishMakePasscodeAction;
  std::function<void()> _onBackBtnAction;
  int initializeCount_ = 0;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
