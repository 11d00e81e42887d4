#pragma once
// UICraftLifeTimeScope: the craft page's scope, on the page's root object. Its container
// is built under the game-play scope's (under the root scope's when none lives) and holds,
// for the life of the page, the list frame's view model, the main view model (its factory
// chooses the online or the offline one) and the page view.

#include <memory>

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UICraftLifeTimeScope final : public GamePageLifeTimeScope<UICraftLifeTimeScope> {
 public:
  UICraftLifeTimeScope() = default;
  UICraftLifeTimeScope(const UICraftLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
