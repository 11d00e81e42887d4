#pragma once
// The player loop: the frame clock and the per-timing queues on which every frame
// awaitable and every per-frame callback of the platform waits. The engine drives it
// (BeginFrame, then RunTiming for each timing of the frame in order); tests drive the
// engine with a stepped clock, so nothing here reads the wall clock.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

/// The points of a frame at which waiting work resumes, in the order they run.
enum class PlayerLoopTiming : int { FixedUpdate = 0, Update = 1, LateUpdate = 2, PostLateUpdate = 3 };
inline constexpr int kPlayerLoopTimingCount = 4;

/// Which clock a delay counts: scaled frame time, unscaled frame time, or real time.
enum class DelayType { DeltaTime, UnscaledDeltaTime, Realtime };

class LoopItem;
class CancellationToken;

namespace detail {

/// The queue of one timing: an intrusive list of the items themselves, in queue order,
/// so that queueing and leaving the queue allocate nothing. `cursor` is the next item
/// that the running timing visits; an item that leaves the queue moves it on.
struct LoopQueue {
  LoopItem* head = nullptr;
  LoopItem* tail = nullptr;
  LoopItem* cursor = nullptr;

  inline void PushBack(LoopItem* item) noexcept;
  inline void InsertBefore(LoopItem* item, LoopItem* before) noexcept;
  inline void Remove(LoopItem* item) noexcept;
  /// Remove for an item that the cursor has passed and that has a successor (an item of
  /// a run, before its end marker): fewer tests, and its links are left as they were.
  inline void Unlink(LoopItem* item) noexcept;
};

}  // namespace detail

/// One queued piece of per-frame work. MoveNext is called at each run of its timing;
/// it returns true to stay queued. An item (or action) that throws is reported to the
/// unobserved-failure hook once and removed, as if it had returned false: a failing
/// item never reports again every frame. Work that must go on after a failure (a
/// tick) catches its own failures. A MoveNext that returns false may have resumed a
/// coroutine that destroyed the item: it must not touch itself after resuming.
///
/// The item is its own queue entry: the loop links it in place, so queueing allocates
/// nothing, and an item destroyed while queued leaves its queue (a wait whose coroutine
/// frame is destroyed is simply never resumed). A copy is a new item, not queued.
///
/// A wait that ends at a known frame (BeginWait with a due frame) is ended by the loop
/// itself: the loop passes over it, calling nothing, until that frame, then takes it out
/// and resumes its coroutine directly; MoveNext runs only once its token is cancelled.
class LoopItem {
 public:
  LoopItem() noexcept = default;
  LoopItem(const LoopItem& other) noexcept : endsAtFrame_(other.endsAtFrame_) {}
  LoopItem& operator=(const LoopItem&) noexcept { return *this; }
  virtual ~LoopItem() {
    if (queue_ != nullptr) queue_->Remove(this);
  }
  virtual bool MoveNext() = 0;
  /// Called instead of MoveNext when the loop shuts down; the item must finish.
  virtual void Abandon() = 0;

  /// Whether the item is in a queue now (not while its own MoveNext runs).
  [[nodiscard]] bool IsQueued() const noexcept { return queue_ != nullptr; }

 protected:
  /// With `endsAtFrame`, the item is a wait that ends at a known frame: each queueing
  /// follows a BeginWait with a due frame. Otherwise it is polled (MoveNext at each run).
  explicit LoopItem(bool endsAtFrame) noexcept : endsAtFrame_(endsAtFrame) {}

  /// Begins a wait of `waiter`; before queueing. For an item polled by MoveNext.
  void BeginWait(std::coroutine_handle<> waiter) noexcept { waiter_ = waiter.address(); }
  /// Begins a wait of `waiter` that ends at the first run of its timing in frame
  /// `dueFrame` or later: the loop then takes the item out of its queue and resumes
  /// `waiter` itself. Once `token` (null when it cannot be cancelled) is cancelled, the
  /// next run calls MoveNext instead, in any frame. The token must stay alive while the
  /// item is queued. Before queueing; for an item made with `endsAtFrame`.
  void BeginWait(std::coroutine_handle<> waiter, std::int64_t dueFrame, const CancellationToken* token) noexcept {
    waiter_ = waiter.address();
    dueFrame_ = dueFrame;
    token_ = token;
  }
  /// The coroutine of the wait begun last, and its due frame (when it has one).
  [[nodiscard]] std::coroutine_handle<> Waiter() const noexcept {
    return std::coroutine_handle<>::from_address(waiter_);
  }
  [[nodiscard]] std::int64_t WaitDueFrame() const noexcept { return dueFrame_; }

 private:
  friend struct detail::LoopQueue;
  friend class PlayerLoop;
  // Links, waiter, token and due frame are set before they are read (queueing, BeginWait);
  // left unset here, so that beginning a wait writes each once.
  LoopItem* prev_;
  LoopItem* next_;
  detail::LoopQueue* queue_ = nullptr;
  void* waiter_;  // the coroutine's address
  const CancellationToken* token_;
  std::int64_t dueFrame_;
  /// A wait that the loop ends itself at its due frame.
  const bool endsAtFrame_ = false;
  /// Made and deleted by the loop (AddAction); not a wait.
  bool owned_ = false;
};

namespace detail {

inline void LoopQueue::PushBack(LoopItem* item) noexcept { InsertBefore(item, nullptr); }

inline void LoopQueue::InsertBefore(LoopItem* item, LoopItem* before) noexcept {
  LoopItem* after = before != nullptr ? before->prev_ : tail;
  item->prev_ = after;
  item->next_ = before;
  (after != nullptr ? after->next_ : head) = item;
  (before != nullptr ? before->prev_ : tail) = item;
  item->queue_ = this;
}

inline void LoopQueue::Remove(LoopItem* item) noexcept {
  if (cursor == item) cursor = item->next_;
  (item->prev_ != nullptr ? item->prev_->next_ : head) = item->next_;
  (item->next_ != nullptr ? item->next_->prev_ : tail) = item->prev_;
  item->prev_ = item->next_ = nullptr;
  item->queue_ = nullptr;
}

inline void LoopQueue::Unlink(LoopItem* item) noexcept {
  LoopItem* const prev = item->prev_;
  (prev != nullptr ? prev->next_ : head) = item->next_;
  item->next_->prev_ = prev;
  item->queue_ = nullptr;
}

}  // namespace detail

class ThreadPool;

/// The frame clock and timing queues of the main thread. One exists at a time.
class PlayerLoop {
 public:
  PlayerLoop();
  ~PlayerLoop();
  PlayerLoop(const PlayerLoop&) = delete;
  PlayerLoop& operator=(const PlayerLoop&) = delete;

  /// The loop of the running engine; null when none exists.
  [[nodiscard]] static PlayerLoop* Current() noexcept { return current_; }
  /// The current loop; throws std::logic_error when none exists.
  [[nodiscard]] static PlayerLoop& Require() {
    if (current_ == nullptr) ThrowLogicError("no player loop is running");
    return *current_;
  }

  // --- clock -------------------------------------------------------------------
  /// Starts a frame that took `unscaledDelta` seconds: advances the frame count and clocks.
  void BeginFrame(float unscaledDelta);
  /// Marks the start and end of one physics step (delta time reads the fixed step).
  void BeginFixedStep();
  void EndFixedStep();

  [[nodiscard]] std::int64_t FrameCount() const noexcept { return frameCount_; }
  /// Scaled seconds of this frame (the fixed step during a physics step).
  [[nodiscard]] float DeltaTime() const noexcept { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  [[nodiscard]] float UnscaledDeltaTime() const noexcept {
    return inFixedStep_ ? fixedDeltaTime_ : unscaledDeltaTime_;
  }
  [[nodiscard]] float TimeScale() const noexcept { return timeScale_; }
  void SetTimeScale(float scale) noexcept { timeScale_ = scale < 0 ? 0 : scale; }
  [[nodiscard]] float FixedDeltaTime() const noexcept { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) noexcept { fixedDeltaTime_ = step; }
  /// The largest scaled step a frame may take (long frames are clamped to it).
  [[nodiscard]] float MaximumDeltaTime() const noexcept { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float value) noexcept { maximumDeltaTime_ = value; }
  /// Scaled seconds since start (at the start of this frame).
  [[nodiscard]] double Time() const noexcept { return time_; }
  [[nodiscard]] double UnscaledTime() const noexcept { return unscaledTime_; }
  /// Real seconds since start; advanced by each frame's unscaled length.
  [[nodiscard]] double RealtimeSinceStartup() const noexcept { return realtime_; }
  [[nodiscard]] bool InFixedTimeStep() const noexcept { return inFixedStep_; }

  // --- queues --------------------------------------------------------------------
  /// Queues an item at a timing (at the end of its queue). An item added while its
  /// timing runs waits for the next run. The item must not be queued already; the loop
  /// does not own it. Main thread only.
  void AddItem(PlayerLoopTiming timing, LoopItem* item) {
    if (!IsMainThread()) ThrowLogicError("frame waits can only start on the main thread");
    queues_[static_cast<int>(timing)].PushBack(item);
  }
  /// Queues a callback run at each run of the timing until it returns false or throws.
  void AddAction(PlayerLoopTiming timing, std::function<bool()> action);
  /// Runs the queued items of one timing once (Update first runs the posted work).
  void RunTiming(PlayerLoopTiming timing);
  /// The timing that is running, if any.
  [[nodiscard]] bool IsRunning(PlayerLoopTiming timing) const noexcept { return running_ == static_cast<int>(timing); }
  /// Number of items queued at a timing (for tests and diagnostics).
  [[nodiscard]] std::size_t ItemCount(PlayerLoopTiming timing) const noexcept;
  /// Number of waits (queued items other than AddAction callbacks) over all timings.
  [[nodiscard]] std::size_t PendingWaits() const noexcept;

  // --- threads -----------------------------------------------------------------------
  /// Runs `work` on the main thread at the start of the next Update run. Any thread.
  void Post(std::function<void()> work);
  /// Runs the posted work now (main thread).
  void RunPosted();
  /// Whether posted work waits for the next Update run. Any thread.
  [[nodiscard]] bool HasPosted();
  /// Blocks until work is posted, no background work is left, or the timeout passes;
  /// true when posted work is waiting. (Work of another thread posts before it leaves
  /// the background count, so a waiter must also wake when that count drops.)
  bool WaitForPosted(std::chrono::milliseconds timeout);
  /// Whether the caller runs on the thread that made the loop (one thread-local address
  /// compared, no call).
  [[nodiscard]] bool IsMainThread() const noexcept { return &threadTag_ == mainThreadTag_; }
  /// The pool on which SwitchToThreadPool resumes.
  [[nodiscard]] ThreadPool& Pool();
  /// Work running off the main thread that will post back here: pool jobs plus the
  /// work registered with AddBackgroundWork (for example, web requests in flight).
  [[nodiscard]] int PendingPoolJobs() const noexcept;
  /// Counts work of another thread that will end by posting to this loop (+1 when it
  /// starts, -1 after its last Post). The stepped clock waits for it instead of spinning.
  void AddBackgroundWork(int delta) noexcept;

  // --- shutdown ----------------------------------------------------------------------
  /// Ends every waiter with cancellation, drops queued actions and joins the pool.
  void Shutdown();
  [[nodiscard]] bool IsShuttingDown() const noexcept { return shuttingDown_; }

  /// Wakes WaitForPosted to look again. Any thread.
  void WakeWaiters() noexcept;

  /// Reports an exception thrown by a queued callback (to the unobserved-failure hook).
  static void ReportCallbackException(std::exception_ptr e) noexcept;
  /// Throws OperationCanceledException: out of line, so that a resuming wait's test of
  /// its cancellation stays small.
  [[noreturn]] static void ThrowCanceled();

 private:
  /// Throws std::logic_error with `what` (out of line, so the inline checks stay small).
  [[noreturn]] static void ThrowLogicError(const char* what);
  static inline PlayerLoop* current_ = nullptr;
  /// Runs one item's MoveNext during a run of `q` (the item is out of the queue): puts it
  /// back before the cursor when it stays, deletes it when it ends and is the loop's own.
  [[gnu::noinline]] static void RunItem(detail::LoopQueue& q, LoopItem* item);
  /// Takes every item out of the queues and abandons it (deletes the loop's own);
  /// false when there was none.
  bool AbandonAll();

  std::int64_t frameCount_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0;
  double unscaledTime_ = 0;
  double realtime_ = 0;
  bool inFixedStep_ = false;

  detail::LoopQueue queues_[kPlayerLoopTimingCount];
  int running_ = -1;
  bool shuttingDown_ = false;

  /// Each thread's own address of this variable tells the threads apart.
  static constinit inline thread_local char threadTag_ = 0;
  const char* mainThreadTag_ = &threadTag_;
  std::mutex postMutex_;
  std::condition_variable postCv_;
  std::vector<std::function<void()>> posted_;
  std::unique_ptr<ThreadPool> pool_;
  std::atomic<int> backgroundWork_{0};
  PlayerLoop* previous_ = nullptr;
};

}  // namespace plat
