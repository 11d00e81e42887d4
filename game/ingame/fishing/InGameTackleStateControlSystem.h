#pragma once
// InGameTackleStateControlSystem ("Control" group): the life of each deck cell's tackle
// during one fishing game. Every enabled cell has a tackle machine (WaitZavo, HitZavo,
// Fight, FightResult, Win, Lose, Break, Revival, MissTap) and every cell a multi-hit
// machine (Idle, MultiHit), both built at PostInitGameAsync from InGameSettings.
//
// Each frame, per cell with a tackle machine: the auto-fishing timer runs; then the hit
// check (WaitZavo), the tap-expiry check (HitZavo), the miss-tap penalty check (MissTap)
// or, while the tackle is busy, the multi-hit check; then the multi-hit expiry check.
// Every hit time and expiry is compared with the installed UTC clock. A poll runs the
// same pass at once with a step of 0. The system never talks to the server: taps become
// catch requests in the server-request system, whose results arrive as events.
//
// Catch results queue per cell, oldest first, and are shown one after another as a
// presentation state stacked on FightResult; the state follows the queue: whenever
// FightResult is (re-)entered, the oldest waiting result is taken, or the cell goes back
// to WaitZavo when none waits. FightZavoCount counts queued results until their
// presentation ends; the no-tap Break and Revival of an untapped bite do not touch it.
// Each presentation removes its own entry of TackleCutSceneRequestQueue however it ends.
//
// Main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/fishing/InGameFishingPage.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {

class InGamePlayTackleActionJobSystem;
class InGameTackleMultiHitActionJobSystem;
class InGameHitSignEffectControlSystem;

class InGameTackleStateControlSystemStateConst {
 public:
  static constexpr const char* FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/InGame/State/InGameTackleStateSettings.asset";
  static constexpr std::int64_t WaitZavo = kiv::Kiv::H("WaitZavo");
  static constexpr std::int64_t HitZavo = kiv::Kiv::H("HitZavo");
  static constexpr std::int64_t Fight = kiv::Kiv::H("Fight");
  static constexpr std::int64_t FightResult = kiv::Kiv::H("FightResult");
  static constexpr std::int64_t Win = kiv::Kiv::H("Win");
  static constexpr std::int64_t Lose = kiv::Kiv::H("Lose");
  static constexpr std::int64_t Break = kiv::Kiv::H("Break");
  static constexpr std::int64_t Revival = kiv::Kiv::H("Revival");
  static constexpr std::int64_t MissTap = kiv::Kiv::H("MissTap");
  static constexpr std::int64_t InitState = WaitZavo;
  struct WinEvent {
    static constexpr std::int64_t Next = kiv::Kiv::H("next");
  };
  struct LoseEvent {
    static constexpr std::int64_t Next = kiv::Kiv::H("next");
  };
  struct RevivalEvent {
    static constexpr std::int64_t Next = kiv::Kiv::H("next");
  };
  struct MissTapEvent {
    static constexpr std::int64_t Next = kiv::Kiv::H("next");
  };
};

class InGameTackleStateControlSystemMultiHitStateConst {
 public:
  static constexpr const char* FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/InGame/State/InGameTackleMultiHitStateSettings.asset";
  static constexpr std::int64_t Idle = kiv::Kiv::H("Idle");
  static constexpr std::int64_t MultiHit = kiv::Kiv::H("MultiHit");
  static constexpr std::int64_t InitState = Idle;
};

class InGameTackleStateControlSystem final : public InGameSystemBase {
 public:
  using Machine = kiv::FunctionStateMachine<InGameTackleStateControlSystem>;
  using StateConst = InGameTackleStateControlSystemStateConst;
  using MultiHitStateConst = InGameTackleStateControlSystemMultiHitStateConst;

  struct Services {
    std::shared_ptr<InGameRuntimeState> runtimeState;
    std::shared_ptr<InGamePlayTackleActionJobSystem> tackleActionJob;
    std::shared_ptr<InGameTackleMultiHitActionJobSystem> multiHitActionJob;
    /// Ends a cell's zavo-shadow sign when a miss tap scares or consumes its zavo (may be null).
    std::shared_ptr<InGameHitSignEffectControlSystem> hitSignEffectControlSystem;
    /// Whether a cell holds a tackle (the deck view's IsEnableDeckCell in the game).
    std::function<bool(DeckPosition)> isEnableDeckCell;
    InGameFishingPage page;
  };

  explicit InGameTackleStateControlSystem(Services services);
  ~InGameTackleStateControlSystem() override;

  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  void TerminateSystem() override;
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  void OnTimeUpEvent(const kiv::EventParameter& ep) override;
  void OnPollGameEvent(const kiv::EventParameter& ep) override;
  void OnTapHitZavoDeckEvent(const InGameEventParameter& ep) override;
  void OnTapMultiHitZavoDeckEvent(const InGameEventParameter& ep) override;
  void OnHitZavoEvent(const InGameEventParameter& ep) override;
  void OnMultiHitZavoEvent(const InGameEventParameter& ep) override;
  void OnTryCatchZavoEvent(const InGameEventParameter& ep) override;
  void OnTryMultiHitCatchZavoEvent(const InGameEventParameter& ep) override;
  void OnTapMissEvent(const InGameEventParameter& ep) override;
  void OnCatchZavoSuccessEvent(const InGameEventParameter& ep) override;
  void OnCatchZavoFailedEvent(const InGameEventParameter& ep) override;
  void OnCatchZavoFailedAndBreakEvent(const InGameEventParameter& ep) override;
  void OnCatchZavoFailedAndBreakAndRepairEvent(const InGameEventParameter& ep) override;
  plat::Task<> OnPostInitGameEventAsync(const kiv::EventParameter& ep, plat::CancellationToken token) override;

  /// Starts the miss-tap penalty of a waiting cell; false when refused.
  bool TryStartMissTapPenalty(DeckPosition position);
  /// The auto-fishing check of the tackle / multi-hit machine; true when it tapped.
  bool IsAutoFishing(DeckPosition position);
  bool IsAutoFishingMultiHit(DeckPosition position);
  /// 2.0, 1.5, 1.0, 0.5 s for levels 1 to 4; 0 for any other level.
  [[nodiscard]] static float GetAutoFishingCheckInterval(std::int32_t level) noexcept;
  void ResetAutoFishingTimer(DeckPosition position);
  void DisplayHitRate(DeckPosition /*position*/) {}

  [[nodiscard]] bool CheckState(DeckPosition position, std::int64_t stateId) const;
  [[nodiscard]] bool CheckMultiHitState(DeckPosition position, std::int64_t stateId) const;
  /// The state the cell shows: the stacked presentation when there is one, else the
  /// current state (0 without a machine).
  [[nodiscard]] std::int64_t ShownState(DeckPosition position) const;
  void ChangeState(DeckPosition position, std::int64_t stateId, std::any parameter = {});
  void ChangeMultiHitState(DeckPosition position, std::int64_t stateId, std::any parameter = {});

  // The per-frame checks (public for the benchmark and the tests).
  void CheckHitZavo(DeckPosition position);
  void CheckTapHitZavo(DeckPosition position);
  void CheckMultiHitZavo(DeckPosition position);
  void CheckTapMultiHitZavo(DeckPosition position);
  void CheckHitZavoDuringMissTap(DeckPosition position);
  bool TryMissTapCancelPendingHitWhileZavoShadowVisible(DeckPosition position);
  void ConsumeHitZavoAfterHitTimeDuringMissTap(DeckPosition position);
  bool TryExecAutoFishing(DeckPosition position, std::int64_t eventId);

  void FightResultQueueToState(DeckPosition position, std::int64_t stateId);
  void ExecFightResult(Machine& machine);

  static void RegisterStateFunctions(kiv::FunctionStateTable<InGameTackleStateControlSystem>& table);

 private:
  plat::Task<> State_WaitZavo(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_HitZavo(Machine& machine, std::any parameter, plat::CancellationToken token);
  void State_End_HitZavo(Machine& machine, const kiv::NextStateData* next);
  plat::Task<> State_Fight(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_FightResult(Machine& machine, std::any parameter, plat::CancellationToken token);
  void State_OnPop_FightResult(Machine& machine, const std::any& popParameter, const std::string& poppedName);
  plat::Task<> State_Win(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_Lose(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_Break(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_Revival(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_MissTap(Machine& machine, std::any parameter, plat::CancellationToken token);
  void State_End_MissTap(Machine& machine, const kiv::NextStateData* next);
  plat::Task<> State_Idle(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_MultiHit(Machine& machine, std::any parameter, plat::CancellationToken token);
  void State_End_MultiHit(Machine& machine, const kiv::NextStateData* next);

  /// The shared steps of a catch presentation; `stateId` is the presentation's state.
  plat::Task<> PlayCatchPresentationAsync(Machine& machine, std::int64_t stateId, std::any parameter,
                                          plat::CancellationToken token);
  void ShowCellHitRate(DeckPosition position);
  void ShowTapGauge(DeckPosition position, const InGameHitZavoData& hit);
  void EndHitSign(DeckPosition position);
  [[nodiscard]] InGameTackleStateData* Cell(DeckPosition position) const noexcept;
  [[nodiscard]] Machine* TackleMachine(DeckPosition position) const noexcept;
  [[nodiscard]] Machine* MultiHitMachine(DeckPosition position) const noexcept;
  [[nodiscard]] static DeckPosition PositionOf(const Machine& machine) noexcept;
  void SyncStateIds(DeckPosition position) noexcept;
  void StopMachines();
  void DisposeMachines();

  Services services_;
  std::array<std::shared_ptr<Machine>, InGameRuntimeState::DeckCellCount> tackleMachines_{};
  std::array<std::shared_ptr<Machine>, InGameRuntimeState::DeckCellCount> multiHitMachines_{};
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
