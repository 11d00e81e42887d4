#pragma once
// KivMonoWeakReference: a typed weak reference to a component of a scene object, for
// holders that keep owners of their own (the view updater, action-state players and
// the like). Subscriptions use KivWeakOwner.

#include <concepts>
#include <memory>

#include "platform/engine/Component.h"

namespace kiv {

template <std::derived_from<plat::Component> T>
class KivMonoWeakReference {
 public:
  KivMonoWeakReference() = default;
  explicit KivMonoWeakReference(const std::shared_ptr<T>& target) noexcept : target_(target) {}

  /// The target while it exists, destroyed or not; else empty.
  [[nodiscard]] std::shared_ptr<T> Target() const noexcept { return target_.lock(); }
  void SetTarget(const std::shared_ptr<T>& target) noexcept { target_ = target; }
  /// The engine's existence test: the target exists and has not been destroyed.
  [[nodiscard]] bool IsAlive() const noexcept { return plat::IsAlive(target_); }
  /// Sets `target` to Target(); returns the engine's existence test of it.
  [[nodiscard]] bool TryGetTarget(std::shared_ptr<T>& target) const noexcept {
    target = Target();
    return target && target->IsAlive();
  }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace kiv
