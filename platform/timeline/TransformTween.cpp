/*
 * Builds position and scale tweens that hold their transform only weakly, and awaits a tween under
 * a cancellation token. The start value is read when the tween is made, so a change to the
 * transform during a later delay does not move the start.
 */
#include "platform/timeline/TransformTween.h"

#include <utility>

namespace plat {

namespace {

/// The transform as a weak pointer of its own type; empty for one the engine did not make.
std::weak_ptr<Transform> WeakTransform(Transform& transform) {
  return std::static_pointer_cast<Transform>(transform.SharedSelf());
}

}  // namespace

std::shared_ptr<Tween> TransformTween::MoveTo(Transform& transform, const glm::vec3& target, float duration) {
  auto weak = WeakTransform(transform);
  auto tween = TweenRunner::To<glm::vec3>(
      [weak](const glm::vec3& position) {
        if (auto t = weak.lock(); t && t->IsAlive()) t->set_position(position);
      },
      transform.position(), target, duration);
  tween->SetLink(weak);
  return tween;
}

std::shared_ptr<Tween> TransformTween::ScaleTo(Transform& transform, const glm::vec3& target, float duration) {
  auto weak = WeakTransform(transform);
  auto tween = TweenRunner::To<glm::vec3>(
      [weak](const glm::vec3& scale) {
        if (auto t = weak.lock(); t && t->IsAlive()) t->set_localScale(scale);
      },
      transform.localScale(), target, duration);
  tween->SetLink(weak);
  return tween;
}

Task<> TransformTween::PlayAsync(std::shared_ptr<Tween> tween, CancellationToken token) {
  // Checked first because WaitForCompletionAsync returns at once for a null or ended tween without
  // looking at the token; here a cancelled token throws in those cases too.
  if (token.IsCancellationRequested()) {
    if (tween) tween->Kill(false);
    throw OperationCanceledException();
  }
  Task<> wait = TweenRunner::WaitForCompletionAsync(std::move(tween), std::move(token));
  co_await wait;
}

}  // namespace plat
