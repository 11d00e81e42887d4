// The PageCommon family of operations: the page-common and home reads: header, news, chat and banners.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/PageCommonOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Pairs each page-common and home operation with the setter calls to make and the JSON variables
// they must produce, then hands the table to the shared check. The lambda captures nothing, so the
// family keeps it as a plain function pointer, and Rows() builds fresh rows at each call.
const test::OperationFamily kPageCommon("PageCommon", [] {
  // Members left unset in a nested input are still expected, as null: the home row fills only
  // offset, and its 0 must arrive as 0, not null.
  return std::vector<test::OperationRow>{
      Row<GetPageCommonInfoGraphQLApi>(
          "GetPageCommonInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<GetInventoryStatsGraphQLApi>(
          "GetInventoryStatsGraphQLApi", [](auto&) {}, "{}"),
      Row<GetHeaderInfoGraphQLApi>(
          "GetHeaderInfoGraphQLApi", [](auto& a) { a.SetSize(EAvatarImageSize::ORIGINAL); }, R"({"size":"ORIGINAL"})"),
      Row<GetHomeInfoGraphQLApi>(
          "GetHomeInfoGraphQLApi",
          [](auto& a) { a.SetLandsQueryInput(Make<LandsQueryInput>([](auto& i) { i.offset = 0; })); },
          R"({"landsQueryInput":{"ids":null,"limit":null,"majorZavoTypes":null,"maxUsageRate":null,"offset":0,"orderBy":null}})"),
      Row<ReloadHomeInfoGraphQLApi>(
          "ReloadHomeInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<TopNewsGraphQLApi>(
          "TopNewsGraphQLApi", [](auto&) {}, "{}"),
      Row<GetTopChatMessageGraphQLApi>(
          "GetTopChatMessageGraphQLApi", [](auto&) {}, "{}"),
      Row<GetHomeBannersGraphQLApi>(
          "GetHomeBannersGraphQLApi", [](auto&) {}, "{}"),
  };
});

TEST_F(OperationsTest, PageCommonOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) {
  // An operation added here but not to the manifest's PageCommon family, or the reverse, fails
  // this check.
  CheckFamily(kPageCommon);
}

}  // namespace
}  // namespace nerolu
