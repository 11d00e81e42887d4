#pragma once
// Task<T>: an eager coroutine, the platform's awaitable unit of asynchronous work.
//
// A Task starts running as soon as the coroutine is called (like a C# async method)
// and runs until its first real suspension. It can be awaited once with co_await, or
// started and left with Forget(). A Task is a value with one owner; dropping an
// unfinished Task detaches it and the coroutine still runs to the end. A failure that
// nobody observes (a detached or forgotten task, or a finished one destroyed without
// being awaited) goes to the unobserved-failure hook; cancellation is never reported.

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace plat {

/// Thrown by awaitables and tokens when an operation is cancelled.
class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
  explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

/// True when the exception is an OperationCanceledException (or derived from it).
[[nodiscard]] bool IsCancellation(const std::exception_ptr& e) noexcept;

/// Installs the hook that receives failures nobody observed; returns the previous one.
/// The default writes to standard error. The hook may be called on any thread.
using UnobservedExceptionHandler = std::function<void(std::exception_ptr)>;
UnobservedExceptionHandler SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);

/// Passes a failure to the unobserved-failure hook, unless it is a cancellation.
void ReportUnobservedException(std::exception_ptr e) noexcept;

template <class T = void>
class Task;

namespace detail {

// The continuation word of a task frame: running, completed, detached, or the
// address of the one coroutine waiting for it.
inline constexpr std::uintptr_t kRunning = 0;
inline constexpr std::uintptr_t kCompleted = 1;
inline constexpr std::uintptr_t kDetached = 2;

class PromiseBase {
 public:
  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    FinalAwaiter() noexcept = default;
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
      PromiseBase& p = self.promise();
      const std::uintptr_t old = p.state_.exchange(kCompleted, std::memory_order_acq_rel);
      if (old == kDetached) {
        if (p.exception_) ReportUnobservedException(p.exception_);
        self.destroy();
        return std::noop_coroutine();
      }
      if (old != kRunning) return std::coroutine_handle<>::from_address(reinterpret_cast<void*>(old));
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  void unhandled_exception() noexcept { exception_ = std::current_exception(); }

  // Registers the awaiting coroutine; false when the task has already completed.
  bool SetContinuation(std::coroutine_handle<> waiter) noexcept {
    std::uintptr_t expected = kRunning;
    return state_.compare_exchange_strong(expected, reinterpret_cast<std::uintptr_t>(waiter.address()),
                                          std::memory_order_acq_rel, std::memory_order_acquire);
  }
  // Gives the frame up; true when the caller must destroy it (it had completed).
  bool Detach() noexcept {
    const std::uintptr_t old = state_.exchange(kDetached, std::memory_order_acq_rel);
    return old == kCompleted;
  }
  [[nodiscard]] bool IsCompleted() const noexcept {
    return state_.load(std::memory_order_acquire) == kCompleted;
  }

  /// Marks the task as taken by a co_await; throws when it already was.
  void BeginAwait() {
    if (awaited_) throw std::logic_error("a Task was awaited twice: its result has already been taken");
    awaited_ = true;
  }
  [[nodiscard]] bool IsAwaited() const noexcept { return awaited_; }

  std::exception_ptr exception_;
  bool observed_ = false;

 private:
  std::atomic<std::uintptr_t> state_{kRunning};
  bool awaited_ = false;
};

template <class T>
class Promise : public PromiseBase {
 public:
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& value) {
    value_.emplace(std::forward<U>(value));
  }
  T TakeResult() {
    observed_ = true;
    if (exception_) std::rethrow_exception(exception_);
    return std::move(*value_);
  }
  const T& PeekResult() {
    observed_ = true;
    if (exception_) std::rethrow_exception(exception_);
    return *value_;
  }

 private:
  std::optional<T> value_;
};

template <>
class Promise<void> : public PromiseBase {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void TakeResult() {
    observed_ = true;
    if (exception_) std::rethrow_exception(exception_);
  }
  void PeekResult() { TakeResult(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;
  using value_type = T;

  Task() noexcept = default;
  explicit Task(Handle h) noexcept : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})), ready_(std::exchange(other.ready_, kNotReady)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
      ready_ = std::exchange(other.ready_, kNotReady);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) Release();  // a task made without a frame has nothing to release
  }

  /// True when this object holds a coroutine.
  [[nodiscard]] bool IsValid() const noexcept { return handle_ || ready_ != kNotReady; }
  /// True when the coroutine has run to its end (successfully or not).
  [[nodiscard]] bool IsCompleted() const noexcept {
    return ready_ != kNotReady || (handle_ && handle_.promise().IsCompleted());
  }
  /// True when it ended with a failure other than cancellation.
  [[nodiscard]] bool IsFaulted() const noexcept {
    return handle_ && IsCompleted() && handle_.promise().exception_ && !IsCancellation(handle_.promise().exception_);
  }
  /// True when it ended with an OperationCanceledException.
  [[nodiscard]] bool IsCanceled() const noexcept {
    return handle_ && IsCompleted() && IsCancellation(handle_.promise().exception_);
  }
  [[nodiscard]] bool IsCompletedSuccessfully() const noexcept {
    return ready_ != kNotReady || (IsCompleted() && !handle_.promise().exception_);
  }
  /// The failure of a completed task (null when it succeeded or is still running).
  [[nodiscard]] std::exception_ptr Exception() const noexcept {
    if (!handle_ || !IsCompleted()) return nullptr;
    handle_.promise().observed_ = true;
    return handle_.promise().exception_;
  }
  /// The result of a completed task; rethrows its failure. Requires IsCompleted() and
  /// a task that has not been awaited (awaiting takes the result).
  decltype(auto) Result() {
    if constexpr (std::is_void_v<T>) {
      if (!handle_ && ready_ != kNotReady) {
        if (ready_ == kReadyAwaited) throw std::logic_error("Task.Result read after the task was awaited");
        return;
      }
    }
    if (!IsCompleted()) throw std::logic_error("Task.Result read before the task completed");
    if (handle_.promise().IsAwaited()) throw std::logic_error("Task.Result read after the task was awaited");
    if constexpr (std::is_void_v<T>) {
      handle_.promise().PeekResult();
    } else {
      return handle_.promise().PeekResult();
    }
  }

  /// Leaves the task running on its own; a failure goes to the unobserved-failure hook.
  void Forget() noexcept { Release(); }

  /// A task that has already completed.
  template <class U = T>
    requires(!std::is_void_v<U>)
  static Task FromResult(U value) {
    co_return value;
  }
  /// Made without a coroutine frame: completing at once is the common answer of a view.
  static Task CompletedTask() noexcept
    requires std::is_void_v<T>
  {
    Task task;
    task.ready_ = kReady;
    return task;
  }
  static Task FromException(std::exception_ptr e) {
    std::rethrow_exception(e);
    co_return Default();
  }
  static Task FromCanceled() { return FromException(std::make_exception_ptr(OperationCanceledException())); }

  class Awaiter {
   public:
    /// A null handle stands for a task that completed without a frame (void only).
    explicit Awaiter(Handle h) noexcept : handle(h) {}
    bool await_ready() const noexcept { return !handle || handle.promise().IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> waiter) noexcept { return handle.promise().SetContinuation(waiter); }
    T await_resume() {
      if constexpr (std::is_void_v<T>) {
        if (!handle) return;
      }
      return handle.promise().TakeResult();
    }

   private:
    Handle handle;
  };
  /// Awaits the task: once only. Awaiting an empty task (default-made or moved from)
  /// or a task that was already awaited throws std::logic_error.
  Awaiter operator co_await() & { return Awaiter(AwaitHandle()); }
  Awaiter operator co_await() && { return Awaiter(AwaitHandle()); }

 private:
  // A task made complete without a frame: not ready (an ordinary task), ready, or ready
  // and already awaited.
  static constexpr std::uint8_t kNotReady = 0;
  static constexpr std::uint8_t kReady = 1;
  static constexpr std::uint8_t kReadyAwaited = 2;

  static auto Default() {
    if constexpr (!std::is_void_v<T>) return T{};
  }
  Handle AwaitHandle() {
    if (!handle_) {
      if (ready_ == kReady) {
        ready_ = kReadyAwaited;
        return Handle();
      }
      if (ready_ == kReadyAwaited) throw std::logic_error("a Task was awaited twice: its result has already been taken");
      throw std::logic_error("an empty Task was awaited (default-made or moved from)");
    }
    handle_.promise().BeginAwait();
    return handle_;
  }
  void Release() noexcept {
    ready_ = kNotReady;
    if (!handle_) return;
    promise_type& p = handle_.promise();
    if (p.Detach()) {
      if (p.exception_ && !p.observed_) ReportUnobservedException(p.exception_);
      handle_.destroy();
    }
    handle_ = {};
  }

  Handle handle_{};
  std::uint8_t ready_ = kNotReady;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace plat
