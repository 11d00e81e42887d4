// The multi-hit machine and the miss-tap penalty as timed scenarios, and auto fishing for
// every level with the switch on and off.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/ingame/fishing/FishingScript.h"

namespace nerolu {
namespace {

using namespace fishing_test;

// Runs the tackle system on a stepped clock and compares what it shows and publishes with tables
// of expected times. Scenario rows feed RunScript, which plays the steps and checks, and the
// recorded events are compared afterwards. Events published by the test itself are muted, so the
// recorded ones come from the system under test. The auto-fishing tests skip the script and store
// bites directly, then read the times of the taps the system makes on its own.
struct MultiHitScenario {
  const char* name = "";
  std::vector<ScriptStep> steps = {};
  // A check that names no multi-hit state still asserts Idle, the default of ScriptCheck.
  std::vector<ScriptCheck> checks = {};
  std::vector<FishingSeen> events = {};
  // Marks a shadow on cell 1 only, so a row that sets this must act on cell 1. The test also
  // requires the mark to be gone at the end.
  bool shadowShown = false;
  bool escapes = true;
  // The penalty pops up only where a shadow was shown: the row that penalises without one expects
  // 0.
  int popups = 0;
};

// Other recorded ids are dropped before the comparison, so a row's events need to list just these
// three.
const std::set<std::int64_t> kMultiHitEvents{InGameEvent::HitZavo, InGameEvent::TapMiss, InGameEvent::MultiHitZavo};

const std::vector<MultiHitScenario>& MultiHitScenarios() {
  // Bite and expiry times count from the step that stores the hit. In the waiting-or-biting row
  // the second hit is due at 300 ms but the cell is already biting; the first expires at 2100 ms
  // with TapMiss, and the second, valid until 2300 ms, bites on the next frame at 2200 ms. Cell 4
  // stands for a cell without a tackle because the fixture enables only 1, 2, 3 and 5.
  static const std::vector<MultiHitScenario> scenarios = {
      {"a bite during the fight is a multi hit; its tap leaves the fight alone",
       {{0, Do::Hit, 1, 100, 3100}, {0, Do::Hit, 1, 800, 2800}, {200, Do::Tap, 1}, {1000, Do::TapMulti, 1}},
       {{700, 1, TackleConst::Fight, MultiConst::Idle},
        {800, 1, TackleConst::Fight, MultiConst::MultiHit},
        {1000, 1, TackleConst::Fight, MultiConst::Idle}},
       {{100, InGameEvent::HitZavo, 1}, {800, InGameEvent::MultiHitZavo, 1}}},
      {"an untapped multi hit expires back to Idle without TapMiss",
       {{0, Do::Hit, 2, 100, 3100}, {0, Do::Hit, 2, 500, 1500}, {200, Do::Tap, 2}},
       {{500, 2, TackleConst::Fight, MultiConst::MultiHit},
        {1400, 2, TackleConst::Fight, MultiConst::MultiHit},
        {1500, 2, TackleConst::Fight, MultiConst::Idle}},
       {{100, InGameEvent::HitZavo, 2}, {500, InGameEvent::MultiHitZavo, 2}}},
      {"the multi hit's catch joins the queue behind the fight's result",
       {{0, Do::Hit, 1, 100, 3100}, {0, Do::Hit, 1, 400, 3400}, {200, Do::Tap, 1}, {500, Do::TapMulti, 1},
        {600, Do::Win, 1}, {700, Do::Lose, 1}},
       {{650, 1, TackleConst::Win}, {2300, 1, TackleConst::Lose}, {4000, 1, TackleConst::WaitZavo}},
       {{100, InGameEvent::HitZavo, 1}, {400, InGameEvent::MultiHitZavo, 1}}},
      {"a bite while waiting or biting is never a multi hit",
       {{0, Do::Hit, 3, 100, 2100}, {0, Do::Hit, 3, 300, 2300}},
       {{300, 3, TackleConst::HitZavo, MultiConst::Idle}, {2100, 3, TackleConst::WaitZavo, MultiConst::Idle},
        {2200, 3, TackleConst::HitZavo, MultiConst::Idle}},
       {{100, InGameEvent::HitZavo, 3}, {2100, InGameEvent::TapMiss, 3}, {2200, InGameEvent::HitZavo, 3}}},
      {"a tap on a quiet cell starts the penalty; a bite during it is consumed",
       {{0, Do::Hit, 1, 500, 2500}, {200, Do::MissTap, 1, 1}, {300, Do::MissTap, 1, 0}},
       {{300, 1, TackleConst::MissTap}, {1100, 1, TackleConst::MissTap}, {1600, 1, TackleConst::WaitZavo},
        {2600, 1, TackleConst::WaitZavo}},
       {}},
      {"with a shadow shown the penalty scares the pending zavo away",
       {{0, Do::Hit, 1, 1500, 3500}, {200, Do::MissTap, 1, 1}},
       {{300, 1, TackleConst::MissTap}, {1600, 1, TackleConst::WaitZavo}, {3000, 1, TackleConst::WaitZavo}},
       {},
       true,
       true,
       1},
      {"with escaping switched off the shown shadow's zavo is consumed at its hit time",
       {{0, Do::Hit, 1, 500, 3500}, {200, Do::MissTap, 1, 1}},
       {{600, 1, TackleConst::MissTap}, {1600, 1, TackleConst::WaitZavo}, {3000, 1, TackleConst::WaitZavo}},
       {},
       true,
       false,
       1},
      {"no penalty on a biting or fighting cell, nor on a cell without a tackle",
       {{0, Do::Hit, 1, 100, 3100}, {200, Do::MissTap, 1, 0}, {300, Do::Tap, 1}, {400, Do::MissTap, 1, 0},
        {400, Do::MissTap, 4, 0}},
       {{500, 1, TackleConst::Fight}},
       {{100, InGameEvent::HitZavo, 1}}},
  };
  return scenarios;
}

class MultiHitScenarioTest : public FishingFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(MultiHitScenarioTest, FollowsTheClock) {
  const MultiHitScenario& scenario = MultiHitScenarios()[GetParam()];
  SCOPED_TRACE(scenario.name);
  settings->missTapEscapesZavoShadow = scenario.escapes;
  Start();
  if (scenario.shadowShown) state->HitSignEffectStateDataArray[0].IsExistZavo = true;
  // Time moves in 100 ms frames, so a check at 650 ms is made on the frame at 700 ms, still ahead
  // of a step timed 700. A step and a check at the same time have no frame between them: after the
  // tap at 1000 ms the multi-hit machine must already be Idle.
  RunScript(*this, scenario.steps, scenario.checks);
  // Compares ids, cells, times and order exactly; an empty list demands that none of the three ids
  // was published.
  EXPECT_EQ(Seen(kMultiHitEvents), scenario.events);
  EXPECT_EQ(popups, scenario.popups);
  if (scenario.shadowShown) {
    EXPECT_FALSE(state->HitSignEffectStateDataArray[0].IsExistZavo);
  }
}

// The parameter is a row index and the range follows the table's size, so a new row runs without a
// change here.
INSTANTIATE_TEST_SUITE_P(Table, MultiHitScenarioTest, ::testing::Range<std::size_t>(0, MultiHitScenarios().size()));

class PenaltyRefusalTest : public FishingFixture {};

TEST_F(PenaltyRefusalTest, ATutorialGameNeverPenalisesAndTheScaredHitIsUsedUp) {
  // The flag is set before Start and cleared on the running system, so the second request is
  // accepted only if the flag is read at the time of the call.
  state->PreventTapWhileNotHit = true;
  Start();
  EXPECT_FALSE(system->TryStartMissTapPenalty(DeckPosition(1)));
  EXPECT_EQ(Shown(1), TackleConst::WaitZavo);
  state->PreventTapWhileNotHit = false;
  state->HitSignEffectStateDataArray[0].IsExistZavo = true;
  AddHit(1, "pending", 800, 2800);
  ASSERT_TRUE(system->TryStartMissTapPenalty(DeckPosition(1)));
  // The hit is due at 800 ms and valid until 2800 ms, yet one frame into the penalty, at 100 ms,
  // its record must already be marked expired.
  Frame();
  const std::int32_t index = state->LatestPollingResult.FindHitZavoArrayIndexByHitId("pending");
  ASSERT_GE(index, 0);
  EXPECT_TRUE(state->LatestPollingResult.Records()[static_cast<std::size_t>(index)].IsExpires);
  // Runs past both the bite time and the expiry, so a bite that was merely delayed would still be
  // caught by the check.
  FramesUntil(3000);
  EXPECT_TRUE(Seen({InGameEvent::HitZavo}).empty());
}

// Auto fishing: with the switch on, the bitten cell is tapped once the level's interval has
// passed since the first check in HitZavo (the first check starts the timer); a level
// outside 1..4 taps at the first check; with the switch off, never.
struct AutoFishingCase {
  std::int32_t level;
  bool on;
  std::int64_t tapAtMs;  // -1: no automatic tap
};

class AutoFishingTest : public FishingFixture, public ::testing::WithParamInterface<AutoFishingCase> {};

TEST_P(AutoFishingTest, TapsAtTheLevelsInterval) {
  const AutoFishingCase c = GetParam();
  state->AutoFishingLevel = c.level;
  state->IsAutoFishingOn = c.on;
  Start();
  AddHit(1, "bite", 100, 5100);
  // The bite lasts until 5100 ms, so the cell is still biting when the run stops. The window also
  // fits two taps at the slowest level: level 1 taps at 2200 ms and again at 4300 ms.
  FramesUntil(5000);
  const std::vector<FishingSeen> taps = Seen({InGameEvent::TapHitZavoDeck});
  if (c.tapAtMs < 0) {
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(Shown(1), TackleConst::HitZavo);
  } else {
    // Nothing here turns the tap into a catch request, so the cell goes on biting and is
    // tapped again: the check after a tap restarts the timer.
    ASSERT_GE(taps.size(), 2u);
    EXPECT_EQ(taps[0], (FishingSeen{c.tapAtMs, InGameEvent::TapHitZavoDeck, 1}));
    // The extra frame is the check that restarts the timer. At level 4 the first tap is at 700 ms,
    // the timer restarts at 800 ms and the second tap follows at 1300 ms, 600 ms after the first.
    const auto intervalMs = static_cast<std::int64_t>(InGameTackleStateControlSystem::GetAutoFishingCheckInterval(c.level) * 1000);
    EXPECT_EQ(taps[1].atMs - taps[0].atMs, intervalMs + kFrameMs);
  }
}

// The bite is seen at 100 ms; its first check is at 200 ms.
INSTANTIATE_TEST_SUITE_P(Levels, AutoFishingTest,
                         ::testing::Values(AutoFishingCase{0, true, 200}, AutoFishingCase{1, true, 2200},
                                           AutoFishingCase{2, true, 1700}, AutoFishingCase{3, true, 1200},
                                           AutoFishingCase{4, true, 700}, AutoFishingCase{5, true, 200},
                                           AutoFishingCase{0, false, -1}, AutoFishingCase{1, false, -1},
                                           AutoFishingCase{2, false, -1}, AutoFishingCase{3, false, -1},
                                           AutoFishingCase{4, false, -1}, AutoFishingCase{5, false, -1}));

TEST_F(PenaltyRefusalTest, AutoFishingTapsASecondBiteOnTheMultiHitMachine) {
  state->AutoFishingLevel = 4;
  state->IsAutoFishingOn = true;
  Start();
  AddHit(2, "first", 100, 3100);
  AddHit(2, "second", 300, 3300);
  // At 200 ms the timer has only just started and level 4 waits 500 ms, so the player's tap comes
  // first and the second bite at 300 ms falls into the fight.
  FramesUntil(200);
  Tap(2);  // the player is quicker than auto fishing
  FramesUntil(2000);
  const std::vector<FishingSeen> taps = Seen({InGameEvent::TapMultiHitZavoDeck});
  ASSERT_FALSE(taps.empty());
  // 800 ms is the second bite's 300 ms plus level 4's 500 ms.
  EXPECT_EQ(taps.front(), (FishingSeen{800, InGameEvent::TapMultiHitZavoDeck, 2}));
  // The player's own tap was published muted, so an entry here could only be an automatic tap on
  // the first bite.
  EXPECT_TRUE(Seen({InGameEvent::TapHitZavoDeck}).empty()) << "the fighting tackle is not tapped again";
}

}  // namespace
}  // namespace nerolu
