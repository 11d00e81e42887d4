// The hit store of one fishing game: ordering, tap windows, used-up hits and the 512 records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ingame/state/InGameLatestPollingResult.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {
namespace {

// A fixed start keeps the tests independent of the clock; the times in the rows are seconds after
// it.
const plat::DateTime kHitStoreT0(2025, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc);

// A tick is 100 nanoseconds, so a second has 1e7 of them and 0.5 gives 5,000,000 ticks.
plat::DateTime HitStoreAt(double seconds) { return kHitStoreT0.AddTicks(static_cast<std::int64_t>(seconds * 1e7)); }

// The hit time comes before the expiry here, while AddHitZavoData takes the expiry first; Add
// below puts them in the right order.
struct HitStoreRow {
  int position;
  double hitAt;
  double expiresAt;
  std::string id;
};

class HitStoreTest : public ::testing::Test {
 protected:
  // The result of each add is not checked, so rows may include repeated ids. A stored row's index
  // is its place among the accepted rows, not among the rows given.
  void Add(const std::vector<HitStoreRow>& rows) {
    for (const auto& r : rows) {
      store.AddHitZavoData(DeckPosition(r.position), HitStoreAt(r.expiresAt), HitStoreAt(r.hitAt), r.id, EZavoType::M,
                           false, false, "10", 0);
    }
  }
  InGameLatestPollingResult store;
};

TEST_F(HitStoreTest, ARepeatedIdIsStoredOnceWithItsFirstTimes) {
  store.Reset();
  Add({{3, 1, 4, "a"}, {3, 9, 12, "a"}, {5, 2, 3, "b"}});
  // The second "a" is dropped with its times, so the first keeps its hit at 1 and its grace of 4 -
  // 1 = 3 seconds. "b" therefore has index 1 although it is the third row.
  EXPECT_EQ(store.GetHitNum(), 2);
  EXPECT_EQ(store.HitFinishCount(), 2);
  EXPECT_EQ(store.GetZavoData("a").HitTime, HitStoreAt(1));
  EXPECT_DOUBLE_EQ(store.GetZavoData("a").OriginalGraceSeconds, 3.0);
  EXPECT_EQ(store.FindHitZavoArrayIndexByHitId("b"), 1);
  // Unused records have empty ids too, so an empty id must not match one of them.
  EXPECT_EQ(store.FindHitZavoArrayIndexByHitId(""), -1);
  EXPECT_TRUE(store.GetZavoData("nope").HitId.empty());
}

TEST_F(HitStoreTest, GetHitIdPrefersTheLatestBitingHitOverOneToCome) {
  store.Reset();
  // Cell 2: a pending hit, then two that bite with open windows.
  Add({{2, 50, 60, "pending"}, {2, 1, 20, "early"}, {2, 2, 20, "late"}, {4, 1, 2, "closed"}});
  const plat::DateTime now = HitStoreAt(5);
  EXPECT_EQ(store.GetHitId(DeckPosition(2), now).HitId, "pending") << "nothing bites yet: the first to come";
  // SetDisableHitFinish marks the bite of a record as begun. Once both have begun, the hit at 2
  // seconds wins over the one at 1 second, and the pending hit at index 0 is passed over.
  for (int i : {1, 2}) store.SetDisableHitFinish(i);
  const InGameHitIdAndIndex hit = store.GetHitId(DeckPosition(2), now);
  EXPECT_EQ(hit.HitId, "late");
  EXPECT_EQ(hit.Index, 2);
  // With the latest one used up, the choice goes to the other biting hit before any pending one.
  store.SetExpires(2);
  EXPECT_EQ(store.GetHitId(DeckPosition(2), now).HitId, "early");

  // A hit whose window passed without a bite is not expired by IsExpiresTime and is
  // still offered as pending.
  EXPECT_FALSE(store.IsExpiresTime(DeckPosition(4), "closed", now));
  EXPECT_EQ(store.GetHitId(DeckPosition(4), now).HitId, "closed");
  store.SetDisableHitFinish(3);
  // IsExpiresTime is not a plain query: the call that returns true also uses the hit up. A second
  // call therefore returns false, and the cell has no hit left to offer.
  EXPECT_TRUE(store.IsExpiresTime(DeckPosition(4), "closed", now));
  EXPECT_FALSE(store.IsExpiresTime(DeckPosition(4), "closed", now)) << "used up once";
  EXPECT_EQ(store.GetHitId(DeckPosition(4), now).Index, -1);
}

TEST_F(HitStoreTest, BitesStartOnceAtTheirHitTime) {
  store.Reset();
  Add({{7, 3, 6, "x"}, {7, 1, 6, "y"}, {8, 1, 6, "z"}});
  EXPECT_EQ(store.GetHitFinishPositionIndex(DeckPosition(7), HitStoreAt(0.5)), -1);
  EXPECT_EQ(store.GetHitFinishPositionIndex(DeckPosition(7), HitStoreAt(1)), 1) << "at the hit time itself";
  store.SetDisableHitFinish(1);
  // The hit at 1 second has begun its bite and the one at 3 seconds is still to come, so nothing
  // is due at 2 seconds. At 3 seconds index 0 becomes due, and once both are marked no later time
  // brings either back.
  EXPECT_EQ(store.GetHitFinishPositionIndex(DeckPosition(7), HitStoreAt(2)), -1);
  EXPECT_EQ(store.GetHitFinishPositionIndex(DeckPosition(7), HitStoreAt(3)), 0);
  store.SetDisableHitFinish(0);
  EXPECT_EQ(store.GetHitFinishPositionIndex(DeckPosition(7), HitStoreAt(100)), -1);
  // Record 0 has begun its bite and is no longer active for the advisory; record 2, on cell 8, has
  // not.
  EXPECT_FALSE(InGameLatestPollingResult::IsRowActiveForHitTimeAdvisory(store.Records()[0]));
  EXPECT_TRUE(InGameLatestPollingResult::IsRowActiveForHitTimeAdvisory(store.Records()[2]));
}

TEST_F(HitStoreTest, PendingHitsOfACellAreFoundByTheirEarliestHitTime) {
  store.Reset();
  Add({{1, 9, 12, "late"}, {1, 4, 8, "soon"}, {1, 4, 9, "tie"}, {1, 2, 3, "now"}, {6, 1, 9, "other"}});
  // At 2 seconds "now" is excluded, and the hits at 4 come before the one at 9. "soon" and "tie"
  // are level, so index 1 wins; using it up hands the place to index 2.
  EXPECT_EQ(store.FindPendingHitZavoIndexBeforeHitTimeForDeck(DeckPosition(1), HitStoreAt(2)), 1)
      << "a hit time that is now is not pending; among equal times the lowest index";
  store.SetExpires(1);
  EXPECT_EQ(store.FindPendingHitZavoIndexBeforeHitTimeForDeck(DeckPosition(1), HitStoreAt(2)), 2);
  EXPECT_EQ(store.FindPendingHitZavoIndexBeforeHitTimeForDeck(DeckPosition(1), HitStoreAt(10)), -1);
  EXPECT_EQ(store.FindPendingHitZavoIndexBeforeHitTimeForDeck(DeckPosition(2), HitStoreAt(0)), -1);
}

TEST_F(HitStoreTest, IndexQueriesStayInsideTheUsedRecords) {
  EXPECT_EQ(store.GetHitId(DeckPosition(1), HitStoreAt(0)).Index, -1) << "no records before Reset";
  EXPECT_TRUE(store.GetHitIdForZavoDataArrayIndex(0).empty());
  store.Reset();
  Add({{1, 1, 2, "only"}});
  // One stored record makes 0 the only valid index. 1 and 511 lie inside the 512 records but are
  // unused, and -1 and 512 lie outside them. The two setters must ignore these indices as well,
  // which the flag of record 0 confirms at the end.
  for (int index : {-1, 1, 511, 512}) {
    EXPECT_TRUE(store.GetHitIdForZavoDataArrayIndex(index).empty()) << index;
    store.SetExpires(index);
    store.SetDisableHitFinish(index);
  }
  EXPECT_EQ(store.GetHitIdForZavoDataArrayIndex(0), "only");
  EXPECT_FALSE(store.Records()[0].IsExpires);
}

TEST_F(HitStoreTest, HitsBeyondTheRecordsOrOffTheDeckAreDroppedWithoutTheirIds) {
  store.Reset();
  EXPECT_FALSE(store.AddHitZavoData(DeckPosition(0), HitStoreAt(2), HitStoreAt(1), "zero", EZavoType::S, false, false, "0", 0));
  EXPECT_FALSE(store.AddHitZavoData(DeckPosition(17), HitStoreAt(2), HitStoreAt(1), "seventeen", EZavoType::S, false, false, "0", 0));
  // The positions go round the sixteen cells, 32 hits to each. The two rejected hits above must
  // not have taken a record, or the last add here would fail.
  for (int i = 0; i < InGameLatestPollingResult::Capacity; ++i) {
    ASSERT_TRUE(store.AddHitZavoData(DeckPosition(1 + i % 16), HitStoreAt(i + 2), HitStoreAt(i + 1),
                                     "h" + std::to_string(i), EZavoType::S, false, false, "0", 0));
  }
  EXPECT_FALSE(store.AddHitZavoData(DeckPosition(1), HitStoreAt(2), HitStoreAt(1), "extra", EZavoType::S, false, false, "0", 0));
  EXPECT_EQ(store.GetHitNum(), 512);
  EXPECT_EQ(store.HitFinishCount(), 512);
  // A rejected hit's id is left out of the set, so it does not count as a repeat if it is offered
  // again.
  EXPECT_FALSE(store.HitIdHashSet().contains("extra"));
  EXPECT_FALSE(store.HitIdHashSet().contains("zero"));
  EXPECT_EQ(store.Records().size(), 512U);
}

TEST_F(HitStoreTest, ResetClearsIdsAndFlagsButKeepsTheIdSets) {
  store.Reset();
  Add({{1, 1, 5, "a"}});
  store.SetDisableHitFinish(0);
  store.SetExpires(0);
  store.Reset();
  EXPECT_EQ(store.GetHitNum(), 0);
  EXPECT_FALSE(store.Records()[0].IsHit);
  EXPECT_FALSE(store.Records()[0].IsExpires);
  EXPECT_TRUE(store.Records()[0].HitId.empty());
  // The count of stored hits is back to 0, but the ids seen outlive Reset, which is why adding "a"
  // again is refused even though its record is empty.
  EXPECT_EQ(store.HitFinishCount(), 1);
  EXPECT_FALSE(store.AddHitZavoData(DeckPosition(1), HitStoreAt(5), HitStoreAt(1), "a", EZavoType::S, false, false, "0", 0))
      << "an id of this game is not stored again";
}

TEST(InGameRuntimeStateTest, AFreshStateAndItsTapSessions) {
  InGameRuntimeState state;
  EXPECT_TRUE(state.IsAutoFishingOn);
  // -1 means no cell is selected; real positions run from 1 to 16.
  EXPECT_EQ(state.CurrentSelectedDeckPosition.Value, -1);
  EXPECT_EQ(state.GameResultKind, InGameResultKind::GameResult);
  state.SetTapSessionHitId(DeckPosition(16), "s16");
  // Positions just off both ends of the deck are ignored when set and read back as empty, so
  // callers need no range check of their own. TackleStateData answers with null for such a
  // position, and that has to be checked.
  state.SetTapSessionHitId(DeckPosition(17), "ignored");
  state.SetTapSessionHitId(DeckPosition(0), "ignored");
  EXPECT_EQ(state.GetTapSessionHitId(DeckPosition(16)), "s16");
  EXPECT_TRUE(state.GetTapSessionHitId(DeckPosition(17)).empty());
  state.ClearAllTapSessionHitIds();
  EXPECT_TRUE(state.GetTapSessionHitId(DeckPosition(16)).empty());
  EXPECT_EQ(state.TackleStateData(DeckPosition(0)), nullptr);
  EXPECT_FALSE(state.IsDeckHitFinish(DeckPosition(3)));
}

}  // namespace
}  // namespace nerolu
