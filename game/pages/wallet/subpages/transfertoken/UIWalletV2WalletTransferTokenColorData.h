#pragma once
// UIWalletV2WalletTransferTokenColorData: one chain's button images of the send-token form.

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UIWalletV2WalletTransferTokenColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string qrCodeButtonSprite;
  std::string pasteButtonSprite;
  std::string qrCodeCancelButtonSprite;
  std::string allButtonSprite;
};

}  // namespace nerolu
