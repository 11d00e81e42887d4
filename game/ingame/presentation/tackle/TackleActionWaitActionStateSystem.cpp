/*
 * Holds a request open by comparing one stored cell position with the head of a queue in the
 * shared runtime state. InitializeData looks the player up and fills the slot, and UpdateData
 * polls the queue until the request can end. The queue is only read here, so a waiting request
 * moves on only when other code removes the entries ahead of it. Nothing is changed that would
 * need undoing, hence no DisposeData.
 */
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

void TackleActionWaitActionStateSystem::InitializeData(Slot& slot) {
  // Cleared before the lookup, so the early return below leaves the slot without a cell and
  // UpdateData ends the request.
  slot.HasCell = false;
  const auto player = InGameActionPlayerAs<InGameTackleActionPlayer>(slot.Player, Const::ActionName);
  const auto cell = player ? player->Owner() : nullptr;
  if (!cell) return;
  slot.CellPosition = cell->GetDeckPosition().Value;
  slot.HasCell = true;
}

void TackleActionWaitActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot,
                                                   plat::CancellationToken /*token*/) {
  // The cheap expiry test runs on each update, and the full lookup is repeated only for its log
  // entry. Clearing HasCell then ends the request below and also keeps the missing-state error
  // from being logged on top.
  if (slot.HasCell && slot.Player.expired()) {
    (void)InGameActionPlayerAs<InGameTackleActionPlayer>(slot.Player, Const::ActionName);  // logs the loss
    slot.HasCell = false;
  }
  if (slot.HasCell && !_inGameRuntimeState) {
    kiv::KivLog::ErrorLog([] { return InGameKindMessage(Const::ActionName, ": no runtime state was filled in"); });
  }
  if (!slot.HasCell || !_inGameRuntimeState) {
    CompleteData(slot);
    return;
  }
  const auto& queue = _inGameRuntimeState->TackleCutSceneRequestQueue;
  // empty() must be tested first, because front() on an empty queue is undefined. For a cell at
  // position 7 and a queue of 3, 7 the request stays open while 3 is at the head and ends once 3
  // is removed. A cell that is not queued at all waits until the queue has drained.
  if (queue.empty() || queue.front().first.Value == slot.CellPosition) CompleteData(slot);
}

}  // namespace nerolu
