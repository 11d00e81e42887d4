#pragma once
// UIDeleteAccountLifeTimeScope: the account deletion page's scope, on the page's root object.
// Its container is built under the game-play scope's and holds, for the life of the page,
// the main view model (its factory chooses the online or the offline one) and the view.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UIDeleteAccountLifeTimeScope final : public GamePageLifeTimeScope<UIDeleteAccountLifeTimeScope> {
 public:
  UIDeleteAccountLifeTimeScope() = default;
  UIDeleteAccountLifeTimeScope(const UIDeleteAccountLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
