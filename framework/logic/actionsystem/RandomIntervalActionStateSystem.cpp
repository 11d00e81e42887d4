/*
 * Reads the two bounds as texts, resolves them to numbers and draws the interval when the slot is
 * initialised, then counts it down over the updates.
 */
#include "framework/logic/actionsystem/RandomIntervalActionStateSystem.h"

#include <nlohmann/json.hpp>

#include "framework/core/variable/KivVariable.h"
#include "framework/core/util/RandomUtil.h"

namespace kiv {

std::shared_ptr<RandomIntervalActionStateSystem::SetupData> RandomIntervalActionStateSystem::CreateSetup(
    const IActionData& entry) {
  auto setup = std::make_shared<SetupData>();
  if (entry.StringParam().empty()) return setup;
  const nlohmann::json j = nlohmann::json::parse(entry.StringParam());
  setup->minSec = j.value("minSec", setup->minSec);
  setup->maxSec = j.value("maxSec", setup->maxSec);
  return setup;
}

// The bounds are resolved only here, so a variable that changes later does not alter a wait
// already drawn.
void RandomIntervalActionStateSystem::InitializeData(Slot& slot) {
  const SetupData defaults;
  // `defaults` is a named local because `setup` may refer to it until the method returns.
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  const auto variables = PlayerVariables(slot);
  const float min = KivVariable::GetVoV(setup.minSec, variables.get(), 0.0f);
  const float max = KivVariable::GetVoV(setup.maxSec, variables.get(), 1.0f);
  slot.IntervalSec = RandomUtil::GetRange(min, max);
  slot.UpdateState = RandomIntervalUpdateState::IntervalWait;
}

void RandomIntervalActionStateSystem::UpdateData(float deltaTime, Slot& slot, plat::CancellationToken /*cancelToken*/) {
  switch (slot.UpdateState) {
    case RandomIntervalUpdateState::IntervalWait:
      slot.IntervalSec -= deltaTime;
      // Completion is left to the next update: an interval of 0.5 with steps of 0.25 runs out in
      // the second update and completes in the third.
      if (slot.IntervalSec <= 0.0f) slot.UpdateState = RandomIntervalUpdateState::Complete;
      break;
    case RandomIntervalUpdateState::Complete:
      CompleteData(slot);
      break;
  }
}

}  // namespace kiv
