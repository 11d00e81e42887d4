#pragma once
// UISettingLifeTimeScope: the settings page's scope, on the page's root object. Its
// container is built under the game-play scope's and holds, for the life of the page, the
// main view model (its factory chooses the online or the offline one) and the page view.
// Each visit to the page gets a fresh view model.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UISettingLifeTimeScope final : public GamePageLifeTimeScope<UISettingLifeTimeScope> {
 public:
  UISettingLifeTimeScope() = default;
  UISettingLifeTimeScope(const UISettingLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
