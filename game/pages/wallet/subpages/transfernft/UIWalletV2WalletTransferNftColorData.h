#pragma once
// UIWalletV2WalletTransferNftColorData: one chain's button images of the send-NFT form.

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UIWalletV2WalletTransferNftColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string qrCodeButtonSprite;
  std::string pasteButtonSprite;
  std::string qrCodeCancelButtonSprite;
};

}  // namespace nerolu
