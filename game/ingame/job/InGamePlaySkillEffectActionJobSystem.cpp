/*
 * Moves each skill effect through the states of its slot in the shared runtime state: PlayAction
 * sets PlayStart, UpdateSystem turns that into Play and starts the player, and
 * OnCompletePlayAction returns it to None. The slot index is the effect type's integer value. A
 * normal end, a missing player and a cancel all finish through OnCompletePlayAction, so the
 * caller's action is handed out in one place.
 */
#include "game/ingame/job/InGamePlaySkillEffectActionJobSystem.h"

#include <string>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "framework/presentation/camera/KivCamera.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/engine/Transform.h"
#include "platform/ui/render/Camera.h"

namespace nerolu {

InGamePlaySkillEffectActionJobSystem::InGamePlaySkillEffectActionJobSystem(
    std::shared_ptr<InGameRuntimeState> runtimeState, std::shared_ptr<InGameActionWorld> actionWorld,
    ActionLoader loader, std::shared_ptr<FishingDeckService> fishingDeckService,
    std::shared_ptr<kiv::CameraProvider> cameraProvider)
    : inGameRuntimeState_(std::move(runtimeState)),
      inGameActionWorld_(std::move(actionWorld)),
      loader_(std::move(loader)),
      fishingDeckService_(std::move(fishingDeckService)),
      cameraProvider_(std::move(cameraProvider)) {}

InGameSkillEffectStateData* InGamePlaySkillEffectActionJobSystem::Slot(std::int32_t type) noexcept {
  // Valid types are 0 to 7; -1 and 8 both give null. The result points into the runtime state, so
  // it must not be kept longer than that state.
  if (!inGameRuntimeState_ || type < 0 || type >= SlotCount) return nullptr;
  return &inGameRuntimeState_->SkillEffectStateDataArray[static_cast<std::size_t>(type)];
}

plat::Task<> InGamePlaySkillEffectActionJobSystem::InitializeSystemAsync(plat::CancellationToken token) {
  // Without a deck the loop still runs: every slot is reset and its asset requested, but no player
  // is made.
  const std::shared_ptr<FishingDeck> deck = fishingDeckService_ ? fishingDeckService_->GetFishingDeck() : nullptr;
  for (std::int32_t i = 0; i < SlotCount; ++i) {
    InGameSkillEffectStateData* slot = Slot(i);
    if (slot == nullptr) co_return;
    slot->PlayState = InGameSkillEffectPlayState::None;
    // A completion action still waiting from earlier is dropped without being called.
    slot->OnComplete = nullptr;
    slot->ActionPlayer.reset();
    const auto type = static_cast<ETackleSkillEffectType>(i);
    std::shared_ptr<kiv::ActionStateSettings> settings;
    if (loader_) settings = co_await loader_(type, token);
    if (!settings || !deck) {
      kiv::KivLog::WarningLog([i, hasDeck = deck != nullptr] {
        return std::string("skill effect ") + std::to_string(i) +
               (hasDeck ? ": no action asset; its requests complete unplayed"
                        : ": no deck view to play on; its requests complete unplayed");
      });
      continue;
    }
    auto player = co_await kiv::KivActionState::CreateActionStatePlayerAsync<FishingDeck, InGameSkillEffectParameter>(
        settings, kiv::KivActionState::GenUniq<InGamePlaySkillEffectActionJobSystem>(i), settings->FilePath, deck,
        inGameActionWorld_, InGameActionWorld::GlobalVariables(), false, token);
    // The slot is looked up again: the state cannot move, but the wait may outlive a test's.
    if (InGameSkillEffectStateData* again = Slot(i)) again->ActionPlayer = std::move(player);
  }
}

void InGamePlaySkillEffectActionJobSystem::UpdateSystem(float /*deltaTime*/, plat::CancellationToken /*token*/) {
  for (std::int32_t i = 0; i < SlotCount; ++i) {
    InGameSkillEffectStateData* slot = Slot(i);
    if (slot == nullptr || slot->PlayState != InGameSkillEffectPlayState::PlayStart) continue;
    // Set before Play is called: should the player complete inside that call, the slot goes back
    // to None, and writing Play afterwards would leave it busy for good.
    slot->PlayState = InGameSkillEffectPlayState::Play;
    if (!slot->ActionPlayer) {
      kiv::KivLog::WarningLog([i] { return "skill effect " + std::to_string(i) + " has no player; it ends unplayed"; });
      OnCompletePlayAction(i);
      // Leaving here keeps to one start per update. If the completion action of slot 3 books slot
      // 5, that effect waits for the next update instead of being reached by this loop.
      return;
    }
    // The player is held by the runtime state, which can outlive this job. A weak reference lets
    // the job go, and a late completion then does nothing.
    const std::weak_ptr<kiv::IDisposeObject> weak = kiv::IDisposeObject::weak_from_this();
    // The player gets its own copy, because CancelAction still needs the slot's parameter to find
    // the cells. A null parameter becomes a default one.
    InGameSkillEffectParameter parameter = slot->Parameter ? *slot->Parameter : InGameSkillEffectParameter{};
    slot->ActionPlayer->Play(
        std::any(std::move(parameter)),
        [weak, i] {
          if (const auto self = weak.lock()) static_cast<InGamePlaySkillEffectActionJobSystem&>(*self).OnCompletePlayAction(i);
        },
        false);
    return;
  }
}

bool InGamePlaySkillEffectActionJobSystem::IsPlayingSkillEffect() const noexcept {
  if (!inGameRuntimeState_) return false;
  for (const auto& slot : inGameRuntimeState_->SkillEffectStateDataArray) {
    // PlayStart counts as busy too, so a second request in the same frame is refused even before
    // UpdateSystem has started the first.
    if (slot.PlayState != InGameSkillEffectPlayState::None) return true;
  }
  return false;
}

bool InGamePlaySkillEffectActionJobSystem::PlayAction(ETackleSkillEffectType type,
                                                      std::shared_ptr<InGameSkillEffectParameter> parameter,
                                                      std::function<void()> onComplete) {
  InGameSkillEffectStateData* slot = Slot(static_cast<std::int32_t>(type));
  if (slot == nullptr || IsPlayingSkillEffect()) return false;
  slot->PlayState = InGameSkillEffectPlayState::PlayStart;
  slot->OnComplete = std::move(onComplete);
  // Completion does not clear the parameter; it stays until the next booking, so cancelling a
  // finished slot still resets the cells of its last effect.
  slot->Parameter = std::move(parameter);
  return true;
}

plat::Task<> InGamePlaySkillEffectActionJobSystem::ReloadAction(ETackleSkillEffectType type,
                                                                plat::CancellationToken token) {
  InGameSkillEffectStateData* slot = Slot(static_cast<std::int32_t>(type));
  if (slot == nullptr || !slot->ActionPlayer) co_return;
  // The local reference keeps the player alive during the reload, even if the slot is given
  // another one meanwhile.
  const std::shared_ptr<kiv::IActionStatePlayer> player = slot->ActionPlayer;
  co_await player->ReloadAsync(token);
}

void InGamePlaySkillEffectActionJobSystem::CancelAction(std::int32_t type) {
  InGameSkillEffectStateData* slot = Slot(type);
  if (slot == nullptr) return;
  // Cancelled before the cells and camera are put back, so nothing the player does to them during
  // this call outlasts the reset.
  if (slot->ActionPlayer) slot->ActionPlayer->Cancel();
  const std::shared_ptr<FishingDeck> deck = fishingDeckService_ ? fishingDeckService_->GetFishingDeck() : nullptr;
  if (deck && slot->Parameter) {
    for (const DeckPosition position : slot->Parameter->EffectDeckCellPositionArray) {
      // Ends the walk, not just this cell: with positions A, B, C and B disabled, only A is reset.
      if (!deck->IsEnableDeckCell(position)) break;
      const std::shared_ptr<FishingDeckCell> cell = deck->GetCell(position);
      if (!cell) break;
      cell->UnSetTackleColor();
      cell->transform().set_localPosition(glm::vec3(0.0f));
    }
  }
  if (cameraProvider_) {
    // Depends on neither the slot's state nor its parameter: cancelling an idle slot also sets the
    // size to 13.
    if (const auto camera = cameraProvider_->GetDefaultCamera()) {
      if (const auto engineCamera = camera->EngineCamera()) engineCamera->set_orthographicSize(DefaultOrthographicSize);
    }
  }
  // A cancelled player never reports its end: the slot is freed here, and its caller
  // completed once (a booked slot that never started included).
  if (slot->PlayState != InGameSkillEffectPlayState::None) OnCompletePlayAction(type);
}

void InGamePlaySkillEffectActionJobSystem::OnCompletePlayAction(std::int32_t type) {
  InGameSkillEffectStateData* slot = Slot(type);
  // Makes completion take effect once: a second call on a freed slot does nothing.
  if (slot == nullptr || slot->PlayState == InGameSkillEffectPlayState::None) return;
  // The action is taken out and the slot freed before the call, so the action may itself call
  // PlayAction and be accepted. Called first, it would be refused as busy.
  std::function<void()> onComplete = std::move(slot->OnComplete);
  slot->OnComplete = nullptr;
  slot->PlayState = InGameSkillEffectPlayState::None;
  if (onComplete) onComplete();
}

}  // namespace nerolu
