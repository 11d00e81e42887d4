// The tackle machine of a cell as timed scenarios: each step at its clock time, what the
// cell shows at chosen times, the events the system published (with their time), the
// hearts recorded for the cell and the cells shown broken. Also: machines only on enabled
// cells, and TimeUp stopping every machine.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/ingame/fishing/FishingScript.h"

namespace nerolu {
namespace {

using namespace fishing_test;

// steps drive the system, checks read one cell at a time on the way, and the other fields are
// compared once after the script. The cell of the first step is the one given 3 hearts at the
// start and read at the end, so steps may not be empty. A row may leave out its last fields: the
// defaults mean no events, 3 hearts left, nothing broken and the other tackles whole.
struct TackleScenario {
  const char* name = "";
  std::vector<ScriptStep> steps = {};
  std::vector<ScriptCheck> checks = {};
  std::vector<FishingSeen> events = {};
  float heartsAfter = 3;
  std::vector<int> broken = {};
  /// The other cells' recorded hearts (0: every other tackle is broken already).
  float otherHearts = 3;
};

// The filter for the recorded events. TimeUp and MultiHitZavo are in it so that a row not listing
// them also proves they did not happen.
const std::set<std::int64_t> kTackleEvents{InGameEvent::HitZavo, InGameEvent::TapMiss, InGameEvent::MultiHitZavo,
                                           InGameEvent::TimeUp};

class TackleMachineTest : public FishingFixture {};

// Built on the first call and shared from then on, so the index range and the test body read the
// same rows. In the first row the bite opens at 500, the tap at 1000 starts the fight, the win at
// 1500 leaves 2 hearts, Win still shows at 2300 and the cell waits again by 3000. The two rows
// that break cell 1 in a fight run the same steps and differ in otherHearts: with 3 the game goes
// on, with 0 the break at 600 brings TimeUp at 1700.
const std::vector<TackleScenario>& TackleScenarios() {
  static const std::vector<TackleScenario> scenarios = {
      {"a tapped bite is won and the cell waits again",
       {{0, Do::Hit, 1, 500, 3500}, {1000, Do::Tap, 1}, {1500, Do::Win, 1, 0, 0, false, false, 2}},
       {{400, 1, TackleConst::WaitZavo}, {500, 1, TackleConst::HitZavo}, {1000, 1, TackleConst::Fight},
        {1500, 1, TackleConst::Win}, {2300, 1, TackleConst::Win}, {3000, 1, TackleConst::WaitZavo}},
       {{500, InGameEvent::HitZavo, 1}},
       2},
      {"an untapped bite expires as TapMiss at its expiry",
       {{0, Do::Hit, 2, 300, 2300}},
       {{300, 2, TackleConst::HitZavo}, {2200, 2, TackleConst::HitZavo}, {2300, 2, TackleConst::WaitZavo}},
       {{300, InGameEvent::HitZavo, 2}, {2300, InGameEvent::TapMiss, 2}}},
      {"a lost fight returns to waiting",
       {{0, Do::Hit, 1, 100, 3100}, {200, Do::Tap, 1}, {600, Do::Lose, 1}},
       {{200, 1, TackleConst::Fight}, {700, 1, TackleConst::Lose}, {2000, 1, TackleConst::WaitZavo}},
       {{100, InGameEvent::HitZavo, 1}}},
      {"a tackle broken in the fight stays broken and the game goes on",
       {{0, Do::Hit, 1, 100, 3100}, {200, Do::Tap, 1}, {600, Do::Break, 1, 0, 0, false, false, 0}},
       {{700, 1, TackleConst::Break}, {3000, 1, TackleConst::Break}},
       {{100, InGameEvent::HitZavo, 1}},
       0,
       {1}},
      {"the last tackle broken ends the game",
       {{0, Do::Hit, 1, 100, 3100}, {200, Do::Tap, 1}, {600, Do::Break, 1, 0, 0, false, false, 0}},
       {{3000, 1, TackleConst::Break}},
       {{100, InGameEvent::HitZavo, 1}, {1700, InGameEvent::TimeUp, 0}},
       0,
       {1},
       0},
      {"a revived tackle in the fight returns to waiting",
       {{0, Do::Hit, 3, 100, 3100}, {200, Do::Tap, 3}, {600, Do::Revive, 3}},
       {{700, 3, TackleConst::Revival}, {2000, 3, TackleConst::WaitZavo}},
       {{100, InGameEvent::HitZavo, 3}}},
      {"an untapped bite that broke the tackle plays the no-tap break",
       {{0, Do::Hit, 1, 100, 1100, true}},
       {{1100, 1, TackleConst::Break}, {3000, 1, TackleConst::Break}},
       {{100, InGameEvent::HitZavo, 1}, {1100, InGameEvent::TapMiss, 1}},
       0,
       {1}},
      {"an untapped bite that revived the tackle keeps its hearts and waits again",
       {{0, Do::Hit, 1, 100, 1100, false, true}},
       {{1100, 1, TackleConst::Revival}, {3000, 1, TackleConst::WaitZavo}},
       {{100, InGameEvent::HitZavo, 1}, {1100, InGameEvent::TapMiss, 1}},
       3},
      {"two bites on one cell are reported one after the other",
       {{0, Do::Hit, 1, 100, 1100}, {0, Do::Hit, 1, 1500, 2500}},
       {{1100, 1, TackleConst::WaitZavo}, {1500, 1, TackleConst::HitZavo}, {2500, 1, TackleConst::WaitZavo}},
       {{100, InGameEvent::HitZavo, 1},
        {1100, InGameEvent::TapMiss, 1},
        {1500, InGameEvent::HitZavo, 1},
        {2500, InGameEvent::TapMiss, 1}}},
      {"a bite on a cell without a tackle raises nothing",
       {{0, Do::Hit, 4, 100, 1100}},
       {{2000, 4, 0}},
       {}},
  };
  return scenarios;
}

// The parameter is an index into the table, so a failing test is named by a number; the trace in
// the body adds the row's name.
class TackleScenarioTest : public FishingFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TackleScenarioTest, FollowsTheClock) {
  const TackleScenario& scenario = TackleScenarios()[GetParam()];
  {
    SCOPED_TRACE(scenario.name);
    // The reference matters: a copy would leave the state's own hearts unchanged. This runs before
    // Start, so the system begins with these values.
    for (auto& cell : state->TackleStateDataArray) cell.PreDurabilityHearts = scenario.otherHearts;
    // Has to follow the loop, which would otherwise overwrite it, with 0 in the last-tackle row.
    // Cells count from 1 and the array from 0: cell 3 is entry 2.
    state->TackleStateDataArray[scenario.steps.front().cell - 1].PreDurabilityHearts = 3;
    Start();
    RunScript(*this, scenario.steps, scenario.checks);
    // Runs on for 500 ms so that an event raised late or twice still reaches the list compared
    // below.
    FramesUntil(nowMs + 500);
    EXPECT_EQ(Seen(kTackleEvents), scenario.events);
    EXPECT_EQ(CellData(scenario.steps.front().cell).PreDurabilityHearts, scenario.heartsAfter);
    EXPECT_EQ(broken, scenario.broken);
    for (int cell = 1; cell <= 16; ++cell) {
      EXPECT_GE(CellData(cell).FightZavoCount, 0) << cell;
      // Cells that are not enabled have no machine to ask.
      if (CellData(cell).TackleStateMachine) {
        EXPECT_FALSE(system->CheckState(DeckPosition(cell), TackleConst::Fight)) << cell;
      }
    }
    EXPECT_TRUE(state->TackleCutSceneRequestQueue.empty());
  }
}

// The end of the range is exclusive, so ten rows give indexes 0 to 9, and a new row is picked up
// without a change here.
INSTANTIATE_TEST_SUITE_P(Table, TackleScenarioTest, ::testing::Range<std::size_t>(0, TackleScenarios().size()));

TEST_F(TackleMachineTest, OnlyEnabledCellsGetATackleMachineAndTimeUpStopsThemAll) {
  Start();
  for (int cell = 1; cell <= 16; ++cell) {
    EXPECT_EQ(CellData(cell).DeckPosition.Value, cell);
    EXPECT_EQ(CellData(cell).TackleStateMachine != nullptr, enabled.contains(cell)) << cell;
    EXPECT_NE(CellData(cell).TackleMultiHitStateMachine, nullptr) << cell;
  }
  AddHit(1, "late", 1000, 3000);
  Frame();
  // TimeUp is the test's own event here, so muted is on for this one publish and off again before
  // the frames that must bring no HitZavo.
  muted = true;
  kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
  muted = false;
  // 2000 lies inside the late bite's window of 1000 to 3000, so a machine still running would show
  // HitZavo now.
  FramesUntil(2000);
  EXPECT_TRUE(system->IsDisposed());
  EXPECT_EQ(Shown(1), TackleConst::WaitZavo);
  EXPECT_TRUE(Seen({InGameEvent::HitZavo}).empty());
}

TEST_F(TackleMachineTest, APollLooksAtNewHitsWithoutWaitingForTheFrame) {
  Start();
  FramesUntil(300);
  // A start 100 ms back makes the bite due already. No frame runs after the poll, so an event at
  // 300 can only come from the poll itself.
  AddHit(2, "due", -100, 2000);
  kiv::KivEvent::Publish(InGameEvent::PollGame, InGameEvent::EventAtt);
  EXPECT_EQ(Seen({InGameEvent::HitZavo}), (std::vector<FishingSeen>{{300, InGameEvent::HitZavo, 2}}));
  EXPECT_TRUE(state->IsDeckHitFinish(DeckPosition(2)));
  EXPECT_EQ(state->GetTapSessionHitId(DeckPosition(2)), "due");
}

}  // namespace
}  // namespace nerolu
