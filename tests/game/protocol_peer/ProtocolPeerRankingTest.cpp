// The client's operations against the local game server: user groups, rankings and whales as
// the players change them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/AccountOperations.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/RankingOperations.h"
#include "tests/game/protocol_peer/ProtocolPeerTest.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu {
namespace {

using test::ProtocolPeerTest;
using test::Text;

// Follows one player through joining a user group, entering catches in the ranking season, scoring
// for the group and leaving it, then reads whales that are placed in the sea but not caught. The
// steps build on each other: group scores need the membership and the catches made before them,
// and leaving comes after the ranking reads. Each change is checked by a fresh read, since records
// returned earlier do not follow the server. The list names the operations this test sends.
const test::ExercisedOperations kRankingRun{
    "GetCurrentRankingSeasonGraphQLApi",
    "GetCurrentRankingSeasonPrizesGraphQLApi",
    "GetCurrentRankingSeasonResultGraphQLApi",
    "GetCurrentRankingSeasonResultsGraphQLApi",
    "GetCurrentUserGroupRankingGlobalResultsGraphQLApi",
    "GetCurrentUserGroupRankingGraphQLApi",
    "GetCurrentUserGroupRankingMemberResultsGraphQLApi",
    "GetCurrentUserGroupRankingResultGraphQLApi",
    "GetCurrentUserGroupRankingResultsGraphQLApi",
    "GetCurrentWhalesGraphQLApi",
    "GetHomeWhalesInfoGraphQLApi",
    "GetMeGraphQLApi",
    "GetUserGroupGraphQLApi",
    "GetUserGroupsGraphQLApi",
    "GetWhaleHistoryGraphQLApi",
    "GetWhaleHistoryWhalesGraphQLApi",
    "GetWhaleSplashesGraphQLApi",
    "JoinUserGroupGraphQLApi",
    "LeaveUserGroupGraphQLApi",
    "PrepareJoiningUserGroupGraphQLApi",
    "PrepareLeavingUserGroupGraphQLApi"};

TEST_F(ProtocolPeerTest, CommunityRankingsAndWhalesFollowThePlayers) {
  const auto groups = Run<GetUserGroupsGraphQLApi>();
  ASSERT_TRUE(groups && groups->userGroups && groups->userGroups->size() == 3);
  // This refers to a record inside groups and keeps the state from before joining, so the later
  // membership check runs a new read instead of looking here again.
  const auto& reef = *groups->userGroups->back();
  EXPECT_FALSE(reef.joined);
  const std::string reefId = reef.id.value_or("");
  const auto prepare = Run<PrepareJoiningUserGroupGraphQLApi>([&](auto& a) { a.SetUserGroupId(reefId); });
  ASSERT_TRUE(prepare->prepareJoiningUserGroup->joinable);
  EXPECT_EQ(prepare->prepareJoiningUserGroup->userGroup->name, "Reef Walkers");
  // Joining takes the id as a number, while the preview above takes the text itself, hence the
  // conversion.
  const auto joined = Run<JoinUserGroupGraphQLApi>([&](auto& a) { a.SetUserGroupId(std::stoull(reefId)); });
  EXPECT_EQ(joined->joinUserGroup->id, reefId);
  // The same preview that allowed joining now refuses it, because the player is already a member.
  EXPECT_FALSE(Run<PrepareJoiningUserGroupGraphQLApi>([&](auto& a) { a.SetUserGroupId(reefId); })
                   ->prepareJoiningUserGroup->joinable);
  const auto after = Run<GetUserGroupGraphQLApi>();
  ASSERT_TRUE(after->userGroups && after->userGroups->size() == 3);
  EXPECT_TRUE(after->userGroups->back()->joined);
  // One member after joining means the group was empty before.
  EXPECT_EQ(after->userGroups->back()->memberCount, 1);
  EXPECT_EQ(Run<GetMeGraphQLApi>()->me->userGroup->name, "Reef Walkers");

  // Catches rank the player in the season and score for the group.
  const std::uint64_t first = server.AddItem(player.userId, "1001", "ZAVO");
  // Two catches of different masters, 1001 and 1002, give the season two results to rank and let
  // the filter by master below tell them apart.
  server.AddItem(player.userId, "1002", "ZAVO");
  const auto season = Run<GetCurrentRankingSeasonGraphQLApi>();
  ASSERT_TRUE(season->currentRankingSeason && season->currentRankingSeason->targets);
  EXPECT_EQ(season->currentRankingSeason->targets->size(), 2U);
  EXPECT_FALSE(season->currentRankingSeason->IsTermUntilNull());
  // No item master is given here, so the prizes are asked for without that filter.
  const auto prizes = Run<GetCurrentRankingSeasonPrizesGraphQLApi>([](auto& a) { a.SetItemMasterId(std::nullopt); });
  ASSERT_TRUE(prizes->currentRankingSeasonPrizes && prizes->currentRankingSeasonPrizes->size() == 3);
  // The last of the three prize bands covers ranks 4 to 10, both ends included.
  EXPECT_EQ(prizes->currentRankingSeasonPrizes->back()->minRank, 4);
  EXPECT_EQ(prizes->currentRankingSeasonPrizes->back()->maxRank, 10);
  const auto results = Run<GetCurrentRankingSeasonResultsGraphQLApi>([](auto& a) { a.SetSize(EAvatarImageSize::W256); });
  // Results are kept per catch and not per player, so this one player has two entries. The id of a
  // result is the id of the caught item, as the check against first shows.
  ASSERT_TRUE(results->currentRankingSeasonResults && results->currentRankingSeasonResults->size() == 2);
  const auto& top = *results->currentRankingSeasonResults->front();
  EXPECT_EQ(top.rank, 1);
  EXPECT_EQ(top.id, Text(first));
  EXPECT_TRUE(top.user->isMe);
  EXPECT_EQ(top.user->userGroup->name, "Reef Walkers");
  EXPECT_TRUE(top.user->avatar->imageUrl.value_or("").ends_with("?size=W256"));
  const auto one = Run<GetCurrentRankingSeasonResultGraphQLApi>([&](auto& a) { a.SetId(first); });
  EXPECT_EQ(one->currentRankingSeasonResult->id, Text(first));
  const auto byZavo = Run<GetCurrentRankingSeasonResultsGraphQLApi>([](auto& a) { a.SetItemMasterId(1002); });
  // Of the two catches, only the one of master 1002 passes the filter.
  EXPECT_EQ(byZavo->currentRankingSeasonResults->size(), 1U);

  ASSERT_TRUE(Run<GetCurrentUserGroupRankingGraphQLApi>()->currentUserGroupRanking->url);
  const auto ranking = Run<GetCurrentUserGroupRankingResultsGraphQLApi>();
  ASSERT_TRUE(ranking->currentUserGroupRankingResults && ranking->currentUserGroupRankingResults->size() == 3);
  // The player's two catches give the group a score of 2, which is sent as text.
  EXPECT_EQ(ranking->currentUserGroupRankingResults->back()->score, "2");
  EXPECT_TRUE(ranking->currentUserGroupRankingResults->back()->topUser->isMe);
  const auto mine = Run<GetCurrentUserGroupRankingResultGraphQLApi>([&](auto& a) { a.SetUserGroupId(std::stoull(reefId)); });
  // The group's own result agrees with the list above, where it stands last of three.
  EXPECT_EQ(mine->currentUserGroupRankingResult->rank, 3);
  const auto members = Run<GetCurrentUserGroupRankingMemberResultsGraphQLApi>([](auto& a) { a.SetLimit(10); });
  ASSERT_TRUE(members->currentUserGroupRankingMemberResults && members->currentUserGroupRankingMemberResults->size() == 1);
  EXPECT_EQ(members->currentUserGroupRankingMemberResults->front()->rank, 1);
  EXPECT_EQ(members->currentUserGroupRankingMemberResults->front()->score, "2");
  // The operation does not ask for this field, so it keeps its default. The 0 is not a rank.
  EXPECT_EQ(members->currentUserGroupRankingMemberResults->front()->globalRank, 0) << "not selected";
  const auto global = Run<GetCurrentUserGroupRankingGlobalResultsGraphQLApi>([](auto& a) { a.SetLimit(1); });
  EXPECT_EQ(global->currentUserGroupRankingGlobalResults->size(), 1U);

  EXPECT_TRUE(Run<PrepareLeavingUserGroupGraphQLApi>()->prepareLeavingUserGroup->leaveable);
  EXPECT_TRUE(Run<LeaveUserGroupGraphQLApi>()->leaveUserGroup);
  // Leaving a second time answers false and does not fail, so the result tells whether there was a
  // group to leave.
  EXPECT_FALSE(Run<LeaveUserGroupGraphQLApi>()->leaveUserGroup);
  EXPECT_FALSE(Run<GetMeGraphQLApi>()->me->userGroup);

  // Whales: two in the sea, none caught yet.
  server.EditState([](kiv::test::gameserver::ModelState& s) {
    // The two ids differ by one and lie above 2^54, where doubles are four apart. As doubles both
    // would become 18014398509481996 and the whales could not be told apart.
    s.currentWhales = {{18014398509481995ULL, "5001", 3, 2, "250.75", 1735689600000},
                       {18014398509481996ULL, "5002", 1, 0, "90", 1735689600000}};
    // The empty splashes and history expected below depend on there being no catches, so any that
    // exist are removed.
    s.whaleCatches.clear();
  });
  const auto whales = Run<GetCurrentWhalesGraphQLApi>();
  ASSERT_TRUE(whales->currentWhales && whales->currentWhales->size() == 2);
  EXPECT_EQ(whales->currentWhales->front()->currentRewardAmount, "250.75");
  const auto home = Run<GetHomeWhalesInfoGraphQLApi>();
  EXPECT_EQ(home->currentWhales->size(), 2U);
  // With nothing caught, the list must be present and empty, not null.
  EXPECT_TRUE(home->whaleSplashes && home->whaleSplashes->empty());
  EXPECT_TRUE(Run<GetWhaleSplashesGraphQLApi>([](auto& a) {
                a.SetCheckSince(plat::DateTime(2025, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc));
              })->whaleSplashes->empty());
  // Master 5001 is in the sea at this point, yet its history is empty: history records catches and
  // not appearances.
  EXPECT_TRUE(Run<GetWhaleHistoryGraphQLApi>([](auto& a) { a.SetItemMasterId(5001); })->whaleHistory->empty());
  EXPECT_TRUE(Run<GetWhaleHistoryWhalesGraphQLApi>()->whaleHistoryWhales->empty()) << "no whale caught yet";
}

}  // namespace
}  // namespace nerolu
