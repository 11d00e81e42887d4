#pragma once
// UILoginDialogViewModel: the view model of UILoginDialog, shared by the title page's main
// view model (which binds every server step into the function slots and writes back the
// outcome: messages and flags) and the dialog (which writes the typed inputs, calls the
// slots in its own order and reads the outcome). The dialog never calls the server.
// A container singleton; the title page's main view model holds it for the page's life.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/dialog/login/UILoginDialogDisplayMode.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIProfileIconButtonViewModel;

class UILoginDialogViewModel : public kiv::ViewModelBase {
 public:
  /// A server step; completes when its outcome is written back here.
  using AsyncFunc = std::function<plat::Task<>(plat::CancellationToken cancelToken)>;
  /// A server step answering whether it succeeded.
  using AsyncBoolFunc = std::function<plat::Task<bool>(plat::CancellationToken cancelToken)>;

  UILoginDialogViewModel() : kiv::ViewModelBase(true) {}
  /// A new one, injected by `resolver` (nothing to inject today).
  [[nodiscard]] static std::shared_ptr<UILoginDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  /// The mode shown: set by the owner before an opening; every move of the dialog stores it.
  UILoginDialogDisplayMode DisplayMode = UILoginDialogDisplayMode::SignInUp;
  /// The e-mail field, copied by the dialog before the send-code and sign-in steps.
  std::string EmailAddress;
  /// The verification-code field, copied by the dialog before the sign-in step.
  std::string EmailVerificationCode;
  /// The avatar on the avatar button (set by the owner from the player record and from an
  /// avatar change); its avatar id goes to the initialise step. May be null.
  std::shared_ptr<UIProfileIconButtonViewModel> ProfileIconButtonViewModel;
  /// The name field, copied by the dialog before the name steps.
  std::string UserName;

  /// Mails a verification code to EmailAddress; ErrorMessage: the refusal, or null.
  AsyncFunc RequestSignInUpEmailAsyncFunc;
  /// Signs up or in with EmailAddress and EmailVerificationCode; sets IsMailAuth,
  /// IsRequireGoogleAuth, IsRequirePasskey and ErrorMessage.
  AsyncFunc SignInUpAsyncFunc;
  /// Signs in as a guest; true on success (ErrorMessage: the refusal, or null).
  AsyncBoolFunc StartAsGuestAsyncFunc;
  /// Completes the sign-in with a passkey assertion; true on success.
  AsyncBoolFunc SignInUpWithPasskeyAsyncFunc;
  /// Completes the sign-in with GoogleAuthCode as the authenticator code; ErrorMessage:
  /// the refusal, or null.
  AsyncFunc SignInUpWidthOpthAsyncFunc;
  /// Reads the signed-in player: sets IsInitialized and ProfileIconButtonViewModel.
  AsyncFunc GetMeAsyncFunc;
  /// Loads the avatar choices into the avatar selection dialog's view model.
  AsyncFunc GetAvatarsAsyncFunc;
  /// Set by the dialog: re-binds its avatar button to ProfileIconButtonViewModel; the owner
  /// hands it to the avatar selection dialog.
  AsyncFunc UpdateProfileIconButtonViewModelAsyncFunc;
  /// Stores UserName on the server; ErrorMessage: the refusal, or null.
  AsyncFunc SetUserNameAsyncFunc;
  /// Initialises the new account (avatar id, InvitationCode, UserName);
  /// InvitationCodeErrorMessage: the invitation code's refusal, or null.
  AsyncFunc InitializeAsyncFunc;

  /// The last step's error: null or empty means none; several reasons are joined with "\n".
  std::optional<std::string> ErrorMessage;
  /// The initialise step's error concerning the invitation code (null or empty: none).
  std::optional<std::string> InvitationCodeErrorMessage;
  /// The account already has its name and avatar.
  bool IsInitialized = false;
  /// The player record was read since the dialog was last prepared.
  bool IsGotMe = false;
  /// The e-mail sign-in answered no sign-in type: the code itself was refused, and
  /// ErrorMessage belongs under the code field.
  bool IsMailAuth = false;
  /// The account accepts an authenticator code as second factor.
  bool IsRequireGoogleAuth = false;
  /// The account accepts a passkey as second factor.
  bool IsRequirePasskey = false;
  /// The authenticator-code field, copied by the dialog before the code sign-in.
  std::string GoogleAuthCode;
  /// The invitation-code field (pre-filled from an attribution deep link), copied by the
  /// dialog before the name steps.
  std::string InvitationCode;

  /// Whether ErrorMessage / InvitationCodeErrorMessage hold an error (set and not empty).
  [[nodiscard]] bool HasErrorMessage() const noexcept { return ErrorMessage && !ErrorMessage->empty(); }
  [[nodiscard]] bool HasInvitationCodeErrorMessage() const noexcept {
    return InvitationCodeErrorMessage && !InvitationCodeErrorMessage->empty();
  }
};

}  // namespace nerolu
