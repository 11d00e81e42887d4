#pragma once
// ServiceLifetimeEventReceiveServiceBase: the base of plain services that receive the
// end of every lifetime. In its second start phase the service subscribes its
// OnLifeTimeEnd to the events with the attribute LifeTime::EventAtt, itself as owner;
// the subscription lapses once the service reports IsDisposed. A subclass that
// overrides OnAllServiceInitializedAsync calls this one to keep receiving them.

#include "framework/core/service/ServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class ServiceLifetimeEventReceiveServiceBase : public ServiceBase {
 public:
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
};

}  // namespace kiv
