#include "framework/logic/actionsystem/SetVariableActionStateSystem.h"

#include <nlohmann/json.hpp>

#include "framework/core/variable/KivVariable.h"

namespace kiv {

std::shared_ptr<SetVariableActionStateSystem::SetupData> SetVariableActionStateSystem::CreateSetup(
    const IActionData& entry) {
  auto setup = std::make_shared<SetupData>();
  if (entry.StringParam().empty()) return setup;
  const nlohmann::json j = nlohmann::json::parse(entry.StringParam());
  setup->variableName = j.value("variableName", setup->variableName);
  setup->variableValue = j.value("variableValue", setup->variableValue);
  setup->isGlobal = j.value("isGlobal", setup->isGlobal);
  setup->VariableKey = Kiv::H(setup->variableName);
  return setup;
}

VariableService* SetVariableActionStateSystem::Service() const {
  return variableService_ ? variableService_.get() : KivVariable::Service();
}

void SetVariableActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
  if (slot.ActionSetup) {
    const SetupData& setup = *slot.ActionSetup;
    VariableService* service = Service();
    std::shared_ptr<VariableContainer> container;
    if (setup.isGlobal) {
      if (service) container = service->GlobalContainer();
    } else if (const auto player = slot.Player.lock()) {
      container = player->GetVariableContainer();
      if (!container) {
        container = service ? service->Create(nullptr) : std::make_shared<VariableContainer>();
        player->SetVariableContainer(container);
      }
    }
    if (container) container->Set(setup.VariableKey, setup.variableValue, false);
  }
  CompleteData(slot);
}

}  // namespace kiv
