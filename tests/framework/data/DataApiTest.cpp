// The data-API executor and its facade: the counted loading overlay, the per-frame wait for
// the result, failed and empty runs, cancellation, and the object kept alive for its run.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/data/api/DataApiBase.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/DataApiExtraDataBase.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/api/KivDataApi.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Engine.h"

namespace kiv {
namespace {

/// How a scripted run ends once its gate opens.
enum class Ending { Success, Error, Throw, NoResult };

/// A data API whose run waits for the test to open its gate and then ends as scripted.
class ScriptedApi : public DataApiBase {
 public:
  /// `overlay` is the test's overlay count, read when a run starts (may be null).
  explicit ScriptedApi(Ending ending, bool atOnce = false, const int* overlay = nullptr)
      : ending_(ending), atOnce_(atOnce), overlay_(overlay) {}

  // Both entry points end in Run, so `runs` counts either kind, while `doNotRetryRuns` tells them
  // apart.
  plat::Task<> ExecuteAsync(plat::CancellationToken token) override { return Run(std::move(token)); }
  plat::Task<> ExecuteDoNotRetryAsync(plat::CancellationToken token) override {
    ++doNotRetryRuns;
    return Run(std::move(token));
  }

  /// Lets the current run end.
  void Open() {
    // The copy and gate_ stand for the same pending completion, so completing the copy wakes the
    // run that waits on gate_. Nothing after this line touches a member, which matters when the
    // run's end drops the last reference.
    const plat::TaskCompletionSource<> gate = gate_;  // the run may release this object
    gate.TrySetResult();
  }

  int runs = 0;
  int doNotRetryRuns = 0;
  /// The overlay count seen by the run when it started.
  int overlayAtStart = -1;

 private:
  // The token has no name and is not used, so cancelling does not end a scripted run. A gated run
  // ends through Open alone, which lets the cancellation test look at an object whose run outlives
  // the executor's wait.
  plat::Task<> Run(plat::CancellationToken) {
    ++runs;
    // Minus one means that no counter was passed or no run has started, so it can't be mistaken
    // for an overlay count of 0.
    overlayAtStart = overlay_ ? *overlay_ : -1;
    if (!atOnce_) {
      plat::Task<> wait = gate_.GetTask();
      co_await wait;
      // A completed gate would let the next run pass without waiting. It is renewed before the
      // ending is chosen, so a run that throws also leaves a closed gate behind.
      gate_ = plat::TaskCompletionSource<>();
    }
    // Throw and NoResult set no result type here. When a test sees Error after one of these two
    // endings, the value came from the caller of the run.
    switch (ending_) {
      case Ending::Success: SetResultType(DataApiResultType::Success); break;
      case Ending::Error: SetResultType(DataApiResultType::Error); break;
      case Ending::Throw: throw std::runtime_error("reply could not be decoded");
      case Ending::NoResult: break;
    }
  }

  Ending ending_;
  // When true, Run reaches no suspension point and has finished by the time ExecuteAsync returns
  // its task.
  bool atOnce_;
  // Borrowed from the test and read at the start of each run, so the counter must live until the
  // last run has started.
  const int* overlay_;
  plat::TaskCompletionSource<> gate_;
};

// Replaces the loading hooks with counters: `opens` and `closes` are totals, `overlay` is the
// number of overlays open at the moment.
class DataApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks are static and capture this fixture, so TearDown has to reset them before the
    // fixture is destroyed.
    DataUiHook::openLoading = [this] {
      ++opens;
      ++overlay;
    };
    DataUiHook::closeLoading = [this](bool isForce) {
      ++closes;
      // Stays true once a forced close has happened, so one check at the end of a test covers
      // every close before it.
      forced = forced || isForce;
      // A normal close may take the count below zero. A final check for 0 therefore catches one
      // close too many as well as one too few; a forced close sets 0 whatever was open.
      overlay = isForce ? 0 : overlay - 1;
    };
  }
  void TearDown() override { DataUiHook::Reset(); }

  plat::Engine engine;
  std::shared_ptr<DataApiExecutor> executor = std::make_shared<DataApiExecutor>();
  int opens = 0;
  int closes = 0;
  int overlay = 0;
  bool forced = false;
};

TEST_F(DataApiTest, OverlayFollowsTheExtraData) {
  struct Case {
    const char* name;
    bool withExtraData;
    bool disableLoading;
    // Serves as the expected count of opens, of closes and of overlays at the start of the run,
    // because the counters begin each case at zero.
    int expectedOpens;
  };
  for (const Case& c : {Case{"no extra data", false, false, 1}, Case{"loading enabled", true, false, 1},
                        Case{"loading disabled", true, true, 0}}) {
    SCOPED_TRACE(c.name);
    opens = closes = overlay = 0;
    auto api = std::make_shared<ScriptedApi>(Ending::Success, false, &overlay);
    if (c.withExtraData) {
      // Extra data that leaves loading enabled must act like no extra data at all; only the flag
      // in the third case keeps the overlay away.
      auto extra = std::make_shared<DataApiExtraDataBase>();
      extra->SetIsDisableLoading(c.disableLoading);
      api->SetExtraData(extra);
    }
    auto run = executor->ExecuteAsync(api);
    // With loading disabled the expected value is 0, not the initial -1, so this also shows that
    // the run had started when ExecuteAsync returned.
    EXPECT_EQ(api->overlayAtStart, c.expectedOpens) << "the overlay is shown before the run starts";
    // The gate is still shut, so these frames give the executor three chances to finish too early.
    engine.StepFrames(3);
    EXPECT_FALSE(run.IsCompleted()) << "the executor waits for the result";
    api->Open();
    engine.RunUntilComplete(run);
    EXPECT_EQ(api->ResultType(), DataApiResultType::Success);
    EXPECT_EQ(opens, c.expectedOpens);
    EXPECT_EQ(closes, c.expectedOpens);
    EXPECT_EQ(overlay, 0);
    EXPECT_FALSE(forced);
  }
}

TEST_F(DataApiTest, ResultSetBeforeTheFirstWaitIsNoticedAtTheNextFrame) {
  auto api = std::make_shared<ScriptedApi>(Ending::Success, /*atOnce=*/true);
  // Error is itself an end state. If the old value were taken for this run's result, the executor
  // would report an outcome that the run did not produce.
  api->SetResultType(DataApiResultType::Error);  // left over from an earlier run
  auto run = executor->ExecuteAsync(api);
  EXPECT_EQ(api->ResultType(), DataApiResultType::Success);
  // The scripted run has already ended here; what is still pending is the executor's own task, and
  // the overlay stays with it until the next frame.
  EXPECT_FALSE(run.IsCompleted()) << "completion is a per-frame check, never inside the run";
  EXPECT_EQ(overlay, 1);
  engine.StepFrame();
  EXPECT_TRUE(run.IsCompletedSuccessfully());
  EXPECT_EQ(overlay, 0);
}

// An Error that the run sets itself is an ordinary outcome. The task ends without a fault, unlike
// the Throw ending, where the caller receives the exception too.
TEST_F(DataApiTest, AnErrorSetByTheRunCompletesNormally) {
  auto api = std::make_shared<ScriptedApi>(Ending::Error);
  auto run = executor->ExecuteAsync(api);
  api->Open();
  engine.RunUntilComplete(run);
  EXPECT_EQ(api->ResultType(), DataApiResultType::Error);
  EXPECT_EQ(closes, 1);
}

TEST_F(DataApiTest, ConcurrentRunsKeepTheOverlayUntilTheLastEnds) {
  auto first = std::make_shared<ScriptedApi>(Ending::Success);
  auto second = std::make_shared<ScriptedApi>(Ending::Success);
  auto runFirst = executor->ExecuteAsync(first);
  auto runSecond = executor->ExecuteAsync(second);
  // The count goes 2, 1, 0 over the test: each run opens its own overlay, and the end of one takes
  // away one.
  EXPECT_EQ(overlay, 2);
  first->Open();
  engine.RunUntilComplete(runFirst);
  // Two more frames after the first run's end show that the second is not completed along with it.
  engine.StepFrames(2);
  EXPECT_FALSE(runSecond.IsCompleted());
  EXPECT_EQ(overlay, 1) << "still shown while the second runs";
  second->Open();
  engine.RunUntilComplete(runSecond);
  EXPECT_EQ(overlay, 0);
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(closes, 2);
}

TEST_F(DataApiTest, FailedRunEndsAsErrorClosesTheOverlayAndReachesTheCaller) {
  auto api = std::make_shared<ScriptedApi>(Ending::Throw);
  auto run = executor->ExecuteAsync(api);
  api->Open();
  // Watching IsCompleted leaves the exception in the task, where the checks below look for it.
  engine.RunUntil([&] { return run.IsCompleted(); });
  ASSERT_TRUE(run.IsFaulted()) << "no token, yet the caller is released";
  EXPECT_THROW(run.Result(), std::runtime_error);
  EXPECT_EQ(api->ResultType(), DataApiResultType::Error);
  EXPECT_EQ(overlay, 0);
  EXPECT_EQ(closes, 1);
}

// Here the exception is raised while executor->ExecuteAsync is still being called. It must not
// escape from that call; the caller finds it in the returned task, just as after a gated run.
TEST_F(DataApiTest, RunThatFailsOnTheSpotAlsoEndsAsError) {
  auto api = std::make_shared<ScriptedApi>(Ending::Throw, /*atOnce=*/true);
  auto run = executor->ExecuteAsync(api);
  engine.RunUntil([&] { return run.IsCompleted(); });
  EXPECT_THROW(run.Result(), std::runtime_error);
  EXPECT_EQ(api->ResultType(), DataApiResultType::Error);
  EXPECT_EQ(overlay, 0);
}

// The result type is still Executing when this run ends, so a wait for a changed type alone would
// last for ever. The executor has to notice the end of the run as well, and it turns the missing
// result into Error without an exception.
TEST_F(DataApiTest, RunThatEndsWithoutAResultEndsAsErrorWithoutFailure) {
  auto api = std::make_shared<ScriptedApi>(Ending::NoResult);
  auto run = executor->ExecuteAsync(api);
  api->Open();
  engine.RunUntilComplete(run);
  EXPECT_EQ(api->ResultType(), DataApiResultType::Error);
  EXPECT_EQ(overlay, 0);
}

TEST_F(DataApiTest, CancellationEndsTheWaitClosesTheOverlayAndKeepsTheApiForItsRun) {
  plat::CancellationTokenSource source;
  auto api = std::make_shared<ScriptedApi>(Ending::Success);
  auto run = executor->ExecuteAsync(api, source.Token());
  engine.StepFrames(2);
  source.Cancel();
  engine.RunUntil([&] { return run.IsCompleted(); });
  EXPECT_TRUE(run.IsCanceled());
  // The executor has stopped waiting, but the scripted run is still behind its gate and has set
  // nothing, so the type is unchanged.
  EXPECT_EQ(api->ResultType(), DataApiResultType::Executing);
  EXPECT_EQ(overlay, 0);
  EXPECT_EQ(closes, 1);

  // The caller lets go (of the object and of the finished executor task); the data API's
  // own run still holds the object until it ends.
  run = plat::Task<>();
  std::weak_ptr<ScriptedApi> weak = api;
  // After the reset the test owns nothing, so the gate must be opened through a plain pointer. The
  // assertion on `weak` comes first because the pointer is valid only while the run holds the
  // object.
  ScriptedApi* raw = api.get();
  api.reset();
  ASSERT_FALSE(weak.expired());
  raw->Open();
  engine.StepFrame();
  EXPECT_TRUE(weak.expired()) << "released once its run has ended";
  EXPECT_EQ(closes, 1) << "the overlay is not closed twice";
}

TEST_F(DataApiTest, ObjectCanBeRunAgain) {
  auto api = std::make_shared<ScriptedApi>(Ending::Success);
  for (int round = 0; round < 2; ++round) {
    auto run = executor->ExecuteAsync(api);
    // In the second round the object arrives with Success from the first. Without the reset that
    // old value would end the new wait at once, before the gate is opened.
    EXPECT_EQ(api->ResultType(), DataApiResultType::Executing) << "reset for the new run";
    api->Open();
    engine.RunUntilComplete(run);
    EXPECT_EQ(api->ResultType(), DataApiResultType::Success);
  }
  EXPECT_EQ(api->runs, 2);
}

// Counts updates and returns a task that is already complete, so it needs no frames of its own.
class CountingUpdater : public IMasterDataUpdater {
 public:
  plat::Task<> UpdateMasterAsync(plat::CancellationToken) override {
    ++updates;
    return plat::Task<>::CompletedTask();
  }
  int updates = 0;
};

TEST_F(DataApiTest, FacadeRunsThroughTheBoundExecutorUntilDisposed) {
  auto updater = std::make_shared<CountingUpdater>();
  {
    // The constructor binds both services for the static calls below, which is why they need no
    // facade object.
    KivDataApi facade{executor, updater};
    EXPECT_EQ(KivDataApi::Executor(), executor);
    for (const bool doNotRetry : {false, true}) {
      SCOPED_TRACE(doNotRetry ? "ExecuteDoNotRetryAsync" : "ExecuteAsync");
      // `overlay` is left out on purpose: the check for 1 in the second round holds only if the
      // first round brought it back to 0.
      opens = closes = 0;
      auto api = std::make_shared<ScriptedApi>(Ending::Success);
      auto run = doNotRetry ? KivDataApi::ExecuteDoNotRetryAsync(api) : KivDataApi::ExecuteAsync(api);
      EXPECT_EQ(overlay, 1) << "both go through the executor and its overlay";
      api->Open();
      engine.RunUntilComplete(run);
      EXPECT_EQ(api->ResultType(), DataApiResultType::Success);
      EXPECT_EQ(api->runs, 1);
      EXPECT_EQ(api->doNotRetryRuns, 0) << "the executor always starts ExecuteAsync";
      EXPECT_EQ(closes, 1);
    }
    auto failing = std::make_shared<ScriptedApi>(Ending::Throw, /*atOnce=*/true);
    auto failed = KivDataApi::ExecuteAsync(failing);
    engine.RunUntil([&] { return failed.IsCompleted(); });
    EXPECT_THROW(failed.Result(), std::runtime_error) << "the failure passes through the facade";

    auto update = KivDataApi::UpdateMasterAsync();
    engine.RunUntilComplete(update);
    EXPECT_EQ(updater->updates, 1);
    // Ends the binding; the checks after this block run without an executor and an updater.
    facade.Dispose();
  }
  EXPECT_EQ(KivDataApi::Executor(), nullptr);
  // One object serves both rounds, so `runs` staying 0 shows that neither call reached it.
  auto api = std::make_shared<ScriptedApi>(Ending::Success, /*atOnce=*/true);
  for (const bool doNotRetry : {false, true}) {
    auto run = doNotRetry ? KivDataApi::ExecuteDoNotRetryAsync(api) : KivDataApi::ExecuteAsync(api);
    // No frame is stepped here: without an executor the returned task is already complete.
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_THROW(run.Result(), std::logic_error) << "a run without an executor fails loudly";
    EXPECT_EQ(api->runs, 0);
    EXPECT_EQ(api->ResultType(), DataApiResultType::Error) << "never reads as a finished save";
  }
  auto update = KivDataApi::UpdateMasterAsync();
  // A master update without a bound updater completes quietly, whereas running a data API without
  // an executor fails. The updater's count stays at 1 from the call made before Dispose.
  EXPECT_TRUE(update.IsCompletedSuccessfully());
  EXPECT_EQ(updater->updates, 1);
}

}  // namespace
}  // namespace kiv
