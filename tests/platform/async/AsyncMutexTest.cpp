// The awaitable mutex: exclusion across waits, FIFO hand-over, cancellation of waiters.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/async/AsyncMutex.h"
#include "platform/async/Awaitables.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"

namespace plat {
namespace {

// Takes the lock, records its entry, holds it over `frames` frames, records its exit.
Task<> Critical(AsyncMutex& mutex, std::vector<std::string>& log, std::string name, int frames,
                CancellationToken token = {}) {
  auto lock = co_await mutex.LockAsync(token);
  log.push_back(name + "+");
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  log.push_back(name + "-");
}

TEST(AsyncMutexTest, HoldersNeverOverlapAndWaitersGoInArrivalOrder) {
  Engine engine;
  AsyncMutex mutex;
  std::vector<std::string> log;
  std::vector<Task<>> tasks;
  for (const char* name : {"a", "b", "c", "d"}) tasks.push_back(Critical(mutex, log, name, 2));
  EXPECT_EQ(mutex.WaiterCount(), 3u);
  engine.RunUntil([&] { return tasks.back().IsCompleted(); }, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-", "c+", "c-", "d+", "d-"}));
  EXPECT_FALSE(mutex.IsLocked());
  for (auto& t : tasks) EXPECT_NO_THROW(t.Result());
}

TEST(AsyncMutexTest, ALateAskerCannotOvertakeAWaiterOnRelease) {
  Engine engine;
  AsyncMutex mutex;
  std::vector<std::string> log;
  auto first = mutex.TryLock();
  ASSERT_TRUE(first.has_value());
  auto waiting = Critical(mutex, log, "waiter", 0);
  first->Release();
  // The lock went straight to the waiter: nobody finds it free in between.
  EXPECT_EQ(log, (std::vector<std::string>{"waiter+", "waiter-"}));
  EXPECT_FALSE(mutex.IsLocked());
  EXPECT_TRUE(mutex.TryLock().has_value());
}

TEST(AsyncMutexTest, ACancelledWaiterLeavesTheQueueAndTheOthersKeepTheirPlaces) {
  Engine engine;
  AsyncMutex mutex;
  std::vector<std::string> log;
  CancellationTokenSource cancel;
  auto holder = Critical(mutex, log, "a", 3);
  auto dropped = Critical(mutex, log, "b", 1, cancel.Token());
  auto next = Critical(mutex, log, "c", 1);
  cancel.Cancel();
  EXPECT_EQ(mutex.WaiterCount(), 1u);
  EXPECT_TRUE(dropped.IsCompleted());
  EXPECT_THROW(dropped.Result(), OperationCanceledException);
  engine.RunUntil([&] { return next.IsCompleted(); }, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "c+", "c-"}));

  // A token cancelled before asking fails at once and takes nothing.
  auto refused = mutex.LockAsync(cancel.Token());
  EXPECT_THROW(refused.Result(), OperationCanceledException);
  EXPECT_FALSE(mutex.IsLocked());
}

TEST(AsyncMutexTest, CancellingAfterTheHandOverKeepsTheLock) {
  Engine engine;
  AsyncMutex mutex;
  CancellationTokenSource cancel;
  auto held = mutex.TryLock();
  auto waiting = mutex.LockAsync(cancel.Token());
  held.reset();
  ASSERT_TRUE(waiting.IsCompleted());
  cancel.Cancel();
  const auto& lock = waiting.Result();
  EXPECT_TRUE(lock.OwnsLock());
  EXPECT_TRUE(mutex.IsLocked());
}

TEST(AsyncMutexTest, ALockMayOutliveItsMutex) {
  std::optional<AsyncMutex::Lock> lock;
  {
    AsyncMutex mutex;
    lock = mutex.TryLock();
  }
  lock.reset();  // releases into the shared state without touching the destroyed mutex
  SUCCEED();
}

}  // namespace
}  // namespace plat
