/*
 * Ties a service's running calls to its lifetime: BeginCall gives each coroutine a token that
 * Dispose can cancel, and the returned ServiceCall keeps service and token link alive, so it must
 * stay in a named local until the coroutine ends. The expiry test and the loading wait serve
 * cached reads.
 */
#include "game/domain/common/DomainServiceBase.h"

#include <cmath>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

plat::Task<> DomainServiceBase::OnAllServiceInitializedAsync(plat::CancellationToken) {
  frameworkEventHandle_ = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnKivFrameworkEvent(ep); },
      kiv::KivFrameworkEvent::EventAtt);
  return plat::Task<>::CompletedTask();
}

void DomainServiceBase::Dispose() {
  kiv::ServiceBase::Dispose();
  kiv::KivEvent::UnSubscribe(frameworkEventHandle_);
  lifetime_.Cancel();  // the calls still out end as cancelled
}

ServiceCall DomainServiceBase::BeginCall(plat::CancellationToken& token) {
  std::optional<plat::CancellationTokenSource> linked;
  if (token.CanBeCanceled()) {
    linked.emplace(plat::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()}));
    token = linked->Token();
  } else {
    token = lifetime_.Token();
  }
  // Locking the weak pointer gives null for a service without a shared owner, where
  // shared_from_this would throw.
  return ServiceCall(weak_from_this().lock(), std::move(linked));
}

bool IsExpired(const plat::DateTime& stamp, float seconds) {
  // Rounding absorbs float error: 0.1f times 1000 is slightly above 100 and becomes 100 ms.
  const std::int64_t expiryTicks = std::llround(static_cast<double>(seconds) * 1000.0) * plat::TimeSpan::TicksPerMillisecond;
  return plat::DateTime::UtcNow().Ticks() - stamp.Ticks() > expiryTicks;
}

// The flag is held by reference and must outlive the wait. It is tested again after waking,
// because another waiter may have started a new load first.
plat::Task<> WaitWhileLoading(const bool& flag, plat::CancellationToken token) {
  while (flag) co_await plat::WaitUntil([&flag] { return !flag; }, plat::PlayerLoopTiming::Update, token);
}

}  // namespace nerolu
