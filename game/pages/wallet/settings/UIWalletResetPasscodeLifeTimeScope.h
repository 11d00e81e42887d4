#pragma once
// UIWalletResetPasscodeLifeTimeScope: the reset-passcode page's scope, on the page's root object. Its container is
// built under the game-play scope's (under the root scope's when none lives) and holds,
// for the life of the page, the main view model and the page view, which receives it when
// the container is built.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UIWalletResetPasscodeLifeTimeScope final : public GamePageLifeTimeScope<UIWalletResetPasscodeLifeTimeScope> {
 public:
  UIWalletResetPasscodeLifeTimeScope() = default;
  UIWalletResetPasscodeLifeTimeScope(const UIWalletResetPasscodeLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
