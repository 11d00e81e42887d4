#pragma once
// UIWalletV2TopDisplayState: which top of the wallet page is shown. Exactly one
// display-state enabler answers each value.

#include <cstdint>

namespace nerolu {

enum class UIWalletV2TopDisplayState : std::int32_t {
  Spending = 0,
  Wallet = 1,
  CreateWallet = 2,
  ImportWallet = 3,
  GoogleDriveImportWallet = 4,
};

}  // namespace nerolu
