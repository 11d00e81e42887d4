#pragma once
// ActionStatePlayerBase: the run-time engine of an action-state player, independent of
// its owner and parameter types (ActionStatePlayer adds those). It enters one state at
// a time, hands the state's actions in list order to the systems of its world, waits
// where an action asks to wait for the earlier ones, ends the state when its actions
// are done or its life time is over, and moves on, replays or ends the run.
//
// Players are made by ActionStatePlayer::Create, which registers them with the world.
// Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/logic/actionstate/ActionStateSystemBase.h"
#include "framework/logic/actionstate/IActionStatePlayer.h"
#include "platform/async/CancellationToken.h"

namespace kiv {

class ActionWorld;

class ActionStatePlayerBase : public IActionStatePlayer {
 public:
  /// At most this many synchronous state changes are followed within one step; the
  /// step then ends and the new state goes on in the next frame.
  static constexpr int MaxSynchronousStateChanges = 64;

  ~ActionStatePlayerBase() override;
  ActionStatePlayerBase(const ActionStatePlayerBase&) = delete;
  ActionStatePlayerBase& operator=(const ActionStatePlayerBase&) = delete;

  /// Binds the data and, unless another player did, runs every action's system set-up
  /// once, numbers the entries and fills the variables. A failed set-up leaves
  /// IsSetupEnd false and fails the task.
  [[nodiscard]] plat::Task<> SetupAsync(std::shared_ptr<ActionStatePlayerData> data,
                                        plat::CancellationToken cancelToken);
  /// Reparses the data from its source and sets it up again; a running play keeps the
  /// state data it entered.
  [[nodiscard]] plat::Task<> ReloadAsync(plat::CancellationToken cancelToken) override;

  void UpdateFrame(float deltaTime, plat::CancellationToken cancelToken) override;
  void ChangeState(std::int64_t stateId, bool isReplay) override;
  /// Cancels the actions of the state still in their start delay, then ChangeState.
  void SkipCurrentState(std::int64_t stateId, bool isReplay);
  /// Stops the run at once, cancelling running actions; the completion callback is not called.
  void Cancel() override;
  /// Cancel when playing; otherwise nothing.
  void Stop();
  void Finish() override;
  void FinishSuccess() override;
  void FinishFailed() override;
  void FinishCancel() override;
  [[nodiscard]] plat::Task<> WaitCompleteAsync(plat::CancellationToken cancelToken) override;
  /// Sets IsDisposed, cancels the player, makes the state id invalid and lets the owner go.
  void Dispose() override;

  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }
  [[nodiscard]] const std::shared_ptr<VariableContainer>& GetVariableContainer() const override {
    return variableContainer_;
  }
  void SetVariableContainer(std::shared_ptr<VariableContainer> container) override {
    variableContainer_ = std::move(container);
  }
  [[nodiscard]] const std::shared_ptr<ActionStatePlayerData>& GetActionStatePlayerData() const override {
    return data_;
  }
  void SetActionStatePlayerData(std::shared_ptr<ActionStatePlayerData> data) { data_ = std::move(data); }
  [[nodiscard]] const ActionStateOwnerReference& OwnerWeakReference() const override { return ownerReference_; }
  [[nodiscard]] std::optional<std::string> CurrentStateName() const override;
  [[nodiscard]] float StateLifeTimeSec() const override;
  [[nodiscard]] bool IsStateLifeTimeZero() const override;
  [[nodiscard]] bool IsPlaying() const override { return isPlaying_; }
  void SetIsPlaying(bool value) noexcept { isPlaying_ = value; }
  [[nodiscard]] std::int32_t PlayCount() const noexcept { return playCount_; }
  void SetPlayCount(std::int32_t value) noexcept { playCount_ = value; }
  [[nodiscard]] std::int32_t StateCount() const noexcept { return stateCount_; }
  void SetStateCount(std::int32_t value) noexcept { stateCount_ = value; }
  /// The current state id; InvalidStateId when none.
  [[nodiscard]] std::int64_t CurrentStateId() const noexcept { return currentStateId_; }
  /// The world the player registered with (null once it is gone).
  [[nodiscard]] std::shared_ptr<ActionWorld> World() const { return world_.lock(); }

 protected:
  ActionStatePlayerBase(ActionStateOwnerReference ownerReference, std::weak_ptr<ActionWorld> world,
                        std::shared_ptr<VariableContainer> variableContainer);

  /// Play steps before the parameter is stored: false when the play does not start.
  bool BeginPlay(bool isReplay);
  /// Play steps after the parameter is stored.
  void EndPlay(CompleteCallback onComplete);
  /// Starts the script over with the stored parameter and callback (a looping script).
  virtual void ReplayScript(CompleteCallback onComplete) = 0;
  /// Lets the owner go (Dispose).
  virtual void ReleaseOwner() = 0;

 private:
  void InitVariable();
  void ChangeNextState();
  void EndRun();
  void CancelAndFlushSystems();
  void ResetStateProgress();
  void NewSkipSource();
  void PlayActionEnd(std::uint64_t epoch);
  [[nodiscard]] std::function<void()> MakeActionEndCallback();
  static plat::Task<> ExecuteActionAsync(std::shared_ptr<ActionStatePlayerBase> self,
                                         std::shared_ptr<ActionStateSystemBase> system,
                                         std::shared_ptr<IActionData> entry, plat::CancellationToken cancelToken);

  std::shared_ptr<VariableContainer> variableContainer_;
  std::int32_t playCount_ = 0;
  std::int32_t stateCount_ = 0;
  bool isPlaying_ = false;
  std::shared_ptr<ActionStatePlayerData> data_;
  ActionStateOwnerReference ownerReference_;
  std::weak_ptr<ActionWorld> world_;
  std::int32_t playingActionCounter_ = 0;
  std::int32_t playActionIndex_ = 0;
  float executionTimeSec_ = 0.0f;
  std::int64_t currentStateId_ = ActionStateConst::InvalidStateId;
  std::int64_t prevStateId_ = ActionStateConst::InvalidStateId;
  std::shared_ptr<ActionStateData> currentStateData_;
  std::vector<std::shared_ptr<ActionStateSystemBase>> actionSystemList_;
  CompleteCallback onComplete_;
  float maxActionEndTimeSec_ = 0.0f;
  bool isCanceled_ = false;
  std::unique_ptr<plat::CancellationTokenSource> skipCancelTokenSource_;
  bool isDisposed_ = StartMirroringDisposed();
  /// Counts state entries, plays and cancels: completions of an earlier one are stale.
  std::uint64_t stateEpoch_ = 0;
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
