/*
 * Gives the base factory a fixed table that pairs each built-in action system's id with the
 * function that creates it. The table is built once per factory, during construction, and is
 * handed to the base constructor. No system is created here.
 */
#include "framework/logic/DefaultActionStateSystemFactory.h"

#include "framework/logic/ChangeStateActionStateSystem.h"
#include "framework/logic/DebugFrontTextActionStateSystem.h"
#include "framework/logic/DebugLabelDisplayActionStateSystem.h"
#include "framework/logic/DebugLogActionStateSystem.h"
#include "framework/logic/EmptyActionStateSystem.h"
#include "framework/logic/GenSystemTestActionStateSystem.h"
#include "framework/logic/RandomIntervalActionStateSystem.h"
#include "framework/logic/SetVariableActionStateSystem.h"
#include "framework/logic/SwitchStateActionStateSystem.h"
#include "framework/logic/WaitTimeActionStateSystem.h"

namespace kiv {
namespace {

// T must have a Const::ActionId and a static Create of the signature the table stores; a type
// without them fails to compile when its entry is added.
template <class T>
ActionSystemFactoryData Entry() {
  return ActionSystemFactoryData{T::Const::ActionId, &T::Create};
}

}  // namespace

// Table() runs before the base is constructed, so it must not read any state of the object.
DefaultActionStateSystemFactory::DefaultActionStateSystemFactory()
    : ActionStateSystemFactoryBase(typeid(DefaultActionStateSystemFactory), nullptr, Table(), std::nullopt) {}

std::vector<ActionSystemFactoryData> DefaultActionStateSystemFactory::Table() {
  return {Entry<DebugLogActionStateSystem>(),       Entry<EmptyActionStateSystem>(),
          Entry<ChangeStateActionStateSystem>(),    Entry<DebugLabelDisplayActionStateSystem>(),
          Entry<DebugFrontTextActionStateSystem>(), Entry<SwitchStateActionStateSystem>(),
          Entry<SetVariableActionStateSystem>(),    Entry<GenSystemTestActionStateSystem>(),
          Entry<WaitTimeActionStateSystem>(),       Entry<RandomIntervalActionStateSystem>()};
}

}  // namespace kiv
