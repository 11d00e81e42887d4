#pragma once
// The frame every domain service shares: the container scope it came from, the framework
// event subscription, and the pieces of its cached reads (expiry test, single-load guard).
//
// A service answers its operations from construction on; the start phases only connect it:
// InitializeServiceAsync hands the scope to the domain (for domains that refer to other
// services), OnAllServiceInitializedAsync subscribes to the framework events (and ignores
// them), Dispose ends the subscription. Everything runs on the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/time/DateTime.h"

namespace nerolu {

/// What a service's coroutine holds from its first line to its end (see BeginCall).
class ServiceCall {
 public:
  ServiceCall(std::shared_ptr<kiv::IDisposeObject> service, std::optional<plat::CancellationTokenSource> linked) noexcept
      : service_(std::move(service)), linked_(std::move(linked)) {}

 private:
  std::shared_ptr<kiv::IDisposeObject> service_;  // null for a service no shared pointer owns
  std::optional<plat::CancellationTokenSource> linked_;
};

class DomainServiceBase : public kiv::ServiceBase {
 public:
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken token) override;
  void Dispose() override;

  /// The framework-event subscription (invalid before the second start phase and after Dispose).
  [[nodiscard]] kiv::Handle FrameworkEventHandle() const noexcept { return frameworkEventHandle_; }

 protected:
  /// `lifetimeScope` is the container scope that made the service (null outside one); it
  /// outlives the service.
  explicit DomainServiceBase(plat::di::IObjectResolver* lifetimeScope) : lifetimeScope_(lifetimeScope) {}

  /// The first statement of every coroutine of the service, before it can suspend: holds
  /// the service (when a shared pointer owns it) and replaces `token` with one that is
  /// cancelled by the caller's token or by Dispose. Allocates only when the caller's token
  /// can be cancelled.
  [[nodiscard]] ServiceCall BeginCall(plat::CancellationToken& token);

  [[nodiscard]] plat::di::IObjectResolver* LifetimeScope() const noexcept { return lifetimeScope_; }

 private:
  void OnKivFrameworkEvent(const kiv::EventParameter&) {}

  plat::di::IObjectResolver* lifetimeScope_;
  plat::CancellationTokenSource lifetime_;  // cancelled by Dispose
  kiv::Handle frameworkEventHandle_ = kiv::Handle::Invalid;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

/// True when more than `seconds` (rounded to whole milliseconds) have passed since `stamp`
/// by DateTime::UtcNow; exactly the expiry still counts as fresh.
[[nodiscard]] bool IsExpired(const plat::DateTime& stamp, float seconds);

/// Holds a single-load guard's loading flag from construction until destruction, so that
/// the flag is released however the guarded call ends.
class LoadingFlagHold {
 public:
  explicit LoadingFlagHold(bool& flag) noexcept : flag_(flag) { flag_ = true; }
  ~LoadingFlagHold() { flag_ = false; }
  LoadingFlagHold(const LoadingFlagHold&) = delete;
  LoadingFlagHold& operator=(const LoadingFlagHold&) = delete;

 private:
  bool& flag_;
};

/// Waits, testing once per frame in the frame update, until `flag` is clear; fails with a
/// cancellation when `token` is cancelled first (the flag belongs to the running load).
plat::Task<> WaitWhileLoading(const bool& flag, plat::CancellationToken token);

}  // namespace nerolu
