/*
 * Picks the parent at the moment of the call, so a page woken while the game play lives can
 * resolve that scope's registrations.
 */
#include "game/app/gameplay/GamePageLifeTimeScope.h"

#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"

namespace nerolu {

std::shared_ptr<plat::di::Container> GamePageScopeParent() {
  if (auto parent = GamePlayLifeTimeScope::CurrentContainer()) return parent;
  if (const auto root = ProjectLifeTimeScope::Current()) return root->container();
  return nullptr;
}

}  // namespace nerolu
