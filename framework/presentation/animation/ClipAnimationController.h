#pragma once
// ClipAnimationController: a small controller over a clip-animation player: plays a
// named state to its end, or to a target point forwards or backwards, and sets a
// state's pose. At most one target play runs at a time: each new one cancels the one
// before. A paused state has speed 0. Main thread only.

#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace kiv {

class ClipAnimationController {
 public:
  explicit ClipAnimationController(std::shared_ptr<plat::ClipAnimation> clipAnimation);
  ~ClipAnimationController();
  ClipAnimationController(const ClipAnimationController&) = delete;
  ClipAnimationController& operator=(const ClipAnimationController&) = delete;

  /// Cross-fades to the state, then completes once its normalised time reaches 1
  /// (checked once a frame, at least one frame). Cancellation fails the task.
  [[nodiscard]] plat::Task<> Play(std::string name, float fadeLength, plat::CancellationToken token);
  /// Plays the state from where it stands to `toNormalizedTime`, forwards or backwards
  /// (the backward step per frame is the state's length × the frame's time step), and
  /// pauses it there; starts and returns.
  void Play(const std::string& name, float toNormalizedTime, float fadeLength);
  /// Shows the state at `normalizeTime` at once and pauses it; the token plays no part.
  void Set(const std::string& name, float normalizeTime, plat::CancellationToken token = {});
  [[nodiscard]] plat::ClipAnimationState* GetState(const std::string& name) const;
  void Stop();

 private:
  plat::Task<> PlayToAsync(std::string name, float target, float fadeLength, plat::CancellationToken token);

  std::weak_ptr<plat::ClipAnimation> clipAnimation_;
  std::unique_ptr<plat::CancellationTokenSource> playCancellationTokenSource_;
};

}  // namespace kiv
