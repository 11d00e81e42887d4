/*
 * Applies or removes a tint on the requesting player's cell, using the runtime state only to learn
 * which cell is selected. UpdateData makes the change, and DisposeData settles the final look of a
 * timed tint. No slot fields are added, so DisposeData works out what to do from the life time and
 * setup alone, and its conditions have to stay in step with the branches of UpdateData.
 */
#include "game/ingame/presentation/tint/TackleMaterialActionStateSystem.h"

#include "game/deck/cell/FishingDeckCell.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGamePresentationServices.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {

TackleMaterialSetupData::TackleMaterialSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("isDoReset", isDoReset);
  reader.Read("color", color);
  reader.Read("isBlink", isBlink);
  reader.Read("isKeep", isKeep);
}

std::shared_ptr<kiv::ActionStateSystemBase> TackleMaterialActionStateSystem::Create() {
  return std::make_shared<TackleMaterialActionStateSystem>();
}

std::shared_ptr<TackleMaterialSetupData> TackleMaterialActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void TackleMaterialActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _inGameRuntimeState = TryResolveKindService<InGameRuntimeState>(resolver, Const::ActionName);
}

void TackleMaterialActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameTackleActionPlayer>(slot.Player, Const::ActionName);
  if (player && !_inGameRuntimeState) {
    kiv::KivLog::ErrorLog([] { return InGameKindMessage(Const::ActionName, ": no runtime state was filled in"); });
  }
  if (!player || !_inGameRuntimeState) {
    CompleteData(slot);
    return;
  }
  const auto cell = player->Owner();
  const SetupData defaults;
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  // Tested ahead of isDoReset, so this step neither tints the selected cell nor clears its tint.
  if (cell->GetDeckPosition() == _inGameRuntimeState->CurrentSelectedDeckPosition) {
    UpdateEnd(slot);
    return;
  }
  // A reset ends here even if the request has a life time, and its color, isBlink and isKeep are
  // not used.
  if (setup.isDoReset) {
    cell->UnSetTackleColor();
    CompleteData(slot);
    return;
  }
  cell->SetTackleColor(setup.color, setup.isBlink);
  if (slot.LifeTimeSec > 0.0f) {
    UpdateEnd(slot);
  } else {
    CompleteData(slot);
  }
}

void TackleMaterialActionStateSystem::DisposeData(Slot& slot) {
  // An untimed tint or a reset already has its final look, so there is nothing to settle.
  if (slot.LifeTimeSec <= 0.0f || !slot.ActionSetup || slot.ActionSetup->isDoReset) return;
  // Cast without logging, because the player may have gone by the time the request ends.
  const auto player = std::dynamic_pointer_cast<InGameTackleActionPlayer>(slot.Player.lock());
  const auto cell = player ? player->Owner() : nullptr;
  if (!cell) return;
  // Sending the color again with blinking off turns a pulse into a steady tint. With the default
  // setup values and a life time, the tackle pulses red (1, 0, 0, 1) and then stays plain red.
  if (slot.ActionSetup->isKeep) {
    cell->SetTackleColor(slot.ActionSetup->color, false);
  } else {
    cell->UnSetTackleColor();
  }
}

}  // namespace nerolu
