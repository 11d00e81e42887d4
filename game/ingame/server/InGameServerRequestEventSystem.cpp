/*
 * Turns game events into state changes, and state changes into calls on the view model. The event
 * handlers push a state, and that state's function makes the matching call; catch requests travel
 * from the tap handler to State_CatchZavo through a queue. Taps are resolved against the runtime
 * state's latest polling result, and the set of requested hit ids decides whether a tap may issue
 * a catch. InitializeSystemAsync has to build the machine before StartSystemAsync starts it and
 * UpdateSystem drives it.
 */
#include "game/ingame/server/InGameServerRequestEventSystem.h"

#include <utility>

#include "framework/core/event/KivEvent.h"
#include "game/ingame/event/InGameEvent.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

using StateConst = InGameServerRequestEventSystemStateConst;

InGameServerRequestEventSystem::InGameServerRequestEventSystem(
    std::shared_ptr<InGameRuntimeState> runtimeState, std::shared_ptr<IInGameServerRequestViewModel> viewModel)
    : inGameRuntimeState_(std::move(runtimeState)), viewModel_(std::move(viewModel)) {
  // The settings pointer is taken once, so a settings object put into the runtime state later is
  // not seen here.
  if (inGameRuntimeState_) inGameSettings_ = inGameRuntimeState_->InGameSettings;
  requestHitIdHashSet_.reserve(512);
}

void InGameServerRequestEventSystem::RegisterStateFunctions(kiv::FunctionStateTable<InGameServerRequestEventSystem>& table) {
  table.Add("State_OpenGame", &InGameServerRequestEventSystem::State_OpenGame);
  table.Add("State_PreStartGame", &InGameServerRequestEventSystem::State_PreStartGame);
  table.Add("State_PollGame", &InGameServerRequestEventSystem::State_PollGame);
  table.Add("State_CatchZavo", &InGameServerRequestEventSystem::State_CatchZavo);
  table.Add("State_FinishGame", &InGameServerRequestEventSystem::State_FinishGame);
}

// shared_from_this comes from the base class, hence the cast; the system must already be owned by
// a shared_ptr when this runs.
std::weak_ptr<InGameServerRequestEventSystem> InGameServerRequestEventSystem::WeakSelf() {
  return std::static_pointer_cast<InGameServerRequestEventSystem>(kiv::IDisposeObject::shared_from_this());
}

plat::Task<> InGameServerRequestEventSystem::InitializeSystemAsync(plat::CancellationToken token) {
  SetEventEnable();
  // Dropping the previous handle first keeps a repeated initialization from leaving two
  // subscriptions; on the first run it is still InvalidHandle.
  kiv::KivEvent::UnSubscribe(pollEndHandle_);
  pollEndHandle_ = kiv::KivEvent::Subscribe(this, kiv::KivEvent::Handler([this](const kiv::EventParameter& ep) {
                                              if (ep.Id == InGameEvent::PollGame) pollInFlight_ = false;
                                            }),
                                            InGameEvent::EventAtt);
  if (inGameSettings_ && inGameSettings_->inGameServerStateSettings) {
    auto self = std::static_pointer_cast<InGameServerRequestEventSystem>(kiv::IDisposeObject::shared_from_this());
    machine_ = Machine::Create(self, "InGameServerRequestEventSystem", nullptr, false, {}, {}, 0, false, token);
    // The runtime state shares ownership of the machine, so the object can outlive this system's
    // own pointer.
    if (inGameRuntimeState_) inGameRuntimeState_->InGameServerStateMachine = machine_;
    machine_->LoadSettings(*inGameSettings_->inGameServerStateSettings);
  }
  timeUpEventExecuted_ = false;
  co_return;
}

plat::Task<> InGameServerRequestEventSystem::StartSystemAsync(plat::CancellationToken /*token*/) {
  if (machine_) machine_->Start();
  co_return;
}

void InGameServerRequestEventSystem::UpdateSystem(float deltaTime, plat::CancellationToken /*token*/) {
  if (machine_) machine_->UpdateStateMachineRecursion(deltaTime);
}

void InGameServerRequestEventSystem::TerminateSystem() {
  InGameSystemBase::TerminateSystem();
  // The poll handler captures a bare this, so its subscription has to end with the system.
  kiv::KivEvent::UnSubscribe(pollEndHandle_);
  if (machine_) {
    machine_->Stop();
    machine_->Dispose();
  }
}

void InGameServerRequestEventSystem::ChangeState(std::int64_t state) {
  if (!machine_) return;
  machine_->PushNextStateName(state, {}, true, true, Machine::ExecMode::Exec, false, false, false);
}

bool InGameServerRequestEventSystem::CheckState(std::int64_t state) const {
  return machine_ && machine_->CurrentStateId() == state;
}

// --- events -------------------------------------------------------------------------------

void InGameServerRequestEventSystem::OnPreStartGameEvent(const kiv::EventParameter& /*ep*/) {
  ChangeState(StateConst::PreStartGame);
}

void InGameServerRequestEventSystem::OnStartGameEvent(const kiv::EventParameter& /*ep*/) {
  // StartGame leads to polling because the start request itself already went out in PreStartGame.
  ChangeState(StateConst::PollGame);
}

void InGameServerRequestEventSystem::OnTapHitZavoDeckEvent(const InGameEventParameter& ep) {
  // Both kinds of tap take the same path and differ in the event published once the catch is
  // accepted.
  OnTapZavoDeckForCatchZavo(ep, InGameEvent::TryCatchZavo);
}

void InGameServerRequestEventSystem::OnTapMultiHitZavoDeckEvent(const InGameEventParameter& ep) {
  OnTapZavoDeckForCatchZavo(ep, InGameEvent::TryMultiHitCatchZavo);
}

void InGameServerRequestEventSystem::OnTimeUpEvent(const kiv::EventParameter& /*ep*/) {
  if (timeUpEventExecuted_) return;
  // Set before the state change, which runs inside this call, so a TimeUp raised during it cannot
  // ask for a second finish.
  timeUpEventExecuted_ = true;
  ChangeState(StateConst::FinishGame);
}

void InGameServerRequestEventSystem::OnFinishGameEvent(const kiv::EventParameter& /*ep*/) { FinishSystem(); }

// Finds the hit id of the tapped cell, first from its tap session, then from the latest polling
// result, and ends in one of three ways: a miss event, silence for a bite already requested, or a
// queued catch followed by the given event.
void InGameServerRequestEventSystem::OnTapZavoDeckForCatchZavo(const InGameEventParameter& ep,
                                                               std::int64_t tryCatchEventId) {
  if (!inGameRuntimeState_) return;
  const DeckPosition cell = ep.DeckPosition;
  InGameLatestPollingResult& hits = inGameRuntimeState_->LatestPollingResult;
  std::string hitId = inGameRuntimeState_->GetTapSessionHitId(cell);
  std::int32_t index = -1;
  if (!hitId.empty()) {
    index = hits.FindHitZavoArrayIndexByHitId(hitId);
  } else if (IsCatching(cell)) {
    // The bite's session ended with its catch request: a further tap on it meanwhile
    // (auto fishing and a touch in one frame) is neither a second catch nor a miss.
    return;
  } else {
    // This fallback must come after the IsCatching test, or a further tap on a bite being caught
    // could be published as a miss.
    const InGameHitIdAndIndex found = hits.GetHitId(cell);
    hitId = std::string(found.HitId);
    index = found.Index;
  }
  if (hitId.empty()) {
    PublishInGameCellEvent(InGameEvent::TapMiss, cell);
    return;
  }
  // Covers an id that GetHitId returned without an index. An id with no record in the polling
  // result counts as a miss.
  if (index < 0) index = hits.FindHitZavoArrayIndexByHitId(hitId);
  if (index < 0) {
    PublishInGameCellEvent(InGameEvent::TapMiss, cell);
    return;
  }
  // Claims the id before anything is sent. If "a" is tapped twice, the first insert succeeds and
  // the second returns here with no request and no event. Ids are not removed again, so one stays
  // claimed for the life of this system.
  if (!requestHitIdHashSet_.insert(hitId).second) return;
  hits.SetExpires(index);
  {
    // The lock must be released before ChangeState: State_CatchZavo runs inside that call and
    // takes the same non-recursive mutex, so holding it here would deadlock.
    std::lock_guard lock(tryCatchZavoParameterQueueLock_);
    tryCatchZavoParameterQueue_.push_back({cell, hitId});
  }
  ChangeState(StateConst::CatchZavo);
  // Published after the state change, so listeners run when the request has already been handed
  // on.
  PublishInGameCellEvent(tryCatchEventId, cell);
}

// Reads the runtime state without a null check; the caller has tested it.
bool InGameServerRequestEventSystem::IsCatching(DeckPosition cell) const {
  const InGameLatestPollingResult& hits = inGameRuntimeState_->LatestPollingResult;
  // Read once, so every record is compared with the same moment.
  const plat::DateTime now = plat::DateTime::UtcNow();
  for (std::int32_t i = 0; i < hits.GetHitNum(); ++i) {
    const InGameHitZavoData& r = hits.Records()[static_cast<std::size_t>(i)];
    // The time test is strict: a requested bite expiring at 10:00:05 still counts at 10:00:04, but
    // no longer at exactly 10:00:05.
    if (r.DeckPosition == cell && r.IsHit && r.IsExpires && r.ExpiresTime > now && requestHitIdHashSet_.contains(r.HitId))
      return true;
  }
  return false;
}

// --- states ------------------------------------------------------------------------------------

plat::Task<> InGameServerRequestEventSystem::State_OpenGame(Machine& /*machine*/, std::any /*parameter*/,
                                                            plat::CancellationToken /*token*/) {
  if (viewModel_) viewModel_->OpenGameWidthGenerateCommand();
  co_return;
}

plat::Task<> InGameServerRequestEventSystem::State_PreStartGame(Machine& /*machine*/, std::any /*parameter*/,
                                                                plat::CancellationToken /*token*/) {
  if (viewModel_) viewModel_->StartGameWidthGenerateCommand();
  // Starts the polling clock with the start request. With an interval of 2 seconds and StartGame
  // arriving 0.5 seconds later, the first poll is due after another 1.5 seconds.
  lastPollingTime_ = plat::DateTime::UtcNow();
  co_return;
}

// The elapsed time is written to the runtime state on each check, due or not. With an interval of
// 1.0 and 1.3 seconds elapsed, the answer is false while a poll is in flight and true at the first
// check after it ends. Without settings the interval is 0.
bool InGameServerRequestEventSystem::IsPollDue() {
  const double elapsed = (plat::DateTime::UtcNow() - lastPollingTime_).TotalSeconds();
  if (inGameRuntimeState_) inGameRuntimeState_->PoolingIntervalTimeSec = elapsed;
  const double interval = inGameSettings_ ? inGameSettings_->pollingInterval : 0.0;
  return elapsed >= interval && !pollInFlight_;
}

void InGameServerRequestEventSystem::IssuePoll() {
  if (inGameRuntimeState_) ++inGameRuntimeState_->PollCount;
  // Must be set before the call: if the poll ended within it, its PollGame event would clear the
  // flag first, and setting it afterwards would hold back all later polls.
  pollInFlight_ = true;
  if (viewModel_) viewModel_->PollGameWidthGenerateCommand();
  // The interval counts from the issue of a poll, not from its end.
  lastPollingTime_ = plat::DateTime::UtcNow();
}

plat::Task<> InGameServerRequestEventSystem::State_PollGame(Machine& /*machine*/, std::any /*parameter*/,
                                                            plat::CancellationToken token) {
  // The wait outlives no one: each check and each poll goes through a weak reference.
  const std::weak_ptr<InGameServerRequestEventSystem> weak = WeakSelf();
  while (!token.IsCancellationRequested()) {
    {
      // The strong reference is confined to this block so that it is not held across the wait
      // below, where it would keep the system alive.
      const auto self = weak.lock();
      if (!self || self->IsDisposed()) co_return;
    }
    bool due = false;
    co_await plat::WaitUntil(
        [&weak, &due] {
          const auto self = weak.lock();
          // Returning true ends the wait when the system is gone; due stays false, so the check
          // after the wait leaves the coroutine.
          if (!self || self->IsDisposed()) return true;
          due = self->IsPollDue();
          return due;
        },
        plat::PlayerLoopTiming::Update, token);
    const auto self = weak.lock();
    if (!self || self->IsDisposed() || !due) co_return;
    self->IssuePoll();
  }
}

// Drains the queue from the front, then returns to polling. With requests A and B queued, it sends
// A, sends B, finds the queue empty on the third pass and changes to PollGame.
plat::Task<> InGameServerRequestEventSystem::State_CatchZavo(Machine& /*machine*/, std::any /*parameter*/,
                                                             plat::CancellationToken /*token*/) {
  while (!IsDisposed()) {
    std::optional<InGameTryCatchZavoParameter> request;
    {
      std::lock_guard lock(tryCatchZavoParameterQueueLock_);
      if (!tryCatchZavoParameterQueue_.empty()) {
        request = std::move(tryCatchZavoParameterQueue_.front());
        tryCatchZavoParameterQueue_.pop_front();
      }
    }
    if (!request) {
      ChangeState(StateConst::PollGame);
      break;
    }
    // Called with the lock released, so a tap handled during this call can still queue its
    // request, which the next pass picks up.
    if (viewModel_) viewModel_->CatchZavoWidthGenerateCommand(request->DeckPosition, request->HitId);
  }
  co_return;
}

plat::Task<> InGameServerRequestEventSystem::State_FinishGame(Machine& /*machine*/, std::any /*parameter*/,
                                                              plat::CancellationToken /*token*/) {
  // Pushes no further state, so polling does not resume from here by itself.
  if (viewModel_) viewModel_->FinishGameWidthGenerateCommand();
  co_return;
}

}  // namespace nerolu
