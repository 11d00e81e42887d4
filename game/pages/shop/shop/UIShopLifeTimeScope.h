#pragma once
// UIShopLifeTimeScope: the shop page's scope, on the page's root object. Its container is
// built under the game-play scope's (under the root scope's when no game-play scope lives)
// and holds, for the life of the page, the main view model (its factory chooses the online
// or the offline one), the page's token icon cache and the page view, which receives the
// view model when the container is built. Destroying the page's object disposes the container.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UIShopLifeTimeScope final : public GamePageLifeTimeScope<UIShopLifeTimeScope> {
 public:
  UIShopLifeTimeScope() = default;
  UIShopLifeTimeScope(const UIShopLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
