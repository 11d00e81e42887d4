#pragma once
// ClipAnimation: a player of named animation states (clips) on a scene object.
// Headless, a state is its timing: a length in seconds, a wrap mode, a time and a
// speed. The frame loop advances the playing state in the component's Update by the
// frame's scaled time step while the animator runs. The pose (the state and the point
// in it last applied) is what the object would show.
//
// Timing rules:
// - Normalised time is time / length: 0 at the start, 1 at the end of one play. A
//   state of length 0 is always at its end: its normalised time reads 1.
// - A Once state that reaches its end stops there, holding normalised time 1 (0 when
//   played backwards to its start). Played while it stands at its end (always, for
//   length 0), it ends at once, in the call.
// - A Loop state plays until stopped; its normalised time keeps growing (1.5 is half
//   way through the second cycle).
// - One state plays at a time: playing a state stops the others where they stand.
// - A disabled animator holds the last pose; its states do not advance.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace plat {

enum class ClipWrapMode : int { Once = 0, Loop = 1 };

class ClipAnimation;

/// One named state of a ClipAnimation.
class ClipAnimationState {
 public:
  /// States are made by ClipAnimation::AddState, which checks the arguments.
  ClipAnimationState(std::string name, float length, ClipWrapMode wrapMode);

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  /// Seconds of one play at speed 1.
  [[nodiscard]] float length() const noexcept { return length_; }
  [[nodiscard]] ClipWrapMode wrapMode() const noexcept { return wrapMode_; }

  /// Seconds into the state; set freely (also beyond the ends).
  [[nodiscard]] float time() const noexcept { return time_; }
  void set_time(float seconds);
  /// time / length (1 for a state of length 0).
  [[nodiscard]] float normalizedTime() const noexcept;
  void set_normalizedTime(float t);
  /// Playback rate (1 by default; 0 pauses, negative plays backwards).
  [[nodiscard]] float speed() const noexcept { return speed_; }
  void set_speed(float speed);

  [[nodiscard]] bool isPlaying() const noexcept { return playing_; }
  /// True when the last play ran to the end; cleared by a new play or by moving the time.
  [[nodiscard]] bool isCompleted() const noexcept { return completed_; }

 private:
  friend class ClipAnimation;

  // Starts playing; a Once state already at the end it runs towards ends at once.
  void Start();
  void Advance(float seconds);
  [[nodiscard]] bool AtEnd() const noexcept;

  std::string name_;
  float length_;
  ClipWrapMode wrapMode_;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  bool playing_ = false;
  bool completed_ = false;
};

/// The state and point shown: what the last frame advance or Evaluate applied.
struct ClipPose {
  /// Empty before any pose was applied.
  std::string state;
  float normalizedTime = 0.0f;
  friend bool operator==(const ClipPose&, const ClipPose&) = default;
};

class ClipAnimation : public Cloneable<ClipAnimation> {
 public:
  ClipAnimation() = default;
  /// A clone has the same states, settings and animator switch, all at their start and
  /// stopped, and no pose yet.
  ClipAnimation(const ClipAnimation& other);

  // --- states --------------------------------------------------------------------------------
  /// Adds a state; throws std::invalid_argument for an empty or taken name or a negative
  /// or non-finite length.
  ClipAnimationState& AddState(std::string name, float length, ClipWrapMode wrapMode = ClipWrapMode::Once);
  /// Removes a state (stopping it); false when there is none of that name.
  bool RemoveState(std::string_view name);
  [[nodiscard]] bool HasState(std::string_view name) const noexcept { return Find(name) != nullptr; }
  /// The state of that name, or null.
  [[nodiscard]] ClipAnimationState* GetState(std::string_view name) const noexcept { return Find(name); }
  [[nodiscard]] int stateCount() const noexcept { return static_cast<int>(states_.size()); }

  // --- playing -------------------------------------------------------------------------------
  /// Plays the named state from its start; does nothing and returns false when the
  /// component has no such state.
  bool TryPlay(std::string_view name) { return Play(name, true, true); }
  /// Plays the named state; false (and nothing changes) when there is no such state.
  /// `isReset`: from its start, else from where it stands. `isEnableSameAnimPlay`:
  /// when false and the state is already playing, the call changes nothing.
  bool Play(std::string_view name, bool isReset = true, bool isEnableSameAnimPlay = true);
  /// Moves to the named state over `fadeLength` seconds. Headless there is no blend:
  /// a state already playing goes on; a state whose last play ran to its end starts
  /// again from its start; any other state (stopped part way, or moved by hand) goes on
  /// from where it stands. False when there is no such state.
  bool CrossFade(std::string_view name, float fadeLength);
  /// Stops every state where it stands (times are kept).
  void Stop() noexcept;
  /// Stops the named state where it stands.
  void Stop(std::string_view name) noexcept;
  /// Moves the named state back to its start (it keeps playing when it was).
  void Rewind(std::string_view name) noexcept;

  /// True when any state plays.
  [[nodiscard]] bool IsPlaying() const noexcept;
  [[nodiscard]] bool IsPlaying(std::string_view name) const noexcept;
  /// The state played last, or null.
  [[nodiscard]] ClipAnimationState* currentState() const noexcept { return current_; }

  /// Advances the playing state by `deltaSeconds` and applies the pose at once,
  /// whether or not the animator runs. Evaluate(0) shows the current point as it is.
  void Evaluate(float deltaSeconds);
  /// Evaluate(0).
  void Sample() { Evaluate(0.0f); }
  [[nodiscard]] const ClipPose& pose() const noexcept { return pose_; }

  /// The animator switch (on by default): while off, frames leave the states and the
  /// pose as they are.
  [[nodiscard]] bool animatorEnabled() const noexcept { return animatorEnabled_; }
  void set_animatorEnabled(bool value) noexcept { animatorEnabled_ = value; }

  // --- waiting ---------------------------------------------------------------------------------
  /// True when the player is gone or destroyed, has no state `name`, or that state's
  /// normalised time is at least 1.
  [[nodiscard]] static bool IsStateEnded(const std::weak_ptr<ClipAnimation>& player, std::string_view name);
  /// Completes at the first Update run, from the next one on, at which IsStateEnded
  /// holds; fails with OperationCanceledException when `token` is cancelled first. A
  /// state stopped before its end is never ended: cancel the token to stop waiting.
  [[nodiscard]] static Task<> WaitForEndAsync(std::weak_ptr<ClipAnimation> player, std::string name,
                                              CancellationToken token = {});
  /// TryPlay, then WaitForEndAsync.
  [[nodiscard]] static Task<> PlayToEndAsync(std::weak_ptr<ClipAnimation> player, std::string name,
                                             CancellationToken token = {});

 protected:
  void Update() override;

 private:
  [[nodiscard]] ClipAnimationState* Find(std::string_view name) const noexcept;
  void ApplyPose();

  std::vector<std::unique_ptr<ClipAnimationState>> states_;
  ClipAnimationState* current_ = nullptr;
  ClipPose pose_;
  bool animatorEnabled_ = true;
};

}  // namespace plat
