// The stepped runners of tests give up in bounded real time, and the engine records
// its main thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace plat {
namespace {

using namespace std::chrono_literals;

TEST(SteppedRunner, RunUntilGivesUpAtItsDeadlineWhenBackgroundWorkNeverReturns) {
  Engine engine;
  engine.loop().AddBackgroundWork(+1);  // a reply that never comes back
  const auto begun = std::chrono::steady_clock::now();
  try {
    (void)engine.RunUntil([] { return false; }, 100000, 200ms);
    ADD_FAILURE() << "RunUntil returned";
  } catch (const RunTimeoutException& e) {
    EXPECT_NE(std::string(e.what()).find("200 ms"), std::string::npos) << e.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - begun, 5s);
  engine.loop().AddBackgroundWork(-1);

  // Without background work the frame limit ends it first, as before.
  int frames = 0;
  EXPECT_FALSE(engine.RunUntil([&] { return ++frames > 1000; }, 10));
  auto never = []() -> Task<> { co_await WaitUntil([] { return false; }); }();
  EXPECT_THROW((void)engine.RunUntilComplete(never, std::numeric_limits<int>::max(), 100ms), RunTimeoutException);
}

// Work of another thread posts its result before it leaves the background count: the
// runner must wake when the count drops, not wait for a post that never comes.
TEST(SteppedRunner, RunUntilWakesWhenBackgroundWorkEndsAfterItsPost) {
  Engine engine;
  std::atomic<std::int64_t> postedRanAt{-1};
  engine.loop().AddBackgroundWork(+1);
  std::thread worker([&] {
    engine.loop().Post([&] { postedRanAt = Time::frameCount(); });
    while (postedRanAt.load() < 0) std::this_thread::yield();
    for (int i = 0; i < 500; ++i) std::this_thread::yield();  // let the runner start waiting
    engine.loop().AddBackgroundWork(-1);
  });
  // A runner that missed the drop would sleep out its whole deadline: the deadline is far
  // beyond what the worker's yields take on a loaded machine (each may give up a time slice).
  const auto begun = std::chrono::steady_clock::now();
  const bool done = engine.RunUntil(
      [&] { return postedRanAt.load() >= 0 && Time::frameCount() > postedRanAt.load(); }, 1000, 60s);
  worker.join();
  EXPECT_TRUE(done);
  EXPECT_LT(std::chrono::steady_clock::now() - begun, 30s);
}

TEST(SteppedRunner, RunUntilIdleStepsUntilNoWaitIsLeft) {
  Engine engine;
  engine.loop().AddAction(PlayerLoopTiming::Update, [] { return true; });  // a tick: not a wait
  std::int64_t finishedAt = -1;
  auto work = [](std::int64_t& frame) -> Task<> {
    co_await Delay(0.5);
    co_await Yield(PlayerLoopTiming::PostLateUpdate);
    frame = Time::frameCount();
  }(finishedAt);
  EXPECT_TRUE(engine.RunUntilIdle());
  EXPECT_TRUE(work.IsCompletedSuccessfully());
  EXPECT_GE(finishedAt, 15) << "half a second of 1/30 s frames";
  EXPECT_EQ(Time::frameCount(), finishedAt) << "no frame is stepped once nothing waits";
  EXPECT_TRUE(engine.RunUntilIdle()) << "idle at once";
  EXPECT_EQ(Time::frameCount(), finishedAt);

  auto forever = []() -> Task<> {
    for (;;) co_await NextFrame();
  }();
  EXPECT_FALSE(engine.RunUntilIdle(20));
}

TEST(SteppedRunner, TheEngineRecordsTheThreadItWasMadeOn) {
  EXPECT_FALSE(Engine::IsMainThread()) << "no engine, no main thread";
  {
    Engine engine;
    bool other = true;
    std::thread([&] { other = Engine::IsMainThread(); }).join();
    EXPECT_TRUE(Engine::IsMainThread());
    EXPECT_FALSE(other);
  }
  EXPECT_FALSE(Engine::IsMainThread());
}

}  // namespace
}  // namespace plat
