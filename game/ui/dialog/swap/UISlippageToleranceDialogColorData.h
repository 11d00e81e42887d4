#pragma once
// UISlippageToleranceDialogColorData: one chain's colour entry of the slippage dialog: the
// pictures of its background and of its two buttons (sprite names).

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UISlippageToleranceDialogColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string bgSprite;
  std::string cancelButtonSprite;
  std::string decisionButtonSprite;
};

}  // namespace nerolu
