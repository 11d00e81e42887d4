#include "framework/core/service/ServiceLifetimeEventReceiveServiceBase.h"

#include "framework/core/event/KivEvent.h"
#include "framework/core/lifetime/LifeTime.h"

namespace kiv {

plat::Task<> ServiceLifetimeEventReceiveServiceBase::OnAllServiceInitializedAsync(plat::CancellationToken) {
  // The handle is not kept: the subscription ends with the service's disposal.
  (void)KivEvent::Subscribe(
      this, KivEvent::Handler([this](const EventParameter& ep) { OnLifeTimeEnd(ep); }), LifeTime::EventAtt);
  return plat::Task<>::CompletedTask();
}

}  // namespace kiv
