#pragma once
// UIDeleteAccount: the view of the account deletion page. On entry the server says whether
// the account may be deleted (when not, its reasons show in an alert and the page goes
// back) and whether an authenticator code is needed. A player who is not a guest has the
// verification code mailed and types it, with the authenticator's code when the server
// asks for one and the account has no passkey; a guest goes on at once. "Next" asks for
// confirmation in the deletion dialog; after it, an account with a passkey proves itself
// (a failed or cancelled sign-in sends nothing), then the unregistration goes out.
//
// Only an answer `unregistered` touches the device: the two sign-in flags go false, in
// order, before any file is deleted; then every save file, the flags' file, the local user
// record, the wallet's secure entry (its recovery phrase too), the caches and preferences
// go, and the game reboots to the title. Any other answer leaves every file as it was: the
// code reasons show under their fields, other reasons in an alert after which the page
// goes back.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIDeleteAccountMainViewModel;
class UIInputField;

class UIDeleteAccount final : public plat::Cloneable<UIDeleteAccount, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  UIDeleteAccount() = default;
  UIDeleteAccount(const UIDeleteAccount& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIDeleteAccountMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UIInputField> emailVerificationInputField;
  kiv::ComponentLink<UIInputField> googleAuthenticatorInputField;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override;
  /// The page draws nothing from its view model.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  // --- handlers -------------------------------------------------------------------------------
  void OnClickNextButton();
  void OnClickSendCodeBtn();
  void OnClickGoogleAuthenticator();
  void CheckEmailVerificationInputField(const std::string& text);
  void CheckGoogleAuthenticatorInputField(const std::string& text);

  plat::Task<> NextAsync(plat::CancellationToken token);
  plat::Task<> SendCodeAsync(plat::CancellationToken token);
  /// The alert with the server's reasons, then "back".
  plat::Task<> OpenAlertDialogAsync(plat::CancellationToken token);

 private:
  void ChangeActiveNextButton() const;
  void BindLeftButton(const kiv::ComponentLink<UIInputField>& link);

  std::shared_ptr<UIDeleteAccountMainViewModel> _viewModel;
  bool _isEmailVerificationValid = false;
  bool _isGoogleAuthenticatorValid = false;
  std::optional<std::string> _emailVerificationResult;
  std::optional<std::string> _googleAuthenticatorResult;
  bool _leftButtonsBound = false;
};

}  // namespace nerolu
