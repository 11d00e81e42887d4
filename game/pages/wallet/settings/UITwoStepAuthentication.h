#pragma once
// UITwoStepAuthentication: the two-step authentication page ("two_step_authentication"), a
// thin page in front of the verification dialog. When the page shows, the dialog opens in
// PasskeyOrTwoFactorSelectionAndPassCode (a passkey or an authenticator code, set up there
// when neither is, then the passcode or, with biometric unlock on, biometrics). Its success
// returns by origin: to the wallet settings page with the "ConfigurationCompleted" greeting,
// back to the reset-passcode page, else "Complete". A biometric success counts as a correct
// passcode. The dialog's back control fires "back"; the footer (only when an authenticator
// is set up) shows its back button. The page sends nothing to the server and stores nothing.
//
// ResetTwoStepAuthenticationAsync (offered by no control) forgets the stored authenticator
// and asks for a new code in TwoFactorAuthenticationOnly, the notice and footer hidden.
//
// Template fields: "confirmText" (the already-set notice).

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIAuthenticationDialogViewModel;
class UITwoStepAuthenticationMainViewModel;

class UITwoStepAuthentication final : public plat::Cloneable<UITwoStepAuthentication, kiv::UIMainBase>,
                                      public plat::di::IInjectable {
 public:
  static constexpr const char* WalletSettingPageName = "WalletSetting";
  static constexpr const char* WalletResetPasscodePageName = "WalletResetPasscode";

  UITwoStepAuthentication() = default;
  UITwoStepAuthentication(const UITwoStepAuthentication& other);

  kiv::ComponentLink<plat::Transform> confirmText;

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UITwoStepAuthenticationMainViewModel>& ViewModelOfPage() const noexcept {
    return _viewModel;
  }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}
  plat::Task<> OpenMainUIAnimationAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                        plat::CancellationToken token) override;
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  /// The way back after a successful verification, by the page before this one.
  void OnSuccessTwoStepAuthentication(const std::string& code);
  void OnCorrectPasscode();
  void OnClickBackButton();

  /// Forgets the stored authenticator and asks for a new code (no control offers it).
  plat::Task<> ResetTwoStepAuthenticationAsync(plat::CancellationToken cancel);
  void SetConfirmTextActive(bool active);

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<UITwoStepAuthenticationMainViewModel> _viewModel;
  std::shared_ptr<UIAuthenticationDialogViewModel> _authenticationDialogViewModel;
  std::string _beforePageName;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
