#pragma once
// WalletPartsRegistrations: fills the root scope's places of the wallet pages' view models
// that exist today (the recovery phrase's), each once.

namespace nerolu {

class WalletPartsRegistrations {
 public:
  static void InstallRootRegistrations();
};

}  // namespace nerolu
