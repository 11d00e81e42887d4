// The ordered two-phase start that the framework's and the game's start entry points share.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/service/KivServiceAsyncStartEntryPointBase.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace kiv {
namespace {

using Log = std::vector<std::string>;

/// A service whose phases log their begin and end with the frame count, wait a scripted
/// number of frames and may fail after that wait.
class ScriptedService final : public ServiceBase {
 public:
  // A default Script makes both phases finish without a wait or a failure, so a test sets just the
  // values that matter to it.
  struct Script {
    int phaseOneFrames = 0;
    int phaseTwoFrames = 0;
    bool failPhaseOne = false;
    bool failPhaseTwo = false;
  };
  ScriptedService(Log& log, std::string name, Script script) : log_(log), name_(std::move(name)), script_(script) {}

  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override {
    return Phase(log_, name_ + " one", script_.phaseOneFrames, script_.failPhaseOne, std::move(token));
  }
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken token) override {
    return Phase(log_, name_ + " two", script_.phaseTwoFrames, script_.failPhaseTwo, std::move(token));
  }

 private:
  // Being static and taking the text, numbers and token by value, the coroutine works on its own
  // copies and never touches the service after a wait. The log is still a reference, so it must
  // outlive the task.
  static plat::Task<> Phase(Log& log, std::string what, int frames, bool fail, plat::CancellationToken token) {
    log.push_back(what + " begins @" + std::to_string(plat::Time::frameCount()));
    // Zero frames skips the await altogether, so such a phase runs from begin to end inside the
    // call and both of its lines carry the same frame.
    if (frames > 0) co_await plat::DelayFrame(frames, token);
    // The throw comes before the last line, so a failed phase leaves a begin without an end in the
    // log.
    if (fail) throw std::runtime_error(what + " failed");
    log.push_back(what + " ends @" + std::to_string(plat::Time::frameCount()));
  }

  Log& log_;
  std::string name_;
  Script script_;
};

class TestStart final : public KivServiceAsyncStartEntryPointBase {
 public:
  plat::Task<> StartAsync(plat::CancellationToken token) override { return InitializeServiceAsync(std::move(token)); }
};

struct StartFixture : ::testing::Test {
  std::shared_ptr<ScriptedService> Add(const std::string& name, ScriptedService::Script script = {}) {
    auto service = std::make_shared<ScriptedService>(log, name, script);
    start.AddService(service);
    return service;
  }
  // Steps the engine until the start is over and returns the task unread, so a failed start throws
  // at the caller's Result() and not here.
  plat::Task<> Run() {
    auto task = start.StartAsync(source.Token());
    engine.RunUntil([&] { return task.IsCompleted(); }, 50);
    return task;
  }

  plat::Engine engine;
  // Declared before the start, whose services hold a reference to it, so that it is destroyed
  // after them.
  Log log;
  TestStart start;
  plat::CancellationTokenSource source;
};

TEST_F(StartFixture, EveryPhaseOneBeginsInListOrderWithoutWaitingForTheOneBeforeAndEndsBeforeAnyPhaseTwo) {
  // Phase one is over after max(3, 0, 1) = 3 frames, so phase two begins @3 for all three
  // services, and middle's further wait of 2 frames gives the final @5.
  Add("slow", {.phaseOneFrames = 3});
  Add("quick");
  Add("middle", {.phaseOneFrames = 1, .phaseTwoFrames = 2});
  auto task = Run();
  ASSERT_TRUE(task.IsCompleted());
  task.Result();
  const int f = 0;  // the frame of the call
  auto at = [&](int frames) { return " @" + std::to_string(f + frames); };
  EXPECT_EQ(log, (Log{"slow one begins" + at(0), "quick one begins" + at(0), "quick one ends" + at(0),
                      "middle one begins" + at(0), "middle one ends" + at(1), "slow one ends" + at(3),
                      "slow two begins" + at(3), "slow two ends" + at(3), "quick two begins" + at(3),
                      "quick two ends" + at(3), "middle two begins" + at(3), "middle two ends" + at(5)}));
}

TEST_F(StartFixture, AServiceListedTwiceStartsTwiceInEachPhase) {
  auto twice = Add("twice");
  // The list keeps duplicates: one service entered twice gives two entries. Neither phase waits,
  // so the first entry's begin and end both come before the second entry's begin.
  start.AddService(twice);
  Run().Result();
  EXPECT_EQ(log, (Log{"twice one begins @0", "twice one ends @0", "twice one begins @0", "twice one ends @0",
                      "twice two begins @0", "twice two ends @0", "twice two begins @0", "twice two ends @0"}));
  EXPECT_EQ(start.ServiceList().size(), 2u);
  EXPECT_THROW(start.AddService(nullptr), std::invalid_argument);
}

TEST_F(StartFixture, AFailingPhaseFailsTheStartAndNoLaterPhaseBegins) {
  struct Case {
    const char* name;
    ScriptedService::Script failing;
    const char* message;
    bool phaseTwoBegins;
  };
  const Case cases[] = {
      {"phase one at once", {.failPhaseOne = true}, "bad one failed", false},
      {"phase one after a wait", {.phaseOneFrames = 1, .failPhaseOne = true}, "bad one failed", false},
      {"phase two", {.failPhaseTwo = true}, "bad two failed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // A new start drops the services of the previous case, which would otherwise run again. The
    // engine is kept and its frame count goes on from case to case, so this test compares no frame
    // numbers.
    start = TestStart{};
    // Listed first and slower than the failing service, so in the first two cases its phase one is
    // still waiting when the failure happens.
    Add("good", {.phaseOneFrames = 2});
    Add("bad", c.failing);
    auto task = Run();
    ASSERT_TRUE(task.IsCompleted());
    try {
      task.Result();
      ADD_FAILURE() << "the start did not fail";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    const bool anyPhaseTwo =
        std::any_of(log.begin(), log.end(), [](const std::string& line) { return line.find(" two ") != std::string::npos; });
    EXPECT_EQ(anyPhaseTwo, c.phaseTwoBegins);
    engine.StepFrames(3);  // the good service's phase one still runs to its end
  }
}

TEST_F(StartFixture, TheListIsReadWhenTheStartBegins) {
  Add("listed", {.phaseOneFrames = 1});
  // The call runs up to the one-frame wait of "listed" before it returns, so "late" joins while
  // the start is pending. It gets neither phase, although phase two begins only at frame 1: the
  // list is not read again between the phases.
  auto task = start.InitializeServiceAsync(source.Token());
  Add("late");
  engine.RunUntil([&] { return task.IsCompleted(); }, 10);
  task.Result();
  EXPECT_EQ(log, (Log{"listed one begins @0", "listed one ends @1", "listed two begins @1", "listed two ends @1"}));
}

}  // namespace
}  // namespace kiv
