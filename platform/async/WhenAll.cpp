// The non-template waits of WhenAll.h, compiled once here rather than in every file that
// includes the header.

#include "platform/async/WhenAll.h"

#include <stdexcept>

namespace plat {

namespace detail {

Task<> WhenWatch(Task<> task, std::shared_ptr<WhenState> state, std::size_t index, bool any) {
  std::exception_ptr error;
  try {
    co_await task;
  } catch (...) {
    error = std::current_exception();
  }
  WhenSignal(*state, index, std::move(error), any);
}

}  // namespace detail

namespace {

Task<> WhenAllRunning(std::vector<Task<>> tasks) {
  auto state = std::make_shared<detail::WhenState>();
  state->remaining = tasks.size();
  for (std::size_t i = 0; i < tasks.size(); ++i) detail::WhenWatch(std::move(tasks[i]), state, i, false).Forget();
  co_await detail::WhenAwaiter(state);
}

}  // namespace

Task<> WhenAll(std::vector<Task<>> tasks) {
  for (const Task<>& task : tasks) {
    if (!task.IsCompleted()) return WhenAllRunning(std::move(tasks));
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

Task<std::size_t> WhenAny(std::vector<Task<>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
  auto state = std::make_shared<detail::WhenState>();
  for (std::size_t i = 0; i < tasks.size(); ++i) detail::WhenWatch(std::move(tasks[i]), state, i, true).Forget();
  co_await detail::WhenAwaiter(state);
  co_return state->winner;
}

}  // namespace plat
