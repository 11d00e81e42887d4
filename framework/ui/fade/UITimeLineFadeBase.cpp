/*
 * Moves a timeline by hand, forwards or backwards, with the sign of speed_ as the direction. The
 * asynchronous fades await their hook, flush the old callback, place the director with StartAt,
 * raise isPlayFade_ and then let WaitAnimationEnd call UpdateFade once a frame. The force
 * operations jump and lower that flag, so a wait still running finishes at its next step.
 */
#include "framework/ui/fade/UITimeLineFadeBase.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/util/KivException.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace kiv {

// The callback, speed and playing flag are left out on purpose, so they take their member
// defaults.
UITimeLineFadeBase::UITimeLineFadeBase(const UITimeLineFadeBase& other)
    : plat::Cloneable<UITimeLineFadeBase, UIFadeBase>(other),
      timeLineDirector_(ComponentLink<plat::PlayableDirector>::CopyFor(other.timeLineDirector_, other)) {}

std::shared_ptr<plat::PlayableDirector> UITimeLineFadeBase::TimeLineDirector() const {
  auto director = timeLineDirector_.Get(*this);
  return director && director->IsAlive() ? director : nullptr;
}

bool UITimeLineFadeBase::IsEnd() const {
  const auto director = TimeLineDirector();
  if (!director) return true;
  return IsFadeIn() ? director->time() >= director->duration() : director->time() <= 0.0;
}

plat::Task<> UITimeLineFadeBase::FadeInAsync(float startTime, float speed, std::function<void()> callback,
                                             plat::CancellationToken cancelToken) {
  // Holds the fade across the awaits, as the coroutine uses its members after resuming.
  const auto keepAlive = SharedSelf();
  if (IsFadeIn()) co_return;
  // The hook gets a copy of the callback; the original is moved into callBack_ below.
  plat::Task<> prepare = OnFadeInAsync(startTime, speed, callback, cancelToken);
  co_await prepare;
  SetObjectActive(true);
  // Must come before the assignment, which would otherwise overwrite an earlier callback that has
  // not run yet.
  RunPendingCallback();
  callBack_ = std::move(callback);
  speed_ = speed;
  LogFade("in");
  StartAt(startTime);
  isPlayFade_ = true;
  plat::Task<> wait = WaitAnimationEnd(std::move(cancelToken));
  co_await wait;
  SetObjectActive(false);
}

plat::Task<> UITimeLineFadeBase::FadeOutAsync(float startTime, float speed, std::function<void()> callback,
                                              plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  if (!IsFadeIn()) co_return;
  plat::Task<> prepare = OnFadeOutAsync(startTime, speed, callback, cancelToken);
  co_await prepare;
  SetObjectActive(true);
  RunPendingCallback();
  callBack_ = std::move(callback);
  speed_ = -speed;
  LogFade("out");
  const auto director = TimeLineDirector();
  // `startTime` counts from the uncovered end: with a duration of 2 and a start time of 0.5 the
  // timeline starts at 1.5, and at speed 2 it reaches 0 after 0.75 seconds.
  StartAt((director ? director->duration() : 0.0) - startTime);
  isPlayFade_ = true;
  plat::Task<> wait = WaitAnimationEnd(std::move(cancelToken));
  co_await wait;
}

void UITimeLineFadeBase::FadeInForce() {
  if (IsFadeIn()) return;
  OnFadeInForce();
  LogFade("in at once");
  // Runs before speed_ changes, so the callback still sees IsFadeIn as false.
  RunPendingCallback();
  // Only the sign matters here, since nothing plays afterwards.
  speed_ = 1.0f;
  const auto director = TimeLineDirector();
  StartAt(director ? director->duration() : 0.0);
  isPlayFade_ = false;
  SetObjectActive(false);
}

void UITimeLineFadeBase::FadeOutForce() {
  if (!IsFadeIn()) return;
  OnFadeOutForce();
  LogFade("out at once");
  SetObjectActive(true);
  RunPendingCallback();
  speed_ = -1.0f;
  StartAt(0.0);
  isPlayFade_ = false;
}

plat::Task<> UITimeLineFadeBase::WaitAnimationEnd(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  if (!TimeLineDirector()) throw KivException("UITimeLineFadeBase", "timeLineDirector not set.");
  // The first step is taken before any frame is awaited, so the timeline already moves in the
  // frame of the call.
  while (!UpdateFade()) {
    auto next = plat::NextFrame(plat::PlayerLoopTiming::Update, cancelToken);
    co_await next;
    if (!IsAlive()) throw plat::OperationCanceledException();
    if (!TimeLineDirector()) throw KivException("UITimeLineFadeBase", "timeLineDirector destroyed.");
  }
}

bool UITimeLineFadeBase::UpdateFade() {
  const auto director = TimeLineDirector();
  if (!director) return false;
  const float step = plat::Time::deltaTime();
  if (!isPlayFade_) return true;
  if (!IsEnd()) {
    // The time may overshoot: at 0.95 of a duration of 1, a step of 0.1 at speed 1 gives 1.05 and
    // returns false; the next call finds the end and sets the time back to 1.
    director->set_time(director->time() + static_cast<double>(step) * static_cast<double>(speed_));
    director->Evaluate();
    return false;
  }
  // The callback runs while IsPlaying is still true and before the time is settled.
  RunPendingCallback();
  if (IsFadeIn()) {
    director->set_time(director->duration());
    director->Evaluate();
    SetObjectActive(false);
  } else {
    director->set_time(0.0);
    director->Evaluate();
  }
  isPlayFade_ = false;
  return true;
}

void UITimeLineFadeBase::StartAt(double time) {
  const auto director = TimeLineDirector();
  if (!director) return;
  // Manual mode is set before Play so that the director's own clock cannot advance the time;
  // Evaluate then shows the starting look at once.
  director->set_timeUpdateMode(plat::DirectorUpdateMode::Manual);
  director->set_time(time);
  director->Play();
  director->Evaluate();
}

void UITimeLineFadeBase::Awake() {
  UIFadeBase::Awake();
  if (const auto director = TimeLineDirector()) director->set_timeUpdateMode(plat::DirectorUpdateMode::Manual);
}

void UITimeLineFadeBase::RunPendingCallback() {
  if (!callBack_) return;
  // Emptied before the call, so a callback that starts or forces another fade is not run a second
  // time.
  auto callback = std::exchange(callBack_, nullptr);
  callback();
}

void UITimeLineFadeBase::SetObjectActive(bool isActive) {
  if (!IsAlive()) return;
  if (plat::GameObject* object = gameObjectOrNull()) object->SetActive(isActive);
}

void UITimeLineFadeBase::ReadTemplateFields(UITimeLineFadeBase& fade, const nlohmann::json& j) {
  UIBase::ReadTemplateFields(fade, j);
  if (const auto it = j.find("timeLineDirector"); it != j.end() && it->is_string())
    fade.SetTimeLineDirectorPath(it->get<std::string>());
}

}  // namespace kiv
