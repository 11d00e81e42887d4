#pragma once
// UIConfirmTransferNFTDialogDisplayMode: the road of the NFT transfer confirmation: spending to wallet, wallet to spending, wallet to another address.

#include <cstdint>

namespace nerolu {

enum class UIConfirmTransferNFTDialogDisplayMode : std::int32_t { TransferMode = 0, DepositMode = 1, ExternalTransferMode = 2 };

}  // namespace nerolu
