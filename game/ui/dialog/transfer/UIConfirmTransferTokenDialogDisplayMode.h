#pragma once
// UIConfirmTransferTokenDialogDisplayMode: the road of the token transfer confirmation: spending to wallet, wallet to spending, wallet to another address.

#include <cstdint>

namespace nerolu {

enum class UIConfirmTransferTokenDialogDisplayMode : std::int32_t { TransferMode = 0, DepositMode = 1, ExternalTransferMode = 2 };

}  // namespace nerolu
