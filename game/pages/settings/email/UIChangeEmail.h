#pragma once
// UIChangeEmail: the view of the e-mail change page, which a guest also uses to register a
// first address. Step 1 takes the new address and has the server mail a code to it; step
// 2 takes that code and, for an account with an authenticator whose server asks for it,
// the authenticator's code, or proves the account with its passkey in the verification
// dialog, and links the address. A player who is not a guest and has neither factor is
// offered the set-up first, and the page closes after it.
//
// The passkey is proven for one attempt at a time: the passkey controller's last assertion
// is dropped before the dialog opens, and only an assertion of this opening is sent. A
// sign-in the player cancels or that fails sends nothing; a sign-in error the platform
// reports closes the page. The dialog's server check of the assertion is off for that one
// opening only (the assertion goes with the change instead).
//
// The server's refusals show by kind: the code e-mail's messages under the address field,
// the code reasons under their fields, the other reasons in an alert titled with the page
// title (for an account with a passkey the body and footer come back instead, for another
// try).

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"

namespace plat {
class Button;
class RectTransform;
}  // namespace plat

namespace kiv {
class PasskeyController;
}

namespace nerolu {

class UIAuthenticationDialogViewModel;
class UIChangeEmailMainViewModel;
class UIInputField;
class UIText;

class UIChangeEmail final : public plat::Cloneable<UIChangeEmail, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr std::string_view StringTable = "ChangeEmailString";

  UIChangeEmail() = default;
  UIChangeEmail(const UIChangeEmail& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIChangeEmailMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<plat::RectTransform> content;
  kiv::ComponentLink<UIText> titleText;
  kiv::ComponentLink<UIInputField> newEmailInputField;
  kiv::ComponentLink<UIInputField> googleAuthenticatorInputField;
  kiv::ComponentLink<UIInputField> passcodeField;
  kiv::ComponentLink<plat::RectTransform> changeEmailObj;
  kiv::ComponentLink<plat::RectTransform> confirmObj;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override;
  /// The page draws nothing from its view model.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }
  void OnDestroy() override;

  // --- handlers -------------------------------------------------------------------------------
  void OnClickConfirmButton();
  void OnClickChangeButton();
  void CheckNewEmailInputField(const std::string& text);
  void CheckPasscodeField(const std::string& text);
  void CheckGoogleAuthenticatorInputField(const std::string& text);
  /// The code field's left button: the code e-mail again, to the same address.
  void OnRequestChangeEmailAddressEmailApi();
  /// The authenticator field's left button.
  void OnClickGoogleAuthenticator();
  void OnClickBackButton();
  void OnSuccessTwoStepAuthentication(const std::string& otpToken);
  void OnFailureTwoStepAuthentication() {}
  void OnErrorSignInPassKeyCredentialExceptionCallbackAction() { _isFailedPasskey = true; }

  plat::Task<> CheckTwoStepAuthenticationAsync(plat::CancellationToken token);
  plat::Task<> ConfirmAsync(plat::CancellationToken token);
  plat::Task<> ChangeAsync(plat::CancellationToken token);
  /// The verification dialog in its passkey-or-authenticator mode; its result.
  plat::Task<std::int64_t> OpenAuthenticationDialogAsync(plat::CancellationToken token);

  /// The page title: "RegisterEmail" for a guest, else the page's own.
  [[nodiscard]] static std::string PageTitle();
  [[nodiscard]] bool IsAuthenticatorShown() const;

 private:
  void SetShown(const kiv::ComponentLink<plat::RectTransform>& link, bool shown) const;
  void SetTitle(const std::string& text) const;
  void ApplyChangeButtonRule() const;
  void BindNamedButtons();
  [[nodiscard]] std::string FieldText(const kiv::ComponentLink<UIInputField>& link) const;

  std::shared_ptr<UIChangeEmailMainViewModel> _viewModel;
  std::shared_ptr<UIAuthenticationDialogViewModel> _authenticationDialogViewModel;
  std::shared_ptr<kiv::PasskeyController> _passkeyController;
  bool _isShowDisplayNotification = false;
  std::string _emailResult;
  std::string _googleAuthenticatorResult;
  std::string _passcodeResult;
  bool _isFailedPasskey = false;
  bool _buttonsBound = false;
  std::optional<int> _passkeyErrorHandler;
};

}  // namespace nerolu
