#pragma once
// UIWalletV2TopWalletOverlayPageId: the wallet tab's sub-pages; -1 (NoPage) stands for
// none.

#include <cstdint>

namespace nerolu {

enum class UIWalletV2TopWalletOverlayPageId : std::int32_t { TransferNft = 0, TransferToken = 1, Swap = 2 };

/// The overlay page id of "no sub-page".
inline constexpr int UIWalletV2TopNoOverlayPage = -1;

}  // namespace nerolu
