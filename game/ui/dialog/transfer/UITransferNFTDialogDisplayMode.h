#pragma once
// UITransferNFTDialogDisplayMode: the road of the NFT start dialog: spending to wallet, wallet to spending.

#include <cstdint>

namespace nerolu {

enum class UITransferNFTDialogDisplayMode : std::int32_t { TransferMode = 0, DepositMode = 1 };

}  // namespace nerolu
