#pragma once
// UILoadingAsyncExtention: wraps an awaitable in one open and one close of the loading
// overlay "Loading" through KivUI, whatever the outcome, which is passed on as it is.
//
//   int n = co_await UILoadingAsyncExtention::GuardLoading(CountAsync(token));

#include <exception>
#include <optional>
#include <utility>

#include "framework/ui/facade/KivUI.h"
#include "platform/async/Task.h"

namespace kiv {

class UILoadingAsyncExtention {
 public:
  /// Opens the overlay, awaits `task`, closes the overlay once, rethrows a failure.
  static plat::Task<> GuardLoading(plat::Task<> task) {
    KivUI::OpenLoading();
    std::exception_ptr error;
    try {
      co_await task;
    } catch (...) {
      error = std::current_exception();
    }
    KivUI::CloseLoading();
    if (error) std::rethrow_exception(error);
  }
  /// The same for a task with a result, which is returned.
  template <class T>
  static plat::Task<T> GuardLoading(plat::Task<T> task) {
    KivUI::OpenLoading();
    std::exception_ptr error;
    std::optional<T> result;
    try {
      result.emplace(co_await task);
    } catch (...) {
      error = std::current_exception();
    }
    KivUI::CloseLoading();
    if (error) std::rethrow_exception(error);
    co_return std::move(*result);
  }
};

}  // namespace kiv
