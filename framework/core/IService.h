#pragma once
// The interfaces through which the start sequence and the framework's dispatchers
// drive services and hold their owners.

#include <memory>

#include "framework/core/LifeTime.h"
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
/// owner that reports IsDisposed, or that no longer exists, is gone. Owners must be
/// made with std::make_shared (or the engine's factories) so they can be held weakly.
class IDisposeObject : public std::enable_shared_from_this<IDisposeObject> {
 public:
  virtual ~IDisposeObject() = default;
  [[nodiscard]] virtual bool IsDisposed() const noexcept = 0;
  virtual void SetIsDisposed(bool value) noexcept = 0;
};

}  // namespace kiv
