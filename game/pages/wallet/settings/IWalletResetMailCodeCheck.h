#pragma once
// IWalletResetMailCodeCheck: whether an e-mail verification code proves the player's
// identity for a passcode reset. The game server offers no operation that confirms such a
// code yet, so the reset page's default (RefusingWalletResetMailCodeCheck) refuses every
// code: a passcode is never reset on the authenticator code alone.

#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class IWalletResetMailCodeCheck {
 public:
  virtual ~IWalletResetMailCodeCheck() = default;
  /// True when `code` is the e-mail code sent to the player.
  virtual plat::Task<bool> IsAcceptedAsync(std::string code, plat::CancellationToken cancel) = 0;
};

}  // namespace nerolu
