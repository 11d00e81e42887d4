#pragma once
// UITransferTokenDialogDisplayMode: the road of the token amount dialog (BridgeMode is declared for the bridge rows; no opener sets it).

#include <cstdint>

namespace nerolu {

enum class UITransferTokenDialogDisplayMode : std::int32_t { TransferMode = 0, DepositMode = 1, BridgeMode = 2 };

}  // namespace nerolu
