/*
 * Plays named, timed states and records the point shown as a pose. Play stops the other states,
 * makes its target the current one and starts it; each frame Update calls Evaluate, which advances
 * the states and then copies the current one into the pose. A state that stops or finishes stays
 * current, so its pose is still applied. The static waiting functions hold the player weakly and
 * poll it from the frame loop.
 */
#include "platform/ui/animation/ClipAnimation.h"

#include <cmath>
#include <stdexcept>

#include "platform/async/Awaitables.h"
#include "platform/engine/Time.h"

namespace plat {

namespace {

// A NaN time would make both comparisons in AtEnd false, and a Once state would then never finish,
// so such values are refused before they are stored.
float RequireFinite(float value, const char* what) {
  if (!std::isfinite(value)) throw std::invalid_argument(std::string(what) + " must be a finite number");
  return value;
}

}  // namespace

// --- ClipAnimationState ------------------------------------------------------------------------

ClipAnimationState::ClipAnimationState(std::string name, float length, ClipWrapMode wrapMode)
    : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {}

void ClipAnimationState::set_time(float seconds) {
  time_ = RequireFinite(seconds, "a state's time");
  completed_ = false;
}

float ClipAnimationState::normalizedTime() const noexcept { return length_ > 0.0f ? time_ / length_ : 1.0f; }

void ClipAnimationState::set_normalizedTime(float t) {
  // The result is not clamped: 1.5 on a state of length 2 stores 3 seconds. With length 0 the time
  // is 0 whatever t is.
  time_ = RequireFinite(t, "a state's normalised time") * length_;
  completed_ = false;
}

void ClipAnimationState::set_speed(float speed) { speed_ = RequireFinite(speed, "a state's speed"); }

bool ClipAnimationState::AtEnd() const noexcept {
  if (wrapMode_ != ClipWrapMode::Once) return false;
  // Speed 0 counts as forwards, so a paused state ends only if it already stands at its length.
  return speed_ >= 0.0f ? time_ >= length_ : time_ <= 0.0f;
}

void ClipAnimationState::Start() {
  playing_ = true;
  completed_ = false;
  // A zero step moves nothing but runs the end check, which lets a state already at its end
  // complete inside the call to Play.
  Advance(0.0f);
}

void ClipAnimationState::Advance(float seconds) {
  if (!playing_) return;
  time_ += seconds * speed_;
  if (AtEnd()) {
    // Drops the overshoot: with length 2 and speed -1, a step of 1 second from 0.5 reaches -0.5
    // and is held at 0.
    time_ = speed_ >= 0.0f ? length_ : 0.0f;
    playing_ = false;
    completed_ = true;
  }
}

// --- ClipAnimation -----------------------------------------------------------------------------

ClipAnimation::ClipAnimation(const ClipAnimation& other) : Cloneable(other), animatorEnabled_(other.animatorEnabled_) {
  states_.reserve(other.states_.size());
  for (const auto& state : other.states_) {
    // Built afresh rather than copied, so time and play flags start at their defaults. current_
    // stays null too, as the other player's pointer would refer to a state this clone does not
    // own.
    auto copy = std::make_unique<ClipAnimationState>(state->name_, state->length_, state->wrapMode_);
    copy->speed_ = state->speed_;
    states_.push_back(std::move(copy));
  }
}

ClipAnimationState& ClipAnimation::AddState(std::string name, float length, ClipWrapMode wrapMode) {
  if (name.empty()) throw std::invalid_argument("an animation state needs a name");
  if (Find(name)) throw std::invalid_argument("the animation already has a state named \"" + name + "\"");
  if (!std::isfinite(length) || length < 0.0f)
    throw std::invalid_argument("the length of animation state \"" + name + "\" must be 0 or more seconds");
  // Each state has its own heap allocation, so the returned reference and current_ survive growth
  // of the vector, until RemoveState destroys that state.
  states_.push_back(std::make_unique<ClipAnimationState>(std::move(name), length, wrapMode));
  return *states_.back();
}

bool ClipAnimation::RemoveState(std::string_view name) {
  for (auto it = states_.begin(); it != states_.end(); ++it) {
    if ((*it)->name() != name) continue;
    // current_ does not own its state and must be cleared before the erase, or ApplyPose would
    // read a destroyed one. The pose keeps its last value.
    if (current_ == it->get()) current_ = nullptr;
    states_.erase(it);
    return true;
  }
  return false;
}

ClipAnimationState* ClipAnimation::Find(std::string_view name) const noexcept {
  for (const auto& state : states_) {
    if (state->name() == name) return state.get();
  }
  return nullptr;
}

bool ClipAnimation::Play(std::string_view name, bool isReset, bool isEnableSameAnimPlay) {
  ClipAnimationState* state = Find(name);
  if (!state) return false;
  // Leaves before the loop below, so time, current state and the other states all stay as they
  // are.
  if (!isEnableSameAnimPlay && state->playing_) return true;
  for (const auto& other : states_) {
    if (other.get() != state) other->playing_ = false;
  }
  if (isReset) state->time_ = 0.0f;
  current_ = state;
  state->Start();
  return true;
}

bool ClipAnimation::CrossFade(std::string_view name, float fadeLength) {
  RequireFinite(fadeLength, "a cross-fade's length");
  ClipAnimationState* state = Find(name);
  if (!state) return false;
  if (state->playing_) return Play(name, false, false);
  // completed_ decides the reset: a state that ran out restarts at 0, while one stopped at 0.3
  // seconds resumes there. Setting the time by hand clears the flag, so that position is kept as
  // well.
  return Play(name, state->completed_, true);
}

void ClipAnimation::Stop() noexcept {
  for (const auto& state : states_) state->playing_ = false;
}

void ClipAnimation::Stop(std::string_view name) noexcept {
  if (ClipAnimationState* state = Find(name)) state->playing_ = false;
}

void ClipAnimation::Rewind(std::string_view name) noexcept {
  if (ClipAnimationState* state = Find(name)) {
    state->time_ = 0.0f;
    state->completed_ = false;
  }
}

bool ClipAnimation::IsPlaying() const noexcept {
  for (const auto& state : states_) {
    if (state->playing_) return true;
  }
  return false;
}

bool ClipAnimation::IsPlaying(std::string_view name) const noexcept {
  const ClipAnimationState* state = Find(name);
  return state && state->playing_;
}

void ClipAnimation::Evaluate(float deltaSeconds) {
  RequireFinite(deltaSeconds, "an evaluation step");
  // States that are not playing ignore the call, so it is safe to pass the step to the whole list.
  for (const auto& state : states_) state->Advance(deltaSeconds);
  ApplyPose();
}

void ClipAnimation::ApplyPose() {
  if (current_) pose_ = ClipPose{current_->name(), current_->normalizedTime()};
}

void ClipAnimation::Update() {
  if (animatorEnabled_) Evaluate(Time::deltaTime());
}

bool ClipAnimation::IsStateEnded(const std::weak_ptr<ClipAnimation>& player, std::string_view name) {
  const auto live = player.lock();
  if (!live || !live->IsAlive()) return true;
  const ClipAnimationState* state = live->Find(name);
  // A looping state's normalised time is not wrapped, so it counts as ended once its first cycle
  // is through.
  return !state || state->normalizedTime() >= 1.0f;
}

Task<> ClipAnimation::WaitForEndAsync(std::weak_ptr<ClipAnimation> player, std::string name, CancellationToken token) {
  // The predicate has its own copies of the weak pointer and the name, so waiting does not keep
  // the player alive.
  auto wait = WaitUntil([player, name] { return IsStateEnded(player, name); }, PlayerLoopTiming::Update, token);
  co_await wait;
}

Task<> ClipAnimation::PlayToEndAsync(std::weak_ptr<ClipAnimation> player, std::string name, CancellationToken token) {
  // The strong reference lasts only for this statement and is gone before the wait begins. A
  // missing state needs no check here, since IsStateEnded reports it as ended.
  if (const auto live = player.lock(); live && live->IsAlive()) live->TryPlay(name);
  Task<> wait = WaitForEndAsync(player, name, token);
  co_await wait;
}

}  // namespace plat
