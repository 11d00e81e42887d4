/*
 * Builds the in-game action world over a layered system factory and looks up the global variables
 * through the variable service.
 */
#include "game/ingame/action/InGameActionWorld.h"

#include "framework/core/variable/KivVariable.h"
#include "framework/core/variable/VariableService.h"

namespace nerolu {

InGameActionWorld::InGameActionWorld() : InGameActionWorld(InGameActionStateSystemFactory::CreateDefaultParent()) {}

InGameActionWorld::InGameActionWorld(std::shared_ptr<kiv::ActionStateSystemFactoryBase> parentFactory)
    : ActionWorld(std::make_shared<InGameActionStateSystemFactory>(std::move(parentFactory))) {}

std::shared_ptr<kiv::VariableContainer> InGameActionWorld::GlobalVariables() {
  // Looked up on each call and not kept, so null now does not mean null later.
  kiv::VariableService* service = kiv::KivVariable::Service();
  return service ? service->GlobalContainer() : nullptr;
}

}  // namespace nerolu
