#pragma once
// WalletPartsRegistrations: fills the root scope's places of the wallet pages' view models
// (the made passcode's, the recovery phrase's and the typed import phrase's), each once.

namespace nerolu {

class WalletPartsRegistrations {
 public:
  static void InstallRootRegistrations();
};

}  // namespace nerolu
