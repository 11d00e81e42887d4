#pragma once
// InGameTimeEventSystem: the game's clock (an event system). From StartGame on it counts
// the runtime state's GameRemainingTime down by each loop frame's time step, shows it on
// the page view, drains the stamina gauge with it (the start energy times the remaining
// share of the play time) and publishes TimeUp once the time is up. Any TimeUp finishes
// it, so the clock publishes TimeUp at most once and stops for good.

#include <memory>

#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/stamina/UIInGameStaminaInfoViewModel.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "platform/time/TimeSpan.h"

namespace nerolu {

class UIInGame;

class InGameTimeEventSystem final : public InGameSystemBase {
 public:
  InGameTimeEventSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                        std::shared_ptr<UIInGameStaminaInfoViewModel> staminaInfoViewModel,
                        std::weak_ptr<UIInGame> uiInGame);

  /// Subscribes and switches its own updates off until StartGame.
  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  void TerminateSystem() override {}
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  void OnStartGameEvent(const kiv::EventParameter& ep) override;
  void OnTimeUpEvent(const kiv::EventParameter& ep) override;
  void OnPollGameEvent(const kiv::EventParameter& ep) override;

  /// The remaining time last shown.
  [[nodiscard]] plat::TimeSpan RemainingTime() const noexcept { return remainingTime_; }

 private:
  std::shared_ptr<InGameRuntimeState> inGameRuntimeState_;
  std::shared_ptr<UIInGameStaminaInfoViewModel> staminaInfoViewModel_;
  std::weak_ptr<UIInGame> uiInGame_;
  plat::TimeSpan remainingTime_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
