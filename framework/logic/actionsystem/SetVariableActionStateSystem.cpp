/*
 * Reads the variable's name, scope and new text from JSON, then writes the text into the chosen
 * container and completes the slot in the same update.
 */
#include "framework/logic/actionsystem/SetVariableActionStateSystem.h"

#include <nlohmann/json.hpp>


namespace kiv {

std::shared_ptr<SetVariableActionStateSystem::SetupData> SetVariableActionStateSystem::CreateSetup(
    const IActionData& entry) {
  auto setup = std::make_shared<SetupData>();
  if (entry.StringParam().empty()) return setup;
  const nlohmann::json j = nlohmann::json::parse(entry.StringParam());
  // Also hashes the name into VariableKey, the key UpdateData writes under.
  ReadVariableActionSetup(j, *setup);
  setup->variableValue = j.value("variableValue", setup->variableValue);
  return setup;
}

void SetVariableActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
  if (slot.ActionSetup) {
    const SetupData& setup = *slot.ActionSetup;
    const auto player = slot.Player.lock();
    std::shared_ptr<VariableContainer> container = ContainerOf(setup, player);
    // Only a player's missing container is created; without a global container, or without a
    // player, nothing is written.
    if (!container && !setup.isGlobal && player) {
      // The player gets a container of its own.
      VariableService* service = Service();
      container = service ? service->Create(nullptr) : std::make_shared<VariableContainer>();
      player->SetVariableContainer(container);
    }
    if (container) container->Set(setup.VariableKey, setup.variableValue, false);
  }
  // Reached on every path, so an action with nothing to write still ends.
  CompleteData(slot);
}

}  // namespace kiv
