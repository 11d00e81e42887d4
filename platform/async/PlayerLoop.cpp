#include "platform/async/PlayerLoop.h"

#include <algorithm>
#include <stdexcept>

#include "platform/async/Task.h"
#include "platform/async/ThreadPool.h"

namespace plat {

namespace {

PlayerLoop* g_current = nullptr;

class ActionItem final : public LoopItem {
 public:
  explicit ActionItem(std::function<bool()> action) : action_(std::move(action)) {}
  // What the action throws reaches RunTiming, which reports it and drops the action.
  bool MoveNext() override { return action_(); }
  void Abandon() override {}

 private:
  std::function<bool()> action_;
};

}  // namespace

PlayerLoop::PlayerLoop() : mainThread_(std::this_thread::get_id()), previous_(g_current) { g_current = this; }

PlayerLoop::~PlayerLoop() {
  Shutdown();
  if (g_current == this) g_current = previous_;
}

PlayerLoop* PlayerLoop::Current() noexcept { return g_current; }

PlayerLoop& PlayerLoop::Require() {
  if (!g_current) throw std::logic_error("no player loop is running");
  return *g_current;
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

void PlayerLoop::AddItem(PlayerLoopTiming timing, LoopItem* item) {
  if (!IsMainThread()) throw std::logic_error("frame waits can only start on the main thread");
  Queue& q = queues_[static_cast<int>(timing)];
  if (running_ == static_cast<int>(timing)) {
    q.adding.push_back(Slot{item, nullptr});
  } else {
    q.items.push_back(Slot{item, nullptr});
  }
}

void PlayerLoop::AddAction(PlayerLoopTiming timing, std::function<bool()> action) {
  if (!IsMainThread()) throw std::logic_error("frame actions can only be added on the main thread");
  auto owned = std::make_unique<ActionItem>(std::move(action));
  LoopItem* raw = owned.get();
  Queue& q = queues_[static_cast<int>(timing)];
  auto& target = running_ == static_cast<int>(timing) ? q.adding : q.items;
  target.push_back(Slot{raw, std::move(owned)});
}

std::size_t PlayerLoop::ItemCount(PlayerLoopTiming timing) const noexcept {
  const Queue& q = queues_[static_cast<int>(timing)];
  return q.items.size() + q.adding.size();
}

std::size_t PlayerLoop::PendingWaits() const noexcept {
  std::size_t n = 0;
  for (const Queue& q : queues_) {
    for (const Slot& s : q.items) n += s.item && !s.owned ? 1 : 0;
    for (const Slot& s : q.adding) n += s.item && !s.owned ? 1 : 0;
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
  Queue& q = queues_[index];
  const int previousRunning = running_;
  running_ = index;
  // Items are visited by index: a resumed coroutine may queue more work, which goes to
  // `adding` and joins after this run.
  const std::size_t count = q.items.size();
  for (std::size_t i = 0; i < count; ++i) {
    Slot& slot = q.items[i];
    LoopItem* item = std::exchange(slot.item, nullptr);
    if (!item) continue;
    std::unique_ptr<LoopItem> owned = std::move(slot.owned);
    // One rule for every queued item: a failure is reported once and ends the item.
    bool keep = false;
    try {
      keep = item->MoveNext();
    } catch (...) {
      ReportCallbackException(std::current_exception());
      keep = false;
    }
    if (keep) {
      // `q.items` is not resized during the run, so the slot reference is still valid.
      q.items[i].item = item;
      q.items[i].owned = std::move(owned);
    }
  }
  running_ = previousRunning;
  std::erase_if(q.items, [](const Slot& s) { return s.item == nullptr; });
  for (Slot& s : q.adding) q.items.push_back(std::move(s));
  q.adding.clear();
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

void PlayerLoop::Shutdown() {
  if (shuttingDown_ && !pool_) {
    bool empty = true;
    for (const Queue& q : queues_) empty = empty && q.items.empty() && q.adding.empty();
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
    bool any = false;
    for (Queue& q : queues_) {
      std::vector<Slot> items;
      items.swap(q.items);
      for (Slot& s : q.adding) items.push_back(std::move(s));
      q.adding.clear();
      for (Slot& s : items) {
        if (!s.item) continue;
        any = true;
        if (!s.owned) s.item->Abandon();
      }
    }
    if (!any) break;
  }
  RunPosted();
}

void PlayerLoop::ReportCallbackException(std::exception_ptr e) noexcept { ReportUnobservedException(std::move(e)); }

}  // namespace plat
