// The tackle list against the local game server: the new-item badge around the edges of
// its windows (24 hours for tackle boxes and other items, 6 for zavo and tackles) and the
// seen markers; a table of filter choices alone and together over a small inventory whose
// facts the server answers (lure, reel, rarity, broken, skill level, effect and range,
// mint count); and the sort keys in both directions with ties, the direction taken from
// the list frame.

#include <gtest/gtest.h>

#include <set>

#include "game/app/util/MarkerUtil.h"
#include "game/protocol/EnumText.h"
#include "tests/game/pages/tackle/list/TackleListTestSupport.h"

namespace nerolu::test {
namespace {

using Ids = std::vector<std::string>;
using Keys = std::vector<std::string>;

class TackleListBadges : public TackleListPeerFixture {};

// Five cards are held against the moving clock: an unseen one of each kind, whose badge must
// follow its window, and a box and an item marked as seen, whose badge must stay off even at 0
// hours, where the window alone would show it.
TEST_F(TackleListBadges, ShownInsideTheWindowUnlessSeenAndNeverAtItsEdge) {
  const auto box = std::to_string(server.AddTackleBox(player.userId));
  const auto seenBox = std::to_string(server.AddTackleBox(player.userId));
  const auto item = std::to_string(server.AddItem(player.userId, "2001", "SKILL_ITEM"));
  const auto seenItem = std::to_string(server.AddItem(player.userId, "2002", "SKILL_ITEM"));
  const auto zavo = server.AddItem(player.userId, "301", "ZAVO");
  const auto tackle = std::to_string(server.AddTackle(player.userId));
  // The boxes get the clock's present time as their acquisition time, so the hours in the table
  // below are their exact ages.
  for (const auto& id : {box, seenBox})
    kiv::test::gameserver::SetAcquiredAt(server, player.userId, std::stoull(id), peerClock->NowMs());
  // The markers are set before the first load, so that each pass of the loop below already finds
  // them.
  Run(MarkerUtil::SetTackleBoxListTackleBoxMarkerAsync(seenBox, true, {}));
  Run(MarkerUtil::SetOtherListOtherMarkerAsync(seenItem, true, {}));
  Run(MarkerUtil::SetOtherListOtherMarkerAsync(std::to_string(zavo), true, {}));  // zavo have no marker

  // Finds a card by id and gives its badge. It is generic because each cache has its own entry
  // type, with idOf naming the field to compare. A missing card also returns false, which would
  // satisfy the expectations for the seen cards, so the failure is recorded first.
  const auto badge = [&](auto& cache, auto idOf, const std::string& id) {
    for (const auto& e : *cache)
      if (idOf(*e.DetailInfo) == id) return e.DetailInfo->IsDisplayNewIcon;
    ADD_FAILURE() << "no card " << id;
    return false;
  };
  // Hours count from the start of the test, not from the row before: added up, the fourth row
  // would stand at 35.98 hours, past the box's 24, yet it expects a badge. The pairs 5.99 and 6.0,
  // and 23.99 and 24.0, pin down that an age equal to the window is already outside it.
  const struct {
    double hours;
    bool box, item, zavo, tackle;
  } cases[] = {
      {0.0, true, true, true, true},       {5.99, true, true, true, true},    {6.0, true, true, false, false},
      {23.99, true, true, false, false},   {24.0, false, false, false, false}, {30.0, false, false, false, false},
  };
  for (const auto& c : cases) {
    HoursLater(c.hours);
    // The lists are loaded again after each move of the clock, and the badges are then read from
    // the cards those loads leave in the caches.
    Run(viewModel->OnGetTackleBoxesApiAsync(false, {}));
    Run(viewModel->OnGetItemsApiAsync(false, {}));
    Run(viewModel->OnGetZavoApiAsync(false, {}));
    Run(viewModel->OnGetTacklesApiAsync(false, {}));
    // The id is optional, so a card without one compares as empty text and cannot match a decimal
    // id.
    const auto boxId = [](const UITackleBoxDetailInfoViewModel& b) { return b.TackleBoxId.Value.value_or(""); };
    const auto itemId = [](const UIOtherDetailInfoViewModel& o) { return o.OtherItemId.Value.value_or(""); };
    EXPECT_EQ(badge(viewModel->AllTackleBoxDataList, boxId, box), c.box) << c.hours << " h";
    EXPECT_FALSE(badge(viewModel->AllTackleBoxDataList, boxId, seenBox)) << c.hours << " h";
    EXPECT_EQ(badge(viewModel->AllOtherDataList, itemId, item), c.item) << c.hours << " h";
    EXPECT_FALSE(badge(viewModel->AllOtherDataList, itemId, seenItem)) << c.hours << " h";
    // Taken by position, as this test adds a single zavo; a second one would make index 0
    // ambiguous. The badge expected at 0 and 5.99 hours also shows that the marker set under this
    // zavo's id has no effect on it.
    EXPECT_EQ((*viewModel->AllZavoDataList)[0].DetailInfo->IsDisplayNewIcon, c.zavo) << c.hours << " h";
    EXPECT_EQ(badge(viewModel->AllTackleDataList,
                    [](const UITackleDetailInfoViewModel& t) { return t.TackleId.Value.value_or(""); }, tackle),
              c.tackle)
        << c.hours << " h";
  }
}

// Six tackles whose facts the table below reads: lure, reel, rarity, hearts (0: broken),
// skill level, effect, range, mint count, level, acquired hours ago.
struct TackleFacts {
  const char *lure, *reel, *rarity;
  double hearts;
  int skillLevel;
  const char *effect, *range;
  int mint, level, hoursAgo;
};
// The cases below name tackles by their position here, so a moved or changed row alters their
// expected lists. Ties are needed for the sort test: t0, t1 and t4 were acquired together, t1 and
// t4 are both EPIC, and t1 and t3 share mint count 2.
const TackleFacts kTackleTable[] = {
    {"BUG", "MANUAL", "COMMON", 3, 0, "BONUS", "SELF", 0, 2, 1},       // t0: no skill
    {"SHRIMP", "HYBRID", "EPIC", 0, 2, "SHIELD", "CROSS", 2, 1, 1},    // t1: broken
    {"ZAVO", "AUTOMATIC", "RARE", 3, 1, "BONUS", "SELF", 7, 2, 3},     // t2
    {"BUG", "HYBRID", "LEGENDARY", 1, 3, "REVIVAL", "ALL", 2, 1, 0},   // t3
    {"SHRIMP", "MANUAL", "EPIC", 2, 1, "SHIELD", "VERTICAL", 5, 3, 1}, // t4
    {"BUG", "AUTOMATIC", "UNCOMMON", 0, 0, "SHIELD", "CROSS", 1, 2, 2} // t5: broken, no skill
};

class TackleListTable : public TackleListPeerFixture {
 public:
  // Gives each row of the table its tackle on the server and then loads the list once. The tests
  // only change choices after that, so each filter pass works on the same cached cards.
  void SetUp() override {
    TackleListPeerFixture::SetUp();
    for (const auto& f : kTackleTable) {
      const auto id = server.AddTackle(player.userId);
      EditTackle(id, [&](auto& t) {
        t.lureType = f.lure;
        t.reelType = f.reel;
        t.rarity = f.rarity;
        // Zero hearts is what makes a tackle count as broken: t1 and t5 drop out under "Available"
        // for this reason.
        t.durabilityHearts = f.hearts;
        t.skillLevel = f.skillLevel;
        t.skillEffect = f.effect;
        t.skillRange = f.range;
        t.mintingCount = f.mint;
        t.level = f.level;
        // The LL suffix makes the product 64-bit. For t2 it is 3 * 3600000, so 10800000 ms before
        // now.
        t.createdAtMs = peerClock->NowMs() - f.hoursAgo * 3600000LL;
      });
      // Pushed in table order, so ids[i] belongs to row ti.
      ids.push_back(std::to_string(id));
    }
    Run(viewModel->OnGetTacklesApiAsync(false, {}));
  }
  // Turns table positions into server ids and keeps their order, so a comparison checks the order
  // as well as the members. The index is not checked: picks must lie between 0 and 5.
  Ids Shown(std::initializer_list<int> picks) const {
    Ids out;
    for (int i : picks) out.push_back(ids[static_cast<std::size_t>(i)]);
    return out;
  }
  // Each call makes a new list, so no two filter groups share one.
  static FilterKeyList K(Keys keys) { return std::make_shared<Keys>(std::move(keys)); }
  // The choices outlive a case, and a key left from the last one would narrow the next. An empty
  // key list filters nothing, as the first case of the filter table confirms.
  void Reset() {
    tackleChoices->SortDisplayOrder = "None";  // no sort: the cache order
    for (auto* list : {&tackleChoices->FilterDisplayLureList, &tackleChoices->FilterDisplayReelList,
                       &tackleChoices->FilterDisplayRarityList, &tackleChoices->FilterDisplayAvailableList,
                       &tackleChoices->FilterDisplaySkillEffectList, &tackleChoices->FilterDisplaySkillRangeList})
      *list = K({});
    // 0 and 7 are the smallest and largest mint counts in the table, so with both bounds included
    // this range drops no tackle.
    tackleChoices->FilterDisplayMintTimesBottom = 0;
    tackleChoices->FilterDisplayMintTimesTop = 7;
  }
  Ids ids;
};

// Keys within one group widen the result and separate groups narrow it. "Bug" with "zavo" gives
// t0, t2, t3 and t5, while "Available" with "BUG" takes t5 away from t0, t3 and t5.
TEST_F(TackleListTable, FilterKeysAloneAndTogether) {
  using C = UISortFilterTackleListDialogViewModel;
  const struct {
    const char* name;
    std::function<void(C&)> choose;
    std::initializer_list<int> shown;
  } cases[] = {
      {"defaults keep all", [](C&) {}, {0, 1, 2, 3, 4, 5}},
      {"lure in any case", [](C& c) { c.FilterDisplayLureList = K({"bug"}); }, {0, 3, 5}},
      {"two lures", [](C& c) { c.FilterDisplayLureList = K({"Bug", "zavo"}); }, {0, 2, 3, 5}},
      {"reel", [](C& c) { c.FilterDisplayReelList = K({"HYBRID"}); }, {1, 3}},
      {"rarity", [](C& c) { c.FilterDisplayRarityList = K({"epic", "RARE"}); }, {1, 2, 4}},
      {"a key of no member", [](C& c) { c.FilterDisplayRarityList = K({"MYTHIC"}); }, {}},
      {"Available alone", [](C& c) { c.FilterDisplayAvailableList = K({"Available"}); }, {0, 2, 3, 4}},
      {"the other choice alone", [](C& c) { c.FilterDisplayAvailableList = K({"Broken"}); }, {1, 5}},
      {"both choices", [](C& c) { c.FilterDisplayAvailableList = K({"Available", "Broken"}); }, {0, 1, 2, 3, 4, 5}},
      {"Available with a lure", [](C& c) {
         c.FilterDisplayAvailableList = K({"Available"});
         c.FilterDisplayLureList = K({"BUG"});
       }, {0, 3}},
      {"effect needs skill level 1", [](C& c) { c.FilterDisplaySkillEffectList = K({"shield"}); }, {1, 4}},
      {"BONUS and SELF pass no skill-less tackle", [](C& c) {
         // t0 carries BONUS and SELF as well, but its skill level is 0, so t2 alone is left.
         c.FilterDisplaySkillEffectList = K({"BONUS"});
         c.FilterDisplaySkillRangeList = K({"SELF"});
       }, {2}},
      {"range", [](C& c) { c.FilterDisplaySkillRangeList = K({"cross", "ALL"}); }, {1, 3}},
      {"mint exactly 2", [](C& c) {
         c.FilterDisplayMintTimesBottom = 2;
         c.FilterDisplayMintTimesTop = 2;
       }, {1, 3}},
      {"mint bounds included", [](C& c) {
         // The counts at the bounds stay, t5 with 1 and t4 with 5, while t0 with 0 and t2 with 7
         // go.
         c.FilterDisplayMintTimesBottom = 1;
         c.FilterDisplayMintTimesTop = 5;
       }, {1, 3, 4, 5}},
      {"mint between whole counts", [](C& c) {
         // The bounds are floats and are not rounded to whole counts: 1.5 drops t5 with 1, and 6.5
         // drops t2 with 7.
         c.FilterDisplayMintTimesBottom = 1.5f;
         c.FilterDisplayMintTimesTop = 6.5f;
       }, {1, 3, 4}},
      {"every group", [](C& c) {
         // Lure and rarity leave t1 and t4. t1 then fails as broken, by its range and by its mint
         // count of 2; t4 passes each group, with its 5 right on the lower bound.
         c.FilterDisplayLureList = K({"shrimp"});
         c.FilterDisplayReelList = K({"MANUAL", "HYBRID"});
         c.FilterDisplayRarityList = K({"EPIC"});
         c.FilterDisplayAvailableList = K({"Available"});
         c.FilterDisplaySkillEffectList = K({"SHIELD"});
         c.FilterDisplaySkillRangeList = K({"VERTICAL"});
         c.FilterDisplayMintTimesBottom = 5;
         c.FilterDisplayMintTimesTop = 7;
       }, {4}},
  };
  for (const auto& c : cases) {
    Reset();
    c.choose(*tackleChoices);
    viewModel->FilterTackleListData();
    EXPECT_EQ(Flat(TackleRows()), Shown(c.shown)) << c.name;
    // The id list is rebuilt by the same pass and has to match the cards in order, not just in
    // content.
    Ids listed;
    for (const auto& id : viewModel->TackleIdList) listed.push_back(id.Value.value_or(""));
    EXPECT_EQ(listed, Shown(c.shown)) << c.name << ": the id list";
  }
  EXPECT_EQ(Count("tackles"), 1u) << "filter passes reuse the cache";
}

// The downward lists are not the upward ones reversed. For "Collect", t0, t1 and t4 are equally
// old and stand as 0, 1, 4 both ways; a plain reversal would give 4, 1, 0. An unknown key leaves
// the cache order in both directions.
TEST_F(TackleListTable, SortKeysBothWaysWithTiesKeepingTheCacheOrder) {
  const struct {
    const char* order;
    std::initializer_list<int> up, down;
  } cases[] = {
      {"Collect", {2, 5, 0, 1, 4, 3}, {3, 0, 1, 4, 5, 2}},
      {"Rarity", {0, 5, 2, 1, 4, 3}, {3, 1, 4, 2, 5, 0}},
      {"TackleLV", {1, 3, 0, 2, 5, 4}, {4, 0, 2, 5, 1, 3}},
      {"HP", {1, 5, 3, 4, 0, 2}, {0, 2, 4, 3, 1, 5}},
      {"Mint", {0, 5, 1, 3, 4, 2}, {2, 4, 1, 3, 5, 0}},
      {"SkillLV", {0, 5, 2, 4, 1, 3}, {3, 1, 2, 4, 0, 5}},
      {"Bogus", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    Reset();
    tackleChoices->SortDisplayOrder = c.order;
    // The direction belongs to the frame and not to the choices, and it takes effect with the next
    // filter pass.
    frame->IsAscending = true;
    viewModel->FilterTackleListData();
    EXPECT_EQ(Flat(TackleRows()), Shown(c.up)) << c.order << " upwards";
    frame->IsAscending = false;
    viewModel->FilterTackleListData();
    EXPECT_EQ(Flat(TackleRows()), Shown(c.down)) << c.order << " downwards";
  }
}

class TackleListSeeded : public TackleListPeerFixture {};

TEST_F(TackleListSeeded, TheSeededInventoryCoversEveryFilterKey) {
  kiv::test::gameserver::SeedInventory(server, player.userId, peerClock->NowMs(), 120);
  Run(viewModel->OnGetTacklesApiAsync(true, {}));
  // Sets keep distinct values, so their sizes tell how much variety the seeded tackles offer, but
  // not which values are present.
  std::set<std::string> lures, reels, rarities, effects, ranges;
  std::set<int> mints, skillLevels;
  bool broken = false, listed = false;
  for (const auto& e : *viewModel->AllTackleDataList) {
    const auto& t = *e.DetailInfo;
    // The parts list has a fixed order: the lure comes first and the reel second.
    lures.insert(t.TacklePartsViewModelList[0]->TypeName);
    reels.insert(t.TacklePartsViewModelList[1]->TypeName);
    rarities.insert(t.RaritySymbolViewModel->RarityType);
    effects.insert(EnumText(t.SkillEffect));
    ranges.insert(EnumText(t.SkillRange));
    mints.insert(t.MintValue);
    skillLevels.insert(t.CurrentSkillLevel);
    broken = broken || !t.IsAvailable;
    listed = listed || t.IsShowSellLabel;
  }
  EXPECT_EQ(lures.size(), 3u);
  EXPECT_EQ(reels.size(), 3u);
  EXPECT_GE(rarities.size(), 5u);
  EXPECT_GE(effects.size(), 6u);
  EXPECT_GE(ranges.size(), 9u);
  EXPECT_EQ(mints.size(), 8u);
  // Both levels must occur because the effect and range filters pass over a tackle at level 0 and
  // can accept one from level 1.
  EXPECT_TRUE(skillLevels.count(0) && skillLevels.count(1));
  EXPECT_TRUE(broken);
  EXPECT_TRUE(listed);
  bool onDeck = false;
  // Zone number 0 means that the card is on no deck.
  for (const auto& e : *viewModel->AllTackleDataList) onDeck = onDeck || e.DetailInfo->ZoneNum != 0;
  EXPECT_TRUE(onDeck);

  Run(viewModel->OnGetTackleBoxesApiAsync(false, {}));
  Run(viewModel->OnGetZavoApiAsync(false, {}));
  Run(viewModel->OnGetTicketsApiAsync(false, {}));
  Run(viewModel->OnGetItemsApiAsync(false, {}));
  Run(viewModel->OnGetInventoryStatsApiAsync(false, {}));
  EXPECT_EQ(viewModel->AllTackleBoxDataList->size(), 6u);
  EXPECT_EQ(viewModel->AllZavoDataList->size(), 6u);
  EXPECT_EQ(viewModel->AllTicketDataList->size(), 3u);
  EXPECT_EQ(viewModel->AllOtherDataList->size(), 12u) << "the zavo are items too";
  // The slots are tackles, tackle boxes, zavo, tickets and other items. The last is 6 although the
  // list of other items holds 12, since the count leaves out the 6 zavo which that list includes.
  EXPECT_EQ(*viewModel->CountList, (std::vector<std::int32_t>{121, 6, 6, 3, 6}));
  bool itemOnDeck = false;
  for (const auto& e : *viewModel->AllOtherDataList) itemOnDeck = itemOnDeck || e.DetailInfo->ZoneNum != 0;
  EXPECT_TRUE(itemOnDeck);
}

}  // namespace
}  // namespace nerolu::test
