/*
 * Fetches a player for each of two seagull actions during initialization, then plays them in
 * answer to events. The players are stored in the shared runtime state, indexed by the kind's
 * integer value, and both event handlers get them back through Player. Events are enabled after
 * the loop has tried both kinds, so a handler that finds no player is dealing with a kind that
 * could not be set up.
 */
#include "game/ingame/job/InGamePlayRandomJobSystem.h"

#include <string>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "framework/logic/actionstate/KivActionState.h"

namespace nerolu {

InGamePlayRandomJobSystem::InGamePlayRandomJobSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                                     std::shared_ptr<InGameActionWorld> actionWorld,
                                                     ActionLoader loader)
    : inGameRuntimeState_(std::move(runtimeState)),
      inGameActionWorld_(std::move(actionWorld)),
      loader_(std::move(loader)) {}

std::shared_ptr<InGamePlayRandomJobSystem::RandomPlayer> InGamePlayRandomJobSystem::Player(
    InGameRandomActionKind kind) const {
  // The enum value is the array index. A negative value turns into a huge size_t and fails the
  // bound check below, so it gives null like an empty slot.
  const auto index = static_cast<std::size_t>(kind);
  if (!inGameRuntimeState_ || index >= inGameRuntimeState_->RandomActionDataArray.size()) return nullptr;
  return std::dynamic_pointer_cast<RandomPlayer>(inGameRuntimeState_->RandomActionDataArray[index].RandomActionPlayer);
}

plat::Task<> InGamePlayRandomJobSystem::InitializeSystemAsync(plat::CancellationToken token) {
  // Keeps the job alive across the waits below and serves as the players' owner. The job must
  // already be held by a shared_ptr here.
  const auto self = std::static_pointer_cast<InGamePlayRandomJobSystem>(kiv::IDisposeObject::shared_from_this());
  for (const InGameRandomActionKind kind : {InGameRandomActionKind::SeagullEntryAndExit, InGameRandomActionKind::SeagullCross}) {
    std::shared_ptr<kiv::ActionStateSettings> settings;
    if (loader_) settings = co_await loader_(kind, token);
    if (!settings) {
      kiv::KivLog::WarningLog([kind] {
        return std::string("random action ") + std::to_string(static_cast<int>(kind)) +
               " has no action asset; its seagull does not fly";
      });
      // Skips this kind only; the other one still gets its player.
      continue;
    }
    auto player = co_await kiv::KivActionState::CreateActionStatePlayerAsync<InGamePlayRandomJobSystem>(
        settings, kiv::KivActionState::GenUniq<InGamePlayRandomJobSystem>(kind), settings->FilePath, self,
        inGameActionWorld_, InGameActionWorld::GlobalVariables(), false, token);
    if (inGameRuntimeState_) {
      inGameRuntimeState_->RandomActionDataArray[static_cast<std::size_t>(kind)].RandomActionPlayer = std::move(player);
    }
  }
  SetEventEnable();
}

void InGamePlayRandomJobSystem::OnEntrySeagullEvent(const kiv::EventParameter& /*ep*/) {
  const auto player = Player(InGameRandomActionKind::SeagullEntryAndExit);
  if (!player) {
    kiv::KivLog::WarningLog("a seagull entry without its player is dropped");
    return;
  }
  // The state name counts only while the player is playing, so a finished visit is not extended
  // but started anew.
  const std::optional<std::string> state = player->IsPlaying() ? player->CurrentStateName() : std::nullopt;
  if (state && (*state == "Entry" || *state == "Fly")) {
    // The value is set, not summed: two entries before the action reads it leave 10, not 20.
    if (const auto& variables = player->GetVariableContainer()) {
      variables->Set(kiv::Kiv::H("AdditionalTime"), AdditionalFlyTimeSec);
    }
    return;
  }
  // Also reached while the seagull plays a state other than Entry and Fly; the visit then starts
  // over.
  player->Play(kiv::IActionStatePlayer::CompleteCallback{}, false);
}

void InGamePlayRandomJobSystem::OnCrossSeagullEvent(const kiv::EventParameter& /*ep*/) {
  const auto player = Player(InGameRandomActionKind::SeagullCross);
  if (!player) {
    kiv::KivLog::WarningLog("a seagull crossing without its player is dropped");
    return;
  }
  player->Play(kiv::IActionStatePlayer::CompleteCallback{}, false);
}

}  // namespace nerolu
