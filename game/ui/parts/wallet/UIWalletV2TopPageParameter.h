#pragma once
// UIWalletV2TopPageParameter: what the wallet page is opened with. The transfer buttons of
// the detail pages hand it the NFT to move (page event "wallet_v2_top"); the buy-zavo
// button marks a buy-zavo visit (page "WalletV2Top" by name), which wins over an NFT.

#include <memory>

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

class UITransferNFTViewModel;

class UIWalletV2TopPageParameter final : public kiv::PageParameterBase {
 public:
  UIWalletV2TopPageParameter() = default;

  /// The NFT to transfer; null when none.
  std::shared_ptr<UITransferNFTViewModel> NftViewModel;
  /// The visit comes from a buy-zavo button.
  bool FromBuyZavo = false;
};

}  // namespace nerolu
