#pragma once
// UISettingOtherLifeTimeScope: the other-settings page's scope, on the page's root object.
// Its container is built under the game-play scope's and holds, for the life of the page,
// the main view model (its factory chooses the online or the offline one) and the page view.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UISettingOtherLifeTimeScope final : public GamePageLifeTimeScope<UISettingOtherLifeTimeScope> {
 public:
  UISettingOtherLifeTimeScope() = default;
  UISettingOtherLifeTimeScope(const UISettingOtherLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
