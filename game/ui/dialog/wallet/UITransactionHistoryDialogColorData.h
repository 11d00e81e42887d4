#pragma once
// UITransactionHistoryDialogColorData: one chain's colour entry of a wallet dialog: the pictures of the back button and the browser button
// (sprite names).

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UITransactionHistoryDialogColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string backButtonSprite;
  std::string browserButtonSprite;
};

}  // namespace nerolu
