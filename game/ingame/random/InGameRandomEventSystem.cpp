/*
 * Runs a small state machine from a timer. UpdateSystem adds up the frame time; once the interval
 * is exceeded it pushes GenSeagullEvent, whose state function counts near hits, takes the draw,
 * publishes the events and goes back to GenEvent. InitializeSystemAsync has to create the machine
 * before the start event arrives, since starting without one does nothing. The helpers accept a
 * null machine, so a game without state settings goes through the same calls with no effect. The
 * machine is also shared through the runtime state until DisposeState clears both references.
 */
#include "game/ingame/random/InGameRandomEventSystem.h"

#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/random/InGameSignRules.h"

namespace nerolu {

namespace {
using RandomStateConst = InGameRandomEventSystemStateConst;
}  // namespace

InGameRandomEventSystem::InGameRandomEventSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                                 std::shared_ptr<InGameSignDraws> draws)
    : inGameRuntimeState_(std::move(runtimeState)), randomGenerator_(std::move(draws)) {}

// The names are plain strings, so renaming a member function does not rename its entry here.
void InGameRandomEventSystem::RegisterStateFunctions(kiv::FunctionStateTable<InGameRandomEventSystem>& table) {
  table.Add("State_WaitStart", &InGameRandomEventSystem::State_WaitStart);
  table.Add("State_GenEvent", &InGameRandomEventSystem::State_GenEvent);
  table.Add("State_GenSeagullEvent", &InGameRandomEventSystem::State_GenSeagullEvent);
}

float InGameRandomEventSystem::Interval() const noexcept {
  // With no runtime state the conditional gives null settings, which the next line turns into an
  // interval of 0.
  const auto& settings = inGameRuntimeState_ ? inGameRuntimeState_->InGameSettings : nullptr;
  return settings ? settings->seagullRandomEventInterval : 0.0f;
}

plat::Task<> InGameRandomEventSystem::InitializeSystemAsync(plat::CancellationToken token) {
  SetEventEnable();
  InitState(std::move(token));
  co_return;
}

void InGameRandomEventSystem::UpdateSystem(float deltaTime, plat::CancellationToken /*token*/) {
  // The timer check goes first so that a state it pushes is already requested when the machine
  // updates in the same call.
  CheckSeagullRandomEvent(deltaTime);
  UpdateState(deltaTime);
}

void InGameRandomEventSystem::OnStartGameEvent(const kiv::EventParameter& /*ep*/) {
  // The timer starts full, so the first seagull draw does not wait an interval: with an interval
  // of 10, the first counted frame of 0.02 s gives 10.02 > 10 and triggers it.
  seagullTimer_ = Interval();
  // The machine is started before it is asked to leave WaitStart; CheckSeagullRandomEvent ignores
  // time for as long as that state is current.
  StartState();
  ChangeState(RandomStateConst::GenEvent);
}

void InGameRandomEventSystem::OnTimeUpEvent(const kiv::EventParameter& /*ep*/) {
  StopState();
  FinishSystem();
}

void InGameRandomEventSystem::TerminateSystem() {
  InGameSystemBase::TerminateSystem();
  // Stopping comes before disposal, because DisposeState drops the machine and StopState would
  // then have nothing to act on. After a time-up this is a second stop.
  StopState();
  DisposeState();
}

void InGameRandomEventSystem::CheckSeagullRandomEvent(float deltaTime) {
  if (!machine_ || CheckState(RandomStateConst::WaitStart)) return;
  seagullTimer_ += deltaTime;
  if (seagullTimer_ > Interval()) {
    // The overshoot is dropped, not carried over: with an interval of 10, a timer at 10.3 restarts
    // from 0. One very long frame therefore requests a single draw, however many intervals it
    // spans.
    seagullTimer_ = 0.0f;
    ChangeState(RandomStateConst::GenSeagullEvent);
  }
}

void InGameRandomEventSystem::InitState(plat::CancellationToken cancelToken) {
  const auto& settings = inGameRuntimeState_ ? inGameRuntimeState_->InGameSettings : nullptr;
  // Returning here leaves machine_ null for the whole game. Settings can be non-null only when the
  // runtime state is, which is why the code below uses inGameRuntimeState_ without another check.
  if (!settings || !settings->inGameRandomStateSettings) {
    kiv::KivLog::WarningLog("no random-event state settings: no seagull visits this game");
    return;
  }
  // The machine is created with a shared pointer to its owner, so this system must already be held
  // by a shared_ptr when initialization runs.
  const auto self = std::static_pointer_cast<InGameRandomEventSystem>(kiv::IDisposeObject::shared_from_this());
  machine_ = Machine::Create(self, {}, nullptr, false, {}, {}, 0, true, std::move(cancelToken));
  machine_->LoadSettings(*settings->inGameRandomStateSettings);
  inGameRuntimeState_->RandomStateMachine = machine_;
}

void InGameRandomEventSystem::StartState() {
  if (machine_) machine_->Start();
}

void InGameRandomEventSystem::StopState() {
  if (machine_) machine_->Stop();
}

void InGameRandomEventSystem::DisposeState() {
  // This makes a repeated call do nothing, and leaves the runtime state's reference alone when
  // this system never set one.
  if (!machine_) return;
  machine_->Dispose();
  machine_.reset();
  if (inGameRuntimeState_) inGameRuntimeState_->RandomStateMachine.reset();
}

void InGameRandomEventSystem::UpdateState(float deltaTime) {
  if (machine_) machine_->UpdateStateMachineRecursion(deltaTime);
}

void InGameRandomEventSystem::ChangeState(std::int64_t state) {
  if (machine_) machine_->PushNextStateName(state, {}, true, true, Machine::ExecMode::Exec, false, false, false);
}

// Without a machine the answer is false for every state, so a caller that needs to know whether
// one exists must test machine_ itself, as CheckSeagullRandomEvent does.
bool InGameRandomEventSystem::CheckState(std::int64_t state) const {
  return machine_ && machine_->CurrentStateId() == state;
}

plat::Task<> InGameRandomEventSystem::State_WaitStart(Machine& /*machine*/, std::any /*parameter*/,
                                                      plat::CancellationToken /*token*/) {
  co_return;
}

// An idle state between draws; the timer, not this function, decides when to leave it.
plat::Task<> InGameRandomEventSystem::State_GenEvent(Machine& /*machine*/, std::any /*parameter*/,
                                                     plat::CancellationToken /*token*/) {
  co_return;
}

plat::Task<> InGameRandomEventSystem::State_GenSeagullEvent(Machine& /*machine*/, std::any /*parameter*/,
                                                            plat::CancellationToken /*token*/) {
  const auto& settings = inGameRuntimeState_ ? inGameRuntimeState_->InGameSettings : nullptr;
  if (settings && randomGenerator_) {
    const InGameSeagullRates rates{.Interval = settings->seagullRandomEventInterval,
                                   .HitZavoEntryRate = settings->hitZavoSeagullEntryRate,
                                   .NotHitZavoEntryRate = settings->notHitZavoSeagullEntryRate};
    // The time is taken once so that all hits are measured against the same moment; it is UTC, so
    // HitTime has to be UTC as well.
    const plat::DateTime now = plat::DateTime::UtcNow();
    std::int32_t nearHits = 0;
    for (const auto& hit : inGameRuntimeState_->LatestPollingResult.GetHitSignEffectDataArray()) {
      if (IsSeagullNearHit((hit.HitTime - now).TotalSeconds(), rates.Interval)) ++nearHits;
    }
    const InGameSeagullDraw draw = DecideSeagullDraw(nearHits, rates, *randomGenerator_);
    if (draw.Entry) kiv::KivEvent::Publish(InGameEvent::EntrySeagull, InGameEvent::EventAtt);
    if (draw.Cross) kiv::KivEvent::Publish(InGameEvent::CrossSeagull, InGameEvent::EventAtt);
  }
  // This runs even when settings or generator are missing and no draw was taken, so the machine
  // does not stay in the seagull state.
  ChangeState(RandomStateConst::GenEvent);
  co_return;
}

}  // namespace nerolu
