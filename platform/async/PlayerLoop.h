#pragma once
// The player loop: the frame clock and the per-timing queues on which every frame
// awaitable and every per-frame callback of the platform waits. The engine drives it
// (BeginFrame, then RunTiming for each timing of the frame in order); tests drive the
// engine with a stepped clock, so nothing here reads the wall clock.

#include <atomic>
#include <chrono>
#include <condition_variable>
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

/// One queued piece of per-frame work. MoveNext is called at each run of its timing;
/// it returns true to stay queued. An item (or action) that throws is reported to the
/// unobserved-failure hook once and removed, as if it had returned false: a failing
/// item never reports again every frame. Work that must go on after a failure (a
/// tick) catches its own failures. A MoveNext that returns false may have resumed a
/// coroutine that destroyed the item: it must not touch itself after resuming.
class LoopItem {
 public:
  virtual ~LoopItem() = default;
  virtual bool MoveNext() = 0;
  /// Called instead of MoveNext when the loop shuts down; the item must finish.
  virtual void Abandon() = 0;
};

class ThreadPool;

/// The frame clock and timing queues of the main thread. One exists at a time.
class PlayerLoop {
 public:
  PlayerLoop();
  ~PlayerLoop();
  PlayerLoop(const PlayerLoop&) = delete;
  PlayerLoop& operator=(const PlayerLoop&) = delete;

  /// The loop of the running engine; null when none exists.
  [[nodiscard]] static PlayerLoop* Current() noexcept;
  /// The current loop; throws std::logic_error when none exists.
  [[nodiscard]] static PlayerLoop& Require();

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
  /// Queues an item at a timing. An item added while its timing runs waits for the
  /// next run. Main thread only.
  void AddItem(PlayerLoopTiming timing, LoopItem* item);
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
  [[nodiscard]] bool IsMainThread() const noexcept { return std::this_thread::get_id() == mainThread_; }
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

 private:
  struct Slot {
    LoopItem* item = nullptr;
    std::unique_ptr<LoopItem> owned;
  };
  struct Queue {
    std::vector<Slot> items;
    std::vector<Slot> adding;
  };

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

  Queue queues_[kPlayerLoopTimingCount];
  int running_ = -1;
  bool shuttingDown_ = false;

  std::thread::id mainThread_;
  std::mutex postMutex_;
  std::condition_variable postCv_;
  std::vector<std::function<void()>> posted_;
  std::unique_ptr<ThreadPool> pool_;
  std::atomic<int> backgroundWork_{0};
  PlayerLoop* previous_ = nullptr;
};

}  // namespace plat
