#pragma once
// UIAuthenticationDialogRepository: the authentication dialog's server calls. LoadAsync
// binds the view model's seven actions to the operations below, each through its virtual
// slot; each operation sends one game-server operation and copies the answer into the
// shared view model. One instance serves every opening of the dialog (a singleton of the
// game-play scope, online or offline as Kiv::IsOnline says when it is made).
//
//   co_await repository->LoadAsync(token);
//   co_await viewModel->SetOtpGraphQLApiAction(code, secret, token);
//   if (viewModel->SetOtp) ...

#include <memory>
#include <string>

#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIAuthenticationDialogRepository : public std::enable_shared_from_this<UIAuthenticationDialogRepository> {
 public:
  /// The relying party's name handed to the passkey service.
  static constexpr const char* PasskeyServiceName = "Nerolu Server";

  explicit UIAuthenticationDialogRepository(std::shared_ptr<UIAuthenticationDialogViewModel> dialogViewModel)
      : DialogViewModel(std::move(dialogViewModel)) {}
  virtual ~UIAuthenticationDialogRepository() = default;
  UIAuthenticationDialogRepository(const UIAuthenticationDialogRepository&) = delete;
  UIAuthenticationDialogRepository& operator=(const UIAuthenticationDialogRepository&) = delete;

  std::shared_ptr<UIAuthenticationDialogViewModel> DialogViewModel;

  /// Binds the seven actions of DialogViewModel; completes at once.
  virtual plat::Task<> LoadAsync(plat::CancellationToken cancel);
  virtual plat::Task<> OnVerifyOtpGraphQLApiAsync(std::string otpToken, plat::CancellationToken cancel);
  virtual plat::Task<> OnPrepareSettingOtpGraphQLApiAsync(plat::CancellationToken cancel);
  virtual plat::Task<> OnSetOtpGraphQLApiAsync(std::string passCode, std::string secretKey, plat::CancellationToken cancel);
  virtual plat::Task<> OnPrepareRegisteringWebAuthnApiAsync(plat::CancellationToken cancel);
  virtual plat::Task<> OnRegisterWebAuthnApiAsync(std::string publicKeyCredential, plat::CancellationToken cancel);
  virtual plat::Task<> OnPrepareVerifyingWebAuthnApiAsync(plat::CancellationToken cancel);
  virtual plat::Task<> OnVerifyWebAuthnApiAsync(std::string publicKeyCredential, plat::CancellationToken cancel);

  /// The online repository when the application is online, else the offline one, over the
  /// container's dialog view model.
  [[nodiscard]] static std::shared_ptr<UIAuthenticationDialogRepository> Create(plat::di::IObjectResolver& resolver);
  /// Registers Create's instance as the container's one repository.
  static void Register(plat::di::ContainerBuilder& builder);

 protected:
  /// Binds one action of the view model to a virtual slot, through a weak reference.
  void BindAction(UIAuthenticationDialogViewModel::Action& slot,
                  plat::Task<> (UIAuthenticationDialogRepository::*operation)(plat::CancellationToken));
  void BindAction(UIAuthenticationDialogViewModel::TextAction& slot,
                  plat::Task<> (UIAuthenticationDialogRepository::*operation)(std::string, plat::CancellationToken));
  void BindAction(UIAuthenticationDialogViewModel::TwoTextAction& slot,
                  plat::Task<> (UIAuthenticationDialogRepository::*operation)(std::string, std::string,
                                                                              plat::CancellationToken));
};

}  // namespace nerolu
