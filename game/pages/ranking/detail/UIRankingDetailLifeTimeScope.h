#pragma once
// UIRankingDetailLifeTimeScope: the ranking detail page's scope, under the game-play scope's
// container: a fresh main view model per visit (its factory chooses the online or the
// offline one) and the page view.

#include <memory>

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UIRankingDetailLifeTimeScope final : public GamePageLifeTimeScope<UIRankingDetailLifeTimeScope> {
 public:
  UIRankingDetailLifeTimeScope() = default;
  UIRankingDetailLifeTimeScope(const UIRankingDetailLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
