#pragma once
// UIMarketLifeTimeScope: the market page's scope, on the page's root object. Its container
// is built under the game-play scope's (under the root scope's when no game-play scope
// lives) and holds, for the life of the page, the main view model (its factory chooses the
// online or the offline one) and the page view, which receives it when the container is
// built. Destroying the page's object disposes the container.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UIMarketLifeTimeScope final : public GamePageLifeTimeScope<UIMarketLifeTimeScope> {
 public:
  UIMarketLifeTimeScope() = default;
  UIMarketLifeTimeScope(const UIMarketLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
