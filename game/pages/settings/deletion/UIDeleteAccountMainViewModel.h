#pragma once
// UIDeleteAccountMainViewModel: the account deletion page's view model. On entry it asks
// the server whether the account may be deleted and whether an authenticator code is
// needed (`prepareUnregisteringService`); it has the verification code mailed
// (`requestServiceUnregistrationEmail`), proves an account with a passkey by a sign-in of
// its own, and sends the unregistration (`unregisterService`) with the codes and this
// attempt's assertion. What the server said stays here, each list of reasons joined one
// per line, for the view to show.
//
// A passkey sign-in starts from nothing: the assertion of an earlier attempt is dropped
// first, so a failed or cancelled sign-in leaves no credential to send.
//
// Made once per page by Create: online this class, offline UIDeleteAccountTestMainViewModel,
// which sends nothing and lets every deletion through.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace kiv {
class PasskeyController;
}

namespace nerolu {

class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UIDeleteAccountMainViewModel : public kiv::UIMainViewModelBase,
                                     public std::enable_shared_from_this<UIDeleteAccountMainViewModel> {
 public:
  /// The config key of the passkeys' relying party.
  static constexpr const char* GameServerDomainKey = "GameServerDomain";

  /// The page scope's factory: online this class, offline the test view model.
  [[nodiscard]] static std::shared_ptr<UIDeleteAccountMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIDeleteAccountMainViewModel();
  ~UIDeleteAccountMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  /// `requiresOtp` of the prepare reply.
  bool IsRequireOtp = false;
  /// The codes sent with the unregistration; none for a guest.
  std::optional<std::string> OtpToken;
  std::optional<std::string> VerificationCode;
  /// `sent` of the last code e-mail reply.
  bool IsSendEmail = false;
  /// `unregisterable` of the prepare reply; false until it arrives.
  bool IsEnableDeleteAccount = false;
  /// `unregistered` of the unregistration reply.
  bool IsDeleteAccount = false;
  /// The code e-mail's messages when nothing was sent; none when sent.
  std::optional<std::string> ErrorMessage;
  std::optional<std::string> OtpTokenErrorMessage;
  std::optional<std::string> VerificationCodeErrorMessage;
  /// `reasons` of the prepare reply, later of the unregistration reply.
  std::optional<std::string> AlertDialogMessage;
  /// The assertion of this attempt's passkey sign-in; none before one succeeds.
  std::optional<std::string> SignInPublicKeyCredential;

  /// The footer (centre and back buttons) and header (hidden), the messages cleared, then
  /// the prepare call.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  virtual plat::Task<> OnPrepareUnregisteringServiceApiAsync(plat::CancellationToken token);
  /// The passkey step: false at once for an account without a passkey; otherwise the
  /// server's sign-in options, the platform's sign-in, and true with the assertion kept.
  virtual plat::Task<bool> SignInUpWithPasskey(plat::CancellationToken token);
  virtual plat::Task<> OnUnregisterServiceApiAsync(std::optional<std::string> webAuthnPublicKeyCredential,
                                                   plat::CancellationToken token);
  virtual plat::Task<> RequestServiceUnregistrationEmail(plat::CancellationToken token);

 protected:
  std::shared_ptr<kiv::PasskeyController> _passkeyController;
};

}  // namespace nerolu
