#pragma once
// KivObserver: one subscription of a KivSubject: a callback (plain or awaitable), a
// weakly held owner and a priority. Callbacks are held strongly; the owner never is.

#include <cstdint>
#include <functional>
#include <utility>

#include "framework/core/lifetime/KivWeakOwner.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

template <class T>
class KivObserver {
 public:
  /// A plain callback, called by KivSubject::Notify.
  using ActionType = std::function<void(const T&)>;
  /// An awaitable callback, called and awaited by KivSubject::NotifyAsync.
  using ActionAsyncType = std::function<plat::Task<>(const T&, plat::CancellationToken)>;

  KivObserver(ActionType action, KivWeakOwner owner, std::int32_t priority)
      : priority_(priority), owner_(std::move(owner)), action_(std::move(action)) {}
  KivObserver(ActionAsyncType actionAsync, KivWeakOwner owner, std::int32_t priority)
      : priority_(priority), owner_(std::move(owner)), actionAsync_(std::move(actionAsync)) {}

  /// Larger values are notified first.
  [[nodiscard]] std::int32_t Priority() const noexcept { return priority_; }
  [[nodiscard]] const KivWeakOwner& Owner() const noexcept { return owner_; }
  /// The plain callback; empty for an awaitable observer.
  [[nodiscard]] const ActionType& Action() const noexcept { return action_; }
  /// The awaitable callback; empty for a plain observer.
  [[nodiscard]] const ActionAsyncType& ActionAsync() const noexcept { return actionAsync_; }

  /// A stopped observer stays subscribed but is not called.
  [[nodiscard]] bool IsStop() const noexcept { return isStop_; }
  void SetStop(bool isStop) noexcept { isStop_ = isStop; }

  /// True once Destory() was called or the owner is gone (for good either way).
  [[nodiscard]] bool IsDestory() const noexcept { return isDestory_ || !owner_.IsAlive(); }
  /// True once Destory() was called (the owner is not asked).
  [[nodiscard]] bool IsMarkedDestory() const noexcept { return isDestory_; }
  /// Marks the observer destroyed: it is never called again and leaves its subject's
  /// list at the next purge.
  void Destory() noexcept { isDestory_ = true; }

 private:
  // What a notification reads first comes first, so one cache line answers it.
  std::int32_t priority_;
  bool isStop_ = false;
  bool isDestory_ = false;
  KivWeakOwner owner_;
  ActionType action_;
  ActionAsyncType actionAsync_;
};

}  // namespace kiv
