#pragma once
// UITransactionSubmitDialogDisplayMode: which side a submitted transaction left from: the
// spending balance or the wallet.

#include <cstdint>

namespace nerolu {

enum class UITransactionSubmitDialogDisplayMode : std::int32_t { Spending = 0, Wallet = 1 };

}  // namespace nerolu
