#pragma once
// UIBiometricAuthenticationDialogColorData: one chain's look of the biometric offer: the
// background picture and the decision button's picture (sprite names).
//
// Template JSON: {"chainEnum": 0 | 1 | 2, "bgSprite": name, "decisionButtonSprite": name};
// missing members keep their defaults.

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UIBiometricAuthenticationDialogColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string bgSprite;
  std::string decisionButtonSprite;
};

}  // namespace nerolu
