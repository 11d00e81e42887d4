#pragma once
// UIAuthenticationDialogViewModel: the view model of UIAuthenticationDialog, the verification
// dialog (a container singleton that the view and every caller share, so its fields outlive
// an opening). A caller sets the display mode (which clears the eight callbacks), then the
// callbacks it needs, and UsePasskeyVerifyWebAuthnApi false when it sends the passkey
// assertion itself (for that one opening). The passkey check is on from the start, and the
// passcode pad has its own view model from the start. The repository binds the seven server
// actions and writes their answers here, where the dialog reads them.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/device/passkey/PasskeyRecords.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogDisplayMode.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewType.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIAuthenticationDialogViewModel : public kiv::ViewModelBase {
 public:
  using Action = std::function<plat::Task<>(plat::CancellationToken)>;
  using TextAction = std::function<plat::Task<>(std::string, plat::CancellationToken)>;
  using TwoTextAction = std::function<plat::Task<>(std::string, std::string, plat::CancellationToken)>;

  using VerifyOtpGraphQLApiActionDelegate = TextAction;
  using PrepareSettingOtpGraphQLApiActionDelegate = Action;
  using SetOtpGraphQLApiActionDelegate = TwoTextAction;
  using PrepareRegisteringWebAuthnApiActionDelegate = Action;
  using RegisterWebAuthnApiActionDelegate = TextAction;
  using PrepareVerifyingWebAuthnApiActionDelegate = Action;
  using VerifyWebAuthnApiActionDelegate = TextAction;

  UIAuthenticationDialogViewModel() : kiv::ViewModelBase(true) {}

  UIAuthenticationDialogDisplayMode DisplayMode = UIAuthenticationDialogDisplayMode::BiometricAndPassCode;
  /// Run by the dialog's OnPassCodeAuthentication; nothing sets it.
  std::function<bool(const std::string&)> PassCodeAuthenticationFunc;
  bool UsePasskeyVerifyWebAuthnApi = true;
  std::shared_ptr<UIEnterPasscodeViewModel> EnterPasscodeViewModel = std::make_shared<UIEnterPasscodeViewModel>();

  // The server actions, bound by the repository: (code), (), (code, secret), (),
  // (credential JSON), (), (assertion JSON).
  TextAction VerifyOtpGraphQLApiAction;
  Action PrepareSettingOtpGraphQLApiAction;
  TwoTextAction SetOtpGraphQLApiAction;
  Action PrepareRegisteringWebAuthnApiAction;
  TextAction RegisterWebAuthnApiAction;
  Action PrepareVerifyingWebAuthnApiAction;
  TextAction VerifyWebAuthnApiAction;

  // Their answers. Each flag describes the answer of its own latest call only.
  bool VerifyOtp = false;
  bool SetOtp = false;
  bool RegisterWebAuthn = false;
  bool VerifyWebAuthn = false;
  /// The authenticator set-up: the QR picture (Base64 of an image file), the key URI, the secret.
  std::string QrCode;
  std::string OtpUri;
  std::string SecretKey;
  /// The server's refusal of the set-up, or empty.
  std::string ErrorMessage;
  std::optional<kiv::PasskeyRegistrationOptions> PasskeyRegistrationOptions;
  std::optional<kiv::PasskeySignInOptions> PasskeySignInRequest;

  // The caller's callbacks; the dialog runs each after the close it is named for (a
  // passkey ends with OnCorrectPasscode: the dialog never runs the two passkey ones).
  std::function<void()> OnSuccessBiometric;
  std::function<void()> OnFailureBiometric;
  std::function<void(const std::string& code)> OnSuccessTwoStepAuthentication;
  std::function<void()> OnFailureTwoStepAuthentication;
  std::function<void()> OnClickBackButton;
  std::function<void()> OnCorrectPasscode;
  std::function<void()> OnSuccessPassKey;
  std::function<void()> OnFailurePassKey;

  [[nodiscard]] UIAuthenticationDialogViewType ViewType() const noexcept { return viewType_; }
  void SetViewType(UIAuthenticationDialogViewType viewType) noexcept { viewType_ = viewType; }
  /// Stores the mode and clears the eight callbacks (nothing else).
  void SetDisplayMode(UIAuthenticationDialogDisplayMode mode) {
    DisplayMode = mode;
    OnSuccessBiometric = nullptr;
    OnFailureBiometric = nullptr;
    OnSuccessTwoStepAuthentication = nullptr;
    OnFailureTwoStepAuthentication = nullptr;
    OnClickBackButton = nullptr;
    OnCorrectPasscode = nullptr;
    OnSuccessPassKey = nullptr;
    OnFailurePassKey = nullptr;
  }

 private:
  UIAuthenticationDialogViewType viewType_ = UIAuthenticationDialogViewType::Biometric;
};

}  // namespace nerolu
