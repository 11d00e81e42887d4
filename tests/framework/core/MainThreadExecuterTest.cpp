/*
 * Checks how actions queued through the static KivThread entry are run by MainThreadExecuter,
 * which drains its queue once per engine frame. A test queues actions, steps the engine and looks
 * at the frames in which they ran. An integer delay counts frames and a float delay counts
 * seconds, and an optional check can run a request before it is due. The fixture adds the updater
 * and the executor before it starts the framework. The last two tests need no executor and cover
 * how ThreadUtil decides which thread is the main one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/thread/KivThread.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/core/thread/MainThreadExecuter.h"
#include "framework/core/thread/ThreadUtil.h"
#include "tests/support/FrameworkScope.h"
#include "framework/core/update/Updater.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace kiv {
namespace {

// Never reports itself as disposed, so the subscriptions made for it stay alive for the whole
// test.
class ExecuterOwner : public IDisposeObject {
 public:
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}
};

// The executor started on a frame dispatcher driven by the engine at 30 frames a second.
struct ExecuterFixture : ::testing::Test {
  // Members are initialised in this order: framework must exist before the two services are added
  // to it, and the constructor body starts it last. Destruction runs in reverse, so the engine
  // outlives the others.
  plat::Engine engine;
  test_support::FrameworkScope framework;
  std::shared_ptr<Updater> updater = framework.AddUpdater();
  std::shared_ptr<MainThreadExecuter> executer = framework.AddService(std::make_shared<MainThreadExecuter>());

  ExecuterFixture() { framework.Start(engine); }

  // The drains (frames, counted from 1 after queueing) in which the action ran.
  std::vector<int> RunDrains(const std::function<void(std::function<void()>)>& queue, int frames) {
    std::vector<int> runs;
    // Stays 0 while queueing, so an action run on the spot would show up as drain 0. The queued
    // action refers to these locals, so frames must be large enough for the request to be finished
    // before the method returns.
    int frame = 0;
    queue([&] { runs.push_back(frame); });
    for (frame = 1; frame <= frames; ++frame) engine.StepFrame();
    return runs;
  }
};

TEST_F(ExecuterFixture, AFrameRequestRunsInTheDrainItsDelayNames) {
  struct Case {
    std::int32_t delay;
    int drain;
  };
  // The expected drain is the delay, but at least 1: delays 0, 1 and -4 all run in the first
  // drain, and 2 runs in the second.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{-4, 1}}) {
    SCOPED_TRACE(c.delay);
    const auto runs = RunDrains([&](std::function<void()> a) { KivThread::Execute(std::move(a), c.delay); }, 6);
    EXPECT_EQ(runs, std::vector<int>{c.drain});
  }
}

TEST_F(ExecuterFixture, ASecondsRequestRunsOnceTheFrameTimeReachesItsDelay) {
  // The float argument selects the delay in seconds, where an integer would count frames.
  const auto runs = RunDrains([](std::function<void()> a) { KivThread::Execute(std::move(a), 0.5f); }, 20);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_GE(runs[0], 15) << "15 steps of 1/30 s make 0.5 s";
  EXPECT_LE(runs[0], 16) << "allowing for float rounding";
  const auto now = RunDrains([](std::function<void()> a) { KivThread::Execute(std::move(a), 0.0f); }, 3);
  EXPECT_EQ(now, std::vector<int>{1});
}

TEST_F(ExecuterFixture, ACheckRunsTheRequestEarlyWithoutRemovingIt) {
  int drain = 0;
  const auto runs = RunDrains(
      [&](std::function<void()> a) {
        // The check is asked in drains 1 to 4 and answers false, true, true, true. In drain 5 the
        // request is due, so it runs unasked and is removed, which gives runs 2, 3, 4, 5 and
        // leaves the counter at 4.
        KivThread::Execute(std::move(a), 5, [&] { return ++drain >= 2; });
      },
      9);
  EXPECT_EQ(runs, (std::vector<int>{2, 3, 4, 5})) << "removed once its delay ran out";
  EXPECT_EQ(drain, 4) << "the check is asked only while the request is not due";
}

TEST_F(ExecuterFixture, CancelDropsEveryPendingRequest) {
  int runs = 0;
  KivThread::Execute([&] { ++runs; }, 2);
  KivThread::Execute([&] { ++runs; }, 0.1f);
  KivThread::Execute([&] { ++runs; }, 3, [] { return true; });
  engine.StepFrame();
  EXPECT_EQ(runs, 1) << "the checked one ran early";
  executer->Cancel();
  // Long enough for all three to have run if they were still queued: 2 frames, 0.1 s or about 3
  // steps, and 3 frames.
  engine.StepFrames(5);
  EXPECT_EQ(runs, 1);
}

TEST_F(ExecuterFixture, ARequestFromAnotherThreadRunsOnTheMainThreadInTheNextDrain) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  std::int64_t ranInFrame = 0;
  // Read before the worker starts, so the frame of the run can be compared with the frame of the
  // queueing.
  const std::int64_t queuedInFrame = plat::Time::frameCount();
  std::thread worker([&] {
    KivThread::Execute(
        [&] {
          ranOn = std::this_thread::get_id();
          ranInFrame = plat::Time::frameCount();
        },
        0);
  });
  // Joining first makes sure that the request is in the queue before the frame is stepped.
  worker.join();
  engine.StepFrame();
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_EQ(ranInFrame, queuedInFrame + 1);
}

TEST_F(ExecuterFixture, AnotherThreadCanQueueWhileAnActionRuns) {
  std::atomic<bool> queued{false};
  int second = 0;
  KivThread::Execute(
      [&] {
        // The drain must not hold the queue's lock here, or this join never returns.
        std::thread worker([&] {
          KivThread::Execute([&] { ++second; }, 0);
          queued = true;
        });
        worker.join();
      },
      0);
  engine.StepFrame();
  EXPECT_TRUE(queued);
  EXPECT_EQ(second, 0) << "queued during the drain: runs in a later one";
  engine.StepFrame();
  EXPECT_EQ(second, 1);
}

TEST_F(ExecuterFixture, AFailingActionOrCheckIsReportedAndTheDrainGoesOn) {
  plat::MemoryLogSink sink;
  std::vector<std::string> ran;
  KivThread::Execute([] { throw std::runtime_error("first action failed"); }, 0);
  KivThread::Execute([&] { ran.push_back("second"); }, 0);
  // In the first drain this request is not due, so its check is asked and throws. In the second
  // drain the delay of 2 is reached and the action runs without asking the check.
  KivThread::Execute([&] { ran.push_back("checked"); }, 2, []() -> bool { throw std::runtime_error("check failed"); });
  KivThread::Execute([&] { ran.push_back("third"); }, 0);
  engine.StepFrame();
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "third"}));
  const auto reports = sink.OfType(plat::LogType::Exception);
  ASSERT_EQ(reports.size(), 2u);
  // The failed check is reported first although its request was queued third: checks are asked
  // before the actions of that drain run.
  EXPECT_NE(reports[0].condition.find("check failed"), std::string::npos);
  EXPECT_NE(reports[1].condition.find("first action failed"), std::string::npos);
  engine.StepFrame();
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "third", "checked"})) << "a failing check counts as false";
}

TEST_F(ExecuterFixture, AnActionsOwnRequestsRunInALaterDrain) {
  std::vector<int> frames;
  // Starts at 1 and is the loop variable below, so an action records the number of the step it
  // runs in. The third step shows that neither action runs again.
  int frame = 1;
  KivThread::Execute(
      [&] {
        frames.push_back(frame);
        KivThread::Execute([&] { frames.push_back(frame); }, 0);
      },
      0);
  for (; frame <= 3; ++frame) engine.StepFrame();
  EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST_F(ExecuterFixture, RequestsQueuedEarlierInTheSameFrameRunInThatFrame) {
  auto owner = std::make_shared<ExecuterOwner>();
  std::vector<std::string> log;
  bool queued = false;
  auto queueFrom = [&](const char* group) {
    return [&, group](const float&) {
      // Once the closing handler has set the flag, no group queues again, so each group queues
      // exactly one request.
      if (queued) return;
      KivThread::Execute([&log, group] { log.push_back(std::string(group) + " request"); }, 0);
    };
  };
  (void)KivUpdate::Subscribe(UpdatePriority::State, queueFrom("state"), owner);
  (void)KivUpdate::Subscribe(UpdatePriority::Default, queueFrom("default"), owner);
  (void)KivUpdate::Subscribe(
      UpdatePriority::Default, [&](const float&) { queued = true; log.push_back("end of frame"); }, owner, -1);
  engine.StepFrame();
  engine.StepFrame();
  // The drain lies between the State and the Default group. In frame 1 the state request is queued
  // before the drain and runs at once, while the default request comes after it and waits for
  // frame 2. The closing handler, subscribed with -1, runs after the other default handler;
  // otherwise its flag would have kept that one from queueing.
  EXPECT_EQ(log, (std::vector<std::string>{"state request", "end of frame", "default request", "end of frame"}));
}

TEST_F(ExecuterFixture, AfterDisposeRequestsAreDroppedSilently) {
  int runs = 0;
  KivThread::Execute([&] { ++runs; }, 1);
  executer->Dispose();
  // Disposal also unbinds the static entry, so later calls find no executor and are dropped
  // without an exception.
  EXPECT_FALSE(KivThread::IsBound());
  KivThread::Execute([&] { ++runs; }, 0);
  KivThread::Execute([&] { ++runs; }, 0.0f);
  engine.StepFrames(3);
  EXPECT_EQ(runs, 0);
}

TEST(ThreadUtilTest, WithNothingRecordedTheEnginesThreadIsTheMainThread) {
  // A thread left recorded by another test would take the place of the engine's own and hide what
  // is tested here.
  ThreadUtil::ResetMainThreadReference();
  plat::Engine engine;
  // Starts as the wrong answer, so the test fails if the worker never writes its result.
  bool other = true;
  std::thread([&] { other = ThreadUtil::IsMainThread(); }).join();
  EXPECT_TRUE(ThreadUtil::IsMainThread()) << "the engine records the thread it was made on";
  EXPECT_FALSE(other);
}

TEST(ThreadUtilTest, TheMainThreadIsTheRecordedOne) {
  ThreadUtil::ResetMainThreadReference();
  bool otherBefore = true;
  std::thread([&] { otherBefore = ThreadUtil::IsMainThread(); }).join();
  // No engine exists in this test either, so there is nothing to fall back on and no thread counts
  // as the main one.
  EXPECT_FALSE(ThreadUtil::IsMainThread()) << "nothing recorded yet";
  EXPECT_FALSE(otherBefore);

  ThreadUtil::SetMainThreadReference();
  bool otherAfter = true;
  std::thread([&] { otherAfter = ThreadUtil::IsMainThread(); }).join();
  EXPECT_TRUE(ThreadUtil::IsMainThread());
  EXPECT_FALSE(otherAfter);
  // The record is static; clearing it keeps it from reaching later tests.
  ThreadUtil::ResetMainThreadReference();
}

}  // namespace
}  // namespace kiv
