#pragma once
// UIReceiveWalletDialogColorData: one chain's colour entry of a wallet dialog: the pictures of the background and the copy button
// (sprite names).

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UIReceiveWalletDialogColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string bgSprite;
  std::string buttonSprite;
};

}  // namespace nerolu
