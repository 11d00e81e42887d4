// The Fishing family of operations: the fishing game: its start, polls, catches and end.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/FishingOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Holds the Fishing table, whose rows mostly send no variables; the others send an image size, a
// client time and a hit id. The time is built with 750 milliseconds and expected as
// "2024-03-05T07:08:09Z", so the fraction is cut off, not rounded up to 10 seconds, and the UTC
// kind shows as the final Z. The names tie the rows to the manifest and the reply fixtures.
const test::OperationFamily kFishing("Fishing", [] {
  return std::vector<test::OperationRow>{
      Row<PrepareStartingGameGraphQLApi>(
          "PrepareStartingGameGraphQLApi", [](auto&) {}, "{}"),
      Row<DoTurboGameGraphQLApi>(
          "DoTurboGameGraphQLApi", [](auto&) {}, "{}"),
      Row<CheckInGameGraphQLApi>(
          "CheckInGameGraphQLApi", [](auto&) {}, "{}"),
      Row<GetInGameInfoGraphQLApi>(
          "GetInGameInfoGraphQLApi", [](auto& a) { a.SetSize(ELandImageSize::W512); }, R"({"size":"W512"})"),
      Row<StartGameGraphQLApi>(
          "StartGameGraphQLApi",
          [](auto& a) { a.SetClientTime(plat::DateTime(2024, 3, 5, 7, 8, 9, 750, plat::DateTimeKind::Utc)); },
          R"({"clientTime":"2024-03-05T07:08:09Z"})"),
      Row<PollGameGraphQLApi>(
          "PollGameGraphQLApi", [](auto&) {}, "{}"),
      Row<CurrentGameDeckGraphQLApi>(
          "CurrentGameDeckGraphQLApi", [](auto&) {}, "{}"),
      Row<CurrentGameSummaryGraphQLApi>(
          "CurrentGameSummaryGraphQLApi", [](auto&) {}, "{}"),
      Row<CatchZavoGraphQLApi>(
          "CatchZavoGraphQLApi", [](auto& a) { a.SetHitId("hit-17"); }, R"({"hitId":"hit-17"})"),
      Row<FinishGameGraphQLApi>(
          "FinishGameGraphQLApi", [](auto&) {}, "{}"),
  };
});

// The rows do not play a game through: RunRow scripts the replies for one operation at a time, so
// no row depends on an earlier one having started a game.
TEST_F(OperationsTest, FishingOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) { CheckFamily(kFishing); }

}  // namespace
}  // namespace nerolu
