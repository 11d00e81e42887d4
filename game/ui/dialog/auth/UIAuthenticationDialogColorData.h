#pragma once
// UIAuthenticationDialogColorData: one chain's look of the verification dialog (sprite
// names): the back button's icon, the footer buttons, the smartphone icon, the code
// fields' button, the middle buttons and the paste buttons.
//
// Template JSON: {"chainEnum": 0 | 1 | 2, "backButtonIconSprite", "centerButtonIconSprite",
// "smartphoneIconSprite", "inputFieldButtonIconSprite", "middleButtonIconSprite",
// "pastIconSprite": names}; missing members keep their defaults.

#include <string>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UIAuthenticationDialogColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  std::string backButtonIconSprite;
  std::string centerButtonIconSprite;
  std::string smartphoneIconSprite;
  std::string inputFieldButtonIconSprite;
  std::string middleButtonIconSprite;
  std::string pastIconSprite;
};

}  // namespace nerolu
