#pragma once
// UIAuthenticationDialogOfflineRepository: the authentication dialog's repository while the
// application runs offline. The authenticator set-up answers with canned data; the other
// five actions are bound too and answer "not accepted" (their flags false, no passkey
// options). No operation calls the server.

#include <string>

#include "game/ui/dialog/auth/UIAuthenticationDialogRepository.h"

namespace nerolu {

class UIAuthenticationDialogOfflineRepository final : public UIAuthenticationDialogRepository {
 public:
  /// The secret the offline set-up shows.
  static constexpr const char* DemoSecretKey = "DemoOtpSeedAb";

  using UIAuthenticationDialogRepository::UIAuthenticationDialogRepository;

  plat::Task<> LoadAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnVerifyOtpGraphQLApiAsync(std::string otpToken, plat::CancellationToken cancel) override;
  plat::Task<> OnPrepareSettingOtpGraphQLApiAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnSetOtpGraphQLApiAsync(std::string passCode, std::string secretKey, plat::CancellationToken cancel) override;
  plat::Task<> OnPrepareRegisteringWebAuthnApiAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnRegisterWebAuthnApiAsync(std::string publicKeyCredential, plat::CancellationToken cancel) override;
  plat::Task<> OnPrepareVerifyingWebAuthnApiAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnVerifyWebAuthnApiAsync(std::string publicKeyCredential, plat::CancellationToken cancel) override;
};

}  // namespace nerolu
