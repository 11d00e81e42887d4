#pragma once
// UITransactionSubmitDialogColorData: one chain's colour entry of a wallet dialog: the pictures of the background and the centre button
// (sprite names).

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UITransactionSubmitDialogColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string bgSprite;
  std::string centerButtonIconSprite;
};

}  // namespace nerolu
