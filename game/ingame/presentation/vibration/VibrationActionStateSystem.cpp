/*
 * Handles a vibration request in one pass: UpdateData finds the tackle player's cell, stops what
 * that cell was playing, starts the pattern named by the setup, and ends the request in the same
 * call. The playing handle is kept in the cell's runtime state rather than in the slot, because
 * the slot's request is over by the time a later request has to stop the pattern.
 * InjectDependencies must therefore have supplied the runtime state before a request can have any
 * effect.
 */
#include "game/ingame/presentation/vibration/VibrationActionStateSystem.h"

#include "framework/presentation/vibration/KivVibration.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/presentation/InGameActionSettingsTypes.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGamePresentationServices.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {
namespace {

// Registration happens as the initializer of this constant, during static initialization; nothing
// reads the value, hence maybe_unused.
[[maybe_unused]] const bool kVibrationSettingsRegistered = RegisterInGameActionSettingsType<VibrationActionSettings>();

}  // namespace

VibrationSetupData::VibrationSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("vibrationType", vibrationType);
}

std::shared_ptr<kiv::ActionStateSystemBase> VibrationActionStateSystem::Create() {
  return std::make_shared<VibrationActionStateSystem>();
}

std::shared_ptr<VibrationSetupData> VibrationActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void VibrationActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _inGameRuntimeState = TryResolveKindService<InGameRuntimeState>(resolver, Const::ActionName);
}

void VibrationActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameTackleActionPlayer>(slot.Player, Const::ActionName);
  // A missing player and a missing runtime state both end up as a null cell state, so one exit
  // below covers them, and everything after it may dereference cellState.
  InGameTackleStateData* cellState =
      player && _inGameRuntimeState ? _inGameRuntimeState->TackleStateData(player->Owner()->GetDeckPosition()) : nullptr;
  if (cellState == nullptr) {
    if (player) {
      kiv::KivLog::ErrorLog([] { return InGameKindMessage(Const::ActionName, ": no runtime state entry for the cell"); });
    }
    CompleteData(slot);
    return;
  }
  // Without the vibration service there is nothing to stop or start (its calls would throw).
  if (!kiv::KivVibration::EventPlayer()) {
    cellState->VibrationHandle = kiv::Handle::InvalidHandle;
    UpdateEnd(slot);
    return;
  }
  // This has to come before the switch: a cell holds one handle, and each case overwrites it, so a
  // pattern still running could no longer be stopped through the cell.
  kiv::KivVibration::Stop(cellState->VibrationHandle);
  // A request without a setup acts as Stop, the same default that VibrationSetupData starts with.
  const InGameVibrationType type = slot.ActionSetup ? slot.ActionSetup->vibrationType : InGameVibrationType::Stop;
  switch (type) {
    case InGameVibrationType::TackleHit:
      cellState->VibrationHandle = kiv::KivVibration::Play(kiv::Kiv::H("TackleHit"), slot.CancelToken);
      break;
    case InGameVibrationType::TackleFight:
      cellState->VibrationHandle = kiv::KivVibration::Play(kiv::Kiv::H("TackleFight"), slot.CancelToken);
      break;
    case InGameVibrationType::TackleWin:
      // Unlike the other patterns, which are looked up by hashed name, this one is given by the
      // header's numbers: intensity 0.8 for 0.3 seconds, with a count of 1.
      cellState->VibrationHandle = kiv::KivVibration::PlayDirectCountVibrate(WinIntensity, WinDurationSec,
                                                                             WinIntervalSec, WinCount, slot.CancelToken);
      break;
    case InGameVibrationType::TackleZavoPick:
      cellState->VibrationHandle = kiv::KivVibration::Play(kiv::Kiv::H("TackleZavoPick"), slot.CancelToken);
      break;
    case InGameVibrationType::Stop:
    // A value outside the enum is treated as Stop. Resetting the handle keeps the next request
    // from stopping a pattern that has already been stopped here.
    default:
      cellState->VibrationHandle = kiv::Handle::InvalidHandle;
      break;
  }
  UpdateEnd(slot);
}

}  // namespace nerolu
