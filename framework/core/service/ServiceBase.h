#pragma once
// The bases of every framework and game service: ServiceBase for plain services made
// by the container, ServiceMonoBehaviourBase for services that are components of a
// scene object. Overrides of Dispose end by calling the base, which sets IsDisposed and
// cancels the work the service started through Tasks().

#include <memory>

#include "framework/core/service/IService.h"
#include "framework/core/lifetime/OwnTaskScope.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace kiv {

namespace detail {

struct NoServiceHost {};

/// What both service bases share, on top of `Host` (nothing, or a scene behaviour).
template <class Host>
class ServiceCore : public Host, public IService, public ILifeTimeObject, public IDisposeObject, public plat::IDisposable {
 public:
  ServiceCore() { MirrorDisposed(false); }

  /// Phase one: prepare without relying on other services.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
  /// Called for every lifetime end by the lifetime-receiving bases.
  virtual void OnLifeTimeEnd(const CommonParameter&) {}
  /// Phase two: connect to the other services.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken) override {
    return plat::Task<>::CompletedTask();
  }
  void Dispose() override {
    SetIsDisposed(true);
    tasks_.Dispose();
  }

  [[nodiscard]] std::shared_ptr<ILifeTimeHandle> CurrentLifeTime() const override { return currentLifeTime_; }
  void SetCurrentLifeTime(std::shared_ptr<ILifeTimeHandle> lifeTime) override {
    currentLifeTime_ = std::move(lifeTime);
  }
  // Final: the liveness token mirrors the flag, so no override may change its meaning.
  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }

 protected:
  /// The service's own work: started here, cancelled by Dispose and by the end of the
  /// service.
  [[nodiscard]] plat::TaskScope& Tasks() noexcept { return tasks_; }

 private:
  std::shared_ptr<ILifeTimeHandle> currentLifeTime_;
  bool isDisposed_ = false;
  OwnTaskScope tasks_;
  OwnerGuard ownerGuard_{this};  // last: the service ends before its members do
};

}  // namespace detail

class ServiceBase : public detail::ServiceCore<detail::NoServiceHost> {};

class ServiceMonoBehaviourBase : public detail::ServiceCore<plat::Behaviour> {
 public:
  /// Removes what the service created in the scene; the base does nothing.
  virtual void Delete() {}
};

}  // namespace kiv
