/*
 * Implements a lock whose ownership moves between tasks through a shared state holding a flag and
 * a queue. LockAsync takes the flag or queues a waiter, Wait suspends until that waiter is
 * completed, and ReleaseState completes the next one or clears the flag.
 */
#include "platform/async/AsyncMutex.h"

#include <algorithm>
#include <utility>

namespace plat {

void AsyncMutex::Lock::Release() noexcept {
  // Emptying state_ first makes a second Release, or the destructor after it, do nothing.
  if (auto state = std::move(state_)) ReleaseState(state);
}

AsyncMutex::AsyncMutex() : state_(std::make_shared<State>()) {}

void AsyncMutex::ReleaseState(const std::shared_ptr<State>& state) noexcept {
  std::shared_ptr<Waiter> next;
  {
    std::lock_guard guard(state->mutex);
    if (state->waiters.empty()) {
      state->locked = false;
      return;
    }
    // The lock passes to the first waiter without ever being free.
    next = std::move(state->waiters.front());
    state->waiters.pop_front();
  }
  // Completed only after the guard is gone: the waiter resumes inside this call and may release in
  // turn, which locks the same std::mutex.
  next->ready.TrySetResult();
}

Task<AsyncMutex::Lock> AsyncMutex::Refused() {
  throw OperationCanceledException();
  // Never reached, but it makes this a coroutine, so the exception fails the task instead of
  // leaving the call.
  co_return Lock();
}

Task<AsyncMutex::Lock> AsyncMutex::LockAsync(CancellationToken token) {
  if (token.IsCancellationRequested()) return Refused();
  std::shared_ptr<Waiter> waiter;
  {
    // The place in the queue is taken during the call itself, before the Wait coroutine is made,
    // so call order decides the turn.
    std::lock_guard guard(state_->mutex);
    if (!state_->locked) {
      state_->locked = true;
    } else {
      waiter = std::make_shared<Waiter>();
      state_->waiters.push_back(waiter);
    }
  }
  return Wait(state_, std::move(waiter), std::move(token));
}

Task<AsyncMutex::Lock> AsyncMutex::Wait(std::shared_ptr<State> state, std::shared_ptr<Waiter> waiter,
                                        CancellationToken token) {
  if (waiter) {
    // Weak pointers keep a callback stored with a long-lived token from holding the mutex state or
    // the waiter alive.
    auto registration = token.Register([weakState = std::weak_ptr<State>(state), weakWaiter = std::weak_ptr<Waiter>(waiter)] {
      const auto s = weakState.lock();
      const auto w = weakWaiter.lock();
      if (!s || !w) return;
      {
        std::lock_guard guard(s->mutex);
        const auto it = std::find(s->waiters.begin(), s->waiters.end(), w);
        // Already handed the lock: the cancellation came too late and changes nothing.
        if (it == s->waiters.end()) return;
        s->waiters.erase(it);
      }
      w->ready.TrySetCanceled();
    });
    auto ready = waiter->ready.GetTask();
    co_await ready;
    registration.Dispose();
  }
  // The flag is already set here, either by LockAsync or because ReleaseState left it set when
  // handing over.
  co_return Lock(std::move(state));
}

std::optional<AsyncMutex::Lock> AsyncMutex::TryLock() {
  std::lock_guard guard(state_->mutex);
  if (state_->locked) return std::nullopt;
  state_->locked = true;
  return Lock(state_);
}

bool AsyncMutex::IsLocked() const {
  std::lock_guard guard(state_->mutex);
  return state_->locked;
}

std::size_t AsyncMutex::WaiterCount() const {
  std::lock_guard guard(state_->mutex);
  return state_->waiters.size();
}

}  // namespace plat
