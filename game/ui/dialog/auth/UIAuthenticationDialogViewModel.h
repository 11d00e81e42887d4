#pragma once
// UIAuthenticationDialogViewModel: the view model of UIAuthenticationDialog, a sign-in or
// authentication dialog (a container singleton that the view binds). The passkey check is on
// from the start, and the passcode entry has its own view model from the start. The repository
// binds the seven server actions and writes their answers here, where the dialog reads them.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/device/passkey/PasskeyRecords.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogDisplayMode.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIAuthenticationDialogViewModel : public kiv::ViewModelBase {
 public:
  using Action = std::function<plat::Task<>(plat::CancellationToken)>;
  using TextAction = std::function<plat::Task<>(std::string, plat::CancellationToken)>;
  using TwoTextAction = std::function<plat::Task<>(std::string, std::string, plat::CancellationToken)>;

  UIAuthenticationDialogViewModel() : kiv::ViewModelBase(true) {}

  UIAuthenticationDialogDisplayMode DisplayMode = UIAuthenticationDialogDisplayMode::BiometricAndPassCode;
  /// Stores the mode and clears the eight callbacks (the caller sets those it needs after).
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
  // The callbacks of the caller: the authenticator's success receives the code.
  std::function<void()> OnSuccessBiometric;
  std::function<void()> OnFailureBiometric;
  std::function<void(const std::string&)> OnSuccessTwoStepAuthentication;
  std::function<void()> OnFailureTwoStepAuthentication;
  std::function<void()> OnClickBackButton;
  std::function<void()> OnCorrectPasscode;
  std::function<void()> OnSuccessPassKey;
  std::function<void()> OnFailurePassKey;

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
};

}  // namespace nerolu
