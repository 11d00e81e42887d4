#pragma once
// InGameActionWorld: the action world of one fishing game. Its systems come from a new
// InGameActionStateSystemFactory over the parent factory it is given; the in-game view
// controller makes the in-game scope its injection scope, sets TimeScale (3 in
// quick-zavo mode, else 1), calls UpdateFrame every frame of the game loop and
// TerminateWorld when the loop ends. The players of the game are created on it with the
// global variables as the parent of their own (InGameActionPlayers.h).

#include <memory>

#include "framework/core/variable/VariableContainer.h"
#include "framework/logic/actionstate/ActionWorld.h"
#include "game/ingame/action/InGameActionStateSystemFactory.h"

namespace nerolu {

class InGameActionWorld : public kiv::ActionWorld {
 public:
  /// A world over a new in-game factory whose parent is CreateDefaultParent().
  InGameActionWorld();
  /// A world over a new in-game factory whose parent is `parentFactory`.
  explicit InGameActionWorld(std::shared_ptr<kiv::ActionStateSystemFactoryBase> parentFactory);

  /// The global variable container (null without a variable service), the parent of
  /// every in-game player's variables.
  [[nodiscard]] static std::shared_ptr<kiv::VariableContainer> GlobalVariables();
};

}  // namespace nerolu
