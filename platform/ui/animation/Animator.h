#pragma once
// Animator: a state machine of named states driven by bool parameters, advanced by the
// frame loop (at Update, by the scaled frame time). Each state has a length in seconds
// and either plays once (its normalised time keeps growing past 1) or loops. A transition
// leads from one state (or from any state) to another when a bool parameter has a given
// value; transitions are checked each frame in the order they were added, the first that
// holds is taken, and the new state starts at normalised time 0. A state is never left
// for itself. The default state is the first one added.
//
//   animator->AddState("Idle", 1.0f);
//   animator->AddState("CompleteMessage", 0.5f);
//   animator->AddTransition("Idle", "CompleteMessage", "CompleteMessage", true);
//   animator->AddAnyStateTransition("Idle", "CompleteMessage", false);
//   animator->SetBool("CompleteMessage", true);   // next Update: CompleteMessage at 0

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace plat {

/// The state a layer is in and how far it has played (1 = once through).
struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;
  float length = 0.0f;
  [[nodiscard]] bool IsName(std::string_view other) const noexcept { return name == other; }
};

class Animator : public Cloneable<Animator> {
 public:
  Animator() = default;
  /// A clone has the same states, transitions and parameters, in the default state at 0.
  Animator(const Animator& other);

  /// Adds a state; throws std::invalid_argument for an empty or taken name or a negative
  /// or non-finite length. The first state is the default one.
  void AddState(std::string name, float length, bool loop = false);
  /// From `from` to `to` when the parameter has `value`; unknown states throw.
  void AddTransition(std::string_view from, std::string_view to, std::string parameter, bool value);
  /// From whichever state to `to` when the parameter has `value`.
  void AddAnyStateTransition(std::string_view to, std::string parameter, bool value);

  /// Parameters are created on first set; an unset one reads false.
  void SetBool(std::string_view name, bool value);
  [[nodiscard]] bool GetBool(std::string_view name) const noexcept;

  /// The only layer is 0; any other layer reads as an empty state.
  [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  /// Moves to the named state at once, at normalised time 0 (false when there is none).
  bool Play(std::string_view stateName);
  /// Binds the animator afresh: back to the default state at normalised time 0, every
  /// bool parameter false again (a parameter set afterwards drives the next frame).
  void Rebind();
  /// Advances by `seconds` and takes the first transition that holds.
  void Step(float seconds);

 protected:
  void Update() override;

 private:
  struct State {
    std::string name;
    float length = 0.0f;
    bool loop = false;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    std::string parameter;
    bool value = true;
  };
  struct Parameter {
    std::string name;
    bool value = false;
  };

  [[nodiscard]] int Find(std::string_view name) const noexcept;
  [[nodiscard]] int Require(std::string_view name) const;

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<Parameter> parameters_;
  int current_ = -1;
  float time_ = 0.0f;
};

}  // namespace plat
