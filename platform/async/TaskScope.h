#pragma once
// Structured ownership of background work.
//
// TaskScope: the tasks an owner starts and must not outlive it. An owner holds one as a
// member, starts its work through it (each task gets the scope's token), and disposes it
// with itself: Dispose cancels every task still running, and JoinAsync completes when
// the last of them has ended (drained). A failure other than cancellation goes to the
// unobserved-failure hook, as for a forgotten task.
//
//   class Loader : public std::enable_shared_from_this<Loader> {
//     plat::TaskScope tasks_;
//     void Begin() {
//       tasks_.Start(plat::BindWeak(weak_from_this(), [](plat::WeakRef<Loader> self,
//                                                         plat::CancellationToken token) -> plat::Task<> {
//         co_await plat::Delay(1.0, token);
//         self->Finish();  // ends with cancellation when the loader is gone
//       }));
//     }
//   };
//
// WeakRef and BindWeak: member work that stops when its owner is gone. The coroutine
// gets a WeakRef in place of `this`; every use (`self->`, `Lock()`) holds the owner for
// that expression only, and throws OperationCanceledException when it has expired, so
// the work ends quietly instead of touching a freed owner.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/async/CancellationToken.h"
#include "platform/async/MainThread.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace plat {

/// Calls a lambda coroutine whose closure lives as long as the coroutine: the closure is
/// moved into the coroutine frame, so its captures stay valid across every wait (a
/// temporary closure called in place would die at the end of the statement).
template <class F, class... Args>
auto InvokeAsync(F closure, Args... args) -> std::invoke_result_t<F&, Args&...> {
  co_return co_await std::invoke(closure, args...);
}

/// A weak reference to an owner for use inside its coroutines.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  explicit WeakRef(std::weak_ptr<T> owner) noexcept : owner_(std::move(owner)) {}

  /// The owner, held for as long as the result is; throws OperationCanceledException
  /// when it is gone.
  [[nodiscard]] std::shared_ptr<T> Lock() const {
    auto strong = owner_.lock();
    if (!strong) throw OperationCanceledException("the owner of this work is gone");
    return strong;
  }
  /// `self->Member()` holds the owner for the call.
  [[nodiscard]] std::shared_ptr<T> operator->() const { return Lock(); }
  [[nodiscard]] bool IsAlive() const noexcept { return !owner_.expired(); }
  [[nodiscard]] const std::weak_ptr<T>& weak() const noexcept { return owner_; }

 private:
  std::weak_ptr<T> owner_;
};

/// Binds member work weakly: the result, called with the remaining arguments, starts
/// `body(WeakRef<T>(owner), args...)` through InvokeAsync, so neither the owner nor a
/// temporary closure has to outlive the coroutine. A call after the owner is gone
/// returns a cancelled task.
namespace detail {
/// The call BindWeak makes: a plain function (no coroutine), so it need not outlive the
/// work it starts; the work's frame keeps the body and the arguments.
template <class T, class F>
struct WeakBoundCall {
  std::weak_ptr<T> owner;
  F body;

  template <class... A>
  auto operator()(A&&... args) const {
    using R = std::invoke_result_t<F&, WeakRef<T>, std::decay_t<A>&...>;
    if (owner.expired()) return R::FromCanceled();
    return InvokeAsync(body, WeakRef<T>(owner), std::forward<A>(args)...);
  }
};
template <class F>
inline constexpr bool kIsWeakBoundCall = false;
template <class T, class F>
inline constexpr bool kIsWeakBoundCall<WeakBoundCall<T, F>> = true;
}  // namespace detail

template <class T, class F>
[[nodiscard]] auto BindWeak(std::weak_ptr<T> owner, F body) {
  return detail::WeakBoundCall<T, F>{std::move(owner), std::move(body)};
}

/// The tasks of one owner: cancelled together, drained together. Main thread only.
class TaskScope {
 public:
  TaskScope() : state_(std::make_shared<State>()) {}
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;
  /// Cancels what is still running; the tasks end at their next wait.
  ~TaskScope() { Dispose(); }

  /// The token every task of the scope observes.
  [[nodiscard]] CancellationToken Token() const noexcept { return state_->cts.Token(); }
  /// Tasks started and not yet ended.
  [[nodiscard]] std::size_t RunningCount() const noexcept { return state_->running; }
  [[nodiscard]] bool IsDisposed() const noexcept { return state_->disposed; }

  /// Starts `work(token, args...)` in the scope (work returns Task<>; a closure is kept
  /// alive in the task's frame). After Dispose nothing is started.
  template <class F, class... Args>
  void Start(F work, Args... args) {
    CheckMainThread("TaskScope.Start");
    if (state_->disposed) return;
    if constexpr (detail::kIsWeakBoundCall<F>) {
      Adopt(work(Token(), std::move(args)...));  // the bound work keeps what it needs
    } else {
      Adopt(InvokeAsync(std::move(work), Token(), std::move(args)...));
    }
  }
  /// Takes a task that is already running into the scope.
  void Adopt(Task<> task) {
    if (state_->disposed) {
      task.Forget();
      return;
    }
    if (task.IsCompleted()) {
      // Ended already (the common case of a bind that had nothing to wait for): its
      // failure is reported at once, and nothing needs watching.
      ReportUnobservedException(task.Exception());
      return;
    }
    ++state_->running;
    Watch(std::move(task), state_).Forget();
  }

  /// Cancels every task of the scope; later Start calls do nothing.
  void Dispose() noexcept {
    if (!state_ || state_->disposed) return;
    state_->disposed = true;
    try {
      state_->cts.Cancel();
    } catch (...) {
      ReportUnobservedException(std::current_exception());
    }
  }
  /// Completes when every task of the scope has ended (at once when none runs).
  [[nodiscard]] Task<> JoinAsync() {
    if (state_->running == 0) return Task<>::CompletedTask();
    return state_->drained.GetTask();
  }
  /// Dispose, then JoinAsync.
  [[nodiscard]] Task<> DisposeAsync() {
    Dispose();
    return JoinAsync();
  }

 private:
  struct State {
    CancellationTokenSource cts;
    std::size_t running = 0;
    bool disposed = false;
    TaskCompletionSource<> drained;
  };

  // Awaits one task of the scope (TaskScope.cpp).
  static Task<> Watch(Task<> task, std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
};

}  // namespace plat
