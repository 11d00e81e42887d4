#pragma once
// Tweens: values moved from a start to an end over a duration along an ease curve,
// stepped by the frame loop.
//
// Timing rules:
// - The runner steps tweens once a frame, at the Update timing, by the frame's scaled
//   time step (or unscaled, per tween); Manual tweens move only in ManualUpdate. A
//   tween's first step is in the first frame after the one it was made in.
// - A step adds the time to the tween's position and applies the eased value. When the
//   position reaches the end of the last loop the end value is applied exactly, then
//   OnComplete and OnKill run and the runner drops the tween. A Yoyo loop plays back
//   from the end to the start, so an even number of Yoyo loops ends at the start value.
// - Kill stops a tween where it stands (OnKill only); Kill(true) and Complete jump to
//   its end first (OnComplete, then OnKill). Both take effect at once.
// - A tween linked to an object is killed at the first step after the object is gone.
// - A Sequence plays tweens one after another (Append), side by side (Join) and with
//   pauses (AppendInterval) on one clock; the tweens in it are stepped only by it.
// - Exceptions from callbacks are logged and the runner goes on.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Object.h"

namespace plat {

/// An ease curve: the eased fraction of a fraction of the way (0 at the start, 1 at the end).
using EaseFunction = std::function<float(float)>;

/// The standard curves the runner offers; callers may pass any curve of their own.
struct TweenEase {
  [[nodiscard]] static float Linear(float t) noexcept;
  [[nodiscard]] static float InSine(float t) noexcept;
  [[nodiscard]] static float OutSine(float t) noexcept;
  [[nodiscard]] static float InOutSine(float t) noexcept;
  [[nodiscard]] static float InQuad(float t) noexcept;
  /// The runner's default.
  [[nodiscard]] static float OutQuad(float t) noexcept;
  [[nodiscard]] static float InOutQuad(float t) noexcept;
  [[nodiscard]] static float InCubic(float t) noexcept;
  [[nodiscard]] static float OutCubic(float t) noexcept;
  [[nodiscard]] static float InOutCubic(float t) noexcept;
  /// Overshoots the end slightly (overshoot 1.70158) before settling.
  [[nodiscard]] static float OutBack(float t) noexcept;
};

enum class TweenLoopType : int { Restart = 0, Yoyo = 1 };
/// The clock a tween runs on.
enum class TweenUpdateType : int { Normal = 0, Unscaled = 1, Manual = 2 };

class TweenRunner;
class Sequence;

/// One running tween; made by TweenRunner::To. Setters return the tween for chaining.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  /// The curve of each loop (an empty function: OutQuad).
  Tween& SetEase(EaseFunction ease);
  /// Plays `loops` times (-1: until killed; 0 counts as 1).
  Tween& SetLoops(int loops, TweenLoopType type = TweenLoopType::Restart);
  /// Waits this many seconds of its clock before the first change.
  Tween& SetDelay(float seconds);
  /// The clock the runner steps it by.
  Tween& SetUpdate(TweenUpdateType type);
  /// Kills the tween once `object` is gone or destroyed.
  Tween& SetLink(std::weak_ptr<Object> object);
  /// Runs after each applied step.
  Tween& OnUpdate(std::function<void()> callback);
  /// Runs once when the end is reached (or jumped to).
  Tween& OnComplete(std::function<void()> callback);
  /// Runs once when the tween ends, completed or killed (after OnComplete).
  Tween& OnKill(std::function<void()> callback);

  /// Stops the tween (at its end first when `complete`); nothing once it has ended.
  void Kill(bool complete = false);
  /// Jumps to the end and ends the tween; nothing once it has ended.
  void Complete() { Kill(true); }
  /// Holds the tween where it stands until Play.
  void Pause() noexcept { paused_ = true; }
  /// Goes on after Pause.
  void Play() noexcept { paused_ = false; }

  /// Neither completed nor killed.
  [[nodiscard]] bool IsActive() const noexcept { return !ended_; }
  /// Reached (or jumped to) its end.
  [[nodiscard]] bool IsComplete() const noexcept { return completed_; }
  /// Active and not paused.
  [[nodiscard]] bool IsPlaying() const noexcept { return !ended_ && !paused_; }
  /// Seconds of one loop.
  [[nodiscard]] float duration() const noexcept { return duration_; }
  /// Seconds played since the delay ended, over all loops.
  [[nodiscard]] float elapsed() const noexcept { return elapsed_; }
  /// Loops played to their end.
  [[nodiscard]] int completedLoops() const noexcept;

 protected:
  explicit Tween(float duration);
  /// Applies the value at `eased` of the way (exactly the end value at 1, the start at 0).
  virtual void Apply(float eased) = 0;
  void set_duration(float seconds) noexcept { duration_ = seconds; }
  /// Called once when the tween ends, before its callbacks.
  virtual void OnEnded(bool /*completed*/) {}

 private:
  friend class TweenRunner;
  friend class Sequence;
  void Step(float seconds);
  /// Moves to `position` seconds into the whole play (all loops) and applies it; ends
  /// the tween (completed) when that is its end.
  void Goto(float position);
  /// Seconds of all loops (one loop when endless).
  [[nodiscard]] float TotalDuration() const noexcept;
  void ApplyFraction(float fraction);
  void End(bool completed);
  [[nodiscard]] float FinalFraction() const noexcept;
  static void Run(const std::function<void()>& callback);

  float duration_;
  float elapsed_ = 0.0f;
  float delay_ = 0.0f;
  int loops_ = 1;
  TweenLoopType loopType_ = TweenLoopType::Restart;
  TweenUpdateType updateType_ = TweenUpdateType::Normal;
  EaseFunction ease_ = &TweenEase::OutQuad;
  std::weak_ptr<Object> link_;
  bool linked_ = false;
  bool paused_ = false;
  bool ended_ = false;
  bool completed_ = false;
  bool inSequence_ = false;
  std::int64_t startFrame_ = 0;
  std::function<void()> onUpdate_, onComplete_, onKill_;
};

/// A tween of a value type with + - and scaling by a float (float, glm vectors, colours).
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<void(const T&)> setter, T from, T to, float duration)
      : Tween(duration), setter_(std::move(setter)), from_(from), to_(to) {}

 protected:
  void Apply(float eased) override {
    if (!setter_) return;
    if (eased == 1.0f) {
      setter_(to_);
    } else if (eased == 0.0f) {
      setter_(from_);
    } else {
      setter_(from_ + (to_ - from_) * eased);
    }
  }

 private:
  std::function<void(const T&)> setter_;
  T from_;
  T to_;
};

/// Tweens placed on one timeline and played as one tween (linear by default). A tween
/// in a sequence is applied only once the sequence reaches its start; killing it on its
/// own takes it out of the sequence's play. Killing the sequence kills the tweens in it.
class Sequence final : public Tween {
 public:
  Sequence();
  /// Places `tween` after everything placed so far (its delay counts as a pause before it).
  Sequence& Append(const std::shared_ptr<Tween>& tween);
  /// Places `tween` at the start of the last placed tween (0 when none was placed).
  Sequence& Join(const std::shared_ptr<Tween>& tween);
  /// A pause after everything placed so far.
  Sequence& AppendInterval(float seconds);

 protected:
  void Apply(float eased) override;
  /// Ends the tweens of a killed sequence where they stand.
  void OnEnded(bool completed) override;

 private:
  void Place(const std::shared_ptr<Tween>& tween, float start);
  struct Entry {
    std::shared_ptr<Tween> tween;
    float start;
  };
  std::vector<Entry> entries_;
  float lastStart_ = 0.0f;
};

/// The tweens of the running engine.
class TweenRunner {
 public:
  /// Starts a tween that sets the value from `from` to `to` over `duration` seconds
  /// (OutQuad unless SetEase says otherwise). Needs a running engine.
  template <class T>
  static std::shared_ptr<Tween> To(std::function<void(const T&)> setter, T from, T to, float duration) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(setter), from, to, duration);
    Add(tween);
    return tween;
  }
  /// A tween that only waits: a delay of `seconds` that completes.
  static std::shared_ptr<Tween> Interval(float seconds);
  /// Starts an empty sequence; fill it before the next frame.
  static std::shared_ptr<Sequence> MakeSequence();

  /// Steps the Manual tweens by `deltaTime` at once; the unscaled step is accepted for
  /// callers that pass both and not used (kills already take effect at once).
  static void ManualUpdate(float deltaTime, float unscaledDeltaTime);
  /// Kills every tween (completing them when `complete`); returns how many.
  static int KillAll(bool complete = false);
  /// Tweens that have not ended.
  [[nodiscard]] static int ActiveCount();

  /// Completes when the tween has ended (completed or killed); with `token` cancelled
  /// first, kills the tween where it stands and fails with OperationCanceledException.
  [[nodiscard]] static Task<> WaitForCompletionAsync(std::shared_ptr<Tween> tween, CancellationToken token = {});

 private:
  static void Add(const std::shared_ptr<Tween>& tween);
};

}  // namespace plat
