#pragma once
// WhenAll and WhenAny over tasks that are already running.
//
// WhenAll completes when every task has completed, or fails as soon as one of them
// fails (the others keep running; their later failures are dropped). WhenAny completes
// with the index of the first task to complete, and fails with that task's failure.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/async/Task.h"

namespace plat {

namespace detail {

struct WhenState {
  std::mutex mutex;
  std::size_t remaining = 0;
  std::size_t winner = 0;
  std::exception_ptr error;
  std::coroutine_handle<> waiter;
  bool done = false;
};

struct WhenAwaiter {
  explicit WhenAwaiter(std::shared_ptr<WhenState> s) noexcept : state(std::move(s)) {}
  std::shared_ptr<WhenState> state;
  bool await_ready() const {
    std::lock_guard lock(state->mutex);
    return state->done;
  }
  bool await_suspend(std::coroutine_handle<> h) const {
    std::lock_guard lock(state->mutex);
    if (state->done) return false;
    state->waiter = h;
    return true;
  }
  void await_resume() const {
    if (state->error) std::rethrow_exception(state->error);
  }
};

// Marks one task as finished; resumes the waiter when the whole wait is over.
inline void WhenSignal(WhenState& s, std::size_t index, std::exception_ptr error, bool any) {
  std::coroutine_handle<> waiter;
  {
    std::lock_guard lock(s.mutex);
    if (s.done) return;
    if (any || error) {
      s.done = true;
      s.error = std::move(error);
      s.winner = index;
    } else if (--s.remaining == 0) {
      s.done = true;
    } else {
      return;
    }
    waiter = std::exchange(s.waiter, {});
  }
  if (waiter) waiter.resume();
}

template <class T>
Task<> WhenWatch(Task<T> task, std::shared_ptr<WhenState> state, std::shared_ptr<std::vector<std::optional<T>>> results,
                 std::size_t index) {
  std::exception_ptr error;
  try {
    T value = co_await task;
    (*results)[index].emplace(std::move(value));
  } catch (...) {
    error = std::current_exception();
  }
  WhenSignal(*state, index, std::move(error), false);
}

inline Task<> WhenWatch(Task<> task, std::shared_ptr<WhenState> state, std::size_t index, bool any) {
  std::exception_ptr error;
  try {
    co_await task;
  } catch (...) {
    error = std::current_exception();
  }
  WhenSignal(*state, index, std::move(error), any);
}

}  // namespace detail

namespace detail {
inline Task<> WhenAllRunning(std::vector<Task<>> tasks) {
  auto state = std::make_shared<detail::WhenState>();
  state->remaining = tasks.size();
  for (std::size_t i = 0; i < tasks.size(); ++i) WhenWatch(std::move(tasks[i]), state, i, false).Forget();
  co_await WhenAwaiter(state);
}
}  // namespace detail

/// Completes when all tasks have completed; fails with the first failure.
inline Task<> WhenAll(std::vector<Task<>> tasks) {
  for (const Task<>& task : tasks) {
    if (!task.IsCompleted()) return detail::WhenAllRunning(std::move(tasks));
  }
  // All ended already: the answer is known without watching them. The first failure in
  // the order of the tasks is the result; reading each failure marks the later ones
  // seen, so they are dropped as a watcher drops them.
  std::exception_ptr first;
  for (const Task<>& task : tasks) {
    std::exception_ptr failure = task.Exception();
    if (!first) first = std::move(failure);
  }
  if (first) return Task<>::FromException(std::move(first));
  return Task<>::CompletedTask();
}

/// Completes with every task's result, in the order of the tasks.
template <class T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<T> out;
  if (tasks.empty()) co_return out;
  auto state = std::make_shared<detail::WhenState>();
  auto results = std::make_shared<std::vector<std::optional<T>>>(tasks.size());
  state->remaining = tasks.size();
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    auto stateRef = state;
    auto resultsRef = results;
    detail::WhenWatch<T>(std::move(tasks[i]), std::move(stateRef), std::move(resultsRef), i).Forget();
  }
  co_await detail::WhenAwaiter(state);
  out.reserve(results->size());
  for (auto& r : *results) out.push_back(std::move(*r));
  co_return out;
}

/// Completes when every given task has completed.
template <class... Tasks>
  requires(sizeof...(Tasks) > 1 && (std::is_same_v<std::decay_t<Tasks>, Task<>> && ...))
Task<> WhenAll(Tasks&&... tasks) {
  std::vector<Task<>> list;
  list.reserve(sizeof...(Tasks));
  (list.push_back(std::move(tasks)), ...);
  return WhenAll(std::move(list));
}

/// Completes with the index of the first task to complete; fails when that task failed.
inline Task<std::size_t> WhenAny(std::vector<Task<>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
  auto state = std::make_shared<detail::WhenState>();
  for (std::size_t i = 0; i < tasks.size(); ++i) detail::WhenWatch(std::move(tasks[i]), state, i, true).Forget();
  co_await detail::WhenAwaiter(state);
  co_return state->winner;
}

template <class... Tasks>
  requires(sizeof...(Tasks) > 1 && (std::is_same_v<std::decay_t<Tasks>, Task<>> && ...))
Task<std::size_t> WhenAny(Tasks&&... tasks) {
  std::vector<Task<>> list;
  list.reserve(sizeof...(Tasks));
  (list.push_back(std::move(tasks)), ...);
  return WhenAny(std::move(list));
}

}  // namespace plat
