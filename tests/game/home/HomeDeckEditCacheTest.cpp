// The deck edit cache: the effective value of a position from its entry and its API item,
// the three commits with their swap rules, the tackle restore, and the searches without a
// deck. The deck is the deck service's own domain object, filled from a server deck.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/domain/deck/DeckInfo.h"
#include "game/home/deckedit/UIHomeDeckEditCache.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"

namespace nerolu {
namespace {

/// One server deck cell: its position and the ids on it ("" for none).
struct EditCacheCell {
  int position;
  std::string land;
  std::string tackle;
  std::string item;
};

std::shared_ptr<DeckInfoDomain> EditCacheDeck(const std::vector<EditCacheCell>& cells) {
  auto deck = std::make_shared<Deck>();
  deck->items.emplace();
  for (const auto& c : cells) {
    auto item = std::make_shared<DeckItem>();
    item->position = c.position;
    if (!c.land.empty()) {
      item->land = std::make_shared<Land>();
      item->land->id = c.land;
    }
    if (!c.tackle.empty()) {
      item->tackle = std::make_shared<Tackle>();
      item->tackle->id = c.tackle;
    }
    if (!c.item.empty()) {
      item->item = std::make_shared<Item>();
      item->item->id = c.item;
    }
    deck->items->push_back(item);
  }
  auto domain = std::make_shared<DeckInfoDomain>();
  domain->SetDeckInfo(deck);
  return domain;
}

/// What a position shows: effective land, tackle and item ids.
struct EditCacheShown {
  std::string land, tackle, item;
  bool operator==(const EditCacheShown&) const = default;
};

std::string EditCacheText(const std::optional<std::string>& id) { return id.value_or("<null>"); }

EditCacheShown EditCacheShownAt(const UIHomeDeckEditCache& cache, int position) {
  const auto entry = cache.GetModifyCacheEntry(DeckPosition(position));
  const DeckItem* api = cache.TryGetDeckItemAt(DeckPosition(position));
  return {EditCacheText(UIHomeDeckEditCache::GetEffectivePendingLandId(entry, api).Value),
          EditCacheText(UIHomeDeckEditCache::GetEffectivePendingTackleId(entry, api).Value),
          EditCacheText(UIHomeDeckEditCache::GetEffectivePendingItemId(entry, api).Value)};
}

void PrintTo(const EditCacheShown& s, std::ostream* os) { *os << "{" << s.land << ", " << s.tackle << ", " << s.item << "}"; }

class HomeDeckEditCacheTest : public ::testing::Test {
 protected:
  void Use(const std::vector<EditCacheCell>& cells) {
    cache.DeckCache = EditCacheDeck(cells);
    cache.ClearModifyDeckCache();
  }
  UIHomeDeckEditCache cache;
};

TEST_F(HomeDeckEditCacheTest, AnEntryInUseSpeaksForItsPositionAndAnEntryOutOfUseDefersToTheServer) {
  struct Case {
    const char* name;
    ModifyDeckCellSetInfo entry;
    std::optional<EditCacheCell> api;
    EditCacheShown shown;
  };
  const auto entry = [](const char* land, const char* tackle, const char* item) {
    ModifyDeckCellSetInfo e;
    e.Position = DeckPosition(1);
    e.LandId = LandId(land);
    e.TackleId = TackleId(tackle);
    e.ItemId = ItemId(item);
    return e;
  };
  const std::vector<Case> cases = {
      {"unused entry, full API cell", entry("-1", "-1", "-1"), EditCacheCell{1, "L1", "T1", "I1"}, {"L1", "T1", "I1"}},
      {"unused entry, no API cell", entry("-1", "-1", "-1"), std::nullopt, {"-1", "-1", "-1"}},
      {"entry in use empties the API's tackle and item", entry("L2", "-1", "-1"), EditCacheCell{1, "L1", "T1", "I1"},
       {"L2", "-1", "-1"}},
      {"entry in use with its own tackle", entry("L2", "T2", "-1"), EditCacheCell{1, "L1", "T1", "I1"}, {"L2", "T2", "-1"}},
      {"a pending tackle shows without a land", entry("-1", "T2", "-1"), EditCacheCell{1, "L1", "T1", "I1"},
       {"L1", "T2", "I1"}},
      {"API cell without land or tackle", entry("-1", "-1", "-1"), EditCacheCell{1, "", "", ""}, {"-1", "-1", "-1"}},
  };
  for (const auto& c : cases) {
    std::vector<EditCacheCell> cells;
    if (c.api) cells.push_back(*c.api);
    Use(cells);
    cache.ModifyDeckCache[0] = c.entry;
    EXPECT_EQ(EditCacheShownAt(cache, 1), c.shown) << c.name;
  }
}

TEST_F(HomeDeckEditCacheTest, CommitsHandThePartnerTheSelectedCellsPreviousContent) {
  // Server: cell 3 holds tackle A on land L3 with item X; cell 5 holds tackle B on land L5.
  const std::vector<EditCacheCell> deck = {{3, "L3", "A", "X"}, {5, "L5", "B", ""}};
  struct Case {
    const char* name;
    bool initialise;  // the modify state fills the entries from the server first
    void (*stage)(UIHomeDeckEditCache&);
    EditCacheShown cell3, cell5;
  };
  const std::vector<Case> cases = {
      {"a tackle another cell holds swaps", true,
       [](UIHomeDeckEditCache& c) { c.ApplyTackleToCurrentCellWithSwap(TackleId("A")); }, {"L3", "B", "X"}, {"L5", "A", "-1"}},
      {"a tackle on no cell leaves the old one off the deck", true,
       [](UIHomeDeckEditCache& c) { c.ApplyTackleToCurrentCellWithSwap(TackleId("C")); }, {"L3", "A", "X"}, {"L5", "C", "-1"}},
      {"the cell's own tackle has no partner", true,
       [](UIHomeDeckEditCache& c) { c.ApplyTackleToCurrentCellWithSwap(TackleId("B")); }, {"L3", "A", "X"}, {"L5", "B", "-1"}},
      {"an item another cell holds swaps (the selected cell had none)", true,
       [](UIHomeDeckEditCache& c) { c.ApplyItemToCurrentCellWithSwap(ItemId("X")); }, {"L3", "A", "-1"}, {"L5", "B", "X"}},
      {"a land held by a deferring cell keeps that cell's tackle and item", false,
       [](UIHomeDeckEditCache& c) {
         c.SetModifyDeckCache(DeckPosition(5), TackleId("B"), LandId("L5"), ItemId("-1"));
         c.ApplyLandToCurrentCellWithSwap(LandId("L3"));
       },
       {"L5", "A", "X"}, {"L3", "B", "-1"}},
      {"only the last of two picks of a kind counts", true,
       [](UIHomeDeckEditCache& c) {
         c.ApplyTackleToCurrentCellWithSwap(TackleId("A"));
         c.ApplyTackleToCurrentCellWithSwap(TackleId("C"));
       },
       {"L3", "A", "X"}, {"L5", "C", "-1"}},
      {"after taking the tackle off, a held tackle still hands the last one on", true,
       [](UIHomeDeckEditCache& c) {
         c.RemoveTackleFromCurrentCellWithRestoreIfNeeded();
         c.ApplyTackleToCurrentCellWithSwap(TackleId("A"));
       },
       {"L3", "B", "X"}, {"L5", "A", "-1"}},
  };
  for (const auto& c : cases) {
    Use(deck);
    cache.CurrentSelectDeckPosition = DeckPosition(5);
    if (c.initialise) cache.InitializeModifyDeckCacheFromDeckApi();
    c.stage(cache);
    cache.CommitStagedDeckListSelectionsToModifyCache();
    EXPECT_EQ(EditCacheShownAt(cache, 3), c.cell3) << c.name;
    EXPECT_EQ(EditCacheShownAt(cache, 5), c.cell5) << c.name;
    EXPECT_FALSE(cache.StagedTackleId().IsValid()) << c.name;
    EXPECT_FALSE(cache.StagedLandId().IsValid()) << c.name;
    EXPECT_FALSE(cache.StagedItemId().IsValid()) << c.name;
  }
}

TEST_F(HomeDeckEditCacheTest, TakingATackleOffRestoresTheServersTacklesOnTheOtherCells) {
  Use({{3, "L3", "A", ""}, {5, "L5", "B", ""}, {7, "", "", ""}});
  cache.InitializeModifyDeckCacheFromDeckApi();
  cache.CurrentSelectDeckPosition = DeckPosition(5);
  cache.ApplyTackleToCurrentCellWithSwap(TackleId("A"));
  cache.CommitStagedDeckListSelectionsToModifyCache();
  ASSERT_EQ(EditCacheShownAt(cache, 3).tackle, "B");

  cache.RemoveTackleFromCurrentCellWithRestoreIfNeeded();
  EXPECT_EQ(EditCacheShownAt(cache, 5).tackle, "-1");
  EXPECT_EQ(EditCacheText(cache.GetModifyCacheEntry(DeckPosition(5)).LastValidTackleId.Value), "A")
      << "the last valid tackle stays for a later swap";
  EXPECT_EQ(EditCacheShownAt(cache, 3).tackle, "A") << "the swap through the selected cell is undone";
  EXPECT_EQ(cache.ModifyDeckCacheSize(), 2) << "the cell without a land is not in use";
}

TEST_F(HomeDeckEditCacheTest, AnEntryAwayFromItsIndexIsFoundAndNoDeckFindsNothing) {
  Use({{2, "L2", "A", ""}});
  std::swap(cache.ModifyDeckCache[1], cache.ModifyDeckCache[9]);  // position 2 now at index 9
  int index = -1;
  ASSERT_TRUE(cache.TryGetModifyCacheIndex(DeckPosition(2), index));
  EXPECT_EQ(index, 9);
  EXPECT_FALSE(cache.TryGetModifyCacheIndex(DeckPosition(-1), index));
  EXPECT_EQ(index, -1);

  cache.DeckCache = nullptr;
  cache.ClearModifyDeckCache();
  cache.CurrentSelectDeckPosition = DeckPosition(4);
  DeckPosition where;
  EXPECT_FALSE(cache.TryFindDeckPositionHoldingPendingTackle(TackleId("A"), where));
  EXPECT_EQ(where.Value, -1);
  EXPECT_FALSE(cache.GetEffectiveTackleIdForCurrentDeckCell().IsValid());
  cache.ApplyTackleToCurrentCellWithSwap(TackleId("A"));
  EXPECT_EQ(EditCacheText(cache.GetEffectiveTackleIdForCurrentDeckCell().Value), "A") << "a staged tackle shows";
  cache.ApplyLandToCurrentCellWithSwap(LandId("L9"));
  cache.CommitStagedDeckListSelectionsToModifyCache();
  EXPECT_EQ(EditCacheText(cache.GetModifyCacheEntry(DeckPosition(4)).TackleId.Value), "A");
  EXPECT_EQ(EditCacheText(cache.GetModifyCacheEntry(DeckPosition(4)).LandId.Value), "L9");
  EXPECT_EQ(cache.ModifyDeckCacheSize(), 1) << "only the selected cell is written";
}

TEST(HomeStateConstTest, StateIdsAreTheHashesOfTheirNames) {
  EXPECT_EQ(static_cast<std::uint64_t>(UIHomeStateConst::Idle), 0x703de206b31db851ULL);
  EXPECT_EQ(UIHomeStateConst::InitState, UIHomeStateConst::InitStateSelect);
  EXPECT_NE(UIHomeStateConst::GameStart, UIHomeStateConst::TurboGameStart);
}

}  // namespace
}  // namespace nerolu
