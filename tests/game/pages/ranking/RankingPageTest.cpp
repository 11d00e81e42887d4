// The ranking page as a scene against the local game server, its request log proving order
// and count of the calls: season and event, season only, neither; each mode and the switch;
// a zavo tab then a row; good and bad group ids on community rows; player rows that do
// nothing; pull to refresh per mode (its skip-animation level given back); the foreground
// reload at and past the threshold; the return with and without a server update; a slow
// tab load overtaken by a mode change; the offline twin.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/boot/UIPlaceholderPage.h"
#include "game/pages/ranking/UIRanking.h"
#include "game/pages/ranking/UIRankingDetailPageParameter.h"
#include "game/pages/ranking/UIRankingMainViewModel.h"
#include "game/pages/ranking/UIRankingReward.h"
#include "game/pages/ranking/UIRankingRewardMainViewModel.h"
#include "game/pages/ranking/UIRankingTestMainViewModel.h"
#include "game/pages/ranking/detail/UIRankingDetail.h"
#include "game/pages/ranking/detail/UIRankingDetailMainViewModel.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/time/UtcClock.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/game/pages/ranking/RankingSceneFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::ModelState;

// Adds nothing to the shared scene fixture; it gives the TEST_F cases below a suite of their own
// and serves as the base of the parameterised opening test.
class RankingPageTest : public RankingSceneFixture {};

// One combination of terms and what the opened page must look like. `season` and `event` are the
// inputs handed to Switches, and the rest is expected outcome. `asked` lists the root fields in
// the order they reach the server, though entries 1 to 3 are compared as a set when the event is
// on.
struct OpeningCase {
  bool season, event;
  bool dataShown, switchShown;
  UIRanking::RankingMode mode;
  std::vector<std::string> asked;
};

// Joins the scene fixture with gtest's parameter interface, so TEST_P bodies can use both the
// scene helpers and GetParam().
class RankingPageOpeningTest : public RankingPageTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(RankingPageOpeningTest, OpensByTermsInTheGivenOrder) {
  const auto& c = GetParam();
  // The terms have to be set before the page opens, because the opening itself asks for the event
  // and the season and picks the areas, the mode and the further loads from the answers.
  Switches(c.season, c.event);
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ShownLink(*page, page->rankingDataArea), c.dataShown);
  // The data area and the out-of-term area exclude each other: exactly one of them is shown in
  // each of the four cases.
  EXPECT_EQ(ShownLink(*page, page->outOfTermArea), !c.dataShown);
  // The switch button is checked only inside a shown data area. It needs the event as well as the
  // season: with the season alone there is no community ranking to switch to.
  if (c.dataShown) {
    EXPECT_EQ(ShownLink(*page, page->switchRankingButtonObject), c.switchShown);
  }
  // An event without a season does not open the community ranking. The third case has `event` true
  // and still expects NormalRanking together with the out-of-term area.
  EXPECT_EQ(page->CurrentRankingMode(), c.mode);
  // The pull-to-refresh function exists only while data is shown, so an out-of-term page has
  // nothing to pull.
  EXPECT_EQ(page->RankingRefreshFunction() != nullptr, c.dataShown);
  if (c.dataShown) {
    const auto frame = page->listFrame.Get(*page);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->CommonLists().size(), 1u);
  }
  // The three event loads run together, so only their set is fixed, not their order.
  auto asked = Asked();
  // A copy, since the case is a const parameter and the sort below reorders the list in place.
  auto expected = c.asked;
  // The size checks keep `begin() + 4` inside both vectors; a shorter log skips the sort and fails
  // at the comparison instead. With the event on, entries 1 to 3 sort to balance, the global
  // results, then the group results. Entry 0 and everything from entry 4 on keep their order, so
  // the event query must still come first and the season query after the three loads.
  if (c.event && asked.size() >= 4 && expected.size() >= 4) {
    std::sort(asked.begin() + 1, asked.begin() + 4);
    std::sort(expected.begin() + 1, expected.begin() + 4);
  }
  EXPECT_EQ(asked, expected);
  EXPECT_FALSE(page->IsInitialized());
  // The opening must leave no skip-animation level behind, or later lists would go on drawing
  // without their animation.
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 0);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::Ranking);
}

// All four combinations of season and event. The event query and the season query go out in each
// of them. The event adds its three loads even when no season runs, while the season's results are
// asked for only when there is a season.
INSTANTIATE_TEST_SUITE_P(
    Terms, RankingPageOpeningTest,
    testing::Values(
        OpeningCase{true, true, true, true, UIRanking::RankingMode::CommunityRanking,
                    {"currentUserGroupRanking", "balance", "currentUserGroupRankingResults", "currentUserGroupRankingGlobalResults",
                     "currentRankingSeason", "currentRankingSeasonResults"}},
        OpeningCase{true, false, true, false, UIRanking::RankingMode::NormalRanking,
                    {"currentUserGroupRanking", "currentRankingSeason", "currentRankingSeasonResults"}},
        OpeningCase{false, true, false, false, UIRanking::RankingMode::NormalRanking,
                    {"currentUserGroupRanking", "balance", "currentUserGroupRankingResults",
                     "currentUserGroupRankingGlobalResults", "currentRankingSeason"}},
        OpeningCase{false, false, false, false, UIRanking::RankingMode::NormalRanking,
                    {"currentUserGroupRanking", "currentRankingSeason"}}));

// Walks the modes in the order community, player, community, season, player, season, community.
// After the main steps it checks the areas, the tab marker and the rows, and at the end that the
// whole walk was served from what the opening had loaded.
TEST_F(RankingPageTest, ModesDrawFromHeldRowsAndTheSwitchGoesBack) {
  // Heavy is the single row of the season ranking and the second row of the player ranking. The
  // three modes therefore show 3, 2 and 1 rows, and a row count is enough to tell which list is
  // drawn.
  AddCatch(AddAngler("Heavy", std::nullopt), "1001", "9");
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->CurrentRankingMode(), UIRanking::RankingMode::CommunityRanking);
  EXPECT_TRUE(ShownLink(*page, page->myCommunityArea));
  EXPECT_TRUE(ShownLink(*page, page->tabArea));
  // The reward button belongs to the season ranking: it is hidden here and must appear once the
  // switch has reached NormalRanking.
  EXPECT_FALSE(ShownLink(*page, page->rewardButton));
  EXPECT_EQ(TextOf(*page, page->myCommunityNameText), "Unaffiliated");
  EXPECT_EQ(ShownRows(*page).size(), 3u);
  const auto marker = page->tabSelectedRectTransform.Get(*page);
  ASSERT_NE(marker, nullptr);
  // The marker sits at x -250 under the left (community) tab and at 250 under the right (player)
  // tab, so its sign tells which tab is marked.
  EXPECT_EQ(marker->anchoredPosition.x, -250.0f);
  // A switch hands the frame the rows its mode's load built, not a copy of them.
  const auto viewModel = page->ViewModelOfPage();
  const auto frame = page->listFrame.Get(*page);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->CurrentViewModel()->DisplayDataList.SharesWith(viewModel->CommunityRankingListRows));

  // Read after the opening, so that the opening's own requests do not count against the mode
  // switches.
  const std::size_t before = peer.server.Log().size();
  page->OnClickTabRightButton();
  EXPECT_EQ(page->CurrentRankingMode(), UIRanking::RankingMode::PlayerRanking);
  EXPECT_EQ(marker->anchoredPosition.x, 250.0f);
  EXPECT_EQ(ShownRows(*page).size(), 2u);  // the player and Heavy
  EXPECT_TRUE(frame->CurrentViewModel()->DisplayDataList.SharesWith(viewModel->GlobalRankingListRows));
  page->OnClickTabLeftButton();
  EXPECT_EQ(page->CurrentRankingMode(), UIRanking::RankingMode::CommunityRanking);
  page->OnClickSwitchRankingButton();
  EXPECT_EQ(page->CurrentRankingMode(), UIRanking::RankingMode::NormalRanking);
  EXPECT_FALSE(ShownLink(*page, page->myCommunityArea));
  EXPECT_TRUE(ShownLink(*page, page->rewardButton));
  // An assertion and not an expectation, because the next line indexes the first row.
  ASSERT_EQ(ShownRows(*page).size(), 1u);
  EXPECT_EQ(ShownRows(*page)[0]->UserName, "Heavy");
  EXPECT_TRUE(frame->CurrentViewModel()->DisplayDataList.SharesWith(viewModel->RankingListRows));
  // The player tab from the season ranking, and the switch from there goes back to the season.
  page->OnClickTabRightButton();
  EXPECT_EQ(page->CurrentRankingMode(), UIRanking::RankingMode::PlayerRanking);
  page->OnClickSwitchRankingButton();
  EXPECT_EQ(page->CurrentRankingMode(), UIRanking::RankingMode::NormalRanking);
  page->OnClickSwitchRankingButton();
  EXPECT_EQ(page->CurrentRankingMode(), UIRanking::RankingMode::CommunityRanking);
  // A request started by a switch would need some frames to go out; stepping before the comparison
  // gives it the chance to show up in the log.
  engine.StepFrames(10);
  EXPECT_EQ(peer.server.Log().size(), before) << "switching modes asks the server nothing";
}

// Follows what a selected card hands to the detail page: first a season row with a chosen tab,
// then two community cards. Between them it returns to the ranking and checks that an ordinary
// return asks the server nothing. Last it looks at the player mode, which offers no selection.
TEST_F(RankingPageTest, RowsOpenTheDetailWithTheirParameterAndPlayerRowsDoNothing) {
  AddCatch(AddAngler("Heavy", std::nullopt), "1001", "9");
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  page->OnClickSwitchRankingButton();  // to the season ranking

  // A zavo tab, then a season row: the detail carries the tab's zavo.
  auto tabObject = plat::GameObject::CreateUI("Tab");
  // The fixture's `cards` holds on to the object for the rest of the test, since the page goes on
  // working with the tab after the click.
  cards.push_back(tabObject);
  auto tab = tabObject->AddComponent<UIZavoTabButton>();
  auto tabModel = std::make_shared<UIZavoTabButtonViewModel>();
  tabModel->Id = 1001;
  tab->SetViewModel(tabModel, false);
  const std::size_t before = peer.server.Log().size();
  (void)page->OnClickZavoTabButton(tab, false, nullptr);
  // The log shows that the tab's request was sent; the ten frames after it leave room for the
  // reply to be drawn before the rows are read.
  ASSERT_TRUE(engine.RunUntil([&] { return CountSince(before, "currentRankingSeasonResults") == 1; }, 600));
  engine.StepFrames(10);
  EXPECT_EQ(page->SelectedZavoTabButtonId(), std::optional<std::uint64_t>(1001));
  const auto rows = ShownRows(*page);
  ASSERT_EQ(rows.size(), 1u);
  (void)page->OnSelectRankingList(CardFor(rows[0]), false, nullptr);
  // Both conditions are needed: the name says which page is current, and the changing flag says
  // that the transition has finished, so that the main UI fetched next is the detail's.
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "RankingDetail"; }, 3000));
  auto detail = std::dynamic_pointer_cast<UIRankingDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(detail, nullptr);
  // Despite its name this is the detail's view model. It is read to see which values of the page
  // parameter arrived with the page change.
  auto parameter = detail->ViewModelOfPage();
  ASSERT_NE(parameter, nullptr);
  EXPECT_EQ(parameter->DisplayMode, RankingDetailDisplayMode::Normal);
  EXPECT_EQ(parameter->RankingId, rows[0]->Id);
  EXPECT_EQ(parameter->SelectedZavoTabButtonId, std::optional<std::uint64_t>(1001));
  EXPECT_FALSE(parameter->CommunityId.has_value());
  EXPECT_EQ(parameter->UserName, "Heavy");
  EXPECT_EQ(DetailText(detail->mainText.Get(*detail)), "Heavy");
  EXPECT_EQ(DetailText(detail->weightTxt.Get(*detail)), "9");
  ASSERT_NE(detail->background.Get(*detail), nullptr);
  // The background height depends on the display mode: the season detail uses NormalBgHeight,
  // while the community detail, tested further down, uses CommunityBgHeight.
  EXPECT_EQ(detail->background.Get(*detail)->sizeDelta.y, UIRankingDetail::NormalBgHeight);
  EXPECT_FALSE(parameter->IsSquid);  // a zavo: drawn into the zavo target, the squid's hidden
  EXPECT_TRUE(detail->zavoImage.Get(*detail)->gameObject().activeSelf());
  EXPECT_FALSE(detail->squidImage.Get(*detail)->gameObject().activeSelf());
  EXPECT_FALSE(detail->communityRankingAreaObject.Get(*detail)->gameObject().activeSelf());

  // Back without a server update: no reload.
  const std::size_t beforeBack = peer.server.Log().size();
  kiv::KivPage::ChangePage("back");
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Ranking"; }, 3000));
  engine.StepFrames(20);
  EXPECT_EQ(peer.server.Log().size(), beforeBack);

  // Community rows: a good id and one that does not parse (0).
  page->OnClickSwitchRankingButton();
  // The group id travels as text on the card and as a number in the parameter. The club's id
  // survives the round trip, while "not-an-id" becomes 0. The detail page opens in both cases, and
  // CommunityId then holds the value 0 and is not empty.
  for (const auto& [groupId, expected] : {std::pair<std::string, std::uint64_t>{std::to_string(kClub), kClub}, {"not-an-id", 0}}) {
    SCOPED_TRACE(groupId);
    // The card model is made by hand with only the group id and the mode set, so the id text is
    // the one thing that differs between the two rounds.
    auto info = std::make_shared<UIRankingDetailInfoViewModel>();
    info->GroupId = groupId;
    info->DisplayMode = RankingDetailDisplayMode::Community;
    (void)page->OnSelectCommunityRankingList(CardFor(info), false, nullptr);
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "RankingDetail"; }, 3000));
    detail = std::dynamic_pointer_cast<UIRankingDetail>(kiv::KivPage::CurrentPageMainUI());
    ASSERT_NE(detail, nullptr);
    parameter = detail->ViewModelOfPage();
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->DisplayMode, RankingDetailDisplayMode::Community);
    // A community detail has no season row behind it, so its RankingId carries the text "-1" and
    // the community is identified by CommunityId alone.
    EXPECT_EQ(parameter->RankingId.Value.value_or(""), "-1");
    EXPECT_EQ(parameter->CommunityId, std::optional<std::uint64_t>(expected));
    // Tab 1001 was chosen earlier in this test on the season ranking, yet a community card must
    // not pass that choice on.
    EXPECT_FALSE(parameter->SelectedZavoTabButtonId.has_value());
    kiv::KivPage::ChangePage("back");
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Ranking"; }, 3000));
  }

  // Player rows are not selectable: the page has no select action for them.
  page->OnClickTabRightButton();
  const auto frame = page->listFrame.Get(*page);
  ASSERT_NE(frame, nullptr);
  // The action is a callable tested for emptiness: in player mode the frame's view model is given
  // none, so a tap on a row has nothing to run.
  EXPECT_FALSE(frame->CurrentViewModel()->OnSelectAction);
}

// Pulls once in each mode and checks that just the list on show is asked for again. ForceEndCount
// doubles as the signal for completion: it stands at 1 as soon as RefreshItems returns and falls
// to 0 when the refresh is over.
TEST_F(RankingPageTest, PullRefreshesTheShownModeAndGivesItsLevelBack) {
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  // A mode and the one root field that a pull in that mode may ask for.
  struct Case {
    UIRanking::RankingMode mode;
    const char* field;
  } cases[] = {{UIRanking::RankingMode::CommunityRanking, "currentUserGroupRankingResults"},
               {UIRanking::RankingMode::PlayerRanking, "currentUserGroupRankingGlobalResults"},
               {UIRanking::RankingMode::NormalRanking, "currentRankingSeasonResults"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    page->SetRankingMode(c.mode);
    const std::size_t before = peer.server.Log().size();
    page->RefreshItems(nullptr);
    // Read without stepping a frame, so the level must be raised inside RefreshItems itself and
    // not when the request goes out or its reply arrives.
    EXPECT_EQ(CommonListUtil::ForceEndCount(), 1);
    ASSERT_TRUE(engine.RunUntil([&] { return CommonListUtil::ForceEndCount() == 0; }, 600));
    EXPECT_EQ(CountSince(before, c.field), 1u);
    // Together with the line above this rules out side requests: the single new entry in the log
    // is the one for the shown list, with no season, event or balance query beside it.
    EXPECT_EQ(peer.server.Log().size() - before, 1u);
  }
  // A failing refresh gives its level back too.
  peer.server.FailNextWithError("currentRankingSeasonResults", "APP_INTERNAL", "refused");
  page->RefreshItems(nullptr);
  engine.RunUntil([&] { return CommonListUtil::ForceEndCount() == 0; }, 600);
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 0);
}

// The threshold is exclusive: 30.0 seconds away does not reload, 30.5 does. The time away is
// handed to OnEnterForeGround directly, so no clock has to be moved between the cases.
TEST_F(RankingPageTest, ForegroundReloadOnlyPastTheThreshold) {
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  const struct {
    float seconds;
    bool reloads;
  } cases[] = {{29.0f, false}, {30.0f, false}, {30.5f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const std::size_t before = peer.server.Log().size();
    page->OnEnterForeGround(c.seconds);
    engine.StepFrames(60);
    // For the cases without a reload the condition holds at once, and the 60 frames before it are
    // the time in which an unwanted request could appear. For the reloading case it waits up to
    // 600 frames for the season results.
    engine.RunUntil([&] { return !c.reloads || CountSince(before, "currentRankingSeasonResults") == 1; }, 600);
    EXPECT_EQ(CountSince(before, "currentRankingSeasonResults"), c.reloads ? 1u : 0u);
    EXPECT_EQ(CountSince(before, "currentUserGroupRankingResults"), c.reloads ? 1u : 0u);
    EXPECT_EQ(CountSince(before, "currentUserGroupRankingGlobalResults"), c.reloads ? 1u : 0u);
    // The season and event are not asked again.
    EXPECT_EQ(CountSince(before, "currentRankingSeason"), 0u);
    // These two names are prefixes of the results fields that a reload does ask for, so the zero
    // counts depend on CountSince comparing whole field names.
    EXPECT_EQ(CountSince(before, "currentUserGroupRanking"), 0u);
  }
}

// Calls the page's pop handler directly, once without and once with the server-update flag. Only
// the flag decides about the reload; the footer selection is restored either way.
TEST_F(RankingPageTest, PopReloadsOnlyWithAServerUpdate) {
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  for (const bool update : {false, true}) {
    SCOPED_TRACE(update);
    const std::size_t before = peer.server.Log().size();
    // Cleared first, so that finding Ranking afterwards proves that this pop set it and that it
    // was not left over from the opening.
    footer->SelectMode = UIPageFooterSelectMode::None;
    auto pop = page->OnPopPageAsync("RankingDetail", "Ranking", {}, update, {});
    // The counts are read right after the task completes, with no further frames, so a reload has
    // to send its requests before the pop is done.
    ASSERT_TRUE(engine.RunUntil([&] { return pop.IsCompleted(); }, 600));
    pop.Result();
    EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::Ranking);
    EXPECT_EQ(CountSince(before, "currentUserGroupRankingResults"), update ? 1u : 0u);
    EXPECT_EQ(CountSince(before, "currentRankingSeasonResults"), update ? 1u : 0u);
  }
}

// The tab's request is sent although the mode has changed since, and its reply must leave the
// community rows alone. No catch of 1002 exists, so a reply drawn by mistake would show in place
// of the three community rows.
TEST_F(RankingPageTest, ATabLoadOvertakenByAModeChangeDrawsNothing) {
  AddCatch(AddAngler("Heavy", std::nullopt), "1001", "9");
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  page->OnClickSwitchRankingButton();  // season
  auto tabObject = plat::GameObject::CreateUI("Tab");
  cards.push_back(tabObject);
  auto tab = tabObject->AddComponent<UIZavoTabButton>();
  auto tabModel = std::make_shared<UIZavoTabButtonViewModel>();
  tabModel->Id = 1002;  // nobody caught one
  tab->SetViewModel(tabModel, false);
  const std::size_t before = peer.server.Log().size();
  (void)page->OnClickZavoTabButton(tab, false, nullptr);
  // No frame is stepped between the tab click and this switch, so the mode is sure to change
  // before the reply can be handled.
  page->OnClickSwitchRankingButton();  // back to the communities before the reply
  ASSERT_TRUE(engine.RunUntil([&] { return CountSince(before, "currentRankingSeasonResults") == 1; }, 600));
  engine.StepFrames(20);
  EXPECT_EQ(page->CurrentRankingMode(), UIRanking::RankingMode::CommunityRanking);
  const auto rows = ShownRows(*page);
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) EXPECT_EQ(row->DisplayMode, RankingDetailDisplayMode::Community);
}

TEST_F(RankingPageTest, TheEventButtonPutsTheEventsPageIntoTheNewsDialog) {
  // The dialog's address has to begin with the base set here on the server, which shows that the
  // page takes the link from server data.
  peer.server.EditState([&](ModelState& s) { s.social.ranking.linkBase = "http://127.0.0.1:9"; });
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(ShownLink(*page, page->eventDetailButton));
  // Emptied so that the value found afterwards can only come from the click.
  news->WebViewUrl.clear();
  page->OnClickEventDetailButton();
  EXPECT_EQ(news->WebViewUrl, "http://127.0.0.1:9/events/user-groups");
}

TEST_F(RankingPageTest, WithoutAnEventTheEventButtonDoesNothing) {
  Switches(true, false);
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(ShownLink(*page, page->eventDetailButton));
  // A marker text: the handler, called although its button is hidden, must neither write a new
  // address nor clear the old one.
  news->WebViewUrl = "left over";
  page->OnClickEventDetailButton();
  EXPECT_EQ(news->WebViewUrl, "left over");
}

// Both orders of events meet here: a pull is under way while a tab choice that can be answered
// without the server takes effect. The rows of the later choice must win, on the screen and in the
// view model.
TEST_F(RankingPageTest, ASlowRefreshOvertakenByATabChangeLeavesTheTabsRows) {
  AddCatch(AddAngler("Heavy", std::nullopt), "1001", "9");
  AddCatch(AddAngler("Other", std::nullopt), "1002", "4");
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  page->OnClickSwitchRankingButton();  // season, all zavo
  // Builds a tab for one zavo, or with `all` set the tab for every zavo, where the id is passed as
  // 0. The object is stored in `cards`, so the tab stays usable after the lambda has returned.
  auto tabFor = [&](std::uint64_t id, bool all) {
    auto object = plat::GameObject::CreateUI("Tab");
    cards.push_back(object);
    auto tab = object->AddComponent<UIZavoTabButton>();
    auto model = std::make_shared<UIZavoTabButtonViewModel>();
    model->Id = id;
    model->IsAll = all;
    tab->SetViewModel(model, false);
    return tab;
  };
  // The 1002 rows are loaded once, so choosing the tab again is answered from the cache.
  std::size_t before = peer.server.Log().size();
  (void)page->OnClickZavoTabButton(tabFor(1002, false), false, nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return CountSince(before, "currentRankingSeasonResults") == 1; }, 600));
  engine.StepFrames(10);
  (void)page->OnClickZavoTabButton(tabFor(0, true), false, nullptr);
  engine.StepFrames(10);
  // Confirms the starting point: with every zavo selected both Heavy and Other are listed, so the
  // later change to one row is a visible one.
  ASSERT_EQ(ShownRows(*page).size(), 2u);

  // A pull of all zavo goes to the server; before it answers, the 1002 tab is chosen.
  before = peer.server.Log().size();
  page->RefreshItems(nullptr);
  (void)page->OnClickZavoTabButton(tabFor(1002, false), false, nullptr);
  // The pull's level must come back to 0 even though its result is no longer wanted; otherwise
  // this wait runs out.
  ASSERT_TRUE(engine.RunUntil([&] { return CommonListUtil::ForceEndCount() == 0; }, 600));
  engine.StepFrames(10);
  // At least one request, the pull's own; the lower bound leaves open whether the tab's rows come
  // from the cache or are asked for again.
  EXPECT_GE(CountSince(before, "currentRankingSeasonResults"), 1u);
  EXPECT_EQ(page->SelectedZavoTabButtonId(), std::optional<std::uint64_t>(1002));
  const auto rows = ShownRows(*page);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->UserName, "Other");
  // The view model's rows are checked besides the drawn ones, since a late reply could replace the
  // data without redrawing the list.
  ASSERT_EQ(page->ViewModelOfPage()->RankingListViewModel.size(), 1u);
}

TEST_F(RankingPageTest, TheRewardPageShowsItsRowsAndASeasonEndingMidVisitIsOutOfTerm) {
  using kiv::test::gameserver::RankingPrizeSeed;
  // Seeds two prize entries, which become the two rows counted below. They are set before the
  // reward page opens, because that page loads them on its way in.
  peer.server.EditState([&](ModelState& s) {
    s.social.ranking.hasOverallPrizes = true;
    s.social.ranking.prizeTargets = std::vector<std::string>{};
    s.social.ranking.prizes = std::map<std::string, std::vector<RankingPrizeSeed>>{
        {"", {RankingPrizeSeed{1, 1, {{"ITEM", "Lure", std::string("3001")}}}, RankingPrizeSeed{2, 3, {{"ITEM", "Box", std::nullopt}}}}}};
  });
  OpenStart(true);
  kiv::KivPage::ChangePageName("RankingReward");
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "RankingReward"; }, 3000));
  const auto page = std::dynamic_pointer_cast<UIRankingReward>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(page, nullptr);
  const auto season = page->seasonText.Get(*page);
  ASSERT_NE(season, nullptr);
  // The opening ends with the season's name, once the rows have drawn. (The rewards are items:
  // the token icons are sprites of the game's assets, which this scene does not load; the
  // view model's tests cover the tokens.)
  EXPECT_TRUE(engine.RunUntil([&] { return !season->GetText().empty(); }, 900));
  EXPECT_TRUE(ShownLink(*page, page->rewardDataArea));
  EXPECT_FALSE(ShownLink(*page, page->outOfTermArea));
  const auto rows = page->scrollContentBg.Get(*page);
  ASSERT_NE(rows, nullptr);
  EXPECT_TRUE(rows->gameObject().activeSelf());
  // One child per seeded prize entry. The assertion also guards front() and back() below, which
  // need a child to exist.
  ASSERT_EQ(rows->gameObject().children().size(), 2u);
  const auto first = rows->gameObject().children().front()->GetComponent<UIRankingRewardContent>();
  const auto last = rows->gameObject().children().back()->GetComponent<UIRankingRewardContent>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(ShownLink(*first, first->gameObjectBar));
  EXPECT_FALSE(ShownLink(*last, last->gameObjectBar)) << "the last row draws no separator";
  // The expected text goes through the same helper the game uses, so the check is about the
  // season's name and not about the wording around it.
  EXPECT_EQ(season->GetText(), UIUtil::SetSeasonText("Season 1"));

  // The season ends while the page is open: choosing a tab shows the out-of-term area.
  utcClock.Advance(plat::TimeSpan::FromDays(15));
  auto tabObject = plat::GameObject::CreateUI("Tab");
  cards.push_back(tabObject);
  auto tab = tabObject->AddComponent<UIZavoTabButton>();
  auto tabModel = std::make_shared<UIZavoTabButtonViewModel>();
  tabModel->IsAll = true;
  tab->SetViewModel(tabModel, false);
  const std::size_t before = peer.server.Log().size();
  (void)page->OnClickZavoTabButton(tab, false, nullptr);
  engine.StepFrames(10);
  EXPECT_FALSE(ShownLink(*page, page->rewardDataArea));
  EXPECT_TRUE(ShownLink(*page, page->outOfTermArea));
  // The click is settled from the clock and the season already held: the area changes without a
  // single new request.
  EXPECT_EQ(peer.server.Log().size(), before);
}

TEST_F(RankingPageTest, WithoutPrizesTheRewardButtonIsHidden) {
  peer.server.EditState([&](ModelState& s) { s.social.ranking.hasPrizes = false; });
  // With the event off the page opens on the season ranking, where the reward button would
  // normally show. In the community mode it is hidden anyway, and the check would say nothing
  // about prizes.
  Switches(true, false);
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(ShownLink(*page, page->rewardButton));
}

TEST_F(RankingPageTest, TheRewardButtonOpensTheRewardPage) {
  // Season only, so the page opens directly in the mode that has the reward button.
  Switches(true, false);
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(ShownLink(*page, page->rewardButton));
  page->OnClickRewardButton();
  EXPECT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "RankingReward"; }, 3000))
      << "still on " << changer->CurrentPageName();
}

TEST_F(RankingPageTest, OfflineShowsTheOutOfTermAreaAndAsksNothing) {
  const auto page = OpenRanking(false);
  ASSERT_NE(page, nullptr);
  // Opened offline, the page works with the test view model; the cast proves that this twin was
  // chosen, and the empty log that it stays away from the server.
  EXPECT_NE(std::dynamic_pointer_cast<UIRankingTestMainViewModel>(page->ViewModelOfPage()), nullptr);
  EXPECT_FALSE(ShownLink(*page, page->rankingDataArea));
  EXPECT_TRUE(ShownLink(*page, page->outOfTermArea));
  EXPECT_TRUE(Asked().empty());
}

TEST_F(RankingPageTest, AJoinOnTheDetailReloadsTheRankingOnceOnReturn) {
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  auto info = std::make_shared<UIRankingDetailInfoViewModel>();
  info->GroupId = std::to_string(kClub);
  info->DisplayMode = RankingDetailDisplayMode::Community;
  (void)page->OnSelectCommunityRankingList(CardFor(info), false, nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "RankingDetail"; }, 3000));
  const auto detail = std::dynamic_pointer_cast<UIRankingDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->ViewModelOfPage()->CommunityData, nullptr);
  EXPECT_EQ(DetailText(detail->communityMainText.Get(*detail)), "Deep Sea Club");
  EXPECT_EQ(DetailText(detail->communityRankText.Get(*detail)), "#1");
  EXPECT_EQ(detail->background.Get(*detail)->sizeDelta.y, UIRankingDetail::CommunityBgHeight);
  EXPECT_FALSE(detail->normalRankingAreaObject.Get(*detail)->gameObject().activeSelf());
  const auto join = detail->joinButton.Get(*detail);
  ASSERT_NE(join, nullptr);
  // The player starts without a community, so the club's detail offers to join; the same button
  // has to disappear once the join has gone through.
  EXPECT_TRUE(join->gameObject().activeSelf());
  int dialogs = 0;
  // Stands in for the join dialog: it counts its openings and answers at once with the hash of
  // "Decision", the answer that accepts. The lambda is a coroutine that captures `dialogs` by
  // reference, so both the counter and the stored lambda must outlive the flow started below.
  detail->Actions.OpenCommunityJoinDialog = [&dialogs](plat::CancellationToken) -> plat::Task<std::int64_t> {
    ++dialogs;
    co_return kiv::Kiv::H("Decision");
  };
  detail->Actions.Notify = [](std::string) {};
  auto flow = detail->OnClickJoinButtonImplAsync({});
  ASSERT_TRUE(engine.RunUntil([&] { return flow.IsCompleted(); }, 900));
  flow.Result();
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(join->gameObject().activeSelf());
  // Looks at the server's own state, so the join is proven there and not just by the button
  // vanishing on the page.
  peer.server.ReadState([&](const ModelState& st) { EXPECT_EQ(st.players.at(peer.player.userId).social.userGroupId, kClub); });
  const std::size_t before = peer.server.Log().size();
  kiv::KivPage::ChangePage("back");
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Ranking"; }, 3000));
  engine.StepFrames(30);
  // One reload and not two: the join marks the ranking as outdated, and the return has to act on
  // that exactly once.
  EXPECT_EQ(CountSince(before, "currentUserGroupRankingResults"), 1u);
}

TEST_F(RankingPageTest, TheDetailInPlayerModeShowsNothingAndOpensOnlyWebLinks) {
  // Gives the neighbouring community a link that is not a web address, while the club keeps its
  // ordinary one. The two cases further down compare them.
  peer.server.EditState([&](ModelState& st) { st.social.userGroups.at(kClub + 1).externalUrl = "javascript:alert(1)"; });
  const auto page = OpenRanking();
  ASSERT_NE(page, nullptr);
  auto player = std::make_shared<UIRankingDetailPageParameter>();
  player->DisplayMode = RankingDetailDisplayMode::Player;
  player->CommunityId = kClub;
  kiv::KivPage::ChangePage("ranking_detail", player, true, false, false);
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "RankingDetail"; }, 3000));
  auto detail = std::dynamic_pointer_cast<UIRankingDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(detail, nullptr);
  EXPECT_FALSE(detail->normalRankingAreaObject.Get(*detail)->gameObject().activeSelf());
  EXPECT_FALSE(detail->communityRankingAreaObject.Get(*detail)->gameObject().activeSelf());
  // A community id was passed along, yet no community is loaded: the display mode decides what the
  // detail fetches, not the presence of an id.
  EXPECT_EQ(detail->ViewModelOfPage()->CommunityData, nullptr);
  kiv::KivPage::ChangePage("back");
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Ranking"; }, 3000));

  struct Case {
    std::uint64_t group;
    bool opens;
  } cases[] = {{kClub, true}, {kClub + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    auto community = std::make_shared<UIRankingDetailPageParameter>();
    community->DisplayMode = RankingDetailDisplayMode::Community;
    community->CommunityId = c.group;
    kiv::KivPage::ChangePage("ranking_detail", community, true, false, false);
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "RankingDetail"; }, 3000));
    detail = std::dynamic_pointer_cast<UIRankingDetail>(kiv::KivPage::CurrentPageMainUI());
    ASSERT_NE(detail, nullptr);
    // The link button follows the kind of address: shown for the club's web link, hidden for the
    // script link.
    EXPECT_EQ(detail->communityMainExternalLinkButton.Get(*detail)->gameObject().activeSelf(), c.opens);
    std::vector<std::string> opened;
    int dialogs = 0;
    detail->Actions.OpenExternalLinkDialog = [&dialogs](plat::CancellationToken) -> plat::Task<std::int64_t> {
      ++dialogs;
      co_return kiv::Kiv::H("Decision");
    };
    // Collects the addresses instead of opening them. `opened` and `dialogs` belong to this round
    // of the loop and are captured by reference, so the flow must finish before the round ends,
    // which the wait below sees to.
    detail->Actions.OpenUrl = [&opened](std::string url) { opened.push_back(std::move(url)); };
    // The handler is called even where the button is hidden, so the refusal is tested in the
    // handler itself: for the script link no dialog may appear and no address may be opened.
    auto flow = detail->OnClickExternalLinkButtonImplAsync({});
    ASSERT_TRUE(engine.RunUntil([&] { return flow.IsCompleted(); }, 600));
    flow.Result();
    EXPECT_EQ(dialogs, c.opens ? 1 : 0);
    ASSERT_EQ(opened.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      // rfind with position 0 can match only at the very start, so a result of 0 means the address
      // begins with "http".
      EXPECT_EQ(opened[0].rfind("http", 0), 0u) << opened[0];
      EXPECT_NE(opened[0].find("/groups/" + std::to_string(kClub)), std::string::npos) << opened[0];
    }
    kiv::KivPage::ChangePage("back");
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Ranking"; }, 3000));
  }
}

}  // namespace
}  // namespace nerolu::test
