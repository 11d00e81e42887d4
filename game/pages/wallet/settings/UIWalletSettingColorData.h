#pragma once
// UIWalletSettingColorData: one chain's picture of the biometric switch's on state.

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UIWalletSettingColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string toggleOnSprite;
};

}  // namespace nerolu
