/*
 * Turns events from the bus into calls of virtual handlers. SetEventEnable makes three
 * subscriptions, one for each dispatcher, and every dispatcher checks IsDisposed before it looks
 * at the event id. Ending a system has two parts, disposal with the cancelling of its tasks and
 * the return of the subscriptions; TerminateBase and FinishSystem do both, Dispose only the first.
 */
#include "game/ingame/event/InGameSystemBase.h"

#include <string>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/log/KivLogTag.h"
#include "game/ingame/event/InGameEvent.h"

namespace nerolu {

namespace {

// Key under which the foreground event may carry the seconds spent in the background.
constexpr std::int64_t kBackGroundTimeSec = kiv::Kiv::H("BackGroundTimeSec");

}  // namespace

void PublishInGameCellEvent(std::int64_t id, DeckPosition deckPosition) {
  kiv::KivEvent::Publish(InGameEventParameter(id, deckPosition));
}

// Cancels the tasks directly, because a virtual Dispose called from a destructor would not reach a
// derived override.
InGameSystemBase::~InGameSystemBase() { tasks_.Dispose(); }

// Disposing comes first, so an event that arrives before the subscriptions are gone is stopped by
// the IsDisposed check.
void InGameSystemBase::TerminateBase() {
  Dispose();
  SetEventDisable();
}

void InGameSystemBase::FinishSystem() {
  GameSystemBase::FinishSystem();
  SetEventDisable();
}

// The base marks the system disposed before the tasks are cancelled, so code that runs because of
// the cancellation already sees IsDisposed. An override has to call this version, or the tasks
// stay uncancelled until the destructor.
void InGameSystemBase::Dispose() {
  GameSystemBase::Dispose();
  tasks_.Dispose();
}

// Pair each call with SetEventDisable: a second call overwrites the three handles, and the earlier
// subscriptions could no longer be released through them. The lambdas capture a bare `this`, so
// the subscriptions must not outlive the system.
void InGameSystemBase::SetEventEnable() {
  eventHandle_ = kiv::KivEvent::Subscribe(
      this, kiv::KivEvent::Handler([this](const kiv::EventParameter& ep) { OnInGameEvent(ep); }), InGameEvent::EventAtt);
  asyncEventHandle_ = kiv::KivEvent::Subscribe(
      this,
      kiv::KivEvent::AsyncHandler(
          [this](const kiv::EventParameter& ep, plat::CancellationToken token) { return OnInGameEventAsync(ep, token); }),
      InGameEvent::EventAtt);
  frameworkEventHandle_ = kiv::KivEvent::Subscribe(
      this, kiv::KivEvent::Handler([this](const kiv::EventParameter& ep) { OnKivFrameworkEvent(ep); }),
      kiv::KivFrameworkEvent::EventAtt);
}

// May run on a system that was never enabled; the handles then still hold InvalidHandle.
void InGameSystemBase::SetEventDisable() {
  kiv::KivEvent::UnSubscribe(frameworkEventHandle_);
  kiv::KivEvent::UnSubscribe(asyncEventHandle_);
  kiv::KivEvent::UnSubscribe(eventHandle_);
}

void InGameSystemBase::OnInGameEvent(const kiv::EventParameter& ep) {
  if (IsDisposed()) return;
  const std::int64_t id = ep.Id;
  if (InGameEvent::IsCellEvent(id)) {
    // The cell handlers read fields that only InGameEventParameter has, so the type is checked and
    // not assumed. A HitZavo published as a plain EventParameter gives null here and ends in the
    // warning.
    const auto* cell = dynamic_cast<const InGameEventParameter*>(&ep);
    if (cell == nullptr) {
      kiv::KivLog::WarningLog([id] { return "the in-game cell event " + std::to_string(id) +
                                            " came without its cell record and was dropped"; },
                              kiv::KivLogTag::ProjectLogTagHash);
      return;
    }
    // These cases must match IsCellEvent. An id listed only there would end silently in `default`,
    // and one listed only here would never arrive.
    switch (id) {
      case InGameEvent::TapHitZavoDeck: OnTapHitZavoDeckEvent(*cell); return;
      case InGameEvent::TapMultiHitZavoDeck: OnTapMultiHitZavoDeckEvent(*cell); return;
      case InGameEvent::HitZavo: OnHitZavoEvent(*cell); return;
      case InGameEvent::MultiHitZavo: OnMultiHitZavoEvent(*cell); return;
      case InGameEvent::TryCatchZavo: OnTryCatchZavoEvent(*cell); return;
      case InGameEvent::TryMultiHitCatchZavo: OnTryMultiHitCatchZavoEvent(*cell); return;
      case InGameEvent::TapMiss: OnTapMissEvent(*cell); return;
      case InGameEvent::CatchZavoSuccess: OnCatchZavoSuccessEvent(*cell); return;
      case InGameEvent::CatchZavoFailed: OnCatchZavoFailedEvent(*cell); return;
      case InGameEvent::CatchZavoFailedAndBreak: OnCatchZavoFailedAndBreakEvent(*cell); return;
      case InGameEvent::CatchZavoFailedAndBreakAndRepair: OnCatchZavoFailedAndBreakAndRepairEvent(*cell); return;
      default: return;
    }
  }
  // Events without attributes reach this subscription too, so unknown ids are normal and are
  // ignored without a log line. InitGameAsync and PostInitGameAsync also end in `default`, since
  // OnInGameEventAsync serves them.
  switch (id) {
    case InGameEvent::EndLoad: OnEndLoadEvent(ep); return;
    case InGameEvent::PostFadeIn: OnPostFadeInEvent(ep); return;
    case InGameEvent::StartMainUI: OnStartMainUIEvent(ep); return;
    case InGameEvent::PreInitGame: OnPreInitGameEvent(ep); return;
    case InGameEvent::PostInitGame: OnPostInitGameEvent(ep); return;
    case InGameEvent::PreStartGame: OnPreStartGameEvent(ep); return;
    case InGameEvent::PostPreStartGame: OnPostPreStartGameEvent(ep); return;
    case InGameEvent::StartGame: OnStartGameEvent(ep); return;
    case InGameEvent::StartPlayCutScene: OnStartPlayCutScene(ep); return;
    case InGameEvent::EndPlayCutScene: OnEndPlayCutScene(ep); return;
    case InGameEvent::TimeUp: OnTimeUpEvent(ep); return;
    case InGameEvent::FinishGame: OnFinishGameEvent(ep); return;
    case InGameEvent::PollGame: OnPollGameEvent(ep); return;
    case InGameEvent::PreAllSkillEffect: OnPreAllSkillEffectEvent(ep); return;
    case InGameEvent::PostAllSkillEffect: OnPostAllSkillEffectEvent(ep); return;
    case InGameEvent::EntrySeagull: OnEntrySeagullEvent(ep); return;
    case InGameEvent::CrossSeagull: OnCrossSeagullEvent(ep); return;
    default: return;
  }
}

// `ep` is a reference held by the coroutine and passed on to the handler, so the publisher must
// keep the event alive until the task completes. The token is a copy.
plat::Task<> InGameSystemBase::OnInGameEventAsync(const kiv::EventParameter& ep, plat::CancellationToken token) {
  // Checked only at the start. A handler that is suspended when the system is disposed has to
  // check the token or IsDisposed itself when it resumes.
  if (IsDisposed()) co_return;
  if (ep.Id == InGameEvent::InitGameAsync) {
    co_await OnInitGameEventAsync(ep, token);
  } else if (ep.Id == InGameEvent::PostInitGameAsync) {
    co_await OnPostInitGameEventAsync(ep, token);
  }
}

void InGameSystemBase::OnKivFrameworkEvent(const kiv::EventParameter& ep) {
  if (IsDisposed()) return;
  if (ep.Id == kiv::KivFrameworkEvent::OnAppBackGround) {
    OnEnterBackGround();
  } else if (ep.Id == kiv::KivFrameworkEvent::PlayCutSceneUI) {
    OnPlayCutSceneUIEvent(ep);
  } else if (ep.Id == kiv::KivFrameworkEvent::OnAppForeGround) {
    // An event without the time entry reports 0 seconds, so a handler cannot tell a missing time
    // from a very short absence.
    float seconds = 0;
    if (ep.HasParameter(kBackGroundTimeSec)) seconds = ep.F(kBackGroundTimeSec);
    OnEnterForeGround(seconds);
  }
}

// The co_return makes this a coroutine that finishes without waiting, so a system that does not
// override it adds no delay to the awaited event.
plat::Task<> InGameSystemBase::OnInitGameEventAsync(const kiv::EventParameter& /*ep*/,
                                                    plat::CancellationToken /*token*/) {
  co_return;
}

plat::Task<> InGameSystemBase::OnPostInitGameEventAsync(const kiv::EventParameter& /*ep*/,
                                                        plat::CancellationToken /*token*/) {
  co_return;
}

}  // namespace nerolu
