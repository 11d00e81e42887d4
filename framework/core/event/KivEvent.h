#pragma once
// KivEvent: the static facade of the event bus (EventDispatcher), through which every
// part of the system subscribes, publishes, reports errors and announces the ends of
// lifetimes. The dispatcher binds itself when it is made and unbinds in Dispose.
// Without a dispatcher, Subscribe returns the invalid handle, the publications do
// nothing, UnSubscribe leaves the handle alone, and OnError still throws.
//
//   Handle h = KivEvent::Subscribe(this, [](const EventParameter& ep) { ... },
//                                  KivFrameworkEvent::EventAtt);
//   KivEvent::Publish(Kiv::H("PostServerDataUpdate"), KivFrameworkEvent::EventAtt);
//   KivEvent::UnSubscribe(h);   // h comes back invalid

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class KivEvent {
 public:
  using Handler = EventDispatcher::Handler;
  using AsyncHandler = EventDispatcher::AsyncHandler;

  /// Makes the facade forward to `dispatcher` (called by the dispatcher).
  static void Bind(EventDispatcher* dispatcher) noexcept;
  /// Forgets `dispatcher` if it is the bound one.
  static void Unbind(const EventDispatcher* dispatcher) noexcept;
  /// True while a dispatcher is bound.
  [[nodiscard]] static bool IsBound() noexcept;

  /// Subscribes a plain handler, called by Publish, for the events whose attributes
  /// are all among `attributes`. The invalid handle without a dispatcher.
  [[nodiscard]] static Handle Subscribe(KivWeakOwner owner, Handler handler,
                                        std::span<const std::int64_t> attributes);
  /// Subscribes an awaitable handler, called and awaited by PublishAsync.
  [[nodiscard]] static Handle Subscribe(KivWeakOwner owner, AsyncHandler handler,
                                        std::span<const std::int64_t> attributes);
  template <std::convertible_to<std::int64_t>... A>
  [[nodiscard]] static Handle Subscribe(KivWeakOwner owner, Handler handler, A... attributes) {
    const std::array<std::int64_t, sizeof...(A)> list{static_cast<std::int64_t>(attributes)...};
    return Subscribe(std::move(owner), std::move(handler), std::span<const std::int64_t>(list));
  }
  template <std::convertible_to<std::int64_t>... A>
  [[nodiscard]] static Handle Subscribe(KivWeakOwner owner, AsyncHandler handler, A... attributes) {
    const std::array<std::int64_t, sizeof...(A)> list{static_cast<std::int64_t>(attributes)...};
    return Subscribe(std::move(owner), std::move(handler), std::span<const std::int64_t>(list));
  }

  /// Ends the subscription and sets `handle` invalid; nothing for the invalid handle,
  /// and without a dispatcher the handle is left as it is.
  static void UnSubscribe(Handle& handle);

  /// Delivers the event to the matching plain handlers at once.
  static void Publish(const EventParameter& eventParameter);
  /// Publishes an event with this id and these attributes (repeats collapse).
  template <std::convertible_to<std::int64_t>... A>
  static void Publish(std::int64_t id, A... attributes) {
    EventParameter ep(id);
    (ep.AddAttribute(static_cast<std::int64_t>(attributes)), ...);
    Publish(ep);
  }
  /// The same, with `parameter` installed as the record's parameter map (the map
  /// itself, not a copy).
  template <std::convertible_to<std::int64_t>... A>
  static void Publish(std::int64_t id, std::shared_ptr<ParameterMap> parameter, A... attributes) {
    EventParameter ep(id);
    (ep.AddAttribute(static_cast<std::int64_t>(attributes)), ...);
    ep.Parameter = std::move(parameter);
    Publish(ep);
  }

  /// Awaits the matching awaitable handlers one after another; completes at once
  /// without a dispatcher. The publication keeps its own copy of the record until it
  /// ends, so a temporary record is safe.
  [[nodiscard]] static plat::Task<> PublishAsync(EventParameter eventParameter,
                                                 plat::CancellationToken cancellationToken);
  /// Builds the record as Publish(id, attributes...) does and awaits PublishAsync.
  template <std::convertible_to<std::int64_t>... A>
  [[nodiscard]] static plat::Task<> PublishAsync(std::int64_t id, plat::CancellationToken cancellationToken,
                                                 A... attributes) {
    EventParameter ep(id);
    (ep.AddAttribute(static_cast<std::int64_t>(attributes)), ...);
    return PublishOwnedAsync(std::move(ep), std::move(cancellationToken));
  }

  /// Publish the end of a lifetime: the lifetime's id with the attribute
  /// LifeTime::EventAtt (the page end also carries PageName).
  static void OnLifeTimeApplicationEnd();
  static void OnLifeTimeSceneEnd();
  static void OnLifeTimePageEnd(const std::string& pageName);
  static void OnLifeTimeInGameEnd();
  static void OnLifeTimeOutGameEnd();

  /// Publishes ErrorOccurred (attribute KivFrameworkEvent::EventAtt) with the error
  /// parameters, then throws KivException(KivException::CancelExceptionHandler), which
  /// aborts the caller and which the exception handler does not report again. Callers
  /// pass their stack trace as `addInfo`. An empty callback is stored as absent.
  [[noreturn]] static void OnError(const std::string& errorCode, const std::string& systemName,
                                   const std::string& walletErrorKeyword, const std::string& message,
                                   bool isReturnToTitle, const std::string& addInfo,
                                   std::function<void()> callback = {});
  /// Awaits the publication of ErrorOccurredAsync with the same parameters; returns
  /// normally.
  [[nodiscard]] static plat::Task<> OnErrorAsync(std::string errorCode, std::string systemName,
                                                 std::string walletErrorKeyword, std::string message,
                                                 bool isReturnToTitle, std::string addInfo,
                                                 std::function<void()> callback,
                                                 plat::CancellationToken cancellationToken);

 private:
  static plat::Task<> PublishOwnedAsync(EventParameter eventParameter, plat::CancellationToken cancellationToken);
  static EventParameter MakeErrorParameter(std::int64_t id, const std::string& errorCode,
                                           const std::string& systemName, const std::string& walletErrorKeyword,
                                           const std::string& message, bool isReturnToTitle,
                                           const std::string& addInfo, std::function<void()> callback);
  static void PublishLifeTimeEnd(std::int64_t lifeTimeId);
};

}  // namespace kiv
