/*
 * Each request lives in a slot: InitializeData clears the slot's back fields, UpdateData sends the
 * switch to the job, and DisposeData sends the return. HasBackAction links the last two, since the
 * return is sent only when UpdateData recorded something to go back to. The job pointer belongs to
 * the system and is shared by its slots, so it has to be injected before a request can do more
 * than end.
 */
#include "game/ingame/presentation/tackle/TackleActionStateSystem.h"

#include "game/deck/cell/FishingDeckCell.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/job/IInGameTackleActionRequests.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGamePresentationServices.h"

namespace nerolu {

TackleActionSetupData::TackleActionSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("tackleActionKind", tackleActionKind);
  reader.Read("isForce", isForce);
}

std::shared_ptr<kiv::ActionStateSystemBase> TackleActionStateSystem::Create() {
  return std::make_shared<TackleActionStateSystem>();
}

std::shared_ptr<TackleActionSetupData> TackleActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void TackleActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _inGamePlayTackleActionJobSystem = TryResolveKindService<IInGameTackleActionRequests>(resolver, Const::ActionName);
}

void TackleActionStateSystem::InitializeData(Slot& slot) {
  slot.BackActionKind = InGameTackleActionKind::WaitZavo;
  slot.BackPosition = DeckPosition();
  slot.HasBackAction = false;
}

void TackleActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameTackleActionPlayer>(slot.Player, Const::ActionName);
  // The player lookup logs its own failures, so this message is kept for the case where only the
  // job is missing.
  if (player && !_inGamePlayTackleActionJobSystem) {
    kiv::KivLog::ErrorLog([] { return InGameKindMessage(Const::ActionName, ": no tackle action job was filled in"); });
  }
  if (!player || !_inGamePlayTackleActionJobSystem) {
    CompleteData(slot);
    return;
  }
  const SetupData defaults;
  // setup may refer to defaults, so defaults is a named local that lives until the call returns. A
  // request without a setup asks for WaitZavo, unforced.
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  const DeckPosition position = player->Owner()->GetDeckPosition();
  IInGameTackleActionRequests& job = *_inGamePlayTackleActionJobSystem;
  // HasBackAction stays false on this path, so nothing is switched back later.
  if (slot.IsNoneLifeTime()) {
    job.PlayAction(position, setup.tackleActionKind, {}, setup.isForce, false, false);
    CompleteData(slot);
    return;
  }
  // Read before the new request goes out, so that the kind remembered is the one from before this
  // switch.
  slot.BackActionKind = job.GetPrevAction(position);
  // Keeping the position lets DisposeData send the return without the player, which may be gone by
  // then.
  slot.BackPosition = position;
  slot.HasBackAction = true;
  job.PlayAction(position, setup.tackleActionKind, {}, setup.isForce, false, false);
  UpdateEnd(slot);
}

void TackleActionStateSystem::DisposeData(Slot& slot) {
  if (slot.IsNoneLifeTime() || !slot.HasBackAction || !_inGamePlayTackleActionJobSystem) return;
  // Cleared before the call so that a second dispose sends nothing. The return is unforced even
  // when the setup had isForce.
  slot.HasBackAction = false;
  _inGamePlayTackleActionJobSystem->PlayAction(slot.BackPosition, slot.BackActionKind, {}, false, false, false);
}

}  // namespace nerolu
