// The scope's watch over each task, compiled once here rather than in every file that
// includes TaskScope.h.

#include "platform/async/TaskScope.h"

#include <utility>

namespace plat {

Task<> TaskScope::Watch(Task<> task, std::shared_ptr<State> state) {
  try {
    co_await task;
  } catch (...) {
    ReportUnobservedException(std::current_exception());
  }
  if (--state->running == 0) {
    auto drained = std::exchange(state->drained, TaskCompletionSource<>());
    drained.TrySetResult();
  }
}

}  // namespace plat
