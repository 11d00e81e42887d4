/*
 * Resolves the wait time from its text when the slot is initialised, then adds up the elapsed time
 * until it reaches that wait.
 */
#include "framework/logic/actionsystem/WaitTimeActionStateSystem.h"

#include <nlohmann/json.hpp>

#include "framework/core/variable/KivVariable.h"

namespace kiv {

std::shared_ptr<WaitTimeActionStateSystem::SetupData> WaitTimeActionStateSystem::CreateSetup(const IActionData& entry) {
  auto setup = std::make_shared<SetupData>();
  if (entry.StringParam().empty()) return setup;
  const nlohmann::json j = nlohmann::json::parse(entry.StringParam());
  setup->waitTime = j.value("waitTime", setup->waitTime);
  return setup;
}

void WaitTimeActionStateSystem::InitializeData(Slot& slot) {
  const SetupData defaults;
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  slot.PlayTime = 0.0f;
  // Resolved once per initialisation, so a later change of the variable does not affect a running
  // wait.
  slot.WaitTime = KivVariable::GetVoV(setup.waitTime, PlayerVariables(slot).get(), 0.0f);
}

void WaitTimeActionStateSystem::UpdateData(float deltaTime, Slot& slot, plat::CancellationToken /*cancelToken*/) {
  slot.PlayTime += deltaTime;
  // A wait of 1 with steps of 0.5 completes in the second update; a wait of 0 completes even with
  // a deltaTime of 0.
  if (slot.WaitTime <= slot.PlayTime) CompleteData(slot);
}

}  // namespace kiv
