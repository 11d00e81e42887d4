#pragma once
// KivWeakOwner: the owner of a subscription, held weakly. The subjects, the event bus,
// the frame dispatcher and the gesture dispatcher keep one per subscription and skip
// the subscription once its owner is gone.
//
// An owner is a framework object (IDisposeObject, gone once it ended or reports
// IsDisposed), an engine object (a component, gone once it ended or was destroyed), or
// both at once (a scene-object service, gone on either). A framework object is watched
// through its liveness token, so it works however it is held (a shared_ptr, a
// unique_ptr, the stack, `this` inside its constructor). An engine object is watched
// through the weak pointer its factory recorded; one that no factory made cannot be
// watched, and giving it as an owner throws std::invalid_argument at once rather than
// subscribing something that would never be called. A null owner is no owner: it
// counts as gone from the start.
//
// Owners are main-thread objects: their end comes on the main thread (scenes own engine
// objects, containers own services). The liveness test relies on that and costs a few
// loads, no atomic read-modify-write.

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>

#include "framework/core/service/IService.h"
#include "framework/core/lifetime/LivenessToken.h"
#include "platform/engine/Object.h"

namespace kiv {

/// A type that can own subscriptions.
template <class T>
concept KivOwnerType = std::derived_from<T, IDisposeObject> || std::derived_from<T, plat::Object>;

class KivWeakOwner {
 public:
  /// No owner: IsAlive() is false from the start.
  KivWeakOwner() noexcept = default;
  KivWeakOwner(std::nullptr_t) noexcept {}  // NOLINT: a null owner converts implicitly

  /// Holds `owner` weakly (null: no owner). Whether it is a framework object, an engine
  /// object or both is found from its dynamic type, whatever base it is passed as.
  /// Throws std::invalid_argument for an engine object that no engine factory made
  /// (and that is no framework object): nothing could tell when it goes away.
  template <KivOwnerType T>
  KivWeakOwner(const T* owner) {  // NOLINT: owners convert implicitly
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
    if (disposable_ != nullptr) {
      token_ = disposable_->Liveness();
    } else {
      objectLife_ = object_->WeakSelf();
      if (objectLife_.expired()) {
        throw std::invalid_argument(
            "KivWeakOwner: an engine object that no engine factory made cannot own a subscription");
      }
    }
  }
  template <KivOwnerType T>
  KivWeakOwner(const std::shared_ptr<T>& owner)  // NOLINT: owners convert implicitly
      : KivWeakOwner(static_cast<const T*>(owner.get())) {}
  template <KivOwnerType T>
  KivWeakOwner(const std::unique_ptr<T>& owner)  // NOLINT: owners convert implicitly
      : KivWeakOwner(static_cast<const T*>(owner.get())) {}

  /// True while the owner exists, has not reported IsDisposed and has not been destroyed.
  [[nodiscard]] bool IsAlive() const noexcept {
    if (token_ != nullptr) {
      switch (token_->Read()) {
        case LivenessToken::Answer::Gone:
          return false;
        case LivenessToken::Answer::Ask:
          if (disposable_->IsDisposed()) return false;
          break;
        case LivenessToken::Answer::Live:
          break;
      }
    } else if (objectLife_.expired()) {
      return false;  // also no owner at all
    }
    return object_ == nullptr || object_->IsAlive();
  }
  /// True when an owner was given (alive or not).
  [[nodiscard]] bool HasOwner() const noexcept { return disposable_ != nullptr || object_ != nullptr; }
  /// True when the owner is a framework object (IDisposeObject).
  [[nodiscard]] bool IsDisposable() const noexcept { return disposable_ != nullptr; }
  /// True when the owner is an engine object (a component).
  [[nodiscard]] bool IsEngineObject() const noexcept { return object_ != nullptr; }

 private:
  // Framework owners: the token tells existence, the owner's flag disposal.
  std::shared_ptr<const LivenessToken> token_;
  // Engine owners that are no framework object: the factory's weak pointer.
  std::weak_ptr<const plat::Object> objectLife_;
  const IDisposeObject* disposable_ = nullptr;
  const plat::Object* object_ = nullptr;
};

}  // namespace kiv
