#pragma once
// UIWalletV2WalletSwapColorData: the swap sub-page's pictures for one chain kind.

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UIWalletV2WalletSwapColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string buttonSprite;
  std::string switchButtonSprite;
  std::string reloadButtonSprite;
};

}  // namespace nerolu
