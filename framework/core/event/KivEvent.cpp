/*
 * Forwards static calls to the EventDispatcher bound in g_slot, the only state kept here, and
 * builds the records for lifetime ends and error reports. The slot is read afresh on each call, so
 * a rebind takes effect at once. Lifetime ends and OnError go through Publish and reach plain
 * handlers, while OnErrorAsync goes through PublishAsync and reaches awaitable ones. Both error
 * paths share one set of parameters under different event ids.
 */
#include "framework/core/event/KivEvent.h"

#include <any>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/KivException.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/lifetime/LifeTime.h"

namespace kiv {

namespace {
// Bound by raw pointer, so the slot does not keep the dispatcher alive: it must unbind before it
// is destroyed, or Raw() would dangle.
FacadeSlot<EventDispatcher> g_slot{"KivEvent"};
}  // namespace

void KivEvent::Bind(EventDispatcher* dispatcher) noexcept { g_slot.Bind(dispatcher); }

void KivEvent::Unbind(const EventDispatcher* dispatcher) noexcept {
  // The dispatcher is its own binder: if A is bound and then B, a late Unbind(A) does not match
  // and B stays bound.
  g_slot.Unbind(dispatcher);
}

bool KivEvent::IsBound() noexcept { return g_slot.IsBound(); }

Handle KivEvent::Subscribe(KivWeakOwner owner, Handler handler, std::span<const std::int64_t> attributes) {
  if (g_slot.Raw() == nullptr) return Handle::InvalidHandle;
  return g_slot.Raw()->Subscribe(std::move(owner), std::move(handler), attributes);
}

Handle KivEvent::Subscribe(KivWeakOwner owner, AsyncHandler handler, std::span<const std::int64_t> attributes) {
  if (g_slot.Raw() == nullptr) return Handle::InvalidHandle;
  return g_slot.Raw()->Subscribe(std::move(owner), std::move(handler), attributes);
}

void KivEvent::UnSubscribe(Handle& handle) {
  if (!handle.IsValid() || g_slot.Raw() == nullptr) return;
  // The dispatcher needs the handle's value, so it is cleared only afterwards; a second call with
  // the same variable then stops at the validity check.
  g_slot.Raw()->UnSubscribe(handle);
  handle.SetInvalid();
}

void KivEvent::Publish(const EventParameter& eventParameter) {
  if (g_slot.Raw() != nullptr) g_slot.Raw()->Publish(eventParameter);
}

plat::Task<> KivEvent::PublishAsync(EventParameter eventParameter, plat::CancellationToken cancellationToken) {
  return PublishOwnedAsync(std::move(eventParameter), std::move(cancellationToken));
}

plat::Task<> KivEvent::PublishOwnedAsync(EventParameter eventParameter, plat::CancellationToken cancellationToken) {
  // This is not a coroutine: the slot is read at the call, not when the task is awaited.
  if (g_slot.Raw() == nullptr) return plat::Task<>::CompletedTask();
  return g_slot.Raw()->PublishAsync(std::move(eventParameter), std::move(cancellationToken));
}

void KivEvent::PublishLifeTimeEnd(std::int64_t lifeTimeId) {
  EventParameter ep(lifeTimeId);
  // One subscription to this attribute receives all the ends published here, page ends included;
  // the event id tells them apart.
  ep.AddAttribute(LifeTime::EventAtt);
  Publish(ep);
}

void KivEvent::OnLifeTimeApplicationEnd() { PublishLifeTimeEnd(LifeTime::Application); }
void KivEvent::OnLifeTimeSceneEnd() { PublishLifeTimeEnd(LifeTime::Scene); }
void KivEvent::OnLifeTimeInGameEnd() { PublishLifeTimeEnd(LifeTime::InGame); }
void KivEvent::OnLifeTimeOutGameEnd() { PublishLifeTimeEnd(LifeTime::OutGame); }

void KivEvent::OnLifeTimePageEnd(const std::string& pageName) {
  EventParameter ep(LifeTime::Page);
  ep.AddAttribute(LifeTime::EventAtt).AddParameter(KivFrameworkEventParameterId::PageName, pageName);
  Publish(ep);
}

EventParameter KivEvent::MakeErrorParameter(std::int64_t id, const std::string& errorCode,
                                            const std::string& systemName, const std::string& walletErrorKeyword,
                                            const std::string& message, bool isReturnToTitle,
                                            const std::string& addInfo, std::function<void()> callback) {
  using P = KivFrameworkEventParameterId;
  EventParameter ep(id);
  ep.AddAttribute(KivFrameworkEvent::EventAtt)
      .AddParameter(P::ErrorCode, errorCode)
      .AddParameter(P::SystemName, systemName)
      .AddParameter(P::WalletErrorKeyword, walletErrorKeyword)
      .AddParameter(P::Message, message)
      .AddParameter(P::AddInfo, addInfo)
      .AddParameter(P::IsReturnToTitle, isReturnToTitle);
  // An any wrapping an empty std::function would still have a value, and calling it would throw
  // std::bad_function_call; an empty any lets a handler test has_value().
  if (callback) {
    ep.AddParameter(P::Callback, std::move(callback));
  } else {
    ep.AddParameter(P::Callback, std::any());
  }
  return ep;
}

void KivEvent::OnError(const std::string& errorCode, const std::string& systemName,
                       const std::string& walletErrorKeyword, const std::string& message, bool isReturnToTitle,
                       const std::string& addInfo, std::function<void()> callback) {
  const EventParameter ep = MakeErrorParameter(KivFrameworkEvent::ErrorOccurred, errorCode, systemName,
                                               walletErrorKeyword, message, isReturnToTitle, addInfo,
                                               std::move(callback));
  // Plain handlers finish before the throw below. If one of them throws, its exception leaves
  // OnError in place of the KivException.
  Publish(ep);
  throw KivException(KivException::CancelExceptionHandler);
}

plat::Task<> KivEvent::OnErrorAsync(std::string errorCode, std::string systemName, std::string walletErrorKeyword,
                                    std::string message, bool isReturnToTitle, std::string addInfo,
                                    std::function<void()> callback, plat::CancellationToken cancellationToken) {
  EventParameter ep =
      MakeErrorParameter(KivFrameworkEvent::ErrorOccurredAsync, errorCode, systemName, walletErrorKeyword, message,
                         isReturnToTitle, addInfo, std::move(callback));
  plat::Task<> task = PublishAsync(std::move(ep), std::move(cancellationToken));
  co_await task;
}

}  // namespace kiv
