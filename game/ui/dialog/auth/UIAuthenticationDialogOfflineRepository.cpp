/*
 * Answers the dialog's actions from memory: each operation writes its outcome to the shared view
 * model and finishes without waiting. Only the authenticator set-up can succeed here; code checks
 * and passkey steps leave a false flag or an empty optional.
 */
#include "game/ui/dialog/auth/UIAuthenticationDialogOfflineRepository.h"

namespace nerolu {

// The base binds pointers to virtual members, so the bound actions reach the overrides below.
plat::Task<> UIAuthenticationDialogOfflineRepository::LoadAsync(plat::CancellationToken cancel) {
  // Every action is bound, so that no dialog step calls an empty one.
  plat::Task<> bind = UIAuthenticationDialogRepository::LoadAsync(std::move(cancel));
  co_await bind;
}

// Refuses whatever code is entered, and overwrites a true left by an earlier check.
plat::Task<> UIAuthenticationDialogOfflineRepository::OnVerifyOtpGraphQLApiAsync(std::string /*otpToken*/,
                                                                                 plat::CancellationToken /*cancel*/) {
  DialogViewModel->VerifyOtp = false;
  co_return;
}

// Only the secret gets a value; picture and key URI are emptied so nothing from an earlier set-up
// remains beside it.
plat::Task<> UIAuthenticationDialogOfflineRepository::OnPrepareSettingOtpGraphQLApiAsync(plat::CancellationToken /*cancel*/) {
  DialogViewModel->QrCode.clear();
  DialogViewModel->OtpUri.clear();
  DialogViewModel->SecretKey = DemoSecretKey;
  co_return;
}

// Accepts any code and secret, even empty ones, and publishes no event.
plat::Task<> UIAuthenticationDialogOfflineRepository::OnSetOtpGraphQLApiAsync(std::string /*passCode*/,
                                                                              std::string /*secretKey*/,
                                                                              plat::CancellationToken /*cancel*/) {
  DialogViewModel->SetOtp = true;
  co_return;
}

plat::Task<> UIAuthenticationDialogOfflineRepository::OnPrepareRegisteringWebAuthnApiAsync(
    plat::CancellationToken /*cancel*/) {
  DialogViewModel->PasskeyRegistrationOptions.reset();
  co_return;
}

plat::Task<> UIAuthenticationDialogOfflineRepository::OnRegisterWebAuthnApiAsync(std::string /*publicKeyCredential*/,
                                                                                 plat::CancellationToken /*cancel*/) {
  DialogViewModel->RegisterWebAuthn = false;
  co_return;
}

// An empty request means there is nothing to sign in with.
plat::Task<> UIAuthenticationDialogOfflineRepository::OnPrepareVerifyingWebAuthnApiAsync(
    plat::CancellationToken /*cancel*/) {
  DialogViewModel->PasskeySignInRequest.reset();
  co_return;
}

plat::Task<> UIAuthenticationDialogOfflineRepository::OnVerifyWebAuthnApiAsync(std::string /*publicKeyCredential*/,
                                                                               plat::CancellationToken /*cancel*/) {
  DialogViewModel->VerifyWebAuthn = false;
  co_return;
}

}  // namespace nerolu
