// The Ranking family of operations: rankings, user groups and whales.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/RankingOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Lists the ranking, user group and whale operations with their setter calls and the JSON
// variables those must produce, and runs them through the shared check. The rows vary the inputs
// on purpose-built edges: absent optionals, ids too large for a double, an id sent as text, and a
// time with milliseconds. Setter lambda and JSON text describe the same input twice, so a change
// to one needs the same change to the other.
const test::OperationFamily kRanking("Ranking", [] {
  // The id 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992. It is
  // expected in quotes where the setter takes text and bare where it takes a number. The
  // checkSince row sets 600 milliseconds, and the expected text ends at the whole second,
  // 03:04:05Z.
  return std::vector<test::OperationRow>{
      Row<GetCurrentRankingSeasonGraphQLApi>(
          "GetCurrentRankingSeasonGraphQLApi", [](auto&) {}, "{}"),
      Row<GetCurrentRankingSeasonPrizesGraphQLApi>(
          "GetCurrentRankingSeasonPrizesGraphQLApi", [](auto& a) { a.SetItemMasterId(std::nullopt); },
          R"({"itemMasterId":null})"),
      Row<GetCurrentRankingSeasonResultsGraphQLApi>(
          "GetCurrentRankingSeasonResultsGraphQLApi",
          [](auto& a) {
            // The largest unsigned 64-bit value must keep all its digits: a signed 64-bit
            // conversion would give -1, and a double would give 18446744073709551616.
            a.SetItemMasterId(kMaxId);
            // The enum is expected as its name in quotes, not as a number.
            a.SetSize(EAvatarImageSize::W256);
          },
          R"({"itemMasterId":18446744073709551615,"size":"W256"})"),
      Row<GetCurrentRankingSeasonResultGraphQLApi>(
          "GetCurrentRankingSeasonResultGraphQLApi", [](auto& a) { a.SetId(42); }, R"({"id":42})"),
      Row<GetCurrentUserGroupRankingGraphQLApi>(
          "GetCurrentUserGroupRankingGraphQLApi", [](auto&) {}, "{}"),
      Row<GetCurrentUserGroupRankingResultsGraphQLApi>(
          "GetCurrentUserGroupRankingResultsGraphQLApi", [](auto& a) { a.SetSize(EAvatarImageSize::W256); },
          R"({"size":"W256"})"),
      Row<GetCurrentUserGroupRankingResultGraphQLApi>(
          "GetCurrentUserGroupRankingResultGraphQLApi",
          [](auto& a) {
            a.SetUserGroupId(7);
            a.SetSize(EAvatarImageSize::W256);
          },
          R"({"userGroupId":7,"size":"W256"})"),
      Row<GetCurrentUserGroupRankingMemberResultsGraphQLApi>(
          "GetCurrentUserGroupRankingMemberResultsGraphQLApi",
          [](auto& a) {
            // An empty optional keeps its key, with null as the value; leaving the key out would
            // not match the expected variables.
            a.SetUserGroupId(std::nullopt);
            a.SetLimit(100);
          },
          R"({"userGroupId":null,"limit":100})"),
      Row<GetCurrentUserGroupRankingGlobalResultsGraphQLApi>(
          "GetCurrentUserGroupRankingGlobalResultsGraphQLApi",
          [](auto& a) {
            // Here the limit is the null one, so together with the row above both its forms are
            // covered, 100 and null.
            a.SetLimit(std::nullopt);
            a.SetSize(EAvatarImageSize::W256);
          },
          R"({"limit":null,"size":"W256"})"),
      Row<GetUserGroupsGraphQLApi>(
          "GetUserGroupsGraphQLApi", [](auto&) {}, "{}"),
      Row<GetUserGroupGraphQLApi>(
          "GetUserGroupGraphQLApi", [](auto&) {}, "{}"),
      Row<PrepareJoiningUserGroupGraphQLApi>(
          "PrepareJoiningUserGroupGraphQLApi", [](auto& a) { a.SetUserGroupId("9007199254740993"); },
          R"({"userGroupId":"9007199254740993"})"),
      Row<JoinUserGroupGraphQLApi>(
          "JoinUserGroupGraphQLApi", [](auto& a) { a.SetUserGroupId(9007199254740993ULL); },
          R"({"userGroupId":9007199254740993})"),
      Row<PrepareLeavingUserGroupGraphQLApi>(
          "PrepareLeavingUserGroupGraphQLApi", [](auto&) {}, "{}"),
      Row<LeaveUserGroupGraphQLApi>(
          "LeaveUserGroupGraphQLApi", [](auto&) {}, "{}"),
      Row<GetCurrentWhalesGraphQLApi>(
          "GetCurrentWhalesGraphQLApi", [](auto&) {}, "{}"),
      Row<GetHomeWhalesInfoGraphQLApi>(
          "GetHomeWhalesInfoGraphQLApi",
          [](auto& a) { a.SetCheckSince(plat::DateTime(2025, 1, 2, 3, 4, 5, 600, plat::DateTimeKind::Utc)); },
          R"({"checkSince":"2025-01-02T03:04:05Z"})"),
      Row<GetWhaleSplashesGraphQLApi>(
          "GetWhaleSplashesGraphQLApi", [](auto&) {}, "{}"),
      Row<GetWhaleHistoryGraphQLApi>(
          "GetWhaleHistoryGraphQLApi", [](auto& a) { a.SetItemMasterId(5); }, R"({"itemMasterId":5})"),
      Row<GetWhaleHistoryWhalesGraphQLApi>(
          "GetWhaleHistoryWhalesGraphQLApi", [](auto&) {}, "{}"),
  };
});

// Rows run in the manifest's order, so their order in the table has no effect on the run.
TEST_F(OperationsTest, RankingOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) { CheckFamily(kRanking); }

}  // namespace
}  // namespace nerolu
