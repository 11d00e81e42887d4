#pragma once
// ServiceLifetimeEventReceiveServiceMonoBehaviorBase: the scene-object twin of
// ServiceLifetimeEventReceiveServiceBase. Its lifetime subscription lapses once the
// service reports IsDisposed or its component is destroyed.

#include "framework/core/service/ServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class ServiceLifetimeEventReceiveServiceMonoBehaviorBase : public ServiceMonoBehaviourBase {
 public:
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
};

}  // namespace kiv
