/*
 * Tells cancellations from real failures and sends unobserved failures to one mutex-guarded,
 * process-wide hook, or to standard error when none is set.
 */
#include "platform/async/Task.h"

#include <cstdio>
#include <mutex>

namespace plat {

namespace {

std::mutex& HandlerMutex() {
  static std::mutex m;
  return m;
}

UnobservedExceptionHandler& Handler() {
  static UnobservedExceptionHandler handler;
  return handler;
}

void WriteToStandardError(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "Unobserved task failure: %s\n", ex.what());
  } catch (...) {
    std::fprintf(stderr, "Unobserved task failure of an unknown type\n");
  }
}

}  // namespace

bool IsCancellation(const std::exception_ptr& e) noexcept {
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

UnobservedExceptionHandler SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
  std::lock_guard lock(HandlerMutex());
  return std::exchange(Handler(), std::move(handler));
}

void ReportUnobservedException(std::exception_ptr e) noexcept {
  if (!e || IsCancellation(e)) return;
  // Copied under the lock but called after it is released, so a hook may itself install another
  // one without deadlocking.
  UnobservedExceptionHandler handler;
  {
    std::lock_guard lock(HandlerMutex());
    handler = Handler();
  }
  try {
    if (handler) {
      handler(e);
    } else {
      WriteToStandardError(e);
    }
  } catch (...) {
    // An exception leaving this noexcept function would end the process, so a throwing hook falls
    // back to printing the original failure.
    WriteToStandardError(e);
  }
}

}  // namespace plat
