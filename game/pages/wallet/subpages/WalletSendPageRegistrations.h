#pragma once
// WalletSendPageRegistrations: the send-token and send-NFT sub-pages' two shared view
// models, single instances of the root scope.

namespace nerolu {

class WalletSendPageRegistrations {
 public:
  /// Fills the root scope's places of the two view models unless they are filled.
  static void InstallRootRegistrations();
};

}  // namespace nerolu
