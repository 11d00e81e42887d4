#pragma once
// UITackleBoxGetLifeTimeScope: the tackle box acquisition page's scope, on the page's root
// object: under the game-play scope's container it holds the main view model (online or
// offline by its factory) and the page view.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UITackleBoxGetLifeTimeScope final : public GamePageLifeTimeScope<UITackleBoxGetLifeTimeScope> {
 public:
  UITackleBoxGetLifeTimeScope() = default;
  UITackleBoxGetLifeTimeScope(const UITackleBoxGetLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
