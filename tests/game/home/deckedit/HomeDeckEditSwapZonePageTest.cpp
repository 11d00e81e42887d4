// The swap zone through the home page against the local game server: taps trade whole
// cells, an immediate undo cancels its swap, Ok sends one minimised deck (or nothing when
// the swaps cancel out) and leaves for Idle, Cancel puts the edit cache and the deck cache
// back in their order at entry, and a failing send keeps the zone with its swaps.

#include "tests/game/home/deckedit/HomeDeckEditPageTestSupport.h"

#include <optional>
#include <utility>

#include "game/protocol/ItemRecords.h"

namespace nerolu::test {
namespace {

using json = nlohmann::json;
using Taps = std::vector<std::pair<int, int>>;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

class HomeSwapZonePageTest : public HomeDeckEditPageTest {
 public:
  void Tap(int position) {
    home->OnSelectDeckCell(DeckPosition(position), false);
    engine.StepFrames(2);
  }
  /// The deck cache's items as (position, land id, tackle id or "-"), in list order.
  [[nodiscard]] std::vector<std::string> CacheItems() const {
    std::vector<std::string> out;
    if (!viewModel->DeckCache || !viewModel->DeckCache->DeckItemEntityList().List()) return out;
    for (const auto& e : *viewModel->DeckCache->DeckItemEntityList().List()) {
      if (!e.DeckItem) continue;
      const auto& item = *e.DeckItem;
      out.push_back(std::to_string(item.position) + ":" + (item.land && item.land->id ? *item.land->id : "-") + ":" +
                    (item.tackle && item.tackle->id ? *item.tackle->id : "-"));
    }
    return out;
  }
};

TEST_F(HomeSwapZonePageTest, OkSendsOneMinimisedDeckOrNothingAndLeavesForIdle) {
  BuildDeck();
  OpenEditor();
  struct Case {
    const char* name;
    Taps taps;
    Pairs pending;              // after the taps
    std::optional<json> sent;   // none: nothing is sent
  };
  // Cell n holds land n-1 of `lands`; cell 2 tackle C, 3 tackle A, 5 tackle B.
  const std::vector<Case> cases = {
      {"1 with 2, then 2 with 3: one cycle of three cells", {{1, 2}, {2, 3}}, {{1, 2}, {2, 3}},
       Deck([this](json& d) {
         d[0] = {{"position", 1}, {"landId", lands[1]}, {"tackleId", c}};
         d[1] = {{"position", 2}, {"landId", lands[2]}, {"tackleId", a}};
         d[2] = {{"position", 3}, {"landId", lands[0]}};
       })},
      {"1 with 2, then 2 with 1: the undo cancels it", {{1, 2}, {2, 1}}, {}, std::nullopt},
      {"1 with 2, 3 with 5, 1 with 2: the pair of 3 and 5 stays", {{1, 2}, {3, 5}, {1, 2}}, {{3, 5}},
       Deck([this](json& d) {
         d[2] = {{"position", 3}, {"landId", lands[4]}, {"tackleId", b}};
         d[4] = {{"position", 5}, {"landId", lands[2]}, {"tackleId", a}};
       })},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Centre();
    home->OnClickSwapZoneButton();
    SettleIn(UIHomeStateConst::SwapZone);
    ASSERT_TRUE(home->IsInSwapZone());
    EXPECT_EQ(home->SwapZoneTextKey(), "SelectZone");
    for (const auto& [first, second] : k.taps) {
      Tap(first);
      EXPECT_EQ(home->SwapZoneTextKey(), "TargetZone");
      Tap(first);  // the first cell again does nothing
      EXPECT_EQ(home->SwapZoneTextKey(), "TargetZone");
      Tap(second);
      EXPECT_EQ(home->SwapZoneTextKey(), "SelectZone");
    }
    EXPECT_EQ(home->PendingSwapPairs(), k.pending);
    const auto from = LogSize();
    home->OnClickSwapZoneDecisionButton();
    EXPECT_EQ(home->SwapZoneTextKey(), "ChangeZone");
    home->OnClickSwapZoneOkButton();
    SettleIn(UIHomeStateConst::Idle);
    ASSERT_TRUE(failures.empty()) << failures.front();
    EXPECT_FALSE(home->IsInSwapZone());
    const auto decks = SentDecksSince(from);
    if (k.sent) {
      ASSERT_EQ(decks.size(), 1u);
      EXPECT_EQ(decks[0], *k.sent) << decks[0].dump();
      EXPECT_EQ(CountSince(from, "deck"), 1u) << "the deck is read again after the send";
      EXPECT_TRUE(home->PendingSwapPairs().empty());
    } else {
      EXPECT_TRUE(decks.empty());
      EXPECT_EQ(LogSize(), from) << "nothing is asked when the swaps cancel out";
    }
    // The next case starts from the deck as BuildDeck left it.
    peer.server.EditState([&](gs::ModelState& state) {
      auto& p = state.players.at(peer.player.userId);
      p.deck.clear();
      p.deck[1] = gs::DeckCell{lands[0], std::nullopt, std::nullopt};
      p.deck[2] = gs::DeckCell{lands[1], c, std::nullopt};
      p.deck[3] = gs::DeckCell{lands[2], a, std::nullopt};
      p.deck[4] = gs::DeckCell{lands[3], std::nullopt, std::nullopt};
      p.deck[5] = gs::DeckCell{lands[4], b, std::nullopt};
    });
    auto reload = viewModel->ReloadDeckFromServerAndRefreshAsync({});
    engine.RunUntilComplete(reload, 4000);
  }
}

TEST_F(HomeSwapZonePageTest, CancelPutsTheCachesBackAndAFailedSendKeepsTheZone) {
  BuildDeck();
  OpenEditor();
  Centre();
  Select(3);
  const auto cacheAtEntry = CacheItems();
  const auto editAtEntry = viewModel->ModifyDeckCache;
  home->OnClickSwapZoneButton();
  SettleIn(UIHomeStateConst::SwapZone);
  EXPECT_EQ(home->SwapZoneTextKey(), "TargetZone") << "the edited cell is the first cell";
  Tap(5);
  Tap(1);
  Tap(2);
  EXPECT_EQ(home->PendingSwapPairs(), (Pairs{{3, 5}, {1, 2}}));
  EXPECT_EQ(CachedTackleOn(3), Text(b)) << "the deck cache shows the swaps";
  EXPECT_EQ(CachedTackleOn(5), Text(a));

  // A failing send keeps the zone, its swaps and the swapped deck cache.
  peer.server.FailNextWithError("setDeckItems", "APP_MAINTENANCE", "Down for a while.");
  const auto from = LogSize();
  home->OnClickSwapZoneDecisionButton();
  home->OnClickSwapZoneOkButton();
  ASSERT_TRUE(engine.RunUntil([&] { return !failures.empty(); }, 400));
  engine.StepFrames(3);
  EXPECT_TRUE(home->CheckState(UIHomeStateConst::SwapZone));
  EXPECT_TRUE(home->IsInSwapZone());
  EXPECT_EQ(home->PendingSwapPairs(), (Pairs{{1, 2}, {3, 5}})) << "kept, minimised";
  EXPECT_EQ(CachedTackleOn(3), Text(b));
  EXPECT_EQ(CountSince(from, "setDeckItems"), 1u);

  home->OnClickSwapZoneBackButton();
  EXPECT_EQ(home->SwapZoneTextKey(), "SelectZone");
  home->OnClickSwapZoneCancelButton();
  SettleIn(UIHomeStateConst::CenterDeckIdle);
  EXPECT_FALSE(home->IsInSwapZone());
  EXPECT_EQ(CacheItems(), cacheAtEntry) << "the deck cache's items in their order at entry";
  for (std::size_t i = 0; i < editAtEntry.size(); ++i) {
    EXPECT_EQ(viewModel->ModifyDeckCache[i].TackleId, editAtEntry[i].TackleId) << "entry " << i;
    EXPECT_EQ(viewModel->ModifyDeckCache[i].LandId, editAtEntry[i].LandId) << "entry " << i;
  }
  EXPECT_EQ(CountSince(from, "setDeckItems"), 1u) << "Cancel sends nothing";
}

}  // namespace
}  // namespace nerolu::test
