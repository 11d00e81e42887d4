/*
 * Runs a state machine whose states live in a list that only grows, so an index into it stays
 * valid and is what transitions store. Update passes the frame time to Step, which moves the clock
 * and then takes at most one transition. Play and Rebind change the state directly, while SetBool
 * only stores a value for the next Step to read. States must be added before the transitions that
 * name them.
 */
#include "platform/ui/animation/Animator.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/Time.h"

namespace plat {

// Parameter values are copied too, so the clone's first Step may already leave the default state.
Animator::Animator(const Animator& other)
    : Cloneable(other),
      states_(other.states_),
      transitions_(other.transitions_),
      parameters_(other.parameters_),
      current_(other.states_.empty() ? -1 : 0) {}

int Animator::Find(std::string_view name) const noexcept {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::Require(std::string_view name) const {
  const int index = Find(name);
  if (index < 0) throw std::invalid_argument("no animator state " + std::string(name));
  return index;
}

void Animator::AddState(std::string name, float length, bool loop) {
  if (name.empty() || Find(name) >= 0) throw std::invalid_argument("animator state name empty or taken: " + name);
  if (!std::isfinite(length) || length < 0.0f) throw std::invalid_argument("animator state length must be finite and not negative");
  states_.push_back(State{std::move(name), length, loop});
  if (current_ < 0) {
    current_ = 0;
    time_ = 0.0f;
  }
}

void Animator::AddTransition(std::string_view from, std::string_view to, std::string parameter, bool value) {
  // Both names are resolved before the push, so an unknown one throws and leaves the list
  // unchanged.
  transitions_.push_back(Transition{Require(from), Require(to), std::move(parameter), value});
}

void Animator::AddAnyStateTransition(std::string_view to, std::string parameter, bool value) {
  transitions_.push_back(Transition{-1, Require(to), std::move(parameter), value});
}

void Animator::SetBool(std::string_view name, bool value) {
  for (auto& parameter : parameters_) {
    if (parameter.name == name) {
      parameter.value = value;
      return;
    }
  }
  parameters_.push_back(Parameter{std::string(name), value});
}

bool Animator::GetBool(std::string_view name) const noexcept {
  for (const auto& parameter : parameters_)
    if (parameter.name == name) return parameter.value;
  return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  if (layerIndex != 0 || current_ < 0) return {};
  const State& state = states_[static_cast<std::size_t>(current_)];
  float normalized = state.length > 0.0f ? time_ / state.length : 1.0f;
  // Only the reported value wraps, time_ itself keeps growing: a looping state of length 0.5 at
  // time 1.25 gives 2.5, reported as 0.5.
  if (state.loop && state.length > 0.0f) normalized = normalized - std::floor(normalized);
  return AnimatorStateInfo{state.name, normalized, state.length};
}

bool Animator::Play(std::string_view stateName) {
  const int index = Find(stateName);
  if (index < 0) return false;
  current_ = index;
  time_ = 0.0f;
  return true;
}

void Animator::Rebind() {
  for (auto& parameter : parameters_) parameter.value = false;
  current_ = states_.empty() ? -1 : 0;
  time_ = 0.0f;
}

void Animator::Step(float seconds) {
  if (current_ < 0) return;
  // A zero, negative or non-finite step leaves the clock alone, but the transitions are still
  // checked, so Step(0) can change the state.
  if (std::isfinite(seconds) && seconds > 0.0f) time_ += seconds;
  for (const auto& transition : transitions_) {
    if (transition.from >= 0 && transition.from != current_) continue;
    // Without this, an any-state transition whose parameter still holds would restart its own
    // target on every step.
    if (transition.to == current_) continue;
    if (GetBool(transition.parameter) != transition.value) continue;
    current_ = transition.to;
    time_ = 0.0f;
    return;
  }
}

void Animator::Update() { Step(Time::deltaTime()); }

}  // namespace plat
