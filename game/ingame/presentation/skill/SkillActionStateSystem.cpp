/*
 * Switches the tackles at a fixed list of deck positions to one action and, for a request with a
 * life time, puts the earlier actions back. InitializeData fixes the positions, UpdateData records
 * and switches in one pass, and DisposeData replays the record through the same job. The slot
 * carries that record, so a request that never reached UpdateData restores nothing.
 */
#include "game/ingame/presentation/skill/SkillActionStateSystem.h"

#include <algorithm>

#include "game/deck/view/FishingDeck.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/job/IInGameTackleActionRequests.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGamePresentationServices.h"

namespace nerolu {

SkillSetupData::SkillSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("tackleActionKind", tackleActionKind);
  reader.Read("isForce", isForce);
  reader.Read("targetType", targetType);
}

std::shared_ptr<kiv::ActionStateSystemBase> SkillActionStateSystem::Create() {
  return std::make_shared<SkillActionStateSystem>();
}

std::shared_ptr<SkillSetupData> SkillActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void SkillActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _inGamePlayTackleActionJobSystem = TryResolveKindService<IInGameTackleActionRequests>(resolver, Const::ActionName);
}

void SkillActionStateSystem::InitializeData(Slot& slot) {
  slot.BackActionMap.clear();
  slot.EffectDeckCellPositionArray.clear();
  const auto player = std::dynamic_pointer_cast<InGameSkillEffectActionPlayer>(slot.Player.lock());
  // The position list stays empty here; UpdateData checks the player again and ends the request.
  if (!player) return;
  const SetupData defaults;
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  slot.EffectDeckCellPositionArray = SkillTargetPositions(player->Parameter, setup.targetType);
}

void SkillActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameSkillEffectActionPlayer>(slot.Player, Const::ActionName);
  // Tested only with a player present, so a request without one is not also reported for the job.
  if (player && !_inGamePlayTackleActionJobSystem) {
    kiv::KivLog::ErrorLog([] { return InGameKindMessage(Const::ActionName, ": no tackle action job was filled in"); });
  }
  if (!player || !_inGamePlayTackleActionJobSystem) {
    CompleteData(slot);
    return;
  }
  const SetupData defaults;
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  const auto deck = player->Owner();
  IInGameTackleActionRequests& job = *_inGamePlayTackleActionJobSystem;
  const bool restores = !slot.IsNoneLifeTime();
  for (const DeckPosition& position : slot.EffectDeckCellPositionArray) {
    // This stops the walk instead of skipping the cell: with positions A, B, C and B disabled,
    // only A is switched.
    if (!deck->IsEnableDeckCell(position)) break;
    if (restores) {
      // Read before PlayAction below asks for the new action, so the record is not taken after the
      // switch.
      const InGameTackleActionKind back = job.GetPrevAction(position);
      auto found = std::find_if(slot.BackActionMap.begin(), slot.BackActionMap.end(),
                                [&](const auto& entry) { return entry.first == position; });
      // A position listed twice keeps one entry with the later reading, so DisposeData asks once
      // per cell.
      if (found != slot.BackActionMap.end()) {
        found->second = back;
      } else {
        slot.BackActionMap.emplace_back(position, back);
      }
    }
    job.PlayAction(position, setup.tackleActionKind, {}, setup.isForce, false, false);
  }
  if (restores) {
    // The request has to stay open: completing it here would end it and bring on the restore at
    // once.
    UpdateEnd(slot);
  } else {
    CompleteData(slot);
  }
}

void SkillActionStateSystem::DisposeData(Slot& slot) {
  if (!slot.IsNoneLifeTime() && _inGamePlayTackleActionJobSystem) {
    for (const auto& [position, back] : slot.BackActionMap) {
      // The restore is forced whatever the setup's isForce says.
      _inGamePlayTackleActionJobSystem->PlayAction(position, back, {}, true, false, false);
    }
  }
  // Emptied so that the slot's next request starts without this record.
  slot.BackActionMap.clear();
  slot.EffectDeckCellPositionArray.clear();
}

}  // namespace nerolu
