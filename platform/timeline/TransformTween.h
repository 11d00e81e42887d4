#pragma once
// TransformTween: tweens of a transform over TweenRunner::To, linked to the transform
// (a destroyed transform ends its tweens at the next step):
// - MoveTo moves it from its world position at the call to a world position;
// - ScaleTo scales it from its local scale at the call to a local scale;
// - PlayAsync runs a tween to its end; a cancelled token kills it where it stands.
//
//   co_await TransformTween::PlayAsync(TransformTween::MoveTo(rect, target, 0.5f), token);

#include <memory>

#include <glm/vec3.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/Tween.h"

namespace plat {

class TransformTween {
 public:
  /// Moves `transform` to the world position `target` in `duration` seconds (OutQuad
  /// unless SetEase says otherwise).
  [[nodiscard]] static std::shared_ptr<Tween> MoveTo(Transform& transform, const glm::vec3& target, float duration);
  /// Scales `transform` to the local scale `target` in `duration` seconds.
  [[nodiscard]] static std::shared_ptr<Tween> ScaleTo(Transform& transform, const glm::vec3& target, float duration);
  /// Completes when `tween` has ended; a cancelled `token` kills the tween where it
  /// stands and fails with OperationCanceledException.
  [[nodiscard]] static Task<> PlayAsync(std::shared_ptr<Tween> tween, CancellationToken token);
};

}  // namespace plat
