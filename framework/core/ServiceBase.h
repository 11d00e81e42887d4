#pragma once
// The bases of every framework and game service: ServiceBase for plain services made
// by the container, ServiceMonoBehaviourBase for services that are components of a
// scene object. Overrides of Dispose end by calling the base, which sets IsDisposed.

#include <memory>

#include "framework/core/IService.h"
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
  void Dispose() override { SetIsDisposed(true); }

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

 private:
  std::shared_ptr<ILifeTimeHandle> currentLifeTime_;
  bool isDisposed_ = false;
};

}  // namespace detail

class ServiceBase : public detail::ServiceCore<detail::NoServiceHost> {};

class ServiceMonoBehaviourBase : public detail::ServiceCore<plat::Behaviour> {
 public:
  /// Removes what the service created in the scene; the base does nothing.
  virtual void Delete() {}
};

}  // namespace kiv
