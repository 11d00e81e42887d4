#pragma once
// UIChangeEmailMainViewModel: the e-mail change page's view model. It asks the server to
// mail a verification code to the new address (`requestChangeEmailAddressEmail`), sends the
// change with the code and the second factor that applies (`changeEmailAddress`), and keeps
// what the server said, each list of reasons joined one per line. A guest uses the same
// calls to register a first address; after that the guest flag changes, so the page reloads
// `me` and clears the caches whose contents depend on it (the shop items, the page-common
// information).
//
// Made once per page by Create: online this class, offline UIChangeEmailTestMainViewModel,
// which sends nothing and accepts every address and code.
//
//   auto vm = UIChangeEmailMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("", {}, token);
//   co_await vm->OnRequestChangeEmailAddressEmailApiAsync("new@example.com", token);  // Sent
//   co_await vm->OnChangeEmailAddressEmailApiAsync(address, otp, code, credential, token);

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

namespace nerolu {

class PageCommonInfoService;
class ShopInfoService;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UIChangeEmailMainViewModel : public kiv::UIMainViewModelBase,
                                   public std::enable_shared_from_this<UIChangeEmailMainViewModel> {
 public:
  /// The page scope's factory: online this class, offline the test view model.
  [[nodiscard]] static std::shared_ptr<UIChangeEmailMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIChangeEmailMainViewModel();
  ~UIChangeEmailMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  /// `requiresOtp` of the last code e-mail reply.
  bool RequiresOtp = false;
  /// `sent` of the last code e-mail reply.
  bool Sent = false;
  /// The last code e-mail reply's `messages` one per line; none when it had none.
  std::optional<std::string> Message;
  /// `changed` of the last change reply.
  bool ChangeEmailAddress = false;
  std::optional<std::string> OtpTokenErrorMessage;
  std::optional<std::string> VerificationCodeErrorMessage;
  std::optional<std::string> AlertDialogMessage;
  /// `otpUri` of the authenticator set-up's preparation; nothing here reads it.
  std::optional<std::string> OtpUri;

  /// For a signed-in player without an authenticator, prepares its set-up; then the footer
  /// (back button, no selection) and the header (hidden); the field messages cleared.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// Asks the server to mail the verification code to `emailAddress`.
  virtual plat::Task<> OnRequestChangeEmailAddressEmailApiAsync(std::string emailAddress, plat::CancellationToken token);
  /// The change itself; each value is sent as given (an empty text as empty, none as null).
  virtual plat::Task<> OnChangeEmailAddressEmailApiAsync(std::string emailAddress, std::optional<std::string> otpToken,
                                                         std::optional<std::string> verificationCode,
                                                         std::optional<std::string> webAuthnPublicKeyCredential,
                                                         plat::CancellationToken token);
  /// The shop item list and the page-common information load anew on their next use.
  virtual void ClearCachesAffectedByEmailRegistration();
  /// Sends `me`, so the stored player record (and with it the guest flag) is fresh.
  virtual plat::Task<> OnGetMeApiAsync(plat::CancellationToken token);
  /// Sends `prepareSettingOtp`; OtpUri from a successful reply.
  virtual plat::Task<> OnPrepareSettingOtpGraphQLApiAsync(plat::CancellationToken token);

 protected:
  std::shared_ptr<ShopInfoService> _shopInfoService;
  std::shared_ptr<PageCommonInfoService> _pageCommonInfoService;
};

}  // namespace nerolu
