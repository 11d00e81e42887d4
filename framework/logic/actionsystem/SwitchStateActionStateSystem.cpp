#include "framework/logic/actionsystem/SwitchStateActionStateSystem.h"

#include <nlohmann/json.hpp>

#include "framework/core/variable/KivVariable.h"

namespace kiv {

std::shared_ptr<SwitchStateActionStateSystem::SetupData> SwitchStateActionStateSystem::CreateSetup(
    const IActionData& entry) {
  auto setup = std::make_shared<SetupData>();
  if (entry.StringParam().empty()) return setup;
  const nlohmann::json j = nlohmann::json::parse(entry.StringParam());
  setup->variableName = j.value("variableName", setup->variableName);
  setup->isGlobal = j.value("isGlobal", setup->isGlobal);
  setup->VariableKey = Kiv::H(setup->variableName);
  return setup;
}

VariableService* SwitchStateActionStateSystem::Service() const {
  return variableService_ ? variableService_.get() : KivVariable::Service();
}

void SwitchStateActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
  const std::uint64_t serial = slot.Serial;
  if (slot.ActionSetup) {
    const SetupData& setup = *slot.ActionSetup;
    const auto player = slot.Player.lock();
    std::shared_ptr<VariableContainer> container;
    if (setup.isGlobal) {
      if (VariableService* service = Service()) container = service->GlobalContainer();
    } else if (player) {
      container = player->GetVariableContainer();
    }
    const std::string state = container ? container->Get(setup.VariableKey, std::string()) : std::string();
    if (!state.empty() && player) player->ChangeState(Kiv::H(state), false);
  }
  CompleteData(slot, serial);
}

}  // namespace kiv
