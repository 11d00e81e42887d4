#pragma once
// UIResultHistoryLifeTimeScope: the result history page's scope, on the page's root object.
// Its container is built under the game-play scope's and holds, for the life of the page,
// the main view model (its factory chooses the online or the offline one) and the page view.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UIResultHistoryLifeTimeScope final : public GamePageLifeTimeScope<UIResultHistoryLifeTimeScope> {
 public:
  UIResultHistoryLifeTimeScope() = default;
  UIResultHistoryLifeTimeScope(const UIResultHistoryLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
