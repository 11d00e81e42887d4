/*
 * Builds the table that pairs each built-in system's action id with its creator function, and
 * hands it to the factory base at construction. The id and the creator both come from the system
 * class itself, so an entry cannot mix two systems.
 */
#include "framework/logic/actionsystem/DefaultActionStateSystemFactory.h"

#include "framework/logic/actionsystem/ChangeStateActionStateSystem.h"
#include "framework/logic/actionsystem/DebugFrontTextActionStateSystem.h"
#include "framework/logic/actionsystem/DebugLabelDisplayActionStateSystem.h"
#include "framework/logic/actionsystem/DebugLogActionStateSystem.h"
#include "framework/logic/actionsystem/EmptyActionStateSystem.h"
#include "framework/logic/actionsystem/GenSystemTestActionStateSystem.h"
#include "framework/logic/actionsystem/RandomIntervalActionStateSystem.h"
#include "framework/logic/actionsystem/SetVariableActionStateSystem.h"
#include "framework/logic/actionsystem/SwitchStateActionStateSystem.h"
#include "framework/logic/actionsystem/WaitTimeActionStateSystem.h"

namespace kiv {
namespace {

// T must have a nested Const with ActionId and a static Create of the signature the table entry
// expects.
template <class T>
ActionSystemFactoryData Entry() {
  return ActionSystemFactoryData{T::Const::ActionId, &T::Create};
}

}  // namespace

// Table is static, so it can be called here before the base is constructed.
DefaultActionStateSystemFactory::DefaultActionStateSystemFactory()
    : ActionStateSystemFactoryBase(typeid(DefaultActionStateSystemFactory), nullptr, Table(), std::nullopt) {}

// A further built-in system needs its header included above and an Entry here.
std::vector<ActionSystemFactoryData> DefaultActionStateSystemFactory::Table() {
  return {Entry<DebugLogActionStateSystem>(),       Entry<EmptyActionStateSystem>(),
          Entry<ChangeStateActionStateSystem>(),    Entry<DebugLabelDisplayActionStateSystem>(),
          Entry<DebugFrontTextActionStateSystem>(), Entry<SwitchStateActionStateSystem>(),
          Entry<SetVariableActionStateSystem>(),    Entry<GenSystemTestActionStateSystem>(),
          Entry<WaitTimeActionStateSystem>(),       Entry<RandomIntervalActionStateSystem>()};
}

}  // namespace kiv
