/*
 * Parks the coroutine handles of waiting tasks in a shared CompletionState until the first
 * completion stores a value or error and resumes them. Source copies share a CompletionOwner,
 * while waiting tasks hold only the state. Pending waiters therefore do not keep the owner alive,
 * and its destructor can still cancel them.
 */
#pragma once
// TaskCompletionSource<T>: a task completed by hand. Copies share one completion; any
// number of tasks may wait on it. When the last copy of the source is destroyed without
// completing, the waiting tasks end with cancellation, so no waiter is left hanging.

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/async/Task.h"

namespace plat {

namespace detail {

template <class T>
struct CompletionState {
  using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
  std::mutex mutex;
  bool done = false;
  std::optional<Value> value;
  std::exception_ptr error;
  std::vector<std::coroutine_handle<>> waiters;

  bool Complete(std::optional<Value> v, std::exception_ptr e) {
    std::vector<std::coroutine_handle<>> toResume;
    {
      std::lock_guard lock(mutex);
      if (done) return false;
      done = true;
      value = std::move(v);
      error = std::move(e);
      toResume.swap(waiters);
    }
    // Resumed after the mutex is released, because a waiter runs right here on the completing
    // thread and may query the same source, which locks again. Its code runs to the next
    // suspension before this call returns.
    for (auto h : toResume) h.resume();
    return true;
  }
};

template <class T>
struct CompletionAwaiter {
  explicit CompletionAwaiter(std::shared_ptr<CompletionState<T>> s) noexcept : state(std::move(s)) {}
  std::shared_ptr<CompletionState<T>> state;
  bool await_ready() const {
    std::lock_guard lock(state->mutex);
    return state->done;
  }
  bool await_suspend(std::coroutine_handle<> h) const {
    std::lock_guard lock(state->mutex);
    // Checked again under the lock: a completion since await_ready has already emptied the waiter
    // list, so a handle added now would never be resumed.
    if (state->done) return false;
    state->waiters.push_back(h);
    return true;
  }
  T await_resume() const {
    // Read without the lock, since nothing writes value or error after the first completion. The
    // value is copied, so each waiter gets its own.
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) return *state->value;
  }
};

template <class T>
struct CompletionOwner {
  std::shared_ptr<CompletionState<T>> state = std::make_shared<CompletionState<T>>();
  // Changes nothing when a result was already set, since Complete accepts only the first call.
  ~CompletionOwner() { state->Complete(std::nullopt, std::make_exception_ptr(OperationCanceledException())); }
};

}  // namespace detail

template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : owner_(std::make_shared<detail::CompletionOwner<T>>()) {}

  /// A new task that completes with this source.
  [[nodiscard]] Task<T> GetTask() const { return Wait(owner_->state); }

  template <class U = T>
    requires(!std::is_void_v<U>)
  bool TrySetResult(U value) const {
    return owner_->state->Complete(std::move(value), nullptr);
  }
  bool TrySetResult() const
    requires std::is_void_v<T>
  {
    return owner_->state->Complete(true, nullptr);
  }
  bool TrySetException(std::exception_ptr e) const { return owner_->state->Complete(std::nullopt, std::move(e)); }
  bool TrySetCanceled() const { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }
  [[nodiscard]] bool IsCompleted() const {
    std::lock_guard lock(owner_->state->mutex);
    return owner_->state->done;
  }

 private:
  static Task<T> Wait(std::shared_ptr<detail::CompletionState<T>> state) {
    co_return co_await detail::CompletionAwaiter<T>(std::move(state));
  }

  std::shared_ptr<detail::CompletionOwner<T>> owner_;
};

}  // namespace plat
