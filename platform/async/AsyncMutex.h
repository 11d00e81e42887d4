#pragma once
// AsyncMutex: a mutual exclusion that tasks await instead of blocking the thread.
//
//   auto lock = co_await mutex.LockAsync(token);   // waits its turn; fails when cancelled
//   ... exclusive work with waits ...
//   // the lock is released when `lock` goes out of scope (or by lock.Release())
//
// Waiters get the lock in the order they asked for it (FIFO). A waiter whose token is
// cancelled leaves the queue and fails with OperationCanceledException; the others keep
// their places. Releasing hands the lock straight to the first waiter, which resumes in
// the releasing call, so no later asker can overtake it. Not recursive: a task that
// asks again while holding the lock waits for itself.
//
// Threads: meant for the main thread; the state is guarded, so a token may be cancelled
// from another thread (the cancelled waiter then resumes on that thread). A lock may
// outlive its mutex: the shared state stays until the last lock and waiter are gone.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace plat {

class AsyncMutex {
  struct State;

 public:
  /// Ownership of the mutex; releases it when destroyed. Move-only.
  class Lock {
   public:
    Lock() = default;
    Lock(Lock&& other) noexcept : state_(std::move(other.state_)) {}
    Lock& operator=(Lock&& other) noexcept {
      if (this != &other) {
        Release();
        state_ = std::move(other.state_);
      }
      return *this;
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() { Release(); }

    /// True while this lock holds the mutex.
    [[nodiscard]] bool OwnsLock() const noexcept { return state_ != nullptr; }
    /// Releases the mutex now (nothing when already released).
    void Release() noexcept;

   private:
    friend class AsyncMutex;
    explicit Lock(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  AsyncMutex();
  AsyncMutex(const AsyncMutex&) = delete;
  AsyncMutex& operator=(const AsyncMutex&) = delete;

  /// Completes with the lock once every earlier asker has had and released it; fails with
  /// OperationCanceledException when `token` is (or becomes) cancelled before that.
  [[nodiscard]] Task<Lock> LockAsync(CancellationToken token = {});
  /// The lock when the mutex is free and nobody waits, else none.
  [[nodiscard]] std::optional<Lock> TryLock();

  [[nodiscard]] bool IsLocked() const;
  /// Tasks waiting for the lock.
  [[nodiscard]] std::size_t WaiterCount() const;

 private:
  struct Waiter {
    TaskCompletionSource<> ready;
  };
  struct State {
    std::mutex mutex;
    bool locked = false;
    std::deque<std::shared_ptr<Waiter>> waiters;
  };

  static Task<Lock> Wait(std::shared_ptr<State> state, std::shared_ptr<Waiter> waiter, CancellationToken token);
  static Task<Lock> Refused();
  static void ReleaseState(const std::shared_ptr<State>& state) noexcept;

  std::shared_ptr<State> state_;
};

}  // namespace plat
