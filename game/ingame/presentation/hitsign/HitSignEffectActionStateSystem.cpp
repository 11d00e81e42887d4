/*
 * Finishes the hit sign at the deck position of the request's tackle player and completes within
 * one update. The setup's actionType decides whether the control system is touched at all. That
 * system is resolved in InjectDependencies and may be null, which UpdateData checks before the
 * call.
 */
#include "game/ingame/presentation/hitsign/HitSignEffectActionStateSystem.h"

#include "game/deck/cell/FishingDeckCell.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/hitsign/InGameHitSignEffectControlSystem.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGameActionSettingsTypes.h"
#include "game/ingame/presentation/InGamePresentationServices.h"

namespace nerolu {
namespace {

[[maybe_unused]] const bool kHitSignSettingsRegistered =
    RegisterInGameActionSettingsType<HitSignEffectActionSettings>();

}  // namespace

HitSignEffectSetupData::HitSignEffectSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("actionType", actionType);
}

std::shared_ptr<kiv::ActionStateSystemBase> HitSignEffectActionStateSystem::Create() {
  return std::make_shared<HitSignEffectActionStateSystem>();
}

std::shared_ptr<HitSignEffectSetupData> HitSignEffectActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void HitSignEffectActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _inGameHitSignEffectControlSystem = TryResolveKindService<InGameHitSignEffectControlSystem>(resolver, Const::ActionName);
}

void HitSignEffectActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  // A slot without a setup acts as Finish: the sign is finished and the shadow flag passed below
  // is false.
  const auto type = slot.ActionSetup ? slot.ActionSetup->actionType : InGameHitSignEffectActionType::Finish;
  const bool finishes = type == InGameHitSignEffectActionType::Finish ||
                        type == InGameHitSignEffectActionType::FinishAndDeleteZavoShadow;
  // The player is looked up only for the two finishing types, so another type completes without a
  // log line even when its player is gone.
  if (finishes) {
    const auto player = InGameActionPlayerAs<InGameTackleActionPlayer>(slot.Player, Const::ActionName);
    if (player && !_inGameHitSignEffectControlSystem) {
      kiv::KivLog::ErrorLog([] { return InGameKindMessage(Const::ActionName, ": no hit-sign control system was filled in"); });
    } else if (player) {
      _inGameHitSignEffectControlSystem->FinishHitSignEffectForce(
          player->Owner()->GetDeckPosition(), type == InGameHitSignEffectActionType::FinishAndDeleteZavoShadow);
    }
  }
  // Every path ends here, the logged failures included, so a request does not stay in its slot
  // waiting for a player or system.
  CompleteData(slot);
}

}  // namespace nerolu
