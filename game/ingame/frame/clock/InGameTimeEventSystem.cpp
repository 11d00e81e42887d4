/*
 * Events drive this clock through its states: initialization leaves it idle, OnStartGameEvent
 * turns the updates on, and OnTimeUpEvent finishes it. In between, each update writes the
 * remaining time back to the shared runtime state, so other holders of that state see the same
 * countdown.
 */
#include "game/ingame/frame/clock/InGameTimeEventSystem.h"

#include <algorithm>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/frame/view/UIInGame.h"

namespace nerolu {

InGameTimeEventSystem::InGameTimeEventSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                             std::shared_ptr<UIInGameStaminaInfoViewModel> staminaInfoViewModel,
                                             std::weak_ptr<UIInGame> uiInGame)
    : inGameRuntimeState_(std::move(runtimeState)),
      staminaInfoViewModel_(std::move(staminaInfoViewModel)),
      uiInGame_(std::move(uiInGame)) {}

plat::Task<> InGameTimeEventSystem::InitializeSystemAsync(plat::CancellationToken /*token*/) {
  SetEventEnable();
  SetUpdateDisable();
  co_return;
}

void InGameTimeEventSystem::UpdateSystem(float deltaTime, plat::CancellationToken /*token*/) {
  if (!inGameRuntimeState_) return;
  InGameRuntimeState& state = *inGameRuntimeState_;
  state.GameRemainingTime -= deltaTime;
  remainingTime_ = plat::TimeSpan::FromSeconds(state.GameRemainingTime);
  if (auto ui = uiInGame_.lock()) ui->SetTimeText(remainingTime_);
  // The gauge follows the share of time left: with 45 of 60 seconds remaining and a start value of
  // 200, the rate is 0.75 and the gauge shows 150.
  if (staminaInfoViewModel_) {
    // A game without a play time (or past its end) shows an empty gauge rather than
    // dividing by zero.
    const float rate = state.GameTotalPlayTime > 0
                           ? std::clamp(state.GameRemainingTime / state.GameTotalPlayTime, 0.0f, 1.0f)
                           : 0.0f;
    staminaInfoViewModel_->DeckNumGaugeValue = state.GameStartStaminaValue * rate;
    staminaInfoViewModel_->SetChanged();
  }
  // The condition stays true on later updates as the time sinks below zero, so the single publish
  // relies on OnTimeUpEvent finishing this system.
  if (state.GameRemainingTime <= 0) kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
}

void InGameTimeEventSystem::OnStartGameEvent(const kiv::EventParameter& /*ep*/) { SetUpdateEnable(); }

void InGameTimeEventSystem::OnTimeUpEvent(const kiv::EventParameter& /*ep*/) { FinishSystem(); }

void InGameTimeEventSystem::OnPollGameEvent(const kiv::EventParameter& /*ep*/) {}

}  // namespace nerolu
