// The ranking page's view model against the local game server, its request log proving the
// calls: the opening load with and without season and event, the rows of the three record
// kinds in server order with the own marks and lifetimes, the zavo tabs, the own community
// and its rank, the join dialog's list, preview and the join with its reloads, a reply
// overtaken by a later choice of zavo, and the offline twin.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/lifetime/LifeTime.h"
#include "game/pages/ranking/UIRankingTestMainViewModel.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/RankingRecords.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/community/UICommonCommunityContentViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "tests/game/pages/ranking/RankingTestSupport.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::ModelState;

class RankingViewModelTest : public RankingPeerFixture {};

// The two term queries go out once in each case and decide the rest: a season adds its results, an
// event adds the group results, the global results and the page-common read of "me".
TEST_F(RankingViewModelTest, OpeningLoadAsksWhatTheTermsNeedAndNothingMore) {
  struct Case {
    bool season, event;
    // Expected number of requests for each root field, in the order in which they are checked
    // below.
    std::size_t seasonResults, groupResults, globalResults, pageCommon;
  } cases[] = {
      {true, true, 1, 1, 1, 1},
      {true, false, 1, 0, 0, 0},
      {false, true, 0, 1, 1, 1},
      {false, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "season " << c.season << " event " << c.event);
    // Each case counts from here, so requests of the case before do not add up.
    MarkLog();
    // New services start with empty caches; with the old ones a cached reply could stand in for a
    // request and the count would be 0. The group service takes the other two, so it is made last.
    rankings = std::make_shared<RankingInfoService>(settings);
    pageCommon = std::make_shared<PageCommonInfoService>(settings);
    groups = std::make_shared<UserGroupInfoService>(rankings, pageCommon);
    // Has to follow the new services, since the container takes the instances the members hold
    // now.
    MakeViewModel();
    Switches(c.season, c.event);
    Run(viewModel->LoadAsync("Home", {}, {}));
    EXPECT_EQ(viewModel->IsRankingTerm, c.season);
    EXPECT_EQ(viewModel->IsCommunityEventTerm, c.event);
    EXPECT_EQ(Count("currentUserGroupRanking"), 1u);
    EXPECT_EQ(Count("currentRankingSeason"), 1u);
    EXPECT_EQ(Count("currentRankingSeasonResults"), c.seasonResults);
    EXPECT_EQ(Count("currentUserGroupRankingResults"), c.groupResults);
    EXPECT_EQ(Count("currentUserGroupRankingGlobalResults"), c.globalResults);
    EXPECT_EQ(Count("me"), c.pageCommon);
    // The list frame exists only while a season runs, so its users have to expect null.
    EXPECT_EQ(viewModel->ListFrameViewModel != nullptr, c.season);
    if (!c.event) {
      EXPECT_EQ(viewModel->MyCommunityRank, 0);
      EXPECT_TRUE(viewModel->CommunityRankingListViewModel.empty());
      EXPECT_TRUE(viewModel->GlobalRankingListViewModel.empty());
    }
    // The season results are asked for all zavo: no item-master id.
    if (c.season) {
      // The null default makes a missing id and an explicit null count the same.
      EXPECT_TRUE(LastVariables("currentRankingSeasonResults").value("itemMasterId", nlohmann::json()).is_null());
    }
  }
  // Checked once after the loop, because all cases write to the same footer and header.
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::Ranking);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowLauncher);
  EXPECT_TRUE(footer->IsAutoClearCallback);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
}

TEST_F(RankingViewModelTest, SeasonFieldsTabsAndRowsFollowTheServer) {
  server.EditState([&](ModelState& s) {
    s.social.seasonName = "Winter Cup";
    // The targets are deliberately not in ascending order, which shows that the tabs keep the
    // server's order.
    s.social.seasonTargets = {"1002", "1001", "not-a-number"};
    s.social.ranking.hasPrizes = false;
  });
  const auto heavy = AddAngler("Heavy", kHarbour, {{"1001", "12.5"}});
  // The player's catch is of another zavo than the other two, so the three rows below also show
  // that the opening list mixes all zavo.
  AddCatch(player.userId, "1002", "3.25");
  AddAngler("Light", std::nullopt, {{"1001", "0.75"}});
  Run(viewModel->LoadAsync("", {}, {}));

  EXPECT_EQ(viewModel->SeasonName, "Winter Cup");
  EXPECT_FALSE(viewModel->HasPrizes);
  // Tokyo is nine hours ahead of UTC and keeps no daylight saving time.
  const auto since = plat::DateTime::FromUnixTimeMilliseconds(SeasonSinceMs());
  // The start is held as local time, so subtracting the UTC instant leaves the zone's offset.
  EXPECT_EQ((viewModel->StartDate - since).TotalHours(), 9.0);

  // The target that is no number gets no tab (a tab of zavo 0 would ask for nothing real).
  ASSERT_EQ(viewModel->ZavoTabButtonViewList.size(), 3u);
  EXPECT_TRUE(viewModel->ZavoTabButtonViewList[0]->IsAll);
  EXPECT_EQ(viewModel->ZavoTabButtonViewList[0]->UrlImageViewModel, nullptr);
  const std::uint64_t ids[] = {1002, 1001};
  for (std::size_t i = 0; i < 2; ++i) {
    // Index 0 is the tab for all zavo, so target i sits at i + 1.
    const auto& tab = viewModel->ZavoTabButtonViewList[i + 1];
    EXPECT_EQ(tab->Id, ids[i]);
    EXPECT_FALSE(tab->IsAll);
    EXPECT_TRUE(tab->IsEnableSelect && tab->IsEnableBackClick);
    ASSERT_NE(tab->UrlImageViewModel, nullptr);
  }
  ASSERT_EQ(viewModel->ZavoTabButtonListViewModel.size(), 3u);
  // The two lists hold different tab objects with equal ids, so a change to a tab in one does not
  // appear in the other.
  EXPECT_NE(viewModel->ZavoTabButtonListViewModel[1]->ZavoTabButton, viewModel->ZavoTabButtonViewList[1]);
  EXPECT_EQ(viewModel->ZavoTabButtonListViewModel[1]->ZavoTabButton->Id, 1002u);
  ASSERT_NE(viewModel->ListFrameZavoTabButtonViewModel, nullptr);
  EXPECT_EQ(viewModel->ListFrameZavoTabButtonViewModel->DisplayType, CommonListType::ZavoTabButton);
  EXPECT_EQ(viewModel->ListFrameZavoTabButtonViewModel->DisplayDataList.size(), 3u);

  const auto rows = Infos(viewModel->RankingListViewModel);
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    const char* name;
    std::int32_t rank;
    float weight;
    bool isYou;
    // Null stands for a player without a group, whose row must carry a null UserGroup and not an
    // empty record.
    const char* group;
  } expected[] = {{"Heavy", 1, 12.5f, false, "Harbour Anglers"}, {"Me", 2, 3.25f, true, nullptr}, {"Light", 3, 0.75f, false, nullptr}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const auto& r = *rows[i];
    EXPECT_EQ(r.UserName, expected[i].name);
    EXPECT_EQ(r.RankNum, expected[i].rank);
    // Exact comparison works because 12.5, 3.25 and 0.75 have exact binary forms.
    EXPECT_EQ(r.Weight, expected[i].weight);
    EXPECT_EQ(r.IsYou, expected[i].isYou);
    EXPECT_TRUE(r.IsEnableSelect && r.IsEnableBackClick);
    EXPECT_EQ(r.DisplayMode, RankingDetailDisplayMode::Normal);
    EXPECT_TRUE(r.Id.IsValid());
    EXPECT_FALSE(r.Id.Value.value_or("").empty());
    if (expected[i].group) {
      ASSERT_NE(r.UserGroup, nullptr);
      EXPECT_EQ(r.UserGroup->name.value_or(""), expected[i].group);
    } else {
      EXPECT_EQ(r.UserGroup, nullptr);
    }
    ASSERT_NE(r.AvatarUrlImageViewModel, nullptr);
    // The player's own avatar outlives the page; everyone else's goes with it.
    const auto& lifetime = r.AvatarUrlImageViewModel->LifeTimeHandle;
    // A missing handle counts as not belonging to the application, so the test for null comes
    // first.
    const bool application = lifetime && lifetime->LifeTimeId() == kiv::LifeTime::Application;
    EXPECT_EQ(application, expected[i].isYou);
    ASSERT_NE(r.ZavoUrlImageViewModel, nullptr);
    EXPECT_FALSE(r.ZavoUrlImageViewModel->ImageUrl.empty());
  }
  (void)heavy;
}

// Ids use the full unsigned 64-bit range, and a target that does not parse is skipped without
// disturbing the rest. In the last case four targets leave one id, 7, and so two tabs.
TEST_F(RankingViewModelTest, ZavoTabsPerTargetList) {
  const struct {
    std::vector<std::string> targets;
    std::vector<std::uint64_t> ids;  // after the tab for all zavo
  } cases[] = {
      {{}, {}},
      {{"18446744073709551615", "9223372036854775808"}, {18446744073709551615ULL, 9223372036854775808ULL}},
      {{"18446744073709551616", "-1", "", "7"}, {7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.targets.size() << " targets");
    server.EditState([&](ModelState& s) { s.social.seasonTargets = c.targets; });
    // The service caches the season; without this the next call could be answered with the targets
    // of the case before.
    rankings->ClearCurrentRankingSeasonCache();
    // The season call alone rebuilds both tab lists, so no full load is needed here.
    Run(viewModel->OnGetCurrentRankingSeasonApiAsync({}));
    ASSERT_EQ(viewModel->ZavoTabButtonViewList.size(), c.ids.size() + 1);
    EXPECT_TRUE(viewModel->ZavoTabButtonViewList[0]->IsAll);
    for (std::size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(viewModel->ZavoTabButtonViewList[i + 1]->Id, c.ids[i]);
    EXPECT_EQ(viewModel->ZavoTabButtonListViewModel.size(), c.ids.size() + 1);
  }
}

TEST_F(RankingViewModelTest, CommunityAndPlayerRowsWithTheOwnCommunity) {
  JoinInPeer(player.userId, kReef);
  AddCatch(player.userId, "1001", "1");
  // Three catches by Top and one by the player give Reef its 4 points; Loner is in no group, so
  // those two catches count for no community.
  AddAngler("Top", kReef, {{"1001", "2"}, {"1001", "2"}, {"1001", "2"}});
  // Loner's catches weigh 8 together against Top's 6, yet Top is expected first below: three
  // catches beat two, whatever they weigh.
  AddAngler("Loner", std::nullopt, {{"1001", "4"}, {"1001", "4"}});
  Run(viewModel->LoadAsync("", {}, {}));

  EXPECT_EQ(viewModel->MyCommunityName, "Reef Walkers");
  ASSERT_NE(viewModel->MyCommunityImage, nullptr);
  // Like the own avatar, the own community's image is tied to the application and not to the page.
  EXPECT_EQ(viewModel->MyCommunityImage->LifeTimeHandle->LifeTimeId(), kiv::LifeTime::Application);
  EXPECT_FALSE(viewModel->MyCommunityImage->ImageUrl.empty());

  // Seeded scores 120.5, 80 and 0, plus one per catch of a member: Reef has 0 + 4.
  const auto groupsShown = Infos(viewModel->CommunityRankingListViewModel);
  ASSERT_EQ(groupsShown.size(), 3u);
  const char* order[] = {"Deep Sea Club", "Harbour Anglers", "Reef Walkers"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(order[i]);
    const auto& r = *groupsShown[i];
    EXPECT_EQ(r.ScoreModeDisplayName, order[i]);
    EXPECT_EQ(r.RankNum, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(r.DisplayMode, RankingDetailDisplayMode::Community);
    EXPECT_TRUE(r.IsEnableSelect);
    // Both marks belong to the player's own community, which comes third here.
    EXPECT_EQ(r.IsJoined, i == 2);
    EXPECT_EQ(r.IsYou, i == 2);
    EXPECT_FALSE(r.GroupId.empty());
    EXPECT_NE(r.ExternalUrl.find("/groups/" + r.GroupId), std::string::npos);
    // Community rows carry their name in ScoreModeDisplayName and leave UserName empty, unlike the
    // season's rows.
    EXPECT_TRUE(r.UserName.empty());
  }
  // Scores are texts: 120.5 keeps its fraction, and a whole number such as 4 is written without
  // one.
  EXPECT_EQ(groupsShown[0]->Score, "120.5");
  EXPECT_EQ(groupsShown[2]->Score, "4");
  // The own rank is the one of Reef's row, 3, behind scores of 120.5 and 80.
  EXPECT_EQ(viewModel->MyCommunityRank, 3);

  const auto players = Infos(viewModel->GlobalRankingListViewModel);
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[0]->ScoreModeDisplayName, "Top");
  EXPECT_EQ(players[0]->ScoreModeGroupName.value_or(""), "Reef Walkers");
  EXPECT_EQ(players[0]->RankNum, 1);
  EXPECT_EQ(players[1]->ScoreModeDisplayName, "Loner");
  // A player without a group has no value here, which is different from an empty name.
  EXPECT_FALSE(players[1]->ScoreModeGroupName.has_value());
  EXPECT_EQ(players[2]->ScoreModeDisplayName, "Me");
  EXPECT_TRUE(players[2]->IsYou);
  for (const auto& p : players) {
    // Player rows cannot be selected, while community rows can.
    EXPECT_FALSE(p->IsEnableSelect || p->IsEnableBackClick);
    EXPECT_EQ(p->DisplayMode, RankingDetailDisplayMode::Player);
  }
}

// The event runs but the player was put in no group, so rank 0 here means no community and not a
// missing event.
TEST_F(RankingViewModelTest, PlayerWithoutCommunityHasNoNameAndNoRank) {
  Run(viewModel->LoadAsync("", {}, {}));
  EXPECT_TRUE(viewModel->IsCommunityEventTerm);
  EXPECT_TRUE(viewModel->MyCommunityName.empty());
  EXPECT_EQ(viewModel->MyCommunityRank, 0);
}

// Two loads overlap and the one chosen first finishes last; its late reply must change neither the
// rows nor the selected id.
TEST_F(RankingViewModelTest, ListsAreRefilledInPlaceAndTheLastChoiceOfZavoOwnsTheRows) {
  AddAngler("A", std::nullopt, {{"1001", "5"}});
  AddAngler("B", std::nullopt, {{"1002", "6"}});
  Run(viewModel->LoadAsync("", {}, {}));
  // Code that holds a reference to the list sees new rows only if the same object is refilled, so
  // its address is compared at the end.
  const auto* rowsObject = &viewModel->RankingListViewModel;
  ASSERT_EQ(viewModel->RankingListViewModel.size(), 2u);

  // 1002 is in the cache; a load of 1001 is still on the wire when 1002 is chosen.
  Run(viewModel->OnGetCurrentRankingSeasonResultsApiAsync(false, 1002, {}));
  // The call starts its work at once and is not awaited yet; true makes it go past the cache to
  // the server.
  plat::Task<> slow = viewModel->OnGetCurrentRankingSeasonResultsApiAsync(true, 1001, {});
  plat::Task<> fast = viewModel->OnGetCurrentRankingSeasonResultsApiAsync(false, 1002, {});
  // If the cached call were still pending, the order of the two replies would be open and the test
  // would prove nothing.
  ASSERT_TRUE(fast.IsCompleted());
  // Now the reply for 1001 arrives, after 1002 has been shown, which is the moment when it could
  // overwrite the rows.
  Run(std::move(slow));
  EXPECT_EQ(viewModel->SelectedZavoTabButtonId, std::optional<std::uint64_t>(1002));
  ASSERT_EQ(viewModel->RankingListViewModel.size(), 1u);
  EXPECT_EQ(viewModel->RankingListViewModel[0]->DetailInfo->UserName, "B");
  EXPECT_EQ(&viewModel->RankingListViewModel, rowsObject);
  // The last request on the wire is still the one for 1001, so choosing 1002 sent nothing. The id
  // is accepted as text or as a number.
  const auto sent = LastVariables("currentRankingSeasonResults").value("itemMasterId", nlohmann::json());
  EXPECT_TRUE(sent == "1001" || sent == 1001) << sent.dump();
}

TEST_F(RankingViewModelTest, JoinDialogListPreviewAndJoin) {
  server.EditState([&](ModelState& s) {
    // Set before the load, so that the list and the previews both see a closed group and one
    // without a page of its own.
    s.social.userGroups.at(kHarbour).acceptsMembers = false;
    s.social.userGroups.at(kReef).externalUrl = "";  // no outside page
  });
  // Leftovers of an earlier opening: the load has to clear the message, and the planted entry
  // would make the list four long instead of three.
  joinDialog->ErrorMessage = "left over";
  joinDialog->CommunityContentViewModelList.push_back(std::make_shared<UICommonCommunityContentViewModel>());
  Run(viewModel->LoadAsync("", {}, {}));
  EXPECT_TRUE(joinDialog->ErrorMessage.empty());
  // The load also hands the dialog its preview action; calling it while empty would throw, so the
  // test stops here if it is missing.
  ASSERT_TRUE(joinDialog->PrepareJoiningUserGroupApiAction);

  Run(viewModel->OnGetUserGroupsApiAsync({}));
  ASSERT_EQ(joinDialog->CommunityContentViewModelList.size(), 3u);
  EXPECT_EQ(joinDialog->CommunityContentViewModelList[0]->CommunityId, std::to_string(kClub));
  EXPECT_EQ(joinDialog->CommunityContentViewModelList[0]->CommunityName, "Deep Sea Club");
  EXPECT_FALSE(joinDialog->CommunityContentViewModelList[0]->ExternalLinkUrl.empty());
  EXPECT_TRUE(joinDialog->CommunityContentViewModelList[2]->ExternalLinkUrl.empty());

  // Previews through the dialog's action: joinable, refused with one reason, refused with
  // two (already in that group and the group is closed), and a group that does not exist.
  struct Case {
    // The player's group before the preview, which decides whether the reason about being in this
    // group already applies.
    std::optional<std::uint64_t> memberOf;
    std::string id;
    bool joinable;
    std::string name, error;
  } cases[] = {
      {std::nullopt, std::to_string(kClub), true, "Deep Sea Club", ""},
      {std::nullopt, std::to_string(kHarbour), false, "Harbour Anglers", "This user group takes no new members."},
      {kHarbour, std::to_string(kHarbour), false, "Harbour Anglers",
       "You are already in this user group.\nThis user group takes no new members."},
      {std::nullopt, "42", false, "", "There is no such user group."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    JoinInPeer(player.userId, c.memberOf);
    // A stale name shows that the preview writes the field even when the group does not exist and
    // the name has to become empty.
    joinDialog->CommunityName = "stale";
    Run(joinDialog->PrepareJoiningUserGroupApiAction(c.id, {}));
    EXPECT_EQ(joinDialog->IsJoinable, c.joinable);
    EXPECT_EQ(joinDialog->CommunityName, c.name);
    // Several reasons come in one text, split by a line break, in the server's order.
    EXPECT_EQ(joinDialog->ErrorMessage, c.error);
  }
  // The join below needs a player without a group, whatever the last preview case left.
  JoinInPeer(player.userId, std::nullopt);

  MarkLog();
  EXPECT_TRUE(Run(viewModel->OnJoinUserGroupApiAsync(kClub, {})));
  EXPECT_EQ(GroupOfMe(), std::optional<std::uint64_t>(kClub));
  // Everything the player's community shows is read again, past the caches.
  EXPECT_EQ(Count("joinUserGroup"), 1u);
  EXPECT_EQ(Count("currentUserGroupRankingResults"), 1u);
  EXPECT_EQ(Count("currentUserGroupRankingGlobalResults"), 1u);
  EXPECT_EQ(Count("currentRankingSeasonResults"), 1u);
  EXPECT_EQ(viewModel->MyCommunityName, "Deep Sea Club");
  // Deep Sea Club leads with 120.5 points, so the rank goes from 0 to 1 with the reload.
  EXPECT_EQ(viewModel->MyCommunityRank, 1);

  // Already in a group: the server refuses, nothing is reloaded.
  MarkLog();
  // Starts as true, so a false at the end can only come from the returned value or from the catch
  // block; either form of refusal is accepted.
  bool joined = true;
  try {
    joined = Run(viewModel->OnJoinUserGroupApiAsync(kHarbour, {}));
  } catch (const std::exception&) {
    joined = false;  // the refusal reached the error handling
  }
  EXPECT_FALSE(joined);
  EXPECT_EQ(Count("joinUserGroup"), 1u);
  // The reloads hang on a successful join, so a refusal leaves the shown community and its rows as
  // they were.
  EXPECT_EQ(Count("currentUserGroupRankingResults"), 0u);
  EXPECT_EQ(Count("currentRankingSeasonResults"), 0u);
  EXPECT_EQ(viewModel->MyCommunityName, "Deep Sea Club");
}

TEST_F(RankingViewModelTest, OfflineTwinAsksNothingAndShowsNoTerm) {
  // The flag has to change before the view model is made again, as the type is chosen at creation;
  // TearDown puts the flag back.
  kiv::Kiv::SetOnline(false);
  MakeViewModel();
  ASSERT_NE(std::dynamic_pointer_cast<UIRankingTestMainViewModel>(viewModel), nullptr);
  MarkLog();
  Run(viewModel->LoadAsync("", {}, {}));
  Run(viewModel->OnGetCurrentRankingSeasonApiAsync({}));
  // Even a forced load, which would go past the cache when online, must stay silent.
  Run(viewModel->OnGetCurrentRankingSeasonResultsApiAsync(true, std::nullopt, {}));
  EXPECT_FALSE(viewModel->IsRankingTerm);
  EXPECT_FALSE(viewModel->IsCommunityEventTerm);
  EXPECT_EQ(viewModel->ListFrameViewModel, nullptr);
  EXPECT_TRUE(viewModel->RankingListViewModel.empty());
  // The log has not grown since the mark, which covers requests of every kind and not just the
  // ranking ones.
  EXPECT_EQ(server.Log().size(), logMark);
}

}  // namespace
}  // namespace nerolu::test
