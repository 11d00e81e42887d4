#pragma once
// UIWalletSettingLifeTimeScope: the wallet settings page's scope, on the page's root object. Its container is
// built under the game-play scope's (under the root scope's when none lives) and holds, for
// the life of the page, the main view model and the page view, which receives it when the
// container is built.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UIWalletSettingLifeTimeScope final : public GamePageLifeTimeScope<UIWalletSettingLifeTimeScope> {
 public:
  UIWalletSettingLifeTimeScope() = default;
  UIWalletSettingLifeTimeScope(const UIWalletSettingLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
