/*
 * Exercises the coroutine waits of the player loop, cancellation tokens, the task combinators and
 * the thread pool hops. Tests step a loop by hand with chosen frame lengths, so they can state the
 * exact frame and timing at which a wait ends. A coroutine body runs at once up to its first wait,
 * and later parts run inside a step of the loop. The fixture also collects failures that no one
 * observed, which lets tests check what is reported and what is not. Tests at the end pin down the
 * order of the queue when waits are cancelled, destroyed or added during a run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/async/Awaitables.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/WhenAll.h"

namespace plat {
namespace {

// Drives a bare player loop the way the engine does: one frame runs the four timings.
class LoopFixture : public ::testing::Test {
 protected:
  // Timings run in the numeric order of the enum: FixedUpdate comes before Update, LateUpdate and
  // PostLateUpdate after it. Exactly one physics step is run per frame; the test that needs two
  // drives a loop of its own.
  void StepFrame(float dt = 1.0f / 30.0f) {
    loop.BeginFrame(dt);
    for (int t = 0; t < kPlayerLoopTimingCount; ++t) {
      const auto timing = static_cast<PlayerLoopTiming>(t);
      if (timing == PlayerLoopTiming::FixedUpdate) {
        loop.BeginFixedStep();
        loop.RunTiming(timing);
        loop.EndFixedStep();
      } else {
        loop.RunTiming(timing);
      }
    }
  }
  // Steps frames until the task ends, and fails if maxFrames were not enough. As with any ASSERT
  // in a helper, the calling test carries on after a failure.
  template <class T>
  void RunUntil(const Task<T>& task, int maxFrames = 1000) {
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
      // Pool jobs take real time, not frames. Without this pause the loop could use up its frames
      // before the other thread has posted its result.
      if (loop.PendingPoolJobs() > 0) loop.WaitForPosted(std::chrono::seconds(10));
      StepFrame();
    }
    ASSERT_TRUE(task.IsCompleted());
  }

  // Declared ahead of the handler and the loop, so it is destroyed after both.
  std::vector<std::string> unobserved;
  // Installing the hook returns the one it replaces. The lambda holds `this`, so TearDown must put
  // the former hook back before the fixture goes away.
  UnobservedExceptionHandler previous = SetUnobservedExceptionHandler([this](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      unobserved.emplace_back(ex.what());
    }
  });
  PlayerLoop loop;

  void TearDown() override { SetUnobservedExceptionHandler(previous); }
};

struct Resumed {
  std::int64_t frame = -1;
  PlayerLoopTiming timing{};
};

// The timing that is running (the loop runs one at a time); -1 outside them.
PlayerLoopTiming RunningTiming(const PlayerLoop& loop) {
  for (int t = 0; t < kPlayerLoopTimingCount; ++t) {
    if (loop.IsRunning(static_cast<PlayerLoopTiming>(t))) return static_cast<PlayerLoopTiming>(t);
  }
  return static_cast<PlayerLoopTiming>(-1);
}

// Where the coroutine really is when the wait resumes it: the frame and the timing.
Task<Resumed> Record(PlayerLoop& loop, auto awaitable) {
  // The awaitable is a by-value parameter and so lives in the coroutine frame for the whole wait.
  // The loop is a reference and has to outlive the task.
  co_await std::move(awaitable);
  co_return Resumed{loop.FrameCount(), RunningTiming(loop)};
}

// For each kind of wait started in frame 1 during Update: the frame and the timing at
// which it resumes.
struct WaitCase {
  const char* name;
  // A function rather than a ready task, because the wait must begin inside frame 1 of the loop
  // made for its case.
  std::function<Task<Resumed>(PlayerLoop&)> start;
  std::int64_t expectedFrame;
  PlayerLoopTiming expectedTiming;
};

TEST_F(LoopFixture, EachWaitResumesAtItsFrameAndTiming) {
  // Counting starts after the frame in which the wait began: DelayFrame(3) from frame 1 ends in
  // frame 4, and 0.1 s needs three more frames of 1/30 s, again frame 4. The real-time row relies
  // on the frame length handed to BeginFrame, since these frames pass far faster than 0.1 s by the
  // clock.
  const std::vector<WaitCase> cases = {
      {"Yield(Update) from Update resumes next frame",
       [](PlayerLoop& l) { return Record(l, Yield()); }, 2, PlayerLoopTiming::Update},
      {"Yield(LateUpdate) from Update resumes in the same frame",
       [](PlayerLoop& l) {
         return Record(l, Yield(PlayerLoopTiming::LateUpdate));
       },
       1, PlayerLoopTiming::LateUpdate},
      {"NextFrame(LateUpdate) waits for a later frame",
       [](PlayerLoop& l) {
         return Record(l, NextFrame(PlayerLoopTiming::LateUpdate));
       },
       2, PlayerLoopTiming::LateUpdate},
      {"NextFrame()", [](PlayerLoop& l) { return Record(l, NextFrame()); }, 2, PlayerLoopTiming::Update},
      {"DelayFrame(3)", [](PlayerLoop& l) { return Record(l, DelayFrame(3)); }, 4, PlayerLoopTiming::Update},
      {"DelayFrame(0) acts as one frame",
       [](PlayerLoop& l) { return Record(l, DelayFrame(0)); }, 2, PlayerLoopTiming::Update},
      // 1/30 s frames: the 15 frames after the first add up to 0.5 s.
      {"Delay(0.5) scaled", [](PlayerLoop& l) { return Record(l, Delay(0.5)); }, 16, PlayerLoopTiming::Update},
      {"Delay(0) resumes next frame", [](PlayerLoop& l) { return Record(l, Delay(0.0)); },
       2, PlayerLoopTiming::Update},
      {"Yield(PostLateUpdate) from Update resumes in the same frame",
       [](PlayerLoop& l) { return Record(l, Yield(PlayerLoopTiming::PostLateUpdate)); }, 1,
       PlayerLoopTiming::PostLateUpdate},
      {"Yield(FixedUpdate) from Update resumes in the next frame's physics step",
       [](PlayerLoop& l) { return Record(l, Yield(PlayerLoopTiming::FixedUpdate)); }, 2, PlayerLoopTiming::FixedUpdate},
      {"DelayFrame(2, LateUpdate)",
       [](PlayerLoop& l) { return Record(l, DelayFrame(2, PlayerLoopTiming::LateUpdate)); }, 3,
       PlayerLoopTiming::LateUpdate},
      {"Delay(0.1, PostLateUpdate) scaled",
       [](PlayerLoop& l) { return Record(l, Delay(0.1, DelayType::DeltaTime, PlayerLoopTiming::PostLateUpdate)); }, 4,
       PlayerLoopTiming::PostLateUpdate},
      {"Delay(0.1) real time",
       [](PlayerLoop& l) { return Record(l, Delay(0.1, DelayType::Realtime)); }, 4, PlayerLoopTiming::Update},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerLoop fresh;  // each case starts at frame 0
    std::optional<Task<Resumed>> task;
    // Starts the wait from within Update. Returning false ends the action after this run; if it
    // stayed, each frame would replace the task with a new wait and the longer ones could not
    // finish.
    fresh.AddAction(PlayerLoopTiming::Update, [&] {
      task.emplace(c.start(fresh));
      return false;
    });
    // The longest case needs 16 frames; the limit of 40 merely stops a wait that does not end.
    for (int i = 0; i < 40 && !(task && task->IsCompleted()); ++i) {
      fresh.BeginFrame(1.0f / 30.0f);
      for (int t = 0; t < kPlayerLoopTimingCount; ++t) fresh.RunTiming(static_cast<PlayerLoopTiming>(t));
    }
    ASSERT_TRUE(task && task->IsCompleted());
    EXPECT_EQ(task->Result().frame, c.expectedFrame);
    EXPECT_EQ(task->Result().timing, c.expectedTiming);
  }
}

// Physics steps run FixedUpdate more than once in a frame: a yield resumes at the next
// step, in the same frame; a frame-counting wait at the first step of a later frame.
TEST_F(LoopFixture, FixedUpdateWaitsCountStepsAndFramesApart) {
  struct Case {
    const char* name;
    std::function<Task<Resumed>(PlayerLoop&)> start;
    std::int64_t expectedFrame;
    int expectedStep;
  };
  const std::vector<Case> cases = {
      {"Yield(FixedUpdate) from a step resumes at the next step",
       [](PlayerLoop& l) { return Record(l, Yield(PlayerLoopTiming::FixedUpdate)); }, 1, 2},
      {"NextFrame(FixedUpdate) from a step resumes at the next frame's first step",
       [](PlayerLoop& l) { return Record(l, NextFrame(PlayerLoopTiming::FixedUpdate)); }, 2, 1},
      {"DelayFrame(2, FixedUpdate) with a live token",
       [](PlayerLoop& l) {
         // Static, because the wait goes on after this lambda has returned. The source is not
         // cancelled, so the wait carries a cancellable token and still ends by its frame count.
         static CancellationTokenSource live;
         return Record(l, DelayFrame(2, PlayerLoopTiming::FixedUpdate, live.Token()));
       },
       3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerLoop fresh;
    std::optional<Task<Resumed>> task;
    int step = 0;
    // Steps are numbered from 1, so 0 can mean "not resumed yet". The first step after which the
    // task is complete is kept.
    int resumedAtStep = 0;
    fresh.AddAction(PlayerLoopTiming::FixedUpdate, [&] {
      if (!task) task.emplace(c.start(fresh));
      return false;
    });
    for (int frame = 0; frame < 5 && !(task && task->IsCompleted()); ++frame) {
      fresh.BeginFrame(1.0f / 30.0f);
      fresh.BeginFixedStep();
      // Two steps a frame separate the two ways of counting. DelayFrame(2) begun in frame 1, step
      // 1 ends in frame 3, step 1; counting steps would have ended it in frame 2.
      for (step = 1; step <= 2; ++step) {
        fresh.RunTiming(PlayerLoopTiming::FixedUpdate);
        if (task && task->IsCompleted() && resumedAtStep == 0) resumedAtStep = step;
      }
      fresh.EndFixedStep();
      fresh.RunTiming(PlayerLoopTiming::Update);
    }
    ASSERT_TRUE(task && task->IsCompleted());
    EXPECT_EQ(task->Result().frame, c.expectedFrame);
    EXPECT_EQ(task->Result().timing, PlayerLoopTiming::FixedUpdate);
    EXPECT_EQ(resumedAtStep, c.expectedStep);
  }
}

TEST_F(LoopFixture, ScaledDelayFollowsTimeScaleAndUnscaledDoesNot) {
  loop.SetTimeScale(0.5f);
  // The closure is gone at the end of this statement, while the coroutine is still waiting. The
  // loop is therefore passed as a parameter, which the coroutine frame keeps, and not captured.
  auto scaled = [](PlayerLoop& l) -> Task<std::int64_t> {
    co_await Delay(0.1, DelayType::DeltaTime);
    co_return l.FrameCount();
  }(loop);
  auto unscaled = [](PlayerLoop& l) -> Task<std::int64_t> {
    co_await Delay(0.1, DelayType::UnscaledDeltaTime);
    co_return l.FrameCount();
  }(loop);
  // Both waits began before frame 1, so the whole of that frame counts towards them.
  for (int i = 0; i < 4; ++i) StepFrame(0.05f);
  ASSERT_TRUE(scaled.IsCompleted());
  ASSERT_TRUE(unscaled.IsCompleted());
  // 0.05 s frames: unscaled 0.1 s takes two; scaled at half speed takes four.
  EXPECT_EQ(unscaled.Result(), 2);
  EXPECT_EQ(scaled.Result(), 4);
}

TEST_F(LoopFixture, WaitUntilIsTestedOncePerRunFromTheNextOne) {
  int calls = 0;
  bool ready = false;
  // A coroutine lambda's captures live in the closure: keep the closure alive.
  auto body = [&]() -> Task<> {
    co_await WaitUntil([&] {
      ++calls;
      return ready;
    });
  };
  auto task = body();
  // Starting the wait does not test the condition; the first test belongs to the next Update.
  EXPECT_EQ(calls, 0);
  StepFrame();
  StepFrame();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(task.IsCompleted());
  ready = true;
  StepFrame();
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(calls, 3);
}

TEST_F(LoopFixture, WaitUntilPredicateFailureFailsTheWait) {
  auto task = []() -> Task<> {
    co_await WaitUntil([]() -> bool { throw std::runtime_error("predicate broke"); });
  }();
  // The exception is thrown while the loop runs the predicate, yet it does not escape from
  // StepFrame: it ends up in the waiting task.
  StepFrame();
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

// Cancellation: before the wait, while waiting, and through a linked source.
TEST_F(LoopFixture, CancellationBeforeStartFailsAtOnce) {
  CancellationTokenSource cts;
  cts.Cancel();
  // No frame is stepped in this test, so the task can be cancelled only if the wait checks its
  // token before queuing.
  auto task = [](CancellationToken t) -> Task<> { co_await Delay(10.0, t); }(cts.Token());
  EXPECT_TRUE(task.IsCanceled());
}

TEST_F(LoopFixture, CancellationWhileWaitingEndsAtTheNextRun) {
  CancellationTokenSource cts;
  bool afterWait = false;
  auto body = [&](CancellationToken t) -> Task<> {
    co_await DelayFrame(100, t);
    afterWait = true;
  };
  auto task = body(cts.Token());
  StepFrame();
  cts.Cancel();
  // Cancel marks the token but does not resume the coroutine; that happens at the next Update run.
  EXPECT_FALSE(task.IsCompleted());
  StepFrame();
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_FALSE(afterWait);
  // A cancelled task does not count as an unobserved failure.
  EXPECT_TRUE(unobserved.empty());
}

TEST_F(LoopFixture, LinkedSourceCancelsWithEitherParentAndRegistrationsRunInReverse) {
  CancellationTokenSource a, b;
  auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
  std::vector<int> order;
  auto r1 = linked.Token().Register([&] { order.push_back(1); });
  auto r2 = linked.Token().Register([&] { order.push_back(2); });
  auto r3 = linked.Token().Register([&] { order.push_back(3); });
  r2.Dispose();
  EXPECT_FALSE(linked.IsCancellationRequested());
  // The callbacks run inside this call, last registered first. The second was disposed of, which
  // leaves 3 and then 1.
  b.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
  // Cancellation travels from a parent to the linked source, not across to the other parent.
  EXPECT_FALSE(a.IsCancellationRequested());
  EXPECT_EQ(order, (std::vector<int>{3, 1}));
  bool late = false;
  auto r4 = linked.Token().Register([&] { late = true; });
  EXPECT_TRUE(late) << "registering on a cancelled token runs at once";
}

TEST_F(LoopFixture, LinkTokensMakesALinkOnlyWhenBothTokensCanCancel) {
  CancellationTokenSource a, b;
  struct Case {
    const char* name;
    CancellationToken first, second;
    bool linkMade;
  };
  const Case cases[] = {
      {"second never cancels", a.Token(), CancellationToken::None(), false},
      {"first never cancels", CancellationToken::None(), a.Token(), false},
      {"the same token twice", a.Token(), a.Token(), false},
      {"two sources", a.Token(), b.Token(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The caller owns the storage for a link, and it stays empty when one of the given tokens will
    // do.
    std::optional<CancellationTokenSource> link;
    const CancellationToken token = LinkTokens(c.first, c.second, link);
    EXPECT_EQ(link.has_value(), c.linkMade);
    // In each row without a link the token to be returned is the one from `a`, whichever place it
    // was passed in, so a single comparison fits all rows.
    EXPECT_EQ(token == a.Token(), !c.linkMade);
  }
  // The linked token follows either source.
  for (const bool cancelFirst : {true, false}) {
    // New sources for each pass, since the pass before has cancelled one of its pair.
    CancellationTokenSource x, y;
    std::optional<CancellationTokenSource> link;
    const CancellationToken token = LinkTokens(x.Token(), y.Token(), link);
    EXPECT_FALSE(token.IsCancellationRequested());
    (cancelFirst ? x : y).Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
  }
  std::optional<CancellationTokenSource> none;
  EXPECT_FALSE(LinkTokens(CancellationToken::None(), CancellationToken::None(), none).CanBeCanceled());
}

TEST_F(LoopFixture, CancelAfterCountsRealSeconds) {
  CancellationTokenSource cts;
  cts.CancelAfter(0.1);
  StepFrame();
  StepFrame();
  // Two frames make about 0.067 s, short of 0.1 s, and four make about 0.133 s. The third frame
  // falls right on the limit, so nothing is checked there and rounding cannot decide the outcome.
  EXPECT_FALSE(cts.IsCancellationRequested());
  StepFrame();
  StepFrame();
  EXPECT_TRUE(cts.IsCancellationRequested());
}

TEST_F(LoopFixture, UnawaitedFailureReachesTheHookOnceAndCancellationNever) {
  []() -> Task<> {
    co_await NextFrame();
    throw std::runtime_error("nobody listens");
  }().Forget();
  []() -> Task<> {
    co_await NextFrame();
    throw OperationCanceledException();
  }().Forget();
  {
    // This one fails at once and its task is destroyed at the end of the block, before any frame
    // runs. That is why its report comes ahead of "nobody listens".
    auto dropped = []() -> Task<> {
      throw std::runtime_error("dropped after failing");
      // Not reached, but it makes the lambda a coroutine. Without it the exception would leave the
      // call itself instead of being stored in the task.
      co_return;
    }();
  }
  StepFrame();
  EXPECT_EQ(unobserved, (std::vector<std::string>{"dropped after failing", "nobody listens"}));
}

TEST_F(LoopFixture, AwaitedFailureIsNotReported) {
  auto outer = []() -> Task<int> {
    try {
      // The failure comes out of this co_await one frame later, in the outer coroutine. Having
      // been delivered there, it counts as observed.
      co_await []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("seen");
      }();
    } catch (const std::runtime_error&) {
      co_return 7;
    }
    co_return 0;
  }();
  RunUntil(outer);
  EXPECT_EQ(outer.Result(), 7);
  EXPECT_TRUE(unobserved.empty());
}

TEST_F(LoopFixture, WhenAllWaitsForAllAndFailsAtTheFirstFailure) {
  auto after = [](int frames, int value) -> Task<int> {
    co_await DelayFrame(frames);
    co_return value;
  };
  std::vector<Task<int>> tasks;
  tasks.push_back(after(3, 1));
  tasks.push_back(after(1, 2));
  auto all = WhenAll(std::move(tasks));
  StepFrame();
  StepFrame();
  EXPECT_FALSE(all.IsCompleted());
  StepFrame();
  ASSERT_TRUE(all.IsCompleted());
  // Results keep the order of the tasks, not of their completion: the second task ended two frames
  // before the first.
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

  bool slowFinished = false;
  auto slow = [&]() -> Task<> {
    co_await DelayFrame(5);
    slowFinished = true;
  };
  auto failing = []() -> Task<> {
    co_await DelayFrame(1);
    throw std::runtime_error("first failure");
  };
  auto failed = WhenAll(slow(), failing());
  // One frame is enough for the failing task; the combined task does not wait for the slow one.
  StepFrame();
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_FALSE(slowFinished) << "the other task keeps running";
  // The slow task writes to a local variable of this test, so it is run to its end before the test
  // returns.
  for (int i = 0; i < 5; ++i) StepFrame();
  EXPECT_TRUE(slowFinished);
}

// Tasks that have all ended when WhenAll is called give its answer at once, by the same
// rules: the first failure in the order of the tasks wins and the later ones are dropped.
TEST_F(LoopFixture, WhenAllOverEndedTasksAnswersAtOnceByTheSameRules) {
  const auto fails = [](const char* text) -> Task<> {
    throw std::runtime_error(text);
    co_return;
  };
  const auto succeeds = []() -> Task<> { co_return; };
  struct Case {
    const char* name;
    // The tasks are made inside the loop, after the list of unobserved failures was cleared, so
    // any report belongs to the case at hand.
    std::function<std::vector<Task<>>()> tasks;
    const char* failure;  // null: succeeds
    bool canceled;
  };
  const Case cases[] = {
      {"none", [] { return std::vector<Task<>>(); }, nullptr, false},
      {"all succeed",
       [&] {
         std::vector<Task<>> t;
         t.push_back(succeeds());
         t.push_back(Task<>::CompletedTask());
         return t;
       },
       nullptr, false},
      {"first failure wins",
       [&] {
         std::vector<Task<>> t;
         t.push_back(succeeds());
         t.push_back(fails("second"));
         t.push_back(fails("third"));
         return t;
       },
       "second", false},
      {"cancelled",
       [&] {
         std::vector<Task<>> t;
         t.push_back(Task<>::FromCanceled());
         t.push_back(succeeds());
         return t;
       },
       nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unobserved.clear();
    {
      // The block destroys the combined task before the last check, so a failure reported on
      // destruction would be noticed too.
      auto all = WhenAll(c.tasks());
      ASSERT_TRUE(all.IsCompleted());
      EXPECT_EQ(all.IsCanceled(), c.canceled);
      if (c.failure) {
        ASSERT_TRUE(all.IsFaulted());
        try {
          // Rethrown to get at type and text. An exception of another type would pass this handler
          // and fail the test.
          std::rethrow_exception(all.Exception());
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), c.failure);
        }
      } else if (!c.canceled) {
        EXPECT_TRUE(all.IsCompletedSuccessfully());
      }
    }
    EXPECT_TRUE(unobserved.empty()) << "the dropped failures are not reported";
  }
}

TEST_F(LoopFixture, WhenAnyGivesTheFirstToComplete) {
  auto after = [](int frames) -> Task<> { co_await DelayFrame(frames); };
  auto any = WhenAny(after(4), after(2), after(3));
  RunUntil(any);
  // The result is a position counted from zero: index 1 is the task that waits two frames.
  EXPECT_EQ(any.Result(), 1u);
}

TEST_F(LoopFixture, SwitchToThreadPoolAndBack) {
  const auto mainId = std::this_thread::get_id();
  // Written on the pool thread and read by the test only after the task has ended, so the two
  // accesses do not overlap.
  std::thread::id poolId;
  auto body = [&]() -> Task<int> {
    co_await SwitchToThreadPool();
    poolId = std::this_thread::get_id();
    co_await SwitchToMainThread();
    EXPECT_EQ(std::this_thread::get_id(), mainId);
    // co_await binds tighter than +, so 1 is added to the 41 that comes back from the pool.
    co_return co_await RunOnThreadPool([] { return 41; }) + 1;
  };
  auto task = body();
  RunUntil(task);
  EXPECT_NE(poolId, mainId);
  EXPECT_EQ(task.Result(), 42);
}

TEST_F(LoopFixture, CompletionSourceResumesEveryWaiterAndCancelsWhenAbandoned) {
  std::optional<TaskCompletionSource<int>> tcs{std::in_place};
  auto a = tcs->GetTask();
  auto b = tcs->GetTask();
  EXPECT_FALSE(a.IsCompleted());
  EXPECT_TRUE(tcs->TrySetResult(5));
  // The first result stands. A later attempt returns false and changes nothing, and both waiters
  // read 5.
  EXPECT_FALSE(tcs->TrySetResult(6));
  EXPECT_EQ(a.Result(), 5);
  EXPECT_EQ(b.Result(), 5);

  std::optional<TaskCompletionSource<>> abandoned{std::in_place};
  auto c = abandoned->GetTask();
  // Destroying a source that was given no result cancels its task, so a waiter is not left
  // hanging.
  abandoned.reset();
  EXPECT_TRUE(c.IsCanceled());
}

// A coroutine whose frame the test owns and may destroy while it waits (a Task frame
// outlives its wait). A failure inside it ends the test program.
struct OwnedCoroutine {
  struct promise_type {
    OwnedCoroutine get_return_object() { return OwnedCoroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Runs the body at once up to its first co_await, so the wait is already queued when the
    // creating call returns.
    std::suspend_never initial_suspend() noexcept { return {}; }
    // Stopping at the end keeps the frame alive until Destroy frees it. If the coroutine ran off
    // its end, the frame would free itself and the handle kept here would dangle.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  explicit OwnedCoroutine(std::coroutine_handle<promise_type> h) noexcept : handle(h) {}
  // The source is left without a handle, so exactly one object destroys the frame. Declaring this
  // constructor also rules out copies.
  OwnedCoroutine(OwnedCoroutine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  OwnedCoroutine& operator=(OwnedCoroutine&&) = delete;
  ~OwnedCoroutine() { Destroy(); }
  void Destroy() noexcept {
    // The handle is cleared before the frame is destroyed, so a test may call Destroy early and
    // the destructor then finds nothing to do.
    if (handle) std::exchange(handle, {}).destroy();
  }
  std::coroutine_handle<promise_type> handle;
};

OwnedCoroutine YieldOnce(std::vector<std::string>& order, std::string name) {
  co_await Yield();
  // Reached only when the wait is resumed; a coroutine destroyed while waiting leaves no entry.
  order.push_back(name);
}

// Waits in Update every frame, recording each resumption; `onResume` runs after the first.
Task<> YieldEveryFrame(std::vector<std::string>& order, std::string name, CancellationToken token,
                       std::function<void()>* onResume) {
  try {
    for (;;) {
      co_await Yield(token);
      order.push_back(name);
      // The callback is emptied before it is called, so it runs once. It is reached through a
      // pointer, which lets a test fill it in after the coroutine has started.
      if (onResume != nullptr && *onResume) std::exchange(*onResume, nullptr)();
    }
  } catch (const OperationCanceledException&) {
    // Cancellation is caught and recorded here, so the task then ends normally and not as
    // cancelled.
    order.push_back(name + " cancelled");
  }
}

TEST_F(LoopFixture, TheQueueKeepsItsOrderAroundCancelledStayingAndDestroyedWaits) {
  std::vector<std::string> order;
  CancellationTokenSource middle;
  // Empty for now: the coroutine it is to destroy has to be created after "first", to stand
  // directly behind it in the queue.
  std::function<void()> destroyLater;
  int tested = 0;
  // In queue order: a waiting condition that stays, a wait that destroys the next one
  // when resumed (the one the run would visit next), that wait, a cancelled wait, a wait
  // destroyed before the run, and a last wait.
  auto staying = [](int& count) -> Task<> { co_await WaitUntil([&count] { return ++count > 2; }); }(tested);
  auto first = YieldEveryFrame(order, "first", {}, &destroyLater);
  auto destroyedInRun = YieldOnce(order, "destroyed in the run");
  auto cancelled = YieldEveryFrame(order, "cancelled", middle.Token(), nullptr);
  auto destroyedBefore = YieldOnce(order, "destroyed before");
  auto last = YieldEveryFrame(order, "last", {}, nullptr);
  ASSERT_EQ(loop.ItemCount(PlayerLoopTiming::Update), 6u);
  destroyedBefore.Destroy();
  EXPECT_EQ(loop.ItemCount(PlayerLoopTiming::Update), 5u) << "a destroyed wait leaves the queue at once";
  EXPECT_EQ(loop.PendingWaits(), 5u);
  destroyLater = [&] { destroyedInRun.Destroy(); };
  // The cancelled wait keeps its place in the queue until the next run reaches it, which is why
  // its entry appears between "first" and "last".
  middle.Cancel();

  StepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "cancelled cancelled", "last"}));
  EXPECT_TRUE(cancelled.IsCompleted());
  EXPECT_EQ(tested, 1);
  // Three of the five left: one was destroyed in the run and the cancelled one ended. The two
  // repeating coroutines queued a new wait as they were resumed.
  EXPECT_EQ(loop.ItemCount(PlayerLoopTiming::Update), 3u) << "the staying wait, first and last";

  order.clear();
  StepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "last"})) << "each waits once a run, in its place";
  EXPECT_EQ(tested, 2);
  // The third test of the condition makes the count 3, which is greater than 2, so the staying
  // wait ends and two remain.
  StepFrame();
  EXPECT_TRUE(staying.IsCompleted());
  EXPECT_EQ(loop.ItemCount(PlayerLoopTiming::Update), 2u);
  EXPECT_TRUE(unobserved.empty());
  // Shutdown resumes what still waits with a cancellation, in queue order, so "last" writes the
  // final entry.
  loop.Shutdown();
  EXPECT_EQ(order.back(), "last cancelled");
  EXPECT_TRUE(first.IsCompleted() && last.IsCompleted());
  EXPECT_EQ(loop.PendingWaits(), 0u);
}

Task<> DelayFramesOnce(std::vector<std::string>& order, std::string name, int frames, CancellationToken token) {
  co_await DelayFrame(frames, PlayerLoopTiming::Update, token);
  order.push_back(name);
}

// A wait that counts frames is passed over where it stands until its frame: it resumes
// before the waits that queued again behind it in the meantime.
TEST_F(LoopFixture, AWaitPassedOverUntilItsFrameKeepsItsPlace) {
  std::vector<std::string> order;
  CancellationTokenSource live;
  // The queue starts as two, every, three. In frame 1 "every" resumes and goes to the back, giving
  // two, three, every; this is why each counted wait comes out ahead of it in frames 2 and 3.
  auto two = DelayFramesOnce(order, "two frames", 2, {});
  auto every = YieldEveryFrame(order, "every frame", {}, nullptr);
  auto three = DelayFramesOnce(order, "three frames, with a token", 3, live.Token());
  StepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"every frame"}));
  order.clear();
  StepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"two frames", "every frame"}));
  order.clear();
  StepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"three frames, with a token", "every frame"}));
  EXPECT_TRUE(two.IsCompleted() && three.IsCompleted());
  EXPECT_EQ(loop.PendingWaits(), 1u);
  // "every frame" still waits and writes to the local list when cancelled. Ending it here makes
  // sure that happens while the list exists, since the fixture's loop outlives this function.
  loop.Shutdown();
}

TEST_F(LoopFixture, AnItemQueuedByAnotherDuringItsTimingRunsInTheNextRunAfterTheOthers) {
  std::vector<std::string> order;
  std::optional<Task<>> late;
  // Called from within the resumption of "early", before that coroutine goes back to its own
  // Yield. The variable outside keeps the new task.
  std::function<void()> queueLate = [&] { late = YieldEveryFrame(order, "late", {}, nullptr); };
  auto early = YieldEveryFrame(order, "early", {}, &queueLate);
  auto other = YieldEveryFrame(order, "other", {}, nullptr);
  // The run covers what was queued when it began, so "late" is added but not resumed. The queue
  // then reads late, early, other, which is the order of the next frame.
  StepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"early", "other"}));
  order.clear();
  StepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"late", "early", "other"}))
      << "the late wait began before early and other queued again";
  loop.Shutdown();
}

TEST(PlayerLoopShutdown, EndsPendingWaitsWithCancellation) {
  bool canceled = false;
  {
    PlayerLoop loop;
    // The flag is passed by reference as a parameter because the closure does not survive the
    // statement. The variable itself lies outside the block and so outlives the loop.
    [](bool& flag) -> Task<> {
      try {
        // No frame is stepped, so only the destruction of the loop can end this wait.
        co_await DelayFrame(1000);
      } catch (const OperationCanceledException&) {
        flag = true;
      }
    }(canceled).Forget();
  }
  EXPECT_TRUE(canceled);
}

}  // namespace
}  // namespace plat
