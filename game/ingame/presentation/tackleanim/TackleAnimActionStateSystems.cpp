/*
 * Runs three kinds of request against the tackle of the requesting player's cell: a clip fade, a
 * skeleton animation and an effect. They share one pattern: UpdateData finds the tackle through
 * RequestTackle, which logs a failure, and DisposeData works from what the slot and setup still
 * hold. The two animation kinds look the tackle up again at the end through the silent
 * EndingTackle, while the effect kind needs only the effect stored in its slot. For effects,
 * SetupSystemAsync loads the template ahead of play.
 */
#include "game/ingame/presentation/tackleanim/TackleAnimActionStateSystems.h"

#include "framework/presentation/effect/Effect.h"
#include "game/app/effect/EffectUtil.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/skillanim/PresentationSupport.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace nerolu {

namespace {

// These fallbacks have static storage, so the references that TackleSetupOr returns to them stay
// valid after the call.
const TackleAnimSetupData kTackleAnimDefaults;
const TackleSpineAnimSetupData kTackleSpineAnimDefaults;
const TackleEffectSetupData kTackleEffectDefaults;

// Returns a reference into one of its arguments and copies nothing. The setup must therefore stay
// owned elsewhere while the result is in use; here the slot's ActionSetup does that.
template <class TSetup>
const TSetup& TackleSetupOr(const std::shared_ptr<TSetup>& setup, const TSetup& defaults) {
  return setup ? *setup : defaults;
}

/// The tackle part of the request's cell: logged and null when the player is gone, of
/// another class or without its cell, or the cell has no tackle part.
std::shared_ptr<FishingDeckTackle> RequestTackle(const std::weak_ptr<kiv::IActionStatePlayer>& player,
                                                 const char* kindName) {
  const auto typed = InGameActionPlayerAs<InGameTackleActionPlayer>(player, kindName);
  if (!typed) return nullptr;
  // Owner() is used without a check because the lookup has already turned away a player without a
  // cell.
  auto tackle = typed->Owner()->GetTackle();
  if (!tackle) {
    kiv::KivLog::WarningLog([kindName] { return std::string(kindName) + ": the requesting cell has no tackle part"; });
  }
  return tackle;
}

/// The same tackle at a request's end, without logging again.
std::shared_ptr<FishingDeckTackle> EndingTackle(const std::weak_ptr<kiv::IActionStatePlayer>& player) {
  // A plain cast replaces the logging lookup, since a player or cell that has gone by the end of a
  // request is an ordinary case. Each step passes null on to the next.
  const auto typed = std::dynamic_pointer_cast<InGameTackleActionPlayer>(player.lock());
  const auto cell = typed ? typed->Owner() : nullptr;
  return cell ? cell->GetTackle() : nullptr;
}

}  // namespace

// --- TackleAnim ----------------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> TackleAnimActionStateSystem::Create() {
  return std::make_shared<TackleAnimActionStateSystem>();
}

std::shared_ptr<TackleAnimSetupData> TackleAnimActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void TackleAnimActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto tackle = RequestTackle(slot.Player, Const::ActionName);
  if (!tackle) {
    CompleteData(slot);
    return;
  }
  // A tackle without a clip animation skips the fade, but the request still runs its normal course
  // through UpdateEnd.
  if (const auto clips = tackle->TransAnimation()) {
    (void)clips->CrossFade(TackleSetupOr(slot.ActionSetup, kTackleAnimDefaults).animName, FadeLength);
  }
  UpdateEnd(slot);
}

void TackleAnimActionStateSystem::DisposeData(Slot& slot) {
  // No life time is checked here, so isReturnDefault alone decides. A request without a setup uses
  // the fallback, where it is false, and leaves the clip as it is.
  if (!TackleSetupOr(slot.ActionSetup, kTackleAnimDefaults).isReturnDefault) return;
  const auto tackle = EndingTackle(slot.Player);
  if (const auto clips = tackle ? tackle->TransAnimation() : nullptr) (void)clips->CrossFade("Default", FadeLength);
}

// --- TackleSpineAnim -----------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> TackleSpineAnimActionStateSystem::Create() {
  return std::make_shared<TackleSpineAnimActionStateSystem>();
}

std::shared_ptr<TackleSpineAnimSetupData> TackleSpineAnimActionStateSystem::CreateSetup(
    const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void TackleSpineAnimActionStateSystem::InitializeData(Slot& slot) {
  slot.BackAnimInfo = {};
  slot.HasBackAnimInfo = false;
}

void TackleSpineAnimActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot,
                                                  plat::CancellationToken /*token*/) {
  const auto tackle = RequestTackle(slot.Player, Const::ActionName);
  if (!tackle) {
    CompleteData(slot);
    return;
  }
  const SetupData& setup = TackleSetupOr(slot.ActionSetup, kTackleSpineAnimDefaults);
  const auto& state = tackle->TackleAnimation();
  // Null when the tackle has no animation state or track 0 is idle. Both the skip test and the
  // recording below are then passed over, and the animation simply starts.
  const plat::SkeletonTrackEntry* current = state ? state->GetCurrent(0) : nullptr;
  // Only the name is compared, so a request that differs just in isLoop still counts as the same
  // animation. Leaving before anything is recorded means the end restores nothing.
  if (setup.isSkipSameAnim && current != nullptr && current->animationName == TackleAnimKindName(setup.animKind)) {
    CompleteData(slot);
    return;
  }
  if (slot.LifeTimeSec > 0.0f) {
    // Name and loop flag are copied before the new animation starts, because playing it replaces
    // what the track shows. With an idle track HasBackAnimInfo stays false and the new animation
    // is left in place at the end.
    if (current != nullptr) {
      slot.BackAnimInfo = SpineAnimBackInfo{current->animationName, current->loop};
      slot.HasBackAnimInfo = true;
    }
    tackle->PlayTackleAnimation(setup.animKind, setup.isLoop, 0.0f, MixDuration);
    UpdateEnd(slot);
    return;
  }
  tackle->PlayTackleAnimation(setup.animKind, setup.isLoop, 0.0f, MixDuration);
  CompleteData(slot);
}

void TackleSpineAnimActionStateSystem::DisposeData(Slot& slot) {
  // The decision is taken before the flag is cleared on the next statement, so a second dispose
  // cannot restore again.
  const bool restore = slot.LifeTimeSec > 0.0f && slot.HasBackAnimInfo &&
                       !TackleSetupOr(slot.ActionSetup, kTackleSpineAnimDefaults).isKeepAnim;
  slot.HasBackAnimInfo = false;
  if (!restore) return;
  const auto tackle = EndingTackle(slot.Player);
  // The saved animation is a name, not a TackleAnimKind, so it is set on track 0 directly and not
  // through PlayTackleAnimation.
  if (const auto& state = tackle ? tackle->TackleAnimation() : nullptr) {
    (void)state->SetAnimation(0, slot.BackAnimInfo.AnimName, slot.BackAnimInfo.IsLoop);
  }
}

// --- TackleEffect --------------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> TackleEffectActionStateSystem::Create() {
  return std::make_shared<TackleEffectActionStateSystem>();
}

std::shared_ptr<TackleEffectSetupData> TackleEffectActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

// The by-value parameters live in the coroutine frame and so stay valid across the wait. The setup
// is attached to srcData before the load begins, and the local shared pointer keeps it alive as
// well. Null data finishes at once without loading.
plat::Task<> TackleEffectActionStateSystem::SetupSystemAsync(std::shared_ptr<kiv::IActionData> srcData,
                                                             plat::CancellationToken cancelToken) {
  if (!srcData) co_return;
  auto setup = CreateSetup(*srcData);
  srcData->SetActionSetup(setup);
  co_await LoadPresentationEffectAsync(setup->effectId, Const::ActionName, std::move(cancelToken));
}

void TackleEffectActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _fishingDeckService = resolver.TryResolve<FishingDeckService>();
}

void TackleEffectActionStateSystem::InitializeData(Slot& slot) {
  slot.PlayedEffect.reset();
  // Create makes the next update spawn the effect; a leftover Sync would skip the spawn and go
  // straight to following.
  slot.UpdateState = SkillEffectUpdateState::Create;
}

// Works in two phases. The first update spawns the effect at the tackle's own position; when a
// bone is named, the following update enters the Sync branch and moves it there. With isAlwaysSync
// false that is one move followed by UpdateEnd. With it true, each update moves the effect again
// and this method never asks for the end itself.
void TackleEffectActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto tackle = RequestTackle(slot.Player, Const::ActionName);
  if (!tackle) {
    CompleteData(slot);
    return;
  }
  const SetupData& setup = TackleSetupOr(slot.ActionSetup, kTackleEffectDefaults);
  if (slot.UpdateState == SkillEffectUpdateState::Sync) {
    if (slot.PlayedEffect) slot.PlayedEffect->transform().set_position(tackle->GetTackleBonePosition(setup.attachBoneName));
    if (!setup.isAlwaysSync) UpdateEnd(slot);
    return;
  }
  // RequestTackle has just resolved this same player and its cell, which is what the unchecked
  // uses below rely on.
  const auto player = std::dynamic_pointer_cast<InGameTackleActionPlayer>(slot.Player.lock());
  const auto cell = player->Owner();
  const auto deck = _fishingDeckService ? _fishingDeckService->GetFishingDeck() : nullptr;
  if (!deck) {
    kiv::KivLog::WarningLog([] { return std::string(Const::ActionName) + ": no deck service was filled in"; });
  }
  // A missing deck does not stop the effect: it is logged, and the scale is worked out for a cell
  // count of 0.
  const float scale = PresentationDeckScale(cell->deckSettings.get(), deck ? deck->EnableCellNum() : 0);
  const std::string layer(ProjectSortLayerName(setup.sortLayer));
  slot.PlayedEffect = PlayPresentationEffect(setup.effectId, tackle->transform().position(), layer.c_str(),
                                             setup.effectOffsetKeyHash, scale, Const::ActionName);
  if (slot.PlayedEffect) {
    slot.PlayedEffect->transform().set_localScale({scale, scale, scale});
    if (setup.effectId == EffectId::ef_Zavo) {
      const auto& catchUi = player->Parameter.CatchZavoUIParameter;
      // -1 matches no index, so without a catch parameter all the size images found are hidden. A
      // ZavoType value of 2 shows Img_ZavoL and hides the others. Images that the effect does not
      // contain are skipped.
      const int zavo = catchUi ? static_cast<int>(catchUi->ZavoType) : -1;
      for (int i = 0; i < 5; ++i) {
        if (plat::Transform* image = slot.PlayedEffect->transform().Find(ZavoSizeImageNames[i])) {
          image->gameObject().SetActive(i == zavo);
        }
      }
    }
  }
  // The bone name is tested first, so isCompleteEnd has no effect on a request that follows a
  // bone.
  if (!setup.attachBoneName.empty()) {
    slot.UpdateState = SkillEffectUpdateState::Sync;
  } else if (setup.isCompleteEnd) {
    CompleteData(slot);
  } else {
    UpdateEnd(slot);
  }
}

void TackleEffectActionStateSystem::DisposeData(Slot& slot) {
  // The effect is moved out of the slot first, so a repeated dispose finds nothing to release.
  const std::shared_ptr<kiv::Effect> effect = std::move(slot.PlayedEffect);
  slot.PlayedEffect.reset();
  if (!effect || !effect->IsLive()) return;
  const SetupData& setup = TackleSetupOr(slot.ActionSetup, kTackleEffectDefaults);
  // The order sets the priority: isAutoRelease wins when isForceStop is set too, and
  // StopAndRelease is used only when both are false.
  if (setup.isAutoRelease) {
    effect->SetAutoRelease(slot.CancelToken);
  } else if (setup.isForceStop) {
    effect->Release();
  } else {
    effect->StopAndRelease();
  }
}

}  // namespace nerolu
