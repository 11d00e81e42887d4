#pragma once
// The interfaces through which the start sequence and the framework's dispatchers
// drive services and hold their owners.

#include <cstddef>
#include <memory>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/lifetime/LivenessToken.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

/// A service started in two phases: first every service prepares itself, then, once
/// all have, every service connects to the others.
class IService {
 public:
  virtual ~IService() = default;
  virtual plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) = 0;
  virtual plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) = 0;
};

class ILifeTimeObject {
 public:
  virtual ~ILifeTimeObject() = default;
  [[nodiscard]] virtual std::shared_ptr<ILifeTimeHandle> CurrentLifeTime() const = 0;
  virtual void SetCurrentLifeTime(std::shared_ptr<ILifeTimeHandle> lifeTime) = 0;
};

/// An owner that the event bus, the frame dispatcher and the subjects hold weakly: an
/// owner that reports IsDisposed, or that no longer exists, is gone. Every owner makes
/// its own liveness token, which subscriptions keep in place of the owner, so an owner
/// works however it is held (by a shared_ptr, in a unique_ptr, on the stack, or as
/// `this` inside its constructor). A copy is a new owner with a token of its own. The
/// token expires here only after every member of every derived class is gone: an owner
/// class holds an OwnerGuard as its last member, so that it expires first.
class IDisposeObject : public std::enable_shared_from_this<IDisposeObject> {
  friend class OwnerGuard;

 public:
  virtual ~IDisposeObject() = default;
  [[nodiscard]] virtual bool IsDisposed() const noexcept = 0;
  virtual void SetIsDisposed(bool value) noexcept = 0;

  /// The token that expires when this object ends.
  [[nodiscard]] std::shared_ptr<const LivenessToken> Liveness() const noexcept { return liveness_.token; }

 protected:
  /// For implementations that keep the token's copy of the disposal flag current (from
  /// construction on, with every change), so that subscriptions read it without a call.
  void MirrorDisposed(bool isDisposed) noexcept { liveness_.token->MirrorDisposed(isDisposed); }
  /// For the default initialiser of such an implementation's flag
  /// (`bool isDisposed_ = StartMirroringDisposed();`): mirrors "not disposed" from
  /// construction on, whichever constructor runs, and gives the flag's first value.
  bool StartMirroringDisposed() noexcept {
    MirrorDisposed(false);
    return false;
  }

 private:
  // Each object's own token: a copy or an assignment never shares or moves it.
  struct OwnToken {
    OwnToken() : token(std::make_shared<LivenessToken>()) {}
    OwnToken(const OwnToken&) : OwnToken() {}
    OwnToken& operator=(const OwnToken&) noexcept { return *this; }
    ~OwnToken() { token->Expire(); }
    std::shared_ptr<LivenessToken> token;
  };
  OwnToken liveness_;
};

/// The end of an owner, held as the LAST data member of the owner's class, so that it is
/// destroyed before every other member: it expires the owner's liveness token first, and
/// nothing a member does as it is destroyed (a task scope's cancellation, a child's
/// "closed" subject) calls one of the owner's subscriptions on a half-destroyed object.
/// The token's own expiry, in the IDisposeObject base, comes only after every member of
/// every derived class is gone. Every framework base that is an owner holds one; a
/// derived class that adds members which may deliver to its own subscriptions as they
/// are destroyed holds one of its own, last:
///
///   kiv::OwnerGuard ownerGuard_{this};
///
/// A copy of the owner is guarded as the original (the guard finds its owner from its
/// own place in the object, which a copy shares); IDisposeObject must then be a
/// non-virtual base, as it is throughout the framework.
class OwnerGuard {
 public:
  explicit OwnerGuard(const IDisposeObject* owner) noexcept
      : offset_(reinterpret_cast<const char*>(this) - reinterpret_cast<const char*>(owner)) {}
  OwnerGuard(const OwnerGuard& other) noexcept = default;
  OwnerGuard& operator=(const OwnerGuard&) noexcept { return *this; }
  ~OwnerGuard() { Owner()->liveness_.token->Expire(); }

 private:
  [[nodiscard]] const IDisposeObject* Owner() const noexcept {
    return reinterpret_cast<const IDisposeObject*>(reinterpret_cast<const char*>(this) - offset_);
  }
  std::ptrdiff_t offset_;
};

}  // namespace kiv
