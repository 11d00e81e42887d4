/*
 * Starts and cancels skill effects through the skill-effect job, with a player variable as the
 * link: the start kinds store the effect type there and SkillCancel reads it back. The job reports
 * the end of an effect through a callback that only marks the slot; completing is left to a later
 * UpdateData. As the callback can come after its request is gone, it finds the slot again by index
 * and serial.
 */
#include "game/ingame/presentation/skill/SkillEffectStartActionStateSystems.h"

#include <algorithm>
#include <vector>

#include "framework/core/variable/VariableContainer.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/job/InGamePlayCutSceneActionJobSystem.h"
#include "game/ingame/job/InGamePlaySkillEffectActionJobSystem.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGamePresentationServices.h"

namespace nerolu {
namespace {

using CutScenePlayer = InGamePlayCutSceneActionJobSystem::CutScenePlayer;

/// The job, or null (logged) when the system has none.
InGamePlaySkillEffectActionJobSystem* SkillEffectJobOf(
    const std::shared_ptr<InGamePlaySkillEffectActionJobSystem>& job, const char* kind) {
  // The kind is the caller's action name, so the log tells which system has no job.
  if (!job) {
    kiv::KivLog::ErrorLog([kind] { return InGameKindMessage(kind, ": no skill-effect job was filled in"); });
  }
  // The raw pointer is meant for use within one update, while the system's member keeps the job
  // alive.
  return job.get();
}

}  // namespace

PlaySkillEffectSetupData::PlaySkillEffectSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("skillEffectType", skillEffectType);
}

// --- PlaySkillEffect -----------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> PlaySkillEffectActionStateSystem::Create() {
  return std::make_shared<PlaySkillEffectActionStateSystem>();
}

std::shared_ptr<PlaySkillEffectSetupData> PlaySkillEffectActionStateSystem::CreateSetup(
    const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void PlaySkillEffectActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _inGamePlaySkillEffectActionJobSystem = TryResolveKindService<InGamePlaySkillEffectActionJobSystem>(resolver, Const::ActionName);
}

void PlaySkillEffectActionStateSystem::InitializeData(Slot& slot) {
  slot.UpdateState = 0;
  slot.IsSkillEffectCompleted = false;
}

void PlaySkillEffectActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  // Only the callback below sets state 1, so until the effect has ended each update asks the job
  // again, even after an accepted call; the job's refusal while an effect plays prevents a second
  // start. Testing this first lets a finished request end without looking up its player or job.
  if (slot.UpdateState == 1) {
    CompleteData(slot);
    return;
  }
  const auto player = InGameActionPlayerAs<CutScenePlayer>(slot.Player, Const::ActionName);
  auto* job = player ? SkillEffectJobOf(_inGamePlaySkillEffectActionJobSystem, Const::ActionName) : nullptr;
  const auto& container = player ? player->Parameter.SkillEffectParameterContainer : nullptr;
  // Without a setup the type is NUM, which passes through the same lookup as a type read from the
  // text.
  const ETackleSkillEffectType type = slot.ActionSetup ? slot.ActionSetup->skillEffectType : ETackleSkillEffectType::NUM;
  const InGameSkillEffectParameter* parameter = nullptr;
  if (job != nullptr && container) {
    const auto& types = container->SkillEffectTypeArray;
    // The container is asked only for a type in its own list; for others the parameter stays null
    // and the request completes below.
    if (std::find(types.begin(), types.end(), type) != types.end()) parameter = container->GetSkillParameter(type);
  }
  if (parameter == nullptr) {
    CompleteData(slot);
    return;
  }
  if (const auto variables = player->GetVariableContainer()) {
    // Stored before the job is asked, so the variable already names this type while the job is
    // still refusing.
    variables->Set(kCurrentPlaySkillEffectVariable, static_cast<std::int32_t>(type));
  }
  // Refused while another effect plays: the request asks again on its next update.
  job->PlayAction(type, std::make_shared<InGameSkillEffectParameter>(*parameter),
                  [this, liveness = Liveness(), index = slot.DataIndex, serial = slot.Serial] {
                    // The system itself may be gone when the effect ends, so this test has to come
                    // before actionData_ is touched.
                    if (!liveness->IsAlive()) return;
                    Slot& target = actionData_[static_cast<std::size_t>(index)];
                    // Slots are reused: if slot 2 held serial 5 and now holds serial 9, the late
                    // callback of 5 must leave it alone.
                    if (target.IsUsed && target.Serial == serial) target.UpdateState = 1;
                  });
}

// --- PlayItemUseEffect ---------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> PlayItemUseEffectActionStateSystem::Create() {
  return std::make_shared<PlayItemUseEffectActionStateSystem>();
}

std::shared_ptr<NoReadActionSetupData> PlayItemUseEffectActionStateSystem::CreateSetup(
    const kiv::IActionData& /*entry*/) {
  return std::make_shared<SetupData>();
}

void PlayItemUseEffectActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _inGamePlaySkillEffectActionJobSystem = TryResolveKindService<InGamePlaySkillEffectActionJobSystem>(resolver, Const::ActionName);
}

void PlayItemUseEffectActionStateSystem::InitializeData(Slot& slot) {
  slot.UpdateState = 0;
  slot.IsSkillEffectCompleted = false;
}

void PlayItemUseEffectActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot,
                                                    plat::CancellationToken /*token*/) {
  // Each update handles one state. An accepted effect moves 0 to 1, the update after its end moves
  // 1 to 2, and the next one completes the request.
  switch (slot.UpdateState) {
    case 0: {
      const auto player = InGameActionPlayerAs<CutScenePlayer>(slot.Player, Const::ActionName);
      auto* job = player ? SkillEffectJobOf(_inGamePlaySkillEffectActionJobSystem, Const::ActionName) : nullptr;
      const auto& items = player ? player->Parameter.ItemUseEffectParameter : nullptr;
      if (job == nullptr || !items || items->ItemUseEffectDataArray.empty()) {
        // Missing player, job or items also go through state 2, so the request is completed on the
        // next update and not here.
        slot.UpdateState = 2;
        return;
      }
      auto parameter = std::make_shared<InGameSkillEffectParameter>();
      parameter->SkillEffectType = ETackleSkillEffectType::ITEM_USE;
      for (const InGameItemUseEffectData& item : items->ItemUseEffectDataArray) {
        parameter->SkillTackleDeckPositionArray.push_back(item.DeckPosition);
      }
      // Both lists hold the same cells in item order: items at A and B give A, B in each.
      parameter->EffectDeckCellPositionArray = parameter->SkillTackleDeckPositionArray;
      // The parameter is moved into the call and must not be used afterwards; a retry builds a new
      // one from the items.
      const bool accepted = job->PlayAction(ETackleSkillEffectType::ITEM_USE, std::move(parameter),
                                            [this, liveness = Liveness(), index = slot.DataIndex, serial = slot.Serial] {
                                              if (!liveness->IsAlive()) return;
                                              Slot& target = actionData_[static_cast<std::size_t>(index)];
                                              if (target.IsUsed && target.Serial == serial) {
                                                // Sets a flag and not UpdateState: were the callback
                                                // to run inside PlayAction, a state written here
                                                // would be overwritten by the 1 assigned below,
                                                // while the flag is still seen in state 1.
                                                target.IsSkillEffectCompleted = true;
                                              }
                                            });
      // Refused while another effect plays: asked again on the next update.
      if (!accepted) return;
      // Reached only after acceptance, so a refused request leaves the variable as it was.
      if (const auto variables = player->GetVariableContainer()) {
        variables->Set(kCurrentPlaySkillEffectVariable, static_cast<std::int32_t>(ETackleSkillEffectType::ITEM_USE));
      }
      slot.UpdateState = 1;
      return;
    }
    case 1:
      if (slot.IsSkillEffectCompleted) slot.UpdateState = 2;
      return;
    default:
      CompleteData(slot);
      return;
  }
}

// --- SkillCancel ---------------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> SkillCancelActionStateSystem::Create() {
  return std::make_shared<SkillCancelActionStateSystem>();
}

std::shared_ptr<NoReadActionSetupData> SkillCancelActionStateSystem::CreateSetup(const kiv::IActionData& /*entry*/) {
  return std::make_shared<SetupData>();
}

void SkillCancelActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _inGamePlaySkillEffectActionJobSystem = TryResolveKindService<InGamePlaySkillEffectActionJobSystem>(resolver, Const::ActionName);
}

void SkillCancelActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto variables = PlayerVariables(slot);
  // The value is -1 when there is no variable container or no effect was stored, and CancelAction
  // is still called with it.
  const std::int32_t current = variables ? variables->Get(kCurrentPlaySkillEffectVariable, std::int32_t{-1}) : -1;
  if (auto* job = SkillEffectJobOf(_inGamePlaySkillEffectActionJobSystem, Const::ActionName)) job->CancelAction(current);
  // Completes in the same update, with or without a job.
  CompleteData(slot);
}

}  // namespace nerolu
