/*
 * Starts one common sound per request and completes the request without waiting for the sound to
 * finish. The running sound belongs to the system's scope, so it does not need the slot to stay in
 * use.
 */
#include "game/ingame/presentation/sound/PlaySoundActionStateSystem.h"

#include <algorithm>

#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGameActionSettingsTypes.h"

namespace nerolu {
namespace {

// Exists for its initializer, which registers the settings type during static initialization.
[[maybe_unused]] const bool kPlaySoundSettingsRegistered = RegisterInGameActionSettingsType<PlaySoundActionSettings>();

/// The skill reaches a cell that is not one of its own tackles' cells.
bool SkillReachesOtherCells(const InGameSkillEffectParameter& parameter) {
  const auto& own = parameter.SkillTackleDeckPositionArray;
  // Effect cells 1, 2 with own cell 1 give true because of 2; an empty effect list gives false.
  return std::any_of(parameter.EffectDeckCellPositionArray.begin(), parameter.EffectDeckCellPositionArray.end(),
                     [&](const DeckPosition& position) { return std::find(own.begin(), own.end(), position) == own.end(); });
}

}  // namespace

PlaySoundSetupData::PlaySoundSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("sound", sound);
  reader.Read("isControlByVariable", isControlByVariable);
}

PlaySoundActionStateSystem::~PlaySoundActionStateSystem() { sounds_.Dispose(); }

std::shared_ptr<kiv::ActionStateSystemBase> PlaySoundActionStateSystem::Create() {
  return std::make_shared<PlaySoundActionStateSystem>();
}

std::shared_ptr<PlaySoundSetupData> PlaySoundActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void PlaySoundActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameSkillEffectActionPlayer>(slot.Player, Const::ActionName);
  if (!player) {
    CompleteData(slot);
    return;
  }
  const SetupData defaults;
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  // Returns without completing, so the condition is tested again on the next update.
  if (setup.isControlByVariable && !SkillReachesOtherCells(player->Parameter)) return;
  // The sound is passed as an argument because `setup` may refer to the local `defaults`, which is
  // gone once this method returns.
  sounds_.Start(
      [](plat::CancellationToken /*scope*/, CommonSoundEventEnum sound, plat::CancellationToken request) -> plat::Task<> {
        co_await CommonSoundEvent::PlayAsync(sound, request);
      },
      setup.sound, slot.CancelToken);
  CompleteData(slot);
}

}  // namespace nerolu
