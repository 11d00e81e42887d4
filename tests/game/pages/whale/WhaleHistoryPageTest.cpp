// The whale history page against the local game server, its log proving the calls: the
// whole history opens in the server's order with the own catches marked and only the tabs
// of the whales the server reports (in their fixed order, whatever the server's); a tab
// asks for its whale alone, the beluga by its id above the signed 64-bit range; a pull
// reloads the current tab's whale only and gives back its loading level, also when the
// reload fails; the page asks the server on every visit; offline nothing is asked.

#include <gtest/gtest.h>

#include <any>
#include <exception>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/pages/whale/history/UIWhaleHistory.h"
#include "game/pages/whale/history/UIWhaleHistoryMainViewModel.h"
#include "game/pages/whale/history/UIWhaleHistoryStateConst.h"
#include "game/ui/card/whale/UIWhaleHistoryDetailInfo.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/whale/WhalePageFixture.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/WhaleMasters.h"

namespace nerolu::test {
namespace {

namespace gs = kiv::test::gameserver;

// Two above the largest signed 64-bit value, 9223372036854775807. Read as signed it would wrap to
// -9223372036854775807, so a seeded catch that carries it needs unsigned handling all the way from
// the server's answer to the row.
constexpr std::uint64_t kAboveSignedRange = 9223372036854775809ULL;  // 2^63 + 1

// Tests seed the server, open the start page with OpenStart, then call OpenHistory. Catches added
// after the page has opened show up once a pull or a tab change asks again. HistoryAsks reads the
// server's log and Shown reads the page's view model, so a test can compare what was asked with
// what is displayed.
class WhaleHistoryPageTest : public WhalePageFixture {
 protected:
  /// Catches oldest first: a beluga of the player's, a whale of an unknown kind, a blue
  /// whale. The server lists the newest first and the kinds in the order first caught.
  void SeedCatches() {
    // The times rise by 100000 from call to call, so newest first is the reverse of these calls:
    // Captain, Stranger, Me. The kinds keep the call order: beluga, 42, blue whale. Kind 42 has no
    // tab of its own, and the reward "not a number" exercises the fallback to 0.
    peer.server.EditState([](gs::ModelState& state) {
      gs::AddWhaleCatch(state, gs::kBelugaMasterId, kAboveSignedRange, 12, "1234.56789", 1740863100000, "Me", true);
      gs::AddWhaleCatch(state, "42", 7001, 3, "0.5", 1740863200000, "Stranger", false);
      gs::AddWhaleCatch(state, gs::kBlueWhaleMasterId, 7002, 30, "not a number", 1740863300000, "Captain", false);
    });
  }

  // Returns null when another page is current. The check here is an EXPECT because a gtest ASSERT
  // cannot be used in a function that returns a value, so callers assert the result themselves
  // before using it.
  std::shared_ptr<UIWhaleHistory> OpenHistory() {
    ChangeToPage("WhaleHistory");
    auto page = std::dynamic_pointer_cast<UIWhaleHistory>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_NE(page, nullptr);
    Settle();
    return page;
  }
  /// Runs frames until no load is under way (the server answers on its own thread).
  void Settle() {
    // These frames come before the wait because a tap or pull may not have raised its loading
    // state yet; the condition below would then hold at once and the test would read the old rows.
    engine.StepFrames(2);
    // Both signs are needed: the loading overlay and the list-animation count are separate states,
    // and a reload may still hold one when the other is clear. The limit turns a load that never
    // ends into a failed expectation instead of a hang.
    EXPECT_TRUE(engine.RunUntil([] { return !kiv::KivUI::IsOpenLoading() && CommonListUtil::ForceEndCount() == 0; }, 3000));
    engine.StepFrames(3);
  }

  static std::shared_ptr<UICommonListFrame> Frame(const std::shared_ptr<UIWhaleHistory>& page) {
    return page->listFrame.Get(*page);
  }
  /// The rows the list frame shows now.
  static std::vector<std::shared_ptr<UIWhaleHistoryDetailInfoViewModel>> Shown(const std::shared_ptr<UIWhaleHistory>& page) {
    // Stays empty when the page has no frame or the frame has no view model yet, so an empty
    // result alone does not tell a missing list from one without rows.
    std::vector<std::shared_ptr<UIWhaleHistoryDetailInfoViewModel>> rows;
    const auto frame = Frame(page);
    const auto model = frame ? frame->CurrentViewModel() : nullptr;
    if (!model) return rows;
    // The pointer form of any_cast gives null on another type instead of throwing, and the match
    // is exact. Entries of another item type, or null items, are left out, so the result can be
    // shorter than DisplayDataList.
    for (const auto& data : model->DisplayDataList)
      if (const auto* item = std::any_cast<std::shared_ptr<UICommonWhaleHistoryListItemViewModel>>(&data); item && *item)
        rows.push_back((*item)->DetailInfo);
    return rows;
  }
  static bool TabShown(const kiv::ComponentLink<plat::Button>& link, const UIWhaleHistory& page) {
    const auto button = link.Get(page);
    return button && button->gameObject().activeSelf();
  }
  /// Taps the tab root `index` (0 to 3) as the player does.
  static void Tap(const std::shared_ptr<UIWhaleHistory>& page, int index) {
    // The index is not range-checked and must be 0 to 3. A failed ASSERT leaves this helper but
    // not the calling test. The click event is invoked directly, so pointer handling takes no part
    // in it.
    const auto tabs = page->pageListTab.Get(*page);
    ASSERT_NE(tabs, nullptr);
    const kiv::ComponentLink<plat::Transform>* roots[] = {&tabs->tabFirstButtonRoot, &tabs->tabSecondButtonRoot,
                                                          &tabs->tabThirdButtonRoot, &tabs->tabFourthButtonRoot};
    const auto root = roots[index]->Get(*tabs);
    ASSERT_NE(root, nullptr);
    root->gameObject().GetComponent<plat::Button>()->onClick().Invoke();
  }
  /// The item master id of every whale history request so far ("all" for none).
  std::vector<std::string> HistoryAsks() {
    // The log is read from its start, so the result includes the asks made while the page opened.
    // Tests take the size beforehand and compare the growth.
    std::vector<std::string> asks;
    for (const auto& request : peer.server.Log()) {
      bool history = false;
      // The name must match in full, so a request for whaleHistoryWhales does not count. A request
      // with several root fields adds one entry at most.
      for (const auto& field : request.rootFields) history = history || field == "whaleHistory";
      if (!history) continue;
      // With exceptions turned off, unreadable variables give a discarded value that is no object,
      // and the request then counts as "all".
      const auto variables = nlohmann::json::parse(request.variablesJson, nullptr, false);
      const auto it = variables.is_object() ? variables.find("itemMasterId") : variables.end();
      // An id sent as a JSON string is taken as it is and one sent as a number is written out in
      // digits, so 9972559094216680376 gives the same text either way. A missing or null id means
      // all whales.
      asks.push_back(it == variables.end() || it->is_null() ? "all" : it->is_string() ? it->get<std::string>() : it->dump());
    }
    return asks;
  }
  // Fires the first list's refresh event and returns without waiting; the caller runs the frames
  // until the reload has ended.
  void Pull(const std::shared_ptr<UIWhaleHistory>& page) {
    const auto lists = Frame(page)->CommonLists();
    ASSERT_FALSE(lists.empty());
    const auto refresh = lists.front()->RefreshFunction();
    ASSERT_NE(refresh, nullptr);
    refresh->OnRefresh().Invoke();
  }
};

TEST_F(WhaleHistoryPageTest, OpensWithTheWholeHistoryInTheServersOrderAndOnlyTheReportedWhalesTabs) {
  SeedCatches();
  OpenStart(true);
  const auto page = OpenHistory();
  ASSERT_NE(page, nullptr);

  EXPECT_EQ(page->ViewModelOfPage()->WhaleHistoryWhaleIdList,
            (std::vector<std::string>{std::string(gs::kBelugaMasterId), "42", std::string(gs::kBlueWhaleMasterId)}));
  EXPECT_TRUE(TabShown(page->blueWhaleButton, *page));
  EXPECT_FALSE(TabShown(page->spermWhaleButton, *page)) << "no sperm whale was caught";
  EXPECT_TRUE(TabShown(page->belugaButton, *page));
  EXPECT_TRUE(page->CheckState(UIWhaleHistoryStateConst::AllWhaleHistory));

  const auto rows = Shown(page);
  // Fatal, because the loop below indexes the three expected rows by the number of rows shown.
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    const char* user;
    std::int32_t hits;
    const char* reward;
    bool you;
  } expected[] = {{"Captain", 30, "0", false}, {"Stranger", 3, "0.5", false}, {"Me", 12, "1234.56789", true}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].user);
    EXPECT_EQ(rows[i]->UserName, expected[i].user);
    EXPECT_EQ(rows[i]->HitNum, expected[i].hits);
    // Compared as decimals, so 1234.56789 has to arrive with its digits intact and no
    // floating-point rounding can hide a difference.
    EXPECT_EQ(rows[i]->TokenValue, plat::Decimal::Parse(expected[i].reward)) << "a reward that is no number counts as 0";
    EXPECT_EQ(rows[i]->IsYou, expected[i].you);
    EXPECT_FALSE(rows[i]->IsEnableSelect);
    ASSERT_NE(rows[i]->TokenImgViewModel, nullptr);
    EXPECT_EQ(rows[i]->TokenImgViewModel->TokenType(), ETokenType::UT);
  }
  EXPECT_NE(rows[0]->WhaleUrlImageViewModel->ImageUrl.find(std::string(gs::kBlueWhaleMasterId) + "-small.png"), std::string::npos)
      << "the whale's small picture";
  // The set-up loads the whole history, and the asset's initial state (all whales) again.
  EXPECT_EQ(Calls("whaleHistoryWhales"), 1u);
  EXPECT_EQ(HistoryAsks(), (std::vector<std::string>{"all", "all"}));
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 0);
  EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
}

// Here the server answers and reports no whale, so the three whale tabs are hidden. This differs
// from the offline case, where nothing is asked and the three stay visible.
TEST_F(WhaleHistoryPageTest, WithoutAnyCatchOnlyTheFirstTabAndTheEmptyMessageShow) {
  OpenStart(true);
  const auto page = OpenHistory();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(TabShown(page->blueWhaleButton, *page));
  EXPECT_FALSE(TabShown(page->spermWhaleButton, *page));
  EXPECT_FALSE(TabShown(page->belugaButton, *page));
  EXPECT_TRUE(Shown(page).empty());
  const auto frame = Frame(page);
  const auto message = frame->emptyListMessage.Get(*frame);
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->gameObject().activeSelf());
}

TEST_F(WhaleHistoryPageTest, EachTabAsksForItsWhaleAloneAndTheCurrentTabIsNotAskedAgain) {
  SeedCatches();
  // Adds the kind SeedCatches leaves out, so all three whale tabs have a row. Its time is the
  // latest, which puts Diver first in the whole history.
  peer.server.EditState([](gs::ModelState& state) {
    gs::AddWhaleCatch(state, gs::kSpermWhaleMasterId, 7003, 5, "10", 1740863400000, "Diver", false);
  });
  OpenStart(true);
  const auto page = OpenHistory();
  ASSERT_NE(page, nullptr);
  const auto before = HistoryAsks().size();

  // The page opens on all whales, so tab 0 comes last: each tap is then a real change of tab, and
  // the page ends on tab 0 for the repeated tap further down.
  const struct {
    int tab;
    std::int64_t state;
    const char* asked;
    std::vector<std::string> users;
  } taps[] = {
      {3, UIWhaleHistoryStateConst::BelugaHistory, "9972559094216680376", {"Me"}},
      {1, UIWhaleHistoryStateConst::BlueWhaleHistory, "1416089823333989123", {"Captain"}},
      {2, UIWhaleHistoryStateConst::SpermWhaleHistory, "7760128887569784472", {"Diver"}},
      {0, UIWhaleHistoryStateConst::AllWhaleHistory, "all", {"Diver", "Captain", "Stranger", "Me"}},
  };
  std::vector<std::string> asked;
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.asked);
    Tap(page, tap.tab);
    Settle();
    asked.push_back(tap.asked);
    EXPECT_TRUE(page->CheckState(tap.state));
    std::vector<std::string> users;
    for (const auto& row : Shown(page)) users.push_back(row->UserName);
    EXPECT_EQ(users, tap.users);
  }
  const auto asks = HistoryAsks();
  // Drops the asks made while opening and compares the rest in order, so an extra, missing or
  // swapped request fails as well as a wrong id.
  EXPECT_EQ(std::vector<std::string>(asks.begin() + static_cast<std::ptrdiff_t>(before), asks.end()), asked);

  Tap(page, 0);
  Settle();
  EXPECT_EQ(HistoryAsks().size(), asks.size()) << "the current tab neither reloads nor redraws";
}

TEST_F(WhaleHistoryPageTest, APullReloadsTheCurrentWhaleOnlyAndKeepsItsTab) {
  SeedCatches();
  OpenStart(true);
  const auto page = OpenHistory();
  ASSERT_NE(page, nullptr);
  Tap(page, 3);
  Settle();
  // Added after the tab has loaded, so Newcomer can appear through the pull alone. Captain and
  // Stranger staying out of the rows shows that the reload kept to the beluga.
  peer.server.EditState([](gs::ModelState& state) {
    gs::AddWhaleCatch(state, gs::kBelugaMasterId, 7004, 8, "2", 1740863500000, "Newcomer", false);
  });
  const auto before = HistoryAsks().size();
  Pull(page);
  Settle();
  const auto asks = HistoryAsks();
  ASSERT_EQ(asks.size(), before + 1);
  EXPECT_EQ(asks.back(), "9972559094216680376");
  EXPECT_TRUE(page->CheckState(UIWhaleHistoryStateConst::BelugaHistory));
  std::vector<std::string> users;
  for (const auto& row : Shown(page)) users.push_back(row->UserName);
  EXPECT_EQ(users, (std::vector<std::string>{"Newcomer", "Me"}));
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 0);
  EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
}

TEST_F(WhaleHistoryPageTest, AFailingPullStillGivesBackItsLoadingLevelAndThePlayerCanPullAgain) {
  SeedCatches();
  OpenStart(true);
  const auto page = OpenHistory();
  ASSERT_NE(page, nullptr);
  const auto before = HistoryAsks().size();
  std::vector<std::exception_ptr> reported;
  // The handler holds a reference to the local list above. Nothing between here and the restoring
  // call may leave the test early, so the checks in between are EXPECTs; an ASSERT could leave the
  // handler pointing at a dead list.
  const auto previous = plat::SetUnobservedExceptionHandler([&](std::exception_ptr e) { reported.push_back(e); });
  // Armed after the page has opened, since the opening's own history requests would otherwise use
  // up the failure. It covers one request, so the second pull succeeds.
  peer.server.FailNextWithError("whaleHistory", "APP_TEST", "the reload fails");
  Pull(page);
  // The count alone could read 0 before the pull has raised it; waiting for the reported exception
  // as well makes sure the failure has really happened.
  EXPECT_TRUE(engine.RunUntil([&] { return !reported.empty() && CommonListUtil::ForceEndCount() == 0; }, 3000));
  Settle();
  plat::SetUnobservedExceptionHandler(previous);
  EXPECT_FALSE(reported.empty()) << "the failure reaches the exception handling";
  // The failed request is in the server's log too, so it counts as one ask and the later pull
  // brings the total to two.
  EXPECT_EQ(HistoryAsks().size(), before + 1);
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 0) << "the failed reload lowered its request";
  EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
  Pull(page);
  Settle();
  EXPECT_EQ(HistoryAsks().size(), before + 2);
  EXPECT_EQ(Shown(page).size(), 3u);
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 0);
}

TEST_F(WhaleHistoryPageTest, EveryVisitAsksTheServerAgain) {
  SeedCatches();
  OpenStart(true);
  ASSERT_NE(OpenHistory(), nullptr);
  // Leaving for another page makes the next opening a new visit. A visit costs one ask for the
  // whales and two for the history, hence 2 and 4 below.
  ChangeToPage("Start");
  ASSERT_NE(OpenHistory(), nullptr);
  EXPECT_EQ(Calls("whaleHistoryWhales"), 2u);
  EXPECT_EQ(HistoryAsks().size(), 4u) << "no visit is answered from the whale cache";
}

TEST_F(WhaleHistoryPageTest, OfflineTheThreeTabsShowWithNoRowsAndNothingIsAsked) {
  OpenStart(false);
  // Set to something other than the Show an online visit ends with, so a page that still changed
  // the header offline would be noticed.
  header->DisplayMode = UIPageHeaderDisplayMode::Hide;
  footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  const auto page = OpenHistory();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(TabShown(page->blueWhaleButton, *page));
  EXPECT_TRUE(TabShown(page->spermWhaleButton, *page));
  EXPECT_TRUE(TabShown(page->belugaButton, *page));
  EXPECT_TRUE(Shown(page).empty());
  // The counts are unsigned, so their sum is 0 only when both are.
  EXPECT_EQ(Calls("whaleHistory") + Calls("whaleHistoryWhales"), 0u);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide) << "offline the modes stay as they were";
}

// Needs no page or server, as the mapping is a static function of the state. An empty optional
// stands for all whales and differs from an id of 0; the beluga's id fits the unsigned type but
// not a signed 64-bit one.
TEST(WhaleHistoryStates, AStateAsksWithItsWhalesIdAndAnyOtherForAll) {
  const struct {
    std::int64_t state;
    std::optional<std::uint64_t> id;
  } cases[] = {
      {UIWhaleHistoryStateConst::AllWhaleHistory, std::nullopt},
      {UIWhaleHistoryStateConst::BlueWhaleHistory, 1416089823333989123ULL},
      {UIWhaleHistoryStateConst::SpermWhaleHistory, 7760128887569784472ULL},
      {UIWhaleHistoryStateConst::BelugaHistory, 9972559094216680376ULL},
      {UIWhaleHistoryStateConst::InitState, std::nullopt},
      {kiv::Kiv::H("Other"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UIWhaleHistory::ItemMasterIdOf(c.state), c.id) << c.state;
}

}  // namespace
}  // namespace nerolu::test
