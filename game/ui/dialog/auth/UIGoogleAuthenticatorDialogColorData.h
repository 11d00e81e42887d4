#pragma once
// UIGoogleAuthenticatorDialogColorData: one chain's look of the authenticator notice: the
// background picture and the decision button's picture (sprite names).
//
// Template JSON: {"chainEnum": 0 | 1 | 2, "bgSprite": name, "centerButtonIconSprite": name};
// missing members keep their defaults.

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UIGoogleAuthenticatorDialogColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string bgSprite;
  std::string centerButtonIconSprite;
};

}  // namespace nerolu
