#pragma once
// UISettingProfileLifeTimeScope: the profile page's scope, on the page's root object. Its
// container is built under the game-play scope's and holds the page view and one view
// model made by UISettingProfileMainViewModel::Create (the offline twin while offline), so
// each visit gets a fresh view model.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UISettingProfileLifeTimeScope final : public GamePageLifeTimeScope<UISettingProfileLifeTimeScope> {
 public:
  UISettingProfileLifeTimeScope() = default;
  UISettingProfileLifeTimeScope(const UISettingProfileLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
