#pragma once
// Frame awaitables: co_await them inside a Task on the main thread.
//
//   co_await Yield();                       next run of Update (this frame if Update is still ahead)
//   co_await NextFrame();                   Update of a later frame
//   co_await DelayFrame(3);                 Update of the third frame from now
//   co_await Delay(0.5);                    when 0.5 scaled seconds of later frames have passed
//   co_await WaitUntil([&] { return ok; }); tested at each run of Update, from the next one
//   co_await SwitchToThreadPool();          continue on a pool thread
//   co_await SwitchToMainThread();          continue on the main thread (at once when already there)
//
// Every wait takes an optional timing and a token. A token cancelled before the wait
// fails it at once; cancelled while waiting, the wait fails with
// OperationCanceledException at the next run of its timing. Waits end with
// cancellation when the loop shuts down.

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

#include "platform/async/CancellationToken.h"
#include "platform/async/PlayerLoop.h"
#include "platform/async/Task.h"
#include "platform/async/ThreadPool.h"

namespace plat {

namespace detail {

/// Common machinery of the frame waits: queueing, cancellation, resumption. The awaiter
/// lives in the awaiting coroutine's frame and is itself the queue entry, so a wait
/// allocates nothing; a frame destroyed while it waits takes the entry out of the queue.
/// A wait that ends at a known frame declares `Derived::DueFrame(startFrame)`: the loop
/// passes over it until then and resumes the coroutine itself. Any other declares
/// `Derived::Poll()` (true when the wait is over, called at each run of the timing;
/// noexcept: a wait that can fail keeps its failure and rethrows it from await_resume),
/// which is called directly, not through the vtable.
template <class Derived>
class FrameAwaiter : public LoopItem {
 public:
  // The loop is found by the caller, so that nothing here can throw once the item is made.
  FrameAwaiter(PlayerLoop& loop, PlayerLoopTiming timing, CancellationToken token) noexcept
      : LoopItem(EndsAtFrame()), loop_(&loop), token_(std::move(token)), timing_(timing) {}
  // Movable only before it is awaited (the loop holds its address while suspended).
  FrameAwaiter(FrameAwaiter&&) = default;
  FrameAwaiter& operator=(FrameAwaiter&&) = delete;

  bool await_ready() noexcept {
    if (IsCanceled() || loop_->IsShuttingDown()) {
      canceled_ = true;
      return true;
    }
    return false;
  }
  void await_suspend(std::coroutine_handle<> h) {
    const std::int64_t frame = loop_->FrameCount();
    if constexpr (EndsAtFrame()) {
      BeginWait(h, static_cast<const Derived*>(this)->DueFrame(frame), token_.CanBeCanceled() ? &token_ : nullptr);
    } else {
      startFrame_ = frame;
      BeginWait(h);
    }
    loop_->AddItem(timing_, this);
  }
  void await_resume() const {
    if (canceled_) [[unlikely]] PlayerLoop::ThrowCanceled();
  }

  bool MoveNext() final {
    if (IsCanceled()) {
      canceled_ = true;
      Waiter().resume();
      return false;
    }
    if constexpr (EndsAtFrame()) {
      if (loop_->FrameCount() < WaitDueFrame()) return true;
    } else {
      static_assert(noexcept(static_cast<Derived*>(this)->Poll()), "a frame wait's Poll keeps its own failure");
      if (!static_cast<Derived*>(this)->Poll()) return true;
    }
    Waiter().resume();  // may destroy this awaiter
    return false;
  }
  void Abandon() final {
    canceled_ = true;
    Waiter().resume();
  }

 protected:
  PlayerLoop* loop_;
  /// The frame in which a polled wait began (set when it suspends).
  std::int64_t startFrame_;

 private:
  // A function, so that it is asked once Derived is complete.
  static constexpr bool EndsAtFrame() noexcept {
    return requires(const Derived& d) { d.DueFrame(std::int64_t{}); };
  }

  /// A token that cannot be cancelled (the default) costs no call.
  [[nodiscard]] bool IsCanceled() const noexcept { return token_.CanBeCanceled() && token_.IsCancellationRequested(); }

  CancellationToken token_;
  PlayerLoopTiming timing_;
  bool canceled_ = false;
};

// Over at the next run of its timing, whichever frame that is in.
class YieldAwaiter final : public FrameAwaiter<YieldAwaiter> {
 public:
  using FrameAwaiter::FrameAwaiter;
  [[nodiscard]] static std::int64_t DueFrame(std::int64_t startFrame) noexcept { return startFrame; }
};

class DelayFrameAwaiter final : public FrameAwaiter<DelayFrameAwaiter> {
 public:
  DelayFrameAwaiter(PlayerLoop& loop, int frames, PlayerLoopTiming timing, CancellationToken token) noexcept
      : FrameAwaiter(loop, timing, std::move(token)), frames_(frames < 1 ? 1 : frames) {}
  [[nodiscard]] std::int64_t DueFrame(std::int64_t startFrame) const noexcept { return startFrame + frames_; }

 private:
  int frames_;
};

class DelayAwaiter final : public FrameAwaiter<DelayAwaiter> {
 public:
  DelayAwaiter(PlayerLoop& loop, double seconds, DelayType type, PlayerLoopTiming timing, CancellationToken token)
      : FrameAwaiter(loop, timing, std::move(token)), seconds_(seconds), type_(type) {
    startRealtime_ = loop_->RealtimeSinceStartup();
  }
  bool Poll() noexcept {
    // The frame in which the wait began does not count.
    if (loop_->FrameCount() == startFrame_) return false;
    switch (type_) {
      case DelayType::DeltaTime:
        elapsed_ += loop_->DeltaTime();
        return elapsed_ >= seconds_;
      case DelayType::UnscaledDeltaTime:
        elapsed_ += loop_->UnscaledDeltaTime();
        return elapsed_ >= seconds_;
      case DelayType::Realtime:
        return loop_->RealtimeSinceStartup() - startRealtime_ >= seconds_;
    }
    return true;
  }

 private:
  double seconds_;
  DelayType type_;
  double elapsed_ = 0;
  double startRealtime_ = 0;
};

template <class Predicate>
class WaitUntilAwaiter final : public FrameAwaiter<WaitUntilAwaiter<Predicate>> {
 public:
  WaitUntilAwaiter(PlayerLoop& loop, Predicate predicate, PlayerLoopTiming timing, CancellationToken token)
      : FrameAwaiter<WaitUntilAwaiter<Predicate>>(loop, timing, std::move(token)), predicate_(std::move(predicate)) {}
  // A predicate that throws ends the wait with its failure.
  bool Poll() noexcept {
    try {
      return static_cast<bool>(predicate_());
    } catch (...) {
      error_ = std::current_exception();
      return true;
    }
  }
  void await_resume() const {
    if (error_) std::rethrow_exception(error_);
    FrameAwaiter<WaitUntilAwaiter<Predicate>>::await_resume();
  }

 private:
  Predicate predicate_;
  std::exception_ptr error_;
};

struct ThreadPoolAwaiter {
  explicit ThreadPoolAwaiter(PlayerLoop* pool) noexcept : loop(pool) {}
  PlayerLoop* loop;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    loop->Pool().Submit([h] { h.resume(); });
  }
  void await_resume() const noexcept {}
};

class MainThreadAwaiter {
 public:
  MainThreadAwaiter(PlayerLoop* loop, CancellationToken token) : loop_(loop), token_(std::move(token)) {}
  bool await_ready() {
    if (token_.IsCancellationRequested()) {
      canceled_ = true;
      return true;
    }
    return loop_->IsMainThread();
  }
  void await_suspend(std::coroutine_handle<> h) {
    loop_->Post([this, h] {
      if (token_.IsCancellationRequested() || loop_->IsShuttingDown()) canceled_ = true;
      h.resume();
    });
  }
  void await_resume() const {
    if (canceled_) throw OperationCanceledException();
  }

 private:
  PlayerLoop* loop_;
  CancellationToken token_;
  bool canceled_ = false;
};

}  // namespace detail

// Each wait has an overload without a token rather than a defaulted token parameter: a
// default argument would be a temporary living in the coroutine frame until the wait is
// over, made and destroyed with every wait.

/// Resumes at the next run of `timing` (later in this frame when that timing is still ahead).
[[nodiscard]] inline detail::YieldAwaiter Yield(PlayerLoopTiming timing = PlayerLoopTiming::Update) {
  return detail::YieldAwaiter(PlayerLoop::Require(), timing, CancellationToken());
}
[[nodiscard]] inline detail::YieldAwaiter Yield(PlayerLoopTiming timing, CancellationToken token) {
  return detail::YieldAwaiter(PlayerLoop::Require(), timing, std::move(token));
}
[[nodiscard]] inline detail::YieldAwaiter Yield(CancellationToken token) {
  return detail::YieldAwaiter(PlayerLoop::Require(), PlayerLoopTiming::Update, std::move(token));
}

/// Resumes at the run of `timing` in the next frame.
[[nodiscard]] inline detail::DelayFrameAwaiter NextFrame(PlayerLoopTiming timing = PlayerLoopTiming::Update) {
  return detail::DelayFrameAwaiter(PlayerLoop::Require(), 1, timing, CancellationToken());
}
[[nodiscard]] inline detail::DelayFrameAwaiter NextFrame(PlayerLoopTiming timing, CancellationToken token) {
  return detail::DelayFrameAwaiter(PlayerLoop::Require(), 1, timing, std::move(token));
}
[[nodiscard]] inline detail::DelayFrameAwaiter NextFrame(CancellationToken token) {
  return detail::DelayFrameAwaiter(PlayerLoop::Require(), 1, PlayerLoopTiming::Update, std::move(token));
}

/// Resumes at the run of `timing` in the frame `frames` frames after this one (at least 1).
[[nodiscard]] inline detail::DelayFrameAwaiter DelayFrame(int frames,
                                                          PlayerLoopTiming timing = PlayerLoopTiming::Update) {
  return detail::DelayFrameAwaiter(PlayerLoop::Require(), frames, timing, CancellationToken());
}
[[nodiscard]] inline detail::DelayFrameAwaiter DelayFrame(int frames, PlayerLoopTiming timing,
                                                          CancellationToken token) {
  return detail::DelayFrameAwaiter(PlayerLoop::Require(), frames, timing, std::move(token));
}
[[nodiscard]] inline detail::DelayFrameAwaiter DelayFrame(int frames, CancellationToken token) {
  return detail::DelayFrameAwaiter(PlayerLoop::Require(), frames, PlayerLoopTiming::Update, std::move(token));
}

/// Resumes at the first run of `timing`, in a later frame, by which `seconds` of the
/// chosen clock have passed. Scaled and unscaled delays add up the time steps of the
/// frames after the one the wait began in.
[[nodiscard]] inline detail::DelayAwaiter Delay(double seconds, DelayType type = DelayType::DeltaTime,
                                                PlayerLoopTiming timing = PlayerLoopTiming::Update) {
  return detail::DelayAwaiter(PlayerLoop::Require(), seconds, type, timing, CancellationToken());
}
[[nodiscard]] inline detail::DelayAwaiter Delay(double seconds, DelayType type, PlayerLoopTiming timing,
                                                CancellationToken token) {
  return detail::DelayAwaiter(PlayerLoop::Require(), seconds, type, timing, std::move(token));
}
[[nodiscard]] inline detail::DelayAwaiter Delay(double seconds, CancellationToken token) {
  return detail::DelayAwaiter(PlayerLoop::Require(), seconds, DelayType::DeltaTime, PlayerLoopTiming::Update,
                              std::move(token));
}
[[nodiscard]] inline detail::DelayAwaiter Delay(std::chrono::milliseconds ms, DelayType type = DelayType::DeltaTime,
                                                PlayerLoopTiming timing = PlayerLoopTiming::Update) {
  return detail::DelayAwaiter(PlayerLoop::Require(), static_cast<double>(ms.count()) / 1000.0, type, timing,
                              CancellationToken());
}
[[nodiscard]] inline detail::DelayAwaiter Delay(std::chrono::milliseconds ms, DelayType type, PlayerLoopTiming timing,
                                                CancellationToken token) {
  return detail::DelayAwaiter(PlayerLoop::Require(), static_cast<double>(ms.count()) / 1000.0, type, timing,
                              std::move(token));
}

/// Resumes at the first run of `timing`, from the next one on, at which `predicate`
/// returns true. A predicate that throws fails the wait with its exception. Capture by
/// reference or address, not by copy: gcc 12 can destroy the awaiter twice (seen inside
/// a try block), releasing a captured shared_ptr once too often.
template <class Predicate>
[[nodiscard]] detail::WaitUntilAwaiter<std::decay_t<Predicate>> WaitUntil(
    Predicate&& predicate, PlayerLoopTiming timing = PlayerLoopTiming::Update) {
  return detail::WaitUntilAwaiter<std::decay_t<Predicate>>(PlayerLoop::Require(), std::forward<Predicate>(predicate),
                                                           timing, CancellationToken());
}
template <class Predicate>
[[nodiscard]] detail::WaitUntilAwaiter<std::decay_t<Predicate>> WaitUntil(Predicate&& predicate,
                                                                          PlayerLoopTiming timing,
                                                                          CancellationToken token) {
  return detail::WaitUntilAwaiter<std::decay_t<Predicate>>(PlayerLoop::Require(), std::forward<Predicate>(predicate),
                                                           timing, std::move(token));
}
template <class Predicate>
[[nodiscard]] detail::WaitUntilAwaiter<std::decay_t<Predicate>> WaitUntil(Predicate&& predicate,
                                                                          CancellationToken token) {
  return detail::WaitUntilAwaiter<std::decay_t<Predicate>>(PlayerLoop::Require(), std::forward<Predicate>(predicate),
                                                           PlayerLoopTiming::Update, std::move(token));
}

/// Continues the coroutine on a pool thread.
[[nodiscard]] inline detail::ThreadPoolAwaiter SwitchToThreadPool() {
  return detail::ThreadPoolAwaiter(&PlayerLoop::Require());
}

/// Continues the coroutine on the main thread: at once when already there, else at the
/// start of the next Update run.
[[nodiscard]] inline detail::MainThreadAwaiter SwitchToMainThread(CancellationToken token = {}) {
  return detail::MainThreadAwaiter(&PlayerLoop::Require(), std::move(token));
}

/// Runs `work` on a pool thread and continues on the main thread with its result.
template <class F>
auto RunOnThreadPool(F work) -> Task<std::invoke_result_t<F&>> {
  using R = std::invoke_result_t<F&>;
  PlayerLoop& loop = PlayerLoop::Require();
  co_await detail::ThreadPoolAwaiter(&loop);
  if constexpr (std::is_void_v<R>) {
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    co_await detail::MainThreadAwaiter(&loop, {});
    if (error) std::rethrow_exception(error);
  } else {
    std::optional<R> result;
    std::exception_ptr error;
    try {
      result.emplace(work());
    } catch (...) {
      error = std::current_exception();
    }
    co_await detail::MainThreadAwaiter(&loop, {});
    if (error) std::rethrow_exception(error);
    co_return std::move(*result);
  }
}

}  // namespace plat
