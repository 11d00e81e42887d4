#pragma once
// RefusingWalletResetMailCodeCheck: the reset page's e-mail code check while no server
// operation confirms such a code: every code is refused.

#include "game/pages/wallet/settings/IWalletResetMailCodeCheck.h"

namespace nerolu {

class RefusingWalletResetMailCodeCheck final : public IWalletResetMailCodeCheck {
 public:
  plat::Task<bool> IsAcceptedAsync(std::string, plat::CancellationToken) override { co_return false; }
};

}  // namespace nerolu
