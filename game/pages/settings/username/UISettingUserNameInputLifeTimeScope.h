#pragma once
// UISettingUserNameInputLifeTimeScope: the user name page's scope, on the page's root
// object. Its container is built under the game-play scope's and holds, for the life of
// the page, the main view model (its factory chooses the online or the offline one) and
// the page view.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UISettingUserNameInputLifeTimeScope final : public GamePageLifeTimeScope<UISettingUserNameInputLifeTimeScope> {
 public:
  UISettingUserNameInputLifeTimeScope() = default;
  UISettingUserNameInputLifeTimeScope(const UISettingUserNameInputLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
