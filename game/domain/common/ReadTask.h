#pragma once
// ReadTask<T>: what a cached read returns. A hit holds its value and completes at once,
// without a coroutine frame (so a hit allocates nothing); a miss holds the load's task.
// Awaited once, like a task; RunUntilComplete-style callers use IsCompleted and Result.
//
//   auto lands = co_await landInfoService->GetLandInfoAsync(false, token);
//   plat::Task<LandEntityList> task = landInfoService->GetLandInfoAsync(false, token).AsTask();

#include <coroutine>
#include <optional>
#include <utility>

#include "platform/async/Task.h"

namespace nerolu {

template <class T>
class ReadTask {
 public:
  /// A read answered from the cache.
  [[nodiscard]] static ReadTask Ready(T value) {
    ReadTask read;
    read.ready_.emplace(std::move(value));
    return read;
  }
  /// A read that loads.
  explicit ReadTask(plat::Task<T> task) : task_(std::move(task)) {}

  /// True for a cache hit.
  [[nodiscard]] bool IsHit() const noexcept { return ready_.has_value(); }
  [[nodiscard]] bool IsCompleted() const noexcept { return ready_.has_value() || task_.IsCompleted(); }
  /// The value of a completed read; rethrows the load's failure.
  [[nodiscard]] decltype(auto) Result() {
    if (ready_) return static_cast<const T&>(*ready_);
    return static_cast<const T&>(task_.Result());
  }
  /// The read as a task (a hit becomes a completed task).
  [[nodiscard]] plat::Task<T> AsTask() && {
    if (ready_) return plat::Task<T>::FromResult(std::move(*ready_));
    return std::move(task_);
  }

  class Awaiter {
   public:
    explicit Awaiter(ReadTask& read) : read_(read) {
      if (!read_.ready_) inner_.emplace(read_.task_.operator co_await());
    }
    bool await_ready() const noexcept { return !inner_ || inner_->await_ready(); }
    bool await_suspend(std::coroutine_handle<> waiter) noexcept { return inner_->await_suspend(waiter); }
    T await_resume() { return inner_ ? inner_->await_resume() : std::move(*read_.ready_); }

   private:
    ReadTask& read_;
    std::optional<typename plat::Task<T>::Awaiter> inner_;
  };
  Awaiter operator co_await() & { return Awaiter(*this); }
  Awaiter operator co_await() && { return Awaiter(*this); }

 private:
  ReadTask() = default;
  std::optional<T> ready_;
  plat::Task<T> task_;
};

}  // namespace nerolu
