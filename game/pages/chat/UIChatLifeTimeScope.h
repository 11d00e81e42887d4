#pragma once
// UIChatLifeTimeScope: the chat page's scope, on the page's root object when the page
// changer opens "Chat". Its container is built under the game-play scope's and holds the
// page view and one UIChatMainViewModel (the same class online and offline) for the life
// of the page. The home overlay's chat page has no scope (UIChatOverlayPage).

#include "game/app/gameplay/GamePageLifeTimeScope.h"

namespace nerolu {

class UIChatLifeTimeScope final : public GamePageLifeTimeScope<UIChatLifeTimeScope> {
 public:
  UIChatLifeTimeScope() = default;
  UIChatLifeTimeScope(const UIChatLifeTimeScope& other) : GamePageLifeTimeScope(other) {}

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
