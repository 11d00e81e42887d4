#pragma once
// WalletSendActions: what the send sub-pages ask of the world outside the page: the
// dialogs they open (through the UIUtil openers by default) and the one status query of
// a submitted transaction. Tests put scripted ones in their place.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct WalletSendActions {
  using Opener = std::function<plat::Task<std::int64_t>(plat::CancellationToken)>;

  Opener OpenAuthenticationDialogAsync;
  Opener OpenConfirmTransferTokenDialogAsync;
  Opener OpenConfirmTransferNFTDialogAsync;
  Opener OpenSwapTokenSelectDialogAsync;
  Opener OpenTransactionSubmitDialogAsync;
  /// Asks once for the transaction's status and stores it when it is no longer pending.
  std::function<plat::Task<>(std::string transactionHash, plat::CancellationToken)> TryUpdateTransactionStatusAsync;

  /// The game's own: the UIUtil openers and the wallet history's status query.
  [[nodiscard]] static WalletSendActions Game();
};

}  // namespace nerolu
