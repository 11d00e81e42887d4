#pragma once
// UITackleMintLifeTimeScope: the tackle mint page's scope, on the page's root object. Its
// container is built under the game-play scope's (under the root scope's when no game-play
// scope lives) and holds, for the life of the page, the candidate list frame's view model,
// the main view model (its factory chooses the online or the offline one) and the page
// view, which receives it when the container is built.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UITackleMintLifeTimeScope final : public GamePageLifeTimeScope<UITackleMintLifeTimeScope> {
 public:
  UITackleMintLifeTimeScope() = default;
  UITackleMintLifeTimeScope(const UITackleMintLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
