#pragma once
// IUIWalletV2WalletTopOperations: what the wallet page and its states ask of the wallet
// tab view.

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class IUIWalletV2WalletTopOperations {
 public:
  virtual ~IUIWalletV2WalletTopOperations() = default;
  /// Reloads the tab after a dialog that was not confirmed, on its NFT or token side.
  virtual plat::Task<> ReloadDisplayAsync(bool isNft, plat::CancellationToken token) = 0;
  /// A confirmed bridge: the tab waits for it, shows the submitted dialog and refreshes
  /// the history; the task ends when that is done (the page then reloads the tab).
  virtual plat::Task<> OnCompleteBridge(plat::CancellationToken token) = 0;
  /// The stored transaction history changed: the tab refreshes its rows when it can.
  virtual void UpdateTransactionHistory() = 0;
};

}  // namespace nerolu
