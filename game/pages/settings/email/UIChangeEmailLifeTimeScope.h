#pragma once
// UIChangeEmailLifeTimeScope: the e-mail change page's scope, on the page's root object.
// Its container is built under the game-play scope's and holds, for the life of the page,
// the main view model (its factory chooses the online or the offline one) and the view.

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UIChangeEmailLifeTimeScope final : public GamePageLifeTimeScope<UIChangeEmailLifeTimeScope> {
 public:
  UIChangeEmailLifeTimeScope() = default;
  UIChangeEmailLifeTimeScope(const UIChangeEmailLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
