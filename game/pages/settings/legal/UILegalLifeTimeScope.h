#pragma once
// UILegalLifeTimeScope: the legal page's scope, on the page's root object. Its container is
// built under the game-play scope's and holds the main view model and the page view for
// the life of the page; the page has no offline view model.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UILegalLifeTimeScope final : public GamePageLifeTimeScope<UILegalLifeTimeScope> {
 public:
  UILegalLifeTimeScope() = default;
  UILegalLifeTimeScope(const UILegalLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
