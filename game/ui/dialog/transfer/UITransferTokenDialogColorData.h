#pragma once
// UITransferTokenDialogColorData: one chain's colour entry of the token amount dialog (sprite names).
//
// Template JSON: {"chainEnum": 0 | 1 | 2, "bgSprite": name, "allButtonSprite": name, "cancelButtonSprite": name,
//                 "decisionButtonSprite": name}; missing members keep their defaults.

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UITransferTokenDialogColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string bgSprite;
  std::string allButtonSprite;
  std::string cancelButtonSprite;
  std::string decisionButtonSprite;
};

}  // namespace nerolu
