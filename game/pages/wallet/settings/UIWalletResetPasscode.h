#pragma once
// UIWalletResetPasscode: the reset-passcode page ("WalletResetPasscode"), where a player
// who forgot the wallet passcode proves who they are with the e-mail code and a code of
// their authenticator app. No header; the footer's centre "Next" is usable exactly while
// both code fields hold text, its back fires "back". Without two-step authentication set
// up, the page opens the authenticator-app notice: "Cancel" fires "back", "Decision"
// "two_step_authentication" (that page comes back here after a set-up). Next asks both
// checks (the authenticator code first); only when both accept does the page fire
// "wallet_setting" with the settings page's make-passcode step asked for. A refused code
// leaves the page and its fields as they are. A press while the checks run is ignored.
//
// Template fields: "inputFieldOfEmailVerificationCode", "inputFieldOfGoogleAuthenticatorCode"
// (InputField).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/ui/control/InputField.h"

namespace kiv {
class IPageParameter;
}

namespace nerolu {

class UIPageFooter;
class UIWalletResetPasscodeMainViewModel;

class UIWalletResetPasscode final : public plat::Cloneable<UIWalletResetPasscode, kiv::UIMainBase>,
                                    public plat::di::IInjectable {
 public:
  UIWalletResetPasscode() = default;
  UIWalletResetPasscode(const UIWalletResetPasscode& other);

  kiv::ComponentLink<plat::InputField> inputFieldOfEmailVerificationCode;
  kiv::ComponentLink<plat::InputField> inputFieldOfGoogleAuthenticatorCode;

  /// The page's ways out and its footer: KivPage's page change (same-page check on,
  /// history kept, no forced fade) and the current page's footer by default.
  struct PageLinks {
    std::function<void(const std::string& pageEvent, std::shared_ptr<kiv::IPageParameter> parameter)> ChangePage;
    std::function<std::shared_ptr<UIPageFooter>()> PageFooter;
  };
  [[nodiscard]] static PageLinks DefaultLinks();
  PageLinks links = DefaultLinks();

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIWalletResetPasscodeMainViewModel>& ViewModelOfPage() const noexcept {
    return _viewModel;
  }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override;
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  /// The centre button is usable exactly while both fields hold text.
  void CheckFields();
  /// The footer's centre button.
  void OnClickNextButton();
  /// Bound in the template; no behaviour of their own.
  void OnClickSendCodeBtn() {}
  void OnClickOpenBtn() {}
  /// True while Next's checks run.
  [[nodiscard]] bool IsChecking() const noexcept { return isChecking_; }

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<UIWalletResetPasscodeMainViewModel> _viewModel;
  bool isListening_ = false;
  bool isChecking_ = false;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
