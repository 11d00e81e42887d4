#include "platform/async/PlayerLoop.h"

#include <algorithm>
#include <stdexcept>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/ThreadPool.h"

namespace plat {

namespace {

class ActionItem final : public LoopItem {
 public:
  explicit ActionItem(std::function<bool()> action) : action_(std::move(action)) {}
  // What the action throws reaches RunTiming, which reports it and drops the action.
  bool MoveNext() override { return action_(); }
  void Abandon() override {}

 private:
  std::function<bool()> action_;
};

// The end of one run of a timing; never run itself.
class RunMarker final : public LoopItem {
 public:
  bool MoveNext() override { return false; }
  void Abandon() override {}
};

}  // namespace

PlayerLoop::PlayerLoop() : previous_(current_) { current_ = this; }

PlayerLoop::~PlayerLoop() {
  Shutdown();
  if (current_ == this) current_ = previous_;
}

void PlayerLoop::BeginFrame(float unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDelta;
  deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDelta;
  realtime_ += unscaledDelta;
}

void PlayerLoop::BeginFixedStep() { inFixedStep_ = true; }
void PlayerLoop::EndFixedStep() { inFixedStep_ = false; }

void PlayerLoop::ThrowLogicError(const char* what) { throw std::logic_error(what); }

void PlayerLoop::ThrowCanceled() { throw OperationCanceledException(); }

void PlayerLoop::AddAction(PlayerLoopTiming timing, std::function<bool()> action) {
  if (!IsMainThread()) ThrowLogicError("frame actions can only be added on the main thread");
  auto* item = new ActionItem(std::move(action));
  item->owned_ = true;
  queues_[static_cast<int>(timing)].PushBack(item);
}

// The counts walk the queues, so that queueing and leaving a queue keep no counters.
std::size_t PlayerLoop::ItemCount(PlayerLoopTiming timing) const noexcept {
  std::size_t n = 0;
  for (const LoopItem* item = queues_[static_cast<int>(timing)].head; item != nullptr; item = item->next_) ++n;
  return n;
}

std::size_t PlayerLoop::PendingWaits() const noexcept {
  std::size_t n = 0;
  for (const detail::LoopQueue& q : queues_) {
    for (const LoopItem* item = q.head; item != nullptr; item = item->next_) n += item->owned_ ? 0 : 1;
  }
  return n;
}

bool PlayerLoop::HasPosted() {
  std::lock_guard lock(postMutex_);
  return !posted_.empty();
}

void PlayerLoop::RunTiming(PlayerLoopTiming timing) {
  if (timing == PlayerLoopTiming::Update) RunPosted();
  const int index = static_cast<int>(timing);
  detail::LoopQueue& q = queues_[index];
  if (q.head == nullptr) return;
  const int previousRunning = running_;
  running_ = index;
  // The run ends at a marker placed after the last item queued before it: work queued
  // meanwhile (a resumed coroutine's next wait) goes after the marker and waits for the
  // next run. Each item leaves the queue while it runs, so that a coroutine it resumes
  // may destroy it, and goes back to its place (before the cursor) when it stays. An
  // item that leaves the queue during the run moves the cursor on past itself. A wait
  // that ends at a known frame stays where it is, untouched, until that frame; then it
  // leaves the queue and its coroutine is resumed here, without a call to MoveNext.
  RunMarker marker;
  marker.owned_ = true;  // not a wait
  q.PushBack(&marker);
  LoopItem* const savedCursor = q.cursor;
  LoopItem* item = q.head;
  while (item != &marker) {
    LoopItem* const next = item->next_;
    if (item->endsAtFrame_ && (item->token_ == nullptr || !item->token_->IsCancellationRequested())) [[likely]] {
      if (frameCount_ < item->dueFrame_) [[unlikely]] {
        item = next;
        continue;
      }
      q.cursor = next;
      __builtin_prefetch(next);  // the next awaiter, while this one runs
      q.Unlink(item);
      try {
        std::coroutine_handle<>::from_address(item->waiter_).resume();  // may destroy the item
      } catch (...) {
        ReportCallbackException(std::current_exception());
      }
    } else {
      q.cursor = next;
      __builtin_prefetch(next);
      q.Unlink(item);
      RunItem(q, item);
    }
    item = q.cursor;
  }
  q.cursor = savedCursor;
  q.Remove(&marker);
  running_ = previousRunning;
}

// Out of line, so that the loop over the waits stays short.
void PlayerLoop::RunItem(detail::LoopQueue& q, LoopItem* item) {
  // Read before the call: an item that ends may have been destroyed by what it resumed.
  const bool owned = item->owned_;
  // One rule for every queued item: a failure is reported once and ends the item.
  bool keep = false;
  try {
    keep = item->MoveNext();
  } catch (...) {
    ReportCallbackException(std::current_exception());
    keep = false;
  }
  if (keep) {
    q.InsertBefore(item, q.cursor);
  } else if (owned) {
    delete item;
  }
}

void PlayerLoop::Post(std::function<void()> work) {
  {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
  }
  postCv_.notify_all();
}

void PlayerLoop::RunPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(postMutex_);
    work.swap(posted_);
  }
  for (auto& w : work) {
    try {
      w();
    } catch (...) {
      ReportCallbackException(std::current_exception());
    }
  }
}

bool PlayerLoop::WaitForPosted(std::chrono::milliseconds timeout) {
  std::unique_lock lock(postMutex_);
  postCv_.wait_for(lock, timeout, [this] { return !posted_.empty() || PendingPoolJobs() == 0; });
  return !posted_.empty();
}

void PlayerLoop::AddBackgroundWork(int delta) noexcept {
  backgroundWork_.fetch_add(delta, std::memory_order_acq_rel);
  if (delta < 0) WakeWaiters();
}

void PlayerLoop::WakeWaiters() noexcept {
  // Taking the lock orders this wake-up after a waiter's test of its condition.
  { std::lock_guard lock(postMutex_); }
  postCv_.notify_all();
}

ThreadPool& PlayerLoop::Pool() {
  if (!pool_) {
    const unsigned hw = std::thread::hardware_concurrency();
    pool_ = std::make_unique<ThreadPool>(std::clamp(hw, 2u, 4u), [this] { WakeWaiters(); });
  }
  return *pool_;
}

int PlayerLoop::PendingPoolJobs() const noexcept {
  return (pool_ ? pool_->Pending() : 0) + backgroundWork_.load(std::memory_order_acquire);
}

bool PlayerLoop::AbandonAll() {
  bool any = false;
  for (detail::LoopQueue& q : queues_) {
    // Items queued while abandoning (none should be: waits fail at once while shutting
    // down) are taken in the same pass.
    while (LoopItem* item = q.head) {
      any = true;
      q.Remove(item);
      if (item->owned_) {
        delete item;
      } else {
        item->Abandon();  // may destroy the item
      }
    }
  }
  return any;
}

void PlayerLoop::Shutdown() {
  if (shuttingDown_ && !pool_) {
    bool empty = true;
    for (const detail::LoopQueue& q : queues_) empty = empty && q.head == nullptr;
    if (empty) return;
  }
  shuttingDown_ = true;
  if (pool_) {
    pool_->Stop();
    pool_.reset();
  }
  // Waiters end with cancellation; their coroutines may unwind into further waits,
  // which fail at once while shutting down, so a few rounds empty the queues.
  for (int round = 0; round < 64; ++round) {
    RunPosted();
    if (!AbandonAll()) break;
  }
  RunPosted();
}

void PlayerLoop::ReportCallbackException(std::exception_ptr e) noexcept { ReportUnobservedException(std::move(e)); }

}  // namespace plat
