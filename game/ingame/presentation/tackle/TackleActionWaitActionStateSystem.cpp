#include "game/ingame/presentation/tackle/TackleActionWaitActionStateSystem.h"

#include "game/deck/cell/FishingDeckCell.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGamePresentationServices.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {

TackleActionWaitSetupData::TackleActionWaitSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("stringValue", stringValue);
  reader.Read("colorValue", colorValue);
  reader.Read("enumId", enumId);
  reader.Read("isBoolFlag", isBoolFlag);
  reader.Read("floatValue", floatValue);
}

std::shared_ptr<kiv::ActionStateSystemBase> TackleActionWaitActionStateSystem::Create() {
  return std::make_shared<TackleActionWaitActionStateSystem>();
}

std::shared_ptr<TackleActionWaitSetupData> TackleActionWaitActionStateSystem::CreateSetup(
    const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void TackleActionWaitActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _inGameRuntimeState = TryResolveKindService<InGameRuntimeState>(resolver, Const::ActionName);
}

void TackleActionWaitActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot,
                                                   plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameTackleActionPlayer>(slot.Player, Const::ActionName);
  if (player && !_inGameRuntimeState) {
    kiv::KivLog::ErrorLog([] { return InGameKindMessage(Const::ActionName, ": no runtime state was filled in"); });
  }
  if (!player || !_inGameRuntimeState) {
    CompleteData(slot);
    return;
  }
  const auto& queue = _inGameRuntimeState->TackleCutSceneRequestQueue;
  if (queue.empty() || queue.front().first == player->Owner()->GetDeckPosition()) CompleteData(slot);
}

}  // namespace nerolu
