/*
 * Looks up a state name in a text variable, asks the player to change to that state, and completes
 * the slot in the same update.
 */
#include "framework/logic/actionsystem/SwitchStateActionStateSystem.h"

#include <nlohmann/json.hpp>


namespace kiv {

std::shared_ptr<SwitchStateActionStateSystem::SetupData> SwitchStateActionStateSystem::CreateSetup(
    const IActionData& entry) {
  auto setup = std::make_shared<SetupData>();
  if (entry.StringParam().empty()) return setup;
  const nlohmann::json j = nlohmann::json::parse(entry.StringParam());
  ReadVariableActionSetup(j, *setup);
  return setup;
}

void SwitchStateActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
  // Read before ChangeState, so that CompleteData gets the serial this update began with even if
  // the state change alters the slot.
  const std::uint64_t serial = slot.Serial;
  if (slot.ActionSetup) {
    const SetupData& setup = *slot.ActionSetup;
    const auto player = slot.Player.lock();
    const std::shared_ptr<VariableContainer> container = ContainerOf(setup, player);
    const std::string state = container ? container->Get(setup.VariableKey, std::string()) : std::string();
    // Empty text stands for no container or no value, and leaves the state alone.
    if (!state.empty() && player) player->ChangeState(Kiv::H(state), false);
  }
  CompleteData(slot, serial);
}

}  // namespace kiv
