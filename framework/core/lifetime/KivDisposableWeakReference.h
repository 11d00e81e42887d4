#pragma once
// KivDisposableWeakReference: a typed weak reference to a framework object
// (IDisposeObject), for holders that keep owners of their own (state machines and the
// like). Subscriptions use KivWeakOwner.

#include <concepts>
#include <memory>

#include "framework/core/service/IService.h"

namespace kiv {

template <std::derived_from<IDisposeObject> T>
class KivDisposableWeakReference {
 public:
  KivDisposableWeakReference() = default;
  explicit KivDisposableWeakReference(const std::shared_ptr<T>& target) noexcept : target_(target) {}

  /// The target while it exists (disposed or not), else empty.
  [[nodiscard]] std::shared_ptr<T> Target() const noexcept { return target_.lock(); }
  void SetTarget(const std::shared_ptr<T>& target) noexcept { target_ = target; }
  /// True only while the target exists and has not reported IsDisposed.
  [[nodiscard]] bool IsAlive() const noexcept {
    const std::shared_ptr<T> target = target_.lock();
    return target && !target->IsDisposed();
  }
  /// Sets `target` to Target(); true when it is not empty (a disposed target counts).
  [[nodiscard]] bool TryGetTarget(std::shared_ptr<T>& target) const noexcept {
    target = Target();
    return target != nullptr;
  }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace kiv
