/*
 * Drives one player through the states of its data. BeginPlay picks and enters the first state,
 * EndPlay arms the run, and UpdateFrame then hands the state's actions to the world's systems
 * through ExecuteActionAsync. A system reports an action's end through a callback that lowers a
 * running count, and the state moves on once that count and the timing allow it. State changes go
 * through ChangeState, which raises stateEpoch_ so that callbacks of a state already left are
 * ignored. Systems can call back into the player during a request, so several steps depend on
 * their order.
 */
#include "framework/logic/actionstate/ActionStatePlayerBase.h"

#include <algorithm>
#include <exception>

#include "framework/core/util/ParseUtil.h"
#include "framework/logic/actionstate/ActionWorld.h"
#include "platform/async/Awaitables.h"
#include "platform/async/Task.h"
#include "platform/numeric/NumberParse.h"

namespace kiv {

// The skip source exists from the start because SkipCurrentState and ExecuteActionAsync use it
// without a null check.
ActionStatePlayerBase::ActionStatePlayerBase(ActionStateOwnerReference ownerReference, std::weak_ptr<ActionWorld> world,
                                             std::shared_ptr<VariableContainer> variableContainer)
    : variableContainer_(std::move(variableContainer)),
      ownerReference_(std::move(ownerReference)),
      world_(std::move(world)),
      skipCancelTokenSource_(std::make_unique<plat::CancellationTokenSource>()) {}

ActionStatePlayerBase::~ActionStatePlayerBase() = default;

plat::Task<> ActionStatePlayerBase::SetupAsync(std::shared_ptr<ActionStatePlayerData> data,
                                               plat::CancellationToken cancelToken) {
  data_ = data;
  // The flag lives in the shared data, so a second player of the same data returns here; its
  // variables are filled later, by EndPlay.
  if (!data || data->IsSetupEnd) co_return;
  const std::shared_ptr<ActionWorld> world = world_.lock();
  // Held locally so the map being walked outlives the awaits below, even if a reload swaps
  // data->StateMap meanwhile.
  const std::shared_ptr<ActionStateMap> states = data->StateMap;
  for (const std::int64_t id : states->Keys()) {
    const std::shared_ptr<ActionStateData> state = *states->Find(id);
    std::int32_t index = 0;
    for (const std::shared_ptr<IActionData>& entry : state->ActionDataArray) {
      // Counts null entries too, so the number is the one-based list position: in [a, null, b], a
      // gets 1 and b gets 3.
      ++index;
      if (!entry) continue;
      entry->SetActionIndex(index);
      if (entry->ActionSetup() || !world) continue;
      const std::shared_ptr<ActionStateSystemBase> system = world->GetSystem(entry->ActionId());
      if (system) co_await system->SetupSystemAsync(entry, cancelToken);
    }
  }
  InitVariable();
  data->IsSetupEnd = true;
}

plat::Task<> ActionStatePlayerBase::ReloadAsync(plat::CancellationToken cancelToken) {
  const std::shared_ptr<ActionStatePlayerData> data = data_;
  if (!data) co_return;
  co_await data->ReloadDataAsync(cancelToken);
  // ReloadDataAsync takes the flag over from the parsed data; if it came back true, SetupAsync
  // would return without setting up the new states.
  data->IsSetupEnd = false;
  co_await SetupAsync(data, cancelToken);
}

void ActionStatePlayerBase::InitVariable() {
  // Without declared variables the container is left as it is, including values set by others;
  // otherwise it is cleared and refilled.
  if (!data_ || !data_->VariableList || data_->VariableList->empty()) return;
  if (!variableContainer_) variableContainer_ = std::make_shared<VariableContainer>();
  VariableContainer& container = *variableContainer_;
  container.Clear();
  for (const ActionStatePlayerVariableData& variable : *data_->VariableList) {
    const std::int64_t key = Kiv::H(variable.Name);
    switch (variable.Type) {
      case VariableContainerType::String:
        container.Set(key, variable.Value, variable.IsConst);
        break;
      case VariableContainerType::Float:
        // Text that does not parse leaves the key unset, as with the other numeric types and Bool.
        if (const auto value = plat::TryParse<float>(variable.Value)) container.Set(key, *value, variable.IsConst);
        break;
      case VariableContainerType::Int:
        if (const auto value = plat::TryParse<std::int32_t>(variable.Value)) {
          container.Set(key, *value, variable.IsConst);
        }
        break;
      case VariableContainerType::Hash:
        if (const auto value = plat::TryParse<std::int64_t>(variable.Value)) {
          container.Set(key, *value, variable.IsConst);
        }
        break;
      case VariableContainerType::Bool:
        if (const auto value = ParseUtil::ParseBool(variable.Value)) container.Set(key, *value, variable.IsConst);
        break;
      case VariableContainerType::Vector3: {
        // Unlike the numbers, a vector is stored whether or not its text parses.
        glm::vec3 vector(0.0f);
        (void)ParseUtil::TryParseVector3(variable.Value, vector, glm::vec3(0.0f));
        container.Set(key, vector, variable.IsConst);
        break;
      }
      case VariableContainerType::Object:
        // The key exists from the start with a null value and is never const, whatever IsConst
        // declares.
        container.Set(key, nullptr, false);
        break;
    }
  }
}

bool ActionStatePlayerBase::BeginPlay(bool isReplay) {
  if (!data_ || !data_->StateMap || data_->StateMap->Empty()) return false;
  playCount_ = isReplay ? playCount_ + 1 : 1;
  currentStateId_ = data_->InitStateId;
  // Without a declared initial state, the first one in insertion order is used; the check above
  // ensures there is one.
  if (currentStateId_ == ActionStateConst::InvalidStateId) currentStateId_ = data_->StateMap->Keys().front();
  const std::shared_ptr<ActionStateData> state = data_->FindState(currentStateId_);
  if (!state) {
    currentStateId_ = ActionStateConst::InvalidStateId;
    return false;
  }
  currentStateData_ = state;
  // Raises the epoch, so late end callbacks from an earlier play cannot lower the count of this
  // one.
  ResetStateProgress();
  isCanceled_ = false;
  return true;
}

// Puts the variables back to their declared values on each play. The new skip source cancels start
// delays left from an earlier run, which isCanceled_ no longer holds back once BeginPlay has
// cleared it.
void ActionStatePlayerBase::EndPlay(CompleteCallback onComplete) {
  InitVariable();
  onComplete_ = std::move(onComplete);
  isPlaying_ = true;
  NewSkipSource();
}

void ActionStatePlayerBase::ResetStateProgress() {
  playingActionCounter_ = 0;
  playActionIndex_ = 0;
  executionTimeSec_ = 0.0f;
  maxActionEndTimeSec_ = 0.0f;
  ++stateEpoch_;
}

void ActionStatePlayerBase::NewSkipSource() {
  // Actions of the left state still in their start delay must not fire later on.
  const std::unique_ptr<plat::CancellationTokenSource> old = std::move(skipCancelTokenSource_);
  // The new source is in place before the old one is cancelled, so code that runs during Cancel
  // already sees the new token.
  skipCancelTokenSource_ = std::make_unique<plat::CancellationTokenSource>();
  if (old) old->Cancel();
}

void ActionStatePlayerBase::CancelAndFlushSystems() {
  // The list is taken out first, so a system that calls back into the player cannot change the one
  // being walked. A system that took two actions is in it twice and is cancelled twice.
  const auto systems = std::move(actionSystemList_);
  actionSystemList_.clear();
  for (const auto& system : systems) {
    system->CancelSystem(this);
    // The zero-length update gives each system its update step right after the cancel, before the
    // caller goes on to reset or change state.
    system->UpdateSystem(0.0f, plat::CancellationToken());
  }
}

void ActionStatePlayerBase::UpdateFrame(float deltaTime, plat::CancellationToken cancelToken) {
  if (!isPlaying_ || isCanceled_ || currentStateId_ == ActionStateConst::InvalidStateId) return;
  executionTimeSec_ += deltaTime;
  if (!currentStateData_) return;
  if (currentStateData_->IsDisable) {
    // Leaves without dispatching anything; the state that follows is handled from the next frame
    // on.
    ChangeNextState();
    return;
  }
  const std::size_t count = currentStateData_->ActionDataArray.size();
  // Checked before the running count, so a life time that is over ends the state even while
  // actions run, but not before each entry has been passed. With a life time of 2 s and entries
  // left at 2.1 s, the state stays open.
  if (currentStateData_->LifeTimeSec > 0.0f && executionTimeSec_ >= currentStateData_->LifeTimeSec &&
      static_cast<std::size_t>(playActionIndex_) >= count) {
    if (currentStateData_->IsLoop) {
      // Walks a copy, because CompleteSystem may lead to changes of actionSystemList_.
      const auto systems = actionSystemList_;
      for (const auto& system : systems) system->CompleteSystem(this);
      ChangeState(currentStateData_->StateId, true);
    } else {
      ChangeNextState();
    }
    return;
  }
  // Nothing more is dispatched while an action runs. Once the count is zero, the list holds only
  // finished work and can be cleared.
  if (playingActionCounter_ > 0) return;
  actionSystemList_.clear();
  if (currentStateData_->IsNoneLifeTime() && static_cast<std::size_t>(playActionIndex_) >= count) {
    ChangeNextState();
    return;
  }

  const std::shared_ptr<ActionWorld> world = world_.lock();
  if (!world) return;
  int changes = 0;
  std::uint64_t epoch = stateEpoch_;
  // The conditions are tested again on each pass, since a request can cancel the player, end the
  // run or enter another state.
  while (isPlaying_ && !isCanceled_ && currentStateId_ != ActionStateConst::InvalidStateId && currentStateData_ &&
         static_cast<std::size_t>(playActionIndex_) < currentStateData_->ActionDataArray.size()) {
    const std::shared_ptr<ActionStateData> state = currentStateData_;
    const std::shared_ptr<IActionData> entry = state->ActionDataArray[static_cast<std::size_t>(playActionIndex_)];
    if (!entry || entry->IsDisable()) {
      ++playActionIndex_;
      continue;
    }
    // The index is not advanced, so the same entry is tried again next frame. With an end time of
    // 1.5 s and 1.0 s elapsed it waits even if no action is counted as running.
    if (entry->IsWaiteBeforeActionsEnd() && (playingActionCounter_ > 0 || maxActionEndTimeSec_ > executionTimeSec_)) {
      break;
    }
    // Advanced before the request: a state change inside it sets the index to 0, and advancing
    // afterwards would skip the new state's first entry.
    ++playActionIndex_;
    const std::shared_ptr<ActionStateSystemBase> system = world->GetSystem(entry->ActionId());
    if (!system) continue;
    // Counted before the action starts, so an end reported during the request has a count to
    // lower.
    ++playingActionCounter_;
    auto self = std::static_pointer_cast<ActionStatePlayerBase>(IDisposeObject::shared_from_this());
    // forget: holds the player, the system and the entry (shared_ptr)
    ExecuteActionAsync(std::move(self), system, entry, cancelToken).Forget();
    maxActionEndTimeSec_ = std::max(maxActionEndTimeSec_, entry->StartDelaySec() + entry->LifeTimeSec());
    if (stateEpoch_ != epoch) {
      // A request changed the state: go on with the new state, within a bound.
      epoch = stateEpoch_;
      if (++changes >= MaxSynchronousStateChanges) break;
    }
  }
}

std::function<void()> ActionStatePlayerBase::MakeActionEndCallback() {
  // A weak reference, so a system that keeps the callback does not keep the player alive.
  std::weak_ptr<IDisposeObject> weak = IDisposeObject::weak_from_this();
  const std::uint64_t epoch = stateEpoch_;
  return [weak = std::move(weak), epoch] {
    if (const auto self = weak.lock()) static_cast<ActionStatePlayerBase&>(*self).PlayActionEnd(epoch);
  };
}

void ActionStatePlayerBase::PlayActionEnd(std::uint64_t epoch) {
  // An end from epoch 7 arriving in epoch 8 is dropped, as the count now belongs to another state.
  if (epoch == stateEpoch_ && playingActionCounter_ > 0) --playingActionCounter_;
}

plat::Task<> ActionStatePlayerBase::ExecuteActionAsync(std::shared_ptr<ActionStatePlayerBase> self,
                                                       std::shared_ptr<ActionStateSystemBase> system,
                                                       std::shared_ptr<IActionData> entry,
                                                       plat::CancellationToken cancelToken) {
  const std::uint64_t epoch = self->stateEpoch_;
  // Either the caller's token or leaving the state cancels the delay. The skip token is read now,
  // so it stays that of the dispatching state.
  auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({cancelToken, self->skipCancelTokenSource_->Token()});
  try {
    if (entry->StartDelaySec() > 0.0f) {
      float timeScale = 1.0f;
      if (const auto world = self->world_.lock()) timeScale = world->TimeScale();
      // The scale is read once, when the delay begins: 2 s at a scale of 0.5 asks for 4 s, if the
      // minimum is no higher. The lower bound keeps a tiny scale from stretching the delay without
      // limit.
      const double seconds =
          static_cast<double>(entry->StartDelaySec()) / static_cast<double>(std::max(timeScale, ActionWorld::MinTimeScale));
      auto delay = plat::Delay(seconds, plat::DelayType::DeltaTime, plat::PlayerLoopTiming::Update, linked.Token());
      co_await delay;
    }
    if (!self->isCanceled_) {
      // The callback belongs to the state the action was dispatched in.
      const std::uint64_t current = self->stateEpoch_;
      // MakeActionEndCallback reads the epoch from the member, so the member holds the dispatch
      // epoch just for that call.
      self->stateEpoch_ = epoch;
      std::function<void()> onEnd = self->MakeActionEndCallback();
      self->stateEpoch_ = current;
      system->RequestSystem(entry, std::move(onEnd), self, linked.Token());
      self->actionSystemList_.push_back(system);
    }
  } catch (const plat::OperationCanceledException&) {
    // If only the caller's token was cancelled, the state is still current and its count must come
    // down; after a state change this does nothing.
    self->PlayActionEnd(epoch);
    throw;
  } catch (...) {
    // A failed action must not hold its state open for good.
    self->PlayActionEnd(epoch);
    throw;
  }
}

void ActionStatePlayerBase::ChangeState(std::int64_t stateId, bool isReplay) {
  if (isCanceled_) return;
  stateCount_ = isReplay ? stateCount_ + 1 : 1;
  // Both keywords are resolved before prevStateId_ is overwritten. After A to B, the
  // previous-state keyword leads to A and makes B the previous state.
  if (stateId == ActionStateConst::SystemStateKeyWordNextStateId) {
    stateId = currentStateData_ ? currentStateData_->NextStateId : 0;
  } else if (stateId == ActionStateConst::SystemStateKeyWorkPrevStateId) {
    stateId = prevStateId_;
  }
  prevStateId_ = currentStateId_;
  // Flushing comes before the reset, so ends reported by cancelled systems touch only the old
  // count.
  CancelAndFlushSystems();
  ResetStateProgress();
  currentStateId_ = stateId;
  NewSkipSource();
  if (const std::shared_ptr<ActionStateData> state = data_ ? data_->FindState(stateId) : nullptr) {
    currentStateData_ = state;
  } else {
    // An id that names no state ends the run rather than leaving it halted for good.
    currentStateId_ = ActionStateConst::InvalidStateId;
    if (isPlaying_) EndRun();
  }
}

void ActionStatePlayerBase::SkipCurrentState(std::int64_t stateId, bool isReplay) {
  skipCancelTokenSource_->Cancel();
  ChangeState(stateId, isReplay);
}

void ActionStatePlayerBase::ChangeNextState() {
  // Systems are told to complete before the state is left. The state's own next state comes first,
  // then a looping script's replay, then the end of the run.
  const auto systems = actionSystemList_;
  for (const auto& system : systems) system->CompleteSystem(this);
  if (currentStateData_ && currentStateData_->DefaultNextStateId != ActionStateConst::InvalidStateId) {
    ChangeState(currentStateData_->DefaultNextStateId, false);
    return;
  }
  if (data_ && data_->IsLoop) {
    ReplayScript(onComplete_);
    return;
  }
  EndRun();
}

void ActionStatePlayerBase::EndRun() {
  // The run is over before the callback runs, so a Play from inside it stands.
  CompleteCallback onComplete = std::move(onComplete_);
  onComplete_ = nullptr;
  isPlaying_ = false;
  currentStateId_ = ActionStateConst::InvalidStateId;
  if (onComplete) onComplete();
}

void ActionStatePlayerBase::Cancel() {
  // Set before the flush, so a state change asked for by a system being cancelled is refused.
  isCanceled_ = true;
  CancelAndFlushSystems();
  ResetStateProgress();
  isPlaying_ = false;
}

void ActionStatePlayerBase::Stop() {
  if (isPlaying_) Cancel();
}

// This and the next three pass a reserved id to ChangeState. If the data has no state under it,
// the run ends through EndRun, so the completion callback runs, unlike with Cancel.
void ActionStatePlayerBase::Finish() {
  if (isPlaying_) ChangeState(ActionStateConst::Finish, false);
}
void ActionStatePlayerBase::FinishSuccess() {
  if (isPlaying_) ChangeState(ActionStateConst::FinishSuccess, false);
}
void ActionStatePlayerBase::FinishFailed() {
  if (isPlaying_) ChangeState(ActionStateConst::FinishFailed, false);
}
void ActionStatePlayerBase::FinishCancel() {
  if (isPlaying_) ChangeState(ActionStateConst::FinishCancel, false);
}

plat::Task<> ActionStatePlayerBase::WaitCompleteAsync(plat::CancellationToken cancelToken) {
  if (!isPlaying_) co_return;
  const std::weak_ptr<IDisposeObject> weak = IDisposeObject::weak_from_this();
  // Polls the flag once per update, so a run restarted from its completion callback keeps the wait
  // going. The weak reference lets the wait end when the player is destroyed.
  auto wait = plat::WaitUntil(
      [weak] {
        const auto self = weak.lock();
        return !self || !static_cast<const ActionStatePlayerBase&>(*self).isPlaying_;
      },
      plat::PlayerLoopTiming::Update, std::move(cancelToken));
  co_await wait;
}

std::optional<std::string> ActionStatePlayerBase::CurrentStateName() const {
  if (!currentStateData_) return std::nullopt;
  return currentStateData_->StateName;
}

float ActionStatePlayerBase::StateLifeTimeSec() const { return currentStateData_ ? currentStateData_->LifeTimeSec : 0.0f; }

bool ActionStatePlayerBase::IsStateLifeTimeZero() const {
  return !currentStateData_ || currentStateData_->LifeTimeSec <= 0.0f;
}

void ActionStatePlayerBase::Dispose() {
  SetIsDisposed(true);
  isCanceled_ = true;
  currentStateId_ = ActionStateConst::InvalidStateId;
  // Makes the end callbacks still held by systems stale.
  ++stateEpoch_;
  if (skipCancelTokenSource_) skipCancelTokenSource_->Cancel();
  ReleaseOwner();
}

}  // namespace kiv
