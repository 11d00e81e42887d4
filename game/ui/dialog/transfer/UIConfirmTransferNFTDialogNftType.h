#pragma once
// UIConfirmTransferNFTDialogNftType: the picture kind of the NFT transfer confirmation (also its analytics parameter).

#include <cstdint>

namespace nerolu {

enum class UIConfirmTransferNFTDialogNftType : std::int32_t { Tackle = 0, TackleBox = 1, Other = 2 };

}  // namespace nerolu
