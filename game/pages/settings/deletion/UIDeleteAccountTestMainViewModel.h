#pragma once
// UIDeleteAccountTestMainViewModel: the account deletion page's offline twin. Loading only
// clears the two field messages; the account may be deleted, every deletion succeeds, the
// passkey step passes without a credential and the code e-mail does nothing.

#include "game/pages/settings/deletion/UIDeleteAccountMainViewModel.h"

namespace nerolu {

class UIDeleteAccountTestMainViewModel final : public UIDeleteAccountMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override {
    OtpTokenErrorMessage.reset();
    VerificationCodeErrorMessage.reset();
    co_return;
  }
  plat::Task<> OnPrepareUnregisteringServiceApiAsync(plat::CancellationToken) override {
    IsEnableDeleteAccount = true;
    co_return;
  }
  plat::Task<bool> SignInUpWithPasskey(plat::CancellationToken) override { co_return true; }
  plat::Task<> OnUnregisterServiceApiAsync(std::optional<std::string>, plat::CancellationToken) override {
    IsDeleteAccount = true;
    co_return;
  }
  plat::Task<> RequestServiceUnregistrationEmail(plat::CancellationToken) override { co_return; }
};

}  // namespace nerolu
