#pragma once
// KivWeakOwner: the owner of a subscription, held weakly. The subjects, the event bus
// and the frame dispatcher keep one per subscription and skip the subscription once
// its owner is gone.
//
// An owner is a framework object (IDisposeObject, gone once it expired or reports
// IsDisposed), an engine object (a component, gone once it expired or was destroyed),
// or both at once (a scene-object service, gone on either). No owner at all counts as
// gone from the start.
//
// Owners are main-thread objects: their last strong reference is released on the main
// thread (scenes own engine objects, containers own services). The liveness test relies
// on that and reads the owner without taking a strong reference, so it costs a few
// loads rather than two atomic read-modify-writes per subscription and call.

#include <concepts>
#include <cstddef>
#include <memory>

#include "framework/core/IService.h"
#include "platform/engine/Object.h"

namespace kiv {

/// A type that can own subscriptions.
template <class T>
concept KivOwnerType = std::derived_from<T, IDisposeObject> || std::derived_from<T, plat::Object>;

class KivWeakOwner {
 public:
  /// No owner: IsAlive() is false from the start.
  constexpr KivWeakOwner() noexcept = default;
  constexpr KivWeakOwner(std::nullptr_t) noexcept {}  // NOLINT: a null owner converts implicitly

  /// Holds `owner` weakly (null: no owner). Whether it is a framework object, an engine
  /// object or both is found from its dynamic type, whatever base it is passed as.
  /// The owner must have been made by std::make_shared or an engine factory, and not
  /// be under construction still: an owner that no shared pointer holds yet counts as
  /// no owner (so subscribe from a start phase, not from the constructor).
  template <KivOwnerType T>
  KivWeakOwner(const T* owner) noexcept {  // NOLINT: owners convert implicitly
    if (owner == nullptr) return;
    if constexpr (std::derived_from<T, IDisposeObject>) {
      disposable_ = owner;
    } else {
      disposable_ = dynamic_cast<const IDisposeObject*>(owner);
    }
    if constexpr (std::derived_from<T, plat::Object>) {
      object_ = owner;
    } else {
      object_ = dynamic_cast<const plat::Object*>(owner);
    }
    if (disposable_ != nullptr) life_ = disposable_->weak_from_this();
    if (life_.expired() && object_ != nullptr) life_ = object_->WeakSelf();
    if (life_.expired()) {  // not shared: nothing can tell when it goes away
      disposable_ = nullptr;
      object_ = nullptr;
      life_.reset();
    }
  }
  template <KivOwnerType T>
  KivWeakOwner(const std::shared_ptr<T>& owner) noexcept  // NOLINT: owners convert implicitly
      : KivWeakOwner(static_cast<const T*>(owner.get())) {}

  /// True while the owner exists, has not reported IsDisposed and has not been destroyed.
  [[nodiscard]] bool IsAlive() const noexcept {
    if (life_.expired()) return false;
    if (disposable_ != nullptr && disposable_->IsDisposed()) return false;
    if (object_ != nullptr && !object_->IsAlive()) return false;
    return true;
  }
  /// The owner as an untyped strong reference; empty once it no longer exists (a
  /// disposed or destroyed owner that still exists is returned).
  [[nodiscard]] std::shared_ptr<const void> Target() const noexcept { return life_.lock(); }
  /// True when the owner is a framework object (IDisposeObject).
  [[nodiscard]] bool IsDisposable() const noexcept { return disposable_ != nullptr; }
  /// True when the owner is an engine object (a component).
  [[nodiscard]] bool IsEngineObject() const noexcept { return object_ != nullptr; }

 private:
  std::weak_ptr<const void> life_;
  const IDisposeObject* disposable_ = nullptr;
  const plat::Object* object_ = nullptr;
};

}  // namespace kiv
