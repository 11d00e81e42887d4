#pragma once
// UIRecoveryPhraseErrorDialogColorData: one chain's colour entry of a wallet dialog: the pictures of the background and the decision button
// (sprite names).

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UIRecoveryPhraseErrorDialogColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string bgSprite;
  std::string decisionButtonSprite;
};

}  // namespace nerolu
