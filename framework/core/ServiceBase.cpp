/*
 * Supplies the bodies of the default service hooks: both start-up phases hand back an already
 * completed task, so awaiting them adds no wait, and the lifetime hook does nothing.
 */
#include "framework/core/ServiceBase.h"

namespace kiv {

plat::Task<> ServiceBase::InitializeServiceAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
void ServiceBase::OnLifeTimeEnd(const CommonParameter&) {}
plat::Task<> ServiceBase::OnAllServiceInitializedAsync(plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
// Goes through SetIsDisposed instead of writing the flag, so the liveness token is updated too.
void ServiceBase::Dispose() { SetIsDisposed(true); }

plat::Task<> ServiceMonoBehaviourBase::InitializeServiceAsync(plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
void ServiceMonoBehaviourBase::OnLifeTimeEnd(const CommonParameter&) {}
plat::Task<> ServiceMonoBehaviourBase::OnAllServiceInitializedAsync(plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
void ServiceMonoBehaviourBase::Dispose() { SetIsDisposed(true); }
void ServiceMonoBehaviourBase::Delete() {}

}  // namespace kiv
