/*
 * Takes the message from the entry's settings object or its setup text, then logs it in the slot's
 * update and completes the slot there.
 */
#include "framework/logic/actionsystem/DebugLogActionStateSystem.h"

#include <typeinfo>

#include "framework/core/log/KivLog.h"
#include "framework/logic/actionsystem/DebugLogActionSettings.h"

namespace kiv {
std::shared_ptr<DebugLogActionStateSystem::SetupData> DebugLogActionStateSystem::CreateSetup(const IActionData& entry) {
  auto setup = std::make_shared<SetupData>();
  if (const std::shared_ptr<IAction> action = entry.Action()) {
    const auto log = std::dynamic_pointer_cast<IDebugLogActionData>(action);
    // A settings object of another type is an error; the setup text is not tried instead.
    if (!log) throw std::bad_cast();
    setup->Message = log->Message();
  } else {
    setup->Message = entry.StringParam();
  }
  return setup;
}

void DebugLogActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
  // A slot without a setup logs nothing but still completes.
  if (slot.ActionSetup) KivLog::ColorLog("cyan", "DebugLogActionStateSystem", slot.ActionSetup->Message);
  CompleteData(slot);
}

}  // namespace kiv
