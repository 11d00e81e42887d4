#pragma once
// InGameServerRequestEventSystem: decides when a fishing game talks to the game server.
// Its state machine (from the settings' inGameServerStateSettings) opens the game, starts
// it on PreStartGame, polls every pollingInterval seconds from StartGame on (the cadence
// is that of the last poll, also across catches), turns each tap on a biting cell into one
// catch request per hit id (a further tap on a bite already being caught, once its tap
// session has ended, does nothing), and finishes the game on the first TimeUp; FinishGame ends
// the system. One poll at a time: the next is due once the interval has passed and the
// last one has ended. Without the state-settings asset no machine is made and nothing is issued.
//
// A change of state runs inside the call that asks for it: a tap hands its catch request
// to the view model and the machine is back in PollGame before the tap handler goes on.
// The catch-request queue is locked for each single queue operation only. Main thread.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/server/IInGameServerRequestViewModel.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "platform/time/DateTime.h"

namespace nerolu {

/// One catch request between the tap and the command.
struct InGameTryCatchZavoParameter {
  ::nerolu::DeckPosition DeckPosition;
  std::string HitId;
};

class InGameServerRequestEventSystemStateConst {
 public:
  static constexpr const char* FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/InGame/State/InGameServerRequestStateSettings.asset";
  static constexpr std::int64_t InitState = kiv::Kiv::H("OpenGame");
  static constexpr std::int64_t OpenGame = kiv::Kiv::H("OpenGame");
  static constexpr std::int64_t PreStartGame = kiv::Kiv::H("PreStartGame");
  static constexpr std::int64_t PollGame = kiv::Kiv::H("PollGame");
  static constexpr std::int64_t CatchZavo = kiv::Kiv::H("CatchZavo");
  static constexpr std::int64_t FinishGame = kiv::Kiv::H("FinishGame");
};

class InGameServerRequestEventSystem final : public InGameSystemBase {
 public:
  using Machine = kiv::FunctionStateMachine<InGameServerRequestEventSystem>;

  InGameServerRequestEventSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                 std::shared_ptr<IInGameServerRequestViewModel> viewModel);

  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  plat::Task<> StartSystemAsync(plat::CancellationToken token) override;
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  void TerminateSystem() override;

  void OnPreStartGameEvent(const kiv::EventParameter& ep) override;
  void OnStartGameEvent(const kiv::EventParameter& ep) override;
  void OnTapHitZavoDeckEvent(const InGameEventParameter& ep) override;
  void OnTapMultiHitZavoDeckEvent(const InGameEventParameter& ep) override;
  void OnTimeUpEvent(const kiv::EventParameter& ep) override;
  void OnFinishGameEvent(const kiv::EventParameter& ep) override;

  /// Changes the machine to the state at once (ending the current one); ignored without a
  /// machine, before its start, after its stop and for the current state.
  void ChangeState(std::int64_t state);
  [[nodiscard]] bool CheckState(std::int64_t state) const;
  [[nodiscard]] const std::shared_ptr<Machine>& StateMachine() const noexcept { return machine_; }

  static void RegisterStateFunctions(kiv::FunctionStateTable<InGameServerRequestEventSystem>& table);

 private:
  plat::Task<> State_OpenGame(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_PreStartGame(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_PollGame(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_CatchZavo(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_FinishGame(Machine& machine, std::any parameter, plat::CancellationToken token);

  void OnTapZavoDeckForCatchZavo(const InGameEventParameter& ep, std::int64_t tryCatchEventId);
  /// Whether a catch was requested for a bite on the cell whose tap window is still open.
  [[nodiscard]] bool IsCatching(DeckPosition cell) const;
  /// Refreshes PoolingIntervalTimeSec; true once the polling interval has passed and the
  /// last poll has ended: a poll that takes longer (a server out of reach, its request
  /// climbing the retry ladder) holds the next one back instead of queueing polls behind it.
  bool IsPollDue();
  void IssuePoll();
  [[nodiscard]] std::weak_ptr<InGameServerRequestEventSystem> WeakSelf();

  std::shared_ptr<InGameRuntimeState> inGameRuntimeState_;
  std::shared_ptr<const InGameSettings> inGameSettings_;
  std::unordered_set<std::string> requestHitIdHashSet_;
  plat::DateTime lastPollingTime_;
  /// A poll was issued and has not published PollGame yet (the poll command publishes it
  /// when it ends, with a result or not; seen through pollEndHandle_).
  bool pollInFlight_ = false;
  kiv::Handle pollEndHandle_ = kiv::Handle::InvalidHandle;
  bool timeUpEventExecuted_ = false;
  std::mutex tryCatchZavoParameterQueueLock_;
  std::deque<InGameTryCatchZavoParameter> tryCatchZavoParameterQueue_;
  std::shared_ptr<IInGameServerRequestViewModel> viewModel_;
  std::shared_ptr<Machine> machine_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
