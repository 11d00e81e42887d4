/*
 * Advances tweens frame by frame and ends them by one shared path. TweenRunner::Add puts a tween
 * in the current loop's list, whose Update action calls Step; Step uses up the delay, Goto turns
 * the position into a loop and a fraction, and ApplyFraction eases it and calls the virtual Apply.
 * A Sequence is a tween whose Apply calls Goto on the tweens placed in it. Reaching the end and
 * Kill both go through End, which runs OnComplete and OnKill at most once.
 */
#include "platform/timeline/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "platform/async/Awaitables.h"
#include "platform/async/PlayerLoop.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace plat {

// --- ease curves -------------------------------------------------------------------------------

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

float TweenEase::Linear(float t) noexcept { return t; }
float TweenEase::InSine(float t) noexcept { return 1.0f - std::cos(t * kHalfPi); }
float TweenEase::OutSine(float t) noexcept { return std::sin(t * kHalfPi); }
float TweenEase::InOutSine(float t) noexcept { return -0.5f * (std::cos(kPi * t) - 1.0f); }
float TweenEase::InQuad(float t) noexcept { return t * t; }
float TweenEase::OutQuad(float t) noexcept { return -t * (t - 2.0f); }
// Two half-size parabolas that meet at 0.5. For t = 0.75, t becomes 1.5, then 0.5, and the result
// is 0.875.
float TweenEase::InOutQuad(float t) noexcept {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t;
  t -= 1.0f;
  return -0.5f * (t * (t - 2.0f) - 1.0f);
}
float TweenEase::InCubic(float t) noexcept { return t * t * t; }
float TweenEase::OutCubic(float t) noexcept {
  t -= 1.0f;
  return t * t * t + 1.0f;
}
float TweenEase::InOutCubic(float t) noexcept {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t * t;
  t -= 2.0f;
  return 0.5f * (t * t * t + 2.0f);
}
// Passes 1 on the way: t = 0.5 already gives about 1.088, so setters see values beyond the target.
float TweenEase::OutBack(float t) noexcept {
  constexpr float s = 1.70158f;
  t -= 1.0f;
  return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

// --- the runner's list ---------------------------------------------------------------------------

namespace {

/// The tweens of one engine. The player loop's Update action owns it, so it goes with
/// the engine: the loop drops its actions when it shuts down.
struct TweenList {
  explicit TweenList(PlayerLoop* owner) : loop(owner) {}
  PlayerLoop* loop;
  std::vector<std::shared_ptr<Tween>> tweens;
};

// Weak on purpose: a strong static pointer would keep the list alive after the loop has dropped
// its action.
std::weak_ptr<TweenList>& CurrentList() {
  static std::weak_ptr<TweenList> list;
  return list;
}

std::shared_ptr<TweenList> FindList() {
  auto list = CurrentList().lock();
  // A list that belongs to another loop is treated as absent, so Add makes a new one for the
  // current loop.
  if (list && list->loop == PlayerLoop::Current()) return list;
  return nullptr;
}

}  // namespace

// --- Tween -----------------------------------------------------------------------------------------

Tween::Tween(float duration) : duration_(std::isfinite(duration) && duration > 0.0f ? duration : 0.0f) {}

Tween& Tween::SetEase(EaseFunction ease) {
  // Calling an empty std::function throws, so ease_ is never left empty here.
  ease_ = ease ? std::move(ease) : EaseFunction(&TweenEase::OutQuad);
  return *this;
}
Tween& Tween::SetLoops(int loops, TweenLoopType type) {
  // Any negative count is stored as -1, the one value for endless; 0 becomes 1.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  return *this;
}
Tween& Tween::SetUpdate(TweenUpdateType type) {
  updateType_ = type;
  return *this;
}
Tween& Tween::SetLink(std::weak_ptr<Object> object) {
  link_ = std::move(object);
  // An expired link_ looks the same as one that was never set; this flag lets Step tell them
  // apart.
  linked_ = true;
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  onKill_ = std::move(callback);
  return *this;
}

int Tween::completedLoops() const noexcept {
  // With no duration there is nothing to divide by, so the count is 0 until completion and then
  // the full number of loops.
  if (duration_ <= 0.0f) return completed_ ? std::max(loops_, 1) : 0;
  const int cycles = static_cast<int>(elapsed_ / duration_);
  return loops_ < 0 ? cycles : std::min(cycles, loops_);
}

void Tween::Run(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (...) {
    Engine::ReportException(std::current_exception());
  }
}

float Tween::FinalFraction() const noexcept {
  // Two Yoyo loops go out and back and end at 0; three end at 1. Endless tweens end at 1 when
  // completed by Kill.
  if (loopType_ == TweenLoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) return 0.0f;
  return 1.0f;
}

void Tween::ApplyFraction(float fraction) {
  // The ends bypass the curve, because a curve may miss 0 or 1 by a rounding error and ValueTween
  // tests for exactly these values.
  const float eased = fraction <= 0.0f ? 0.0f : fraction >= 1.0f ? 1.0f : ease_(fraction);
  Apply(eased);
}

void Tween::End(bool completed) {
  if (ended_) return;
  // Set before any callback runs, so a Kill from inside one returns at once instead of ending the
  // tween twice.
  ended_ = true;
  completed_ = completed;
  const auto keep = shared_from_this();  // callbacks may drop the last outside owner
  OnEnded(completed);
  if (completed) Run(onComplete_);
  Run(onKill_);
}

void Tween::Kill(bool complete) {
  if (ended_) return;
  if (complete) {
    // An endless tween has no total to jump to, so its elapsed time stays as it is.
    if (loops_ > 0) elapsed_ = duration_ * static_cast<float>(loops_);
    delay_ = 0.0f;
    ApplyFraction(FinalFraction());
    Run(onUpdate_);
  }
  End(complete);
}

void Tween::Step(float seconds) {
  if (ended_) return;
  if (linked_ && !IsAlive(link_)) {
    End(false);
    return;
  }
  if (paused_) return;
  if (delay_ > 0.0f) {
    if (seconds < delay_) {
      delay_ -= seconds;
      return;
    }
    // Time left over from the delay is played in the same step: a delay of 0.3 and a step of 0.5
    // start the tween at 0.2.
    seconds -= delay_;
    delay_ = 0.0f;
  }
  Goto(elapsed_ + seconds);
}

float Tween::TotalDuration() const noexcept {
  return duration_ <= 0.0f ? 0.0f : duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
}

void Tween::Goto(float position) {
  // A zero duration gives a total of 0 even when endless, so the tween completes here and the
  // divisions below never see a zero.
  const float total = duration_ <= 0.0f ? 0.0f
                      : loops_ < 0      ? std::numeric_limits<float>::infinity()
                                        : duration_ * static_cast<float>(loops_);
  elapsed_ = std::max(position, 0.0f);
  if (elapsed_ >= total) {
    elapsed_ = total;
    ApplyFraction(FinalFraction());
    Run(onUpdate_);
    End(true);
    return;
  }
  const float cycle = std::floor(elapsed_ / duration_);
  float fraction = (elapsed_ - cycle * duration_) / duration_;
  // Odd cycles run backwards: with a duration of 2, position 2.5 is cycle 1 at fraction 0.25,
  // which is applied as 0.75.
  if (loopType_ == TweenLoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1) fraction = 1.0f - fraction;
  ApplyFraction(fraction);
  Run(onUpdate_);
}

// --- Sequence ----------------------------------------------------------------------------------------

Sequence::Sequence() : Tween(0.0f) { SetEase(&TweenEase::Linear); }

void Sequence::Place(const std::shared_ptr<Tween>& tween, float start) {
  if (!tween || tween.get() == this) return;
  tween->inSequence_ = true;
  // The delay moves into the start time and is cleared so that it is not counted twice. At start
  // 2, a delay of 0.5 and a length of 1 place the tween at 2.5 and stretch the sequence to at
  // least 3.5.
  const float placed = start + tween->delay_;
  tween->delay_ = 0.0f;
  entries_.push_back({tween, placed});
  lastStart_ = placed;
  set_duration(std::max(duration(), placed + tween->TotalDuration()));
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
  Place(tween, duration());
  return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
  if (tween) {
    const float delay = tween->delay_;
    Place(tween, lastStart_);
    lastStart_ -= delay;  // further joins line up with the same start
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // lastStart_ is left alone, so a Join after the pause still lines up with the last placed tween.
  if (std::isfinite(seconds) && seconds > 0.0f) set_duration(duration() + seconds);
  return *this;
}

void Sequence::OnEnded(bool completed) {
  if (completed) return;  // the end was applied to every tween in it
  const auto entries = entries_;
  for (const auto& entry : entries) entry.tween->End(false);
}

void Sequence::Apply(float eased) {
  const float at = eased * duration();
  const auto entries = entries_;  // callbacks may add to the sequence
  for (const auto& entry : entries) {
    Tween& tween = *entry.tween;
    if (tween.ended_ && !tween.completed_) continue;  // killed on its own
    // A tween not reached yet is left untouched, so its start value is not written early. One that
    // has already moved is put back to its start.
    if (at < entry.start) {
      if (tween.elapsed_ > 0.0f) tween.Goto(0.0f);  // a sequence played backwards
      continue;
    }
    const float local = at - entry.start;
    // An ended tween is still moved when the sequence loops or runs backwards; End then returns
    // early, so its OnComplete does not run again.
    if (tween.ended_ && local >= tween.TotalDuration()) continue;  // already at its end
    tween.Goto(local);
  }
}

// --- TweenRunner -------------------------------------------------------------------------------------

void TweenRunner::Add(const std::shared_ptr<Tween>& tween) {
  PlayerLoop& loop = PlayerLoop::Require();
  auto list = FindList();
  if (!list) {
    list = std::make_shared<TweenList>(&loop);
    CurrentList() = list;
    // The captured pointer is what owns the list. The snapshot holds strong pointers, so callbacks
    // can change the list without disturbing the walk.
    loop.AddAction(PlayerLoopTiming::Update, [list] {
      const std::int64_t frame = Time::frameCount();
      const auto snapshot = list->tweens;  // callbacks may start or kill tweens
      for (const auto& t : snapshot) {
        // Tweens made in this frame wait for the next one, which leaves time for the setters
        // chained after To.
        if (t->ended_ || t->inSequence_ || t->updateType_ == TweenUpdateType::Manual || t->startFrame_ >= frame) {
          continue;
        }
        t->Step(t->updateType_ == TweenUpdateType::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
      }
      std::erase_if(list->tweens, [](const auto& t) { return t->ended_ || t->inSequence_; });
      return true;
    });
  }
  tween->startFrame_ = Time::frameCount();
  list->tweens.push_back(tween);
}

std::shared_ptr<Sequence> TweenRunner::MakeSequence() {
  auto sequence = std::make_shared<Sequence>();
  // An empty sequence has zero length and would complete on its first step, so it must be filled
  // before then.
  Add(sequence);
  return sequence;
}

std::shared_ptr<Tween> TweenRunner::Interval(float seconds) {
  // The empty setter makes Apply return without writing anything; only the clock and the callbacks
  // matter.
  auto tween = To<float>({}, 0.0f, 1.0f, seconds);
  tween->SetEase(&TweenEase::Linear);
  return tween;
}

void TweenRunner::ManualUpdate(float deltaTime, float /*unscaledDeltaTime*/) {
  auto list = FindList();
  if (!list) return;
  const auto snapshot = list->tweens;
  for (const auto& t : snapshot) {
    // The start frame is not tested here, so a Manual tween can move in the frame it was made in.
    if (!t->ended_ && !t->inSequence_ && t->updateType_ == TweenUpdateType::Manual) t->Step(deltaTime);
  }
  std::erase_if(list->tweens, [](const auto& t) { return t->ended_ || t->inSequence_; });
}

int TweenRunner::KillAll(bool complete) {
  auto list = FindList();
  if (!list) return 0;
  const auto snapshot = list->tweens;
  int count = 0;
  for (const auto& t : snapshot) {
    // Tested again for each entry, as an earlier Kill may have ended this one through a callback.
    // Tweens inside a sequence end with it and are not counted.
    if (t->ended_ || t->inSequence_) continue;
    t->Kill(complete);
    ++count;
  }
  std::erase_if(list->tweens, [](const auto& t) { return t->ended_ || t->inSequence_; });
  return count;
}

int TweenRunner::ActiveCount() {
  auto list = FindList();
  if (!list) return 0;
  return static_cast<int>(std::count_if(list->tweens.begin(), list->tweens.end(),
                                        [](const auto& t) { return !t->ended_ && !t->inSequence_; }));
}

Task<> TweenRunner::WaitForCompletionAsync(std::shared_ptr<Tween> tween, CancellationToken token) {
  if (!tween || !tween->IsActive()) co_return;
  // A weak pointer, so the registration does not keep the tween alive; the wait below holds it
  // strongly.
  auto registration = token.Register([weak = std::weak_ptr<Tween>(tween)] {
    if (auto t = weak.lock()) t->Kill(false);
  });
  token.ThrowIfCancellationRequested();
  auto wait = WaitUntil([tween] { return !tween->IsActive(); }, PlayerLoopTiming::Update, token);
  co_await wait;
}

}  // namespace plat
