/*
 * Runs the registered services through two start phases in a coroutine that works on its own copy
 * of the list, so later AddService calls do not affect a running start.
 */
#include "framework/core/service/KivServiceAsyncStartEntryPointBase.h"

#include <stdexcept>
#include <utility>

#include "platform/async/WhenAll.h"

namespace kiv {

namespace {

// Owns the list it starts, so the start outlives its entry point safely.
plat::Task<> RunPhases(std::vector<std::shared_ptr<IService>> services, plat::CancellationToken token) {
  std::vector<plat::Task<>> phase;
  phase.reserve(services.size());
  for (auto& service : services) phase.push_back(service->InitializeServiceAsync(token));
  // A failure in the first phase is rethrown here, so no service is then connected.
  co_await plat::WhenAll(std::move(phase));
  // The moved-from vector has unspecified contents, so it is emptied before reuse.
  phase.clear();
  for (auto& service : services) phase.push_back(service->OnAllServiceInitializedAsync(token));
  co_await plat::WhenAll(std::move(phase));
}

}  // namespace

void KivServiceAsyncStartEntryPointBase::AddService(std::shared_ptr<IService> service) {
  if (!service) throw std::invalid_argument("KivServiceAsyncStartEntryPointBase::AddService: no service");
  serviceList_.push_back(std::move(service));
}

plat::Task<> KivServiceAsyncStartEntryPointBase::InitializeServiceAsync(plat::CancellationToken cancelToken) {
  return RunPhases(serviceList_, std::move(cancelToken));
}

}  // namespace kiv
