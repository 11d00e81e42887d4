// The catch results of one cell: one, two and three results shown oldest first, each
// presentation in the cut-scene request queue while it plays; a presentation cancelled
// by a no-tap break; presentations of two cells ending in the other order; and the back
// button released only when no presentation is left. No cell stays in a fight, the count
// never goes below 0, and the queue of presentations ends empty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ingame/fishing/FishingTestSupport.h"

namespace nerolu {
namespace {

using namespace fishing_test;

class CatchQueueTest : public FishingFixture {
 protected:
  /// Brings `cell` into Fight at the current time.
  void Fight(int cell) {
    AddHit(cell, "bite-" + std::to_string(cell) + "-" + std::to_string(nowMs), 0, 3000);
    Frame();
    ASSERT_EQ(Shown(cell), TackleConst::HitZavo);
    Tap(cell);
    ASSERT_EQ(Shown(cell), TackleConst::Fight);
  }
  /// The shown state of `cell` at each frame until `untilMs`, collapsed to its changes.
  std::vector<std::int64_t> ShownChanges(int cell, std::int64_t untilMs) {
    std::vector<std::int64_t> changes{Shown(cell)};
    while (nowMs < untilMs) {
      Frame();
      if (Shown(cell) != changes.back()) changes.push_back(Shown(cell));
    }
    return changes;
  }
  void ExpectSettled() {
    for (int cell = 1; cell <= 16; ++cell) {
      EXPECT_EQ(CellData(cell).FightZavoCount, 0) << cell;
      EXPECT_TRUE(CellData(cell).FightResultDataQueue.empty()) << cell;
      EXPECT_FALSE(system->CheckState(DeckPosition(cell), TackleConst::Fight)) << cell;
    }
    EXPECT_TRUE(state->TackleCutSceneRequestQueue.empty());
  }
};

TEST_F(CatchQueueTest, OneTwoOrThreeResultsAreShownOldestFirst) {
  struct Case {
    std::vector<std::int64_t> results;  // result events, in arrival order
    std::vector<std::int64_t> shown;    // what the cell shows, change by change
  };
  const std::vector<Case> cases = {
      {{InGameEvent::CatchZavoSuccess}, {TackleConst::Win, TackleConst::WaitZavo}},
      {{InGameEvent::CatchZavoSuccess, InGameEvent::CatchZavoFailed},
       {TackleConst::Win, TackleConst::Lose, TackleConst::WaitZavo}},
      {{InGameEvent::CatchZavoFailed, InGameEvent::CatchZavoSuccess, InGameEvent::CatchZavoFailedAndBreakAndRepair},
       {TackleConst::Lose, TackleConst::Win, TackleConst::Revival, TackleConst::WaitZavo}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.results.size());
    Fight(1);
    int n = 0;
    for (const std::int64_t result : c.results) Result(1, result, 3, "zavo" + std::to_string(++n));
    EXPECT_EQ(CellData(1).FightZavoCount, static_cast<std::int32_t>(c.results.size()));
    EXPECT_EQ(CellData(1).FightResultDataQueue.size(), c.results.size() - 1) << "the first is taken at once";
    ASSERT_EQ(state->TackleCutSceneRequestQueue.size(), 1u);
    EXPECT_EQ(state->TackleCutSceneRequestQueue.front().second.CatchZavoParameter->ZavoName, "zavo1");
    EXPECT_TRUE(CellData(1).IsPlayingFishingAction);
    EXPECT_EQ(ShownChanges(1, nowMs + 5000), c.shown);
    EXPECT_FALSE(CellData(1).IsPlayingFishingAction);
    ExpectSettled();
    ASSERT_FALSE(backButton.empty());
    EXPECT_TRUE(backButton.back()) << "the back button accepts taps again";
  }
}

TEST_F(CatchQueueTest, ACancelledPresentationLeavesNothingBehind) {
  hangingKind = InGameTackleActionKind::Win;  // the win would play for ever
  Start();
  Fight(1);
  Result(1, InGameEvent::CatchZavoSuccess);
  Result(1, InGameEvent::CatchZavoFailed);
  FramesUntil(nowMs + 500);
  ASSERT_EQ(Shown(1), TackleConst::Win);
  // The untapped bite of a revived tackle replaces what the cell shows.
  InGameHitZavoData revived;
  revived.DeckPosition = DeckPosition(1);
  revived.HitId = "revived";
  revived.IsTackleRevived = true;
  PublishAsTest(InGameEventParameter(InGameEvent::TapMiss, DeckPosition(1), "revived", revived));
  EXPECT_EQ(Shown(1), TackleConst::Revival);
  // The revival ends, then the waiting loss is shown, then the cell waits again.
  EXPECT_EQ(ShownChanges(1, nowMs + 6000),
            (std::vector<std::int64_t>{TackleConst::Revival, TackleConst::Lose, TackleConst::WaitZavo}));
  ExpectSettled();
}

TEST_F(CatchQueueTest, PresentationsOfTwoCellsEndInTheOtherOrder) {
  Start();
  Fight(1);
  Fight(2);
  const std::int64_t start = nowMs;
  Result(1, InGameEvent::CatchZavoSuccess);  // the first to start ...
  FramesUntil(start + 500);
  Result(2, InGameEvent::CatchZavoFailed);
  ASSERT_EQ(state->TackleCutSceneRequestQueue.size(), 2u);
  FramesUntil(start + 800);
  // ... is cut short: its cell's bite broke the tackle without a tap, and that plays last.
  InGameHitZavoData brokenHit;
  brokenHit.DeckPosition = DeckPosition(1);
  brokenHit.HitId = "broken";
  brokenHit.IsTackleBroken = true;
  PublishAsTest(InGameEventParameter(InGameEvent::TapMiss, DeckPosition(1), "broken", brokenHit));
  Frame();  // the cancelled win ends at the next frame
  ASSERT_EQ(state->TackleCutSceneRequestQueue.size(), 2u);
  EXPECT_EQ(state->TackleCutSceneRequestQueue.front().first.Value, 2) << "the cancelled win removed its own entry";
  EXPECT_EQ(state->TackleCutSceneRequestQueue.back().first.Value, 1);
  const std::size_t releasesBefore = backButton.size();
  FramesUntil(start + 1750);  // cell 2's loss ends first
  EXPECT_EQ(Shown(2), TackleConst::WaitZavo);
  ASSERT_EQ(state->TackleCutSceneRequestQueue.size(), 1u);
  EXPECT_EQ(state->TackleCutSceneRequestQueue.front().first.Value, 1);
  for (std::size_t i = releasesBefore; i < backButton.size(); ++i) EXPECT_FALSE(backButton[i]) << "still blocked";
  FramesUntil(nowMs + 2000);
  EXPECT_EQ(Shown(1), TackleConst::Break);
  EXPECT_EQ(broken, (std::vector<int>{1}));
  EXPECT_EQ(CellData(1).PreDurabilityHearts, 0);
  ExpectSettled();
  EXPECT_TRUE(backButton.back());
}

TEST_F(CatchQueueTest, AMissWithoutDataWhileAResultIsCountedChangesNothing) {
  Start();
  Fight(3);
  Result(3, InGameEvent::CatchZavoSuccess);
  InGameHitZavoData plain;
  plain.DeckPosition = DeckPosition(3);
  plain.HitId = "plain";
  PublishAsTest(InGameEventParameter(InGameEvent::TapMiss, DeckPosition(3), "plain", plain));
  EXPECT_EQ(Shown(3), TackleConst::Win);
  EXPECT_EQ(CellData(3).FightZavoCount, 1);
  FramesUntil(nowMs + 3000);
  ExpectSettled();
}

}  // namespace
}  // namespace nerolu
