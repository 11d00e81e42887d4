#pragma once
// UITransferNFTDialogColorData: one chain's colour entry of the NFT start dialog (sprite names).
//
// Template JSON: {"chainEnum": 0 | 1 | 2, "bgSprite": name, "cancelButtonSprite": name,
//                 "decisionButtonSprite": name}; missing members keep their defaults.

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UITransferNFTDialogColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string bgSprite;
  std::string cancelButtonSprite;
  std::string decisionButtonSprite;
};

}  // namespace nerolu
