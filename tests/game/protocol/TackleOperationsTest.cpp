// The Tackle family of operations: tackles: reads, upgrades, boosts, repairs, skills and points.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/TackleOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Ties each tackle operation to sample arguments and the JSON body expected from them. The
// preparing and performing calls of an action have separate rows with their own ids, so their
// bodies cannot be confused. The lambda given to kTackle returns the rows, and CheckFamily
// receives them in the test at the end.
const test::OperationFamily kTackle("Tackle", [] {
  // Tackle ids range from 0 in the availabilities row to the unsigned 64-bit maximum in the row
  // that prepares a level upgrade, so zero must not be treated as unset and the maximum must keep
  // its digits.
  return std::vector<test::OperationRow>{
      Row<GetTacklesGraphQLApi>(
          "GetTacklesGraphQLApi",
          [](auto& a) {
            // The tackleBoxMintable member is left alone and appears as null in the body. The
            // details row does the opposite, setting only that member.
            a.SetTacklesInput(Make<TacklesQueryInput>([](auto& i) {
              i.ids = std::vector<std::uint64_t>{5};
              i.nftTransferable = true;
            }));
          },
          R"({"tacklesInput":{"ids":[5],"nftTransferable":true,"tackleBoxMintable":null}})"),
      Row<GetTackleInfoGraphQLApi>(
          "GetTackleInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<GetTackleDetailsApiGraphQLApi>(
          "GetTackleDetailsApiGraphQLApi",
          [](auto& a) { a.SetTacklesInput(Make<TacklesQueryInput>([](auto& i) { i.tackleBoxMintable = false; })); },
          R"({"tacklesInput":{"ids":null,"nftTransferable":null,"tackleBoxMintable":false}})"),
      Row<GetTackleMethodAvailabilitiesGraphQLApi>(
          "GetTackleMethodAvailabilitiesGraphQLApi", [](auto& a) { a.SetTackleId(0); }, R"({"tackleId":0})"),
      Row<PrepareUpgradingTackleLevelGraphQLApi>(
          "PrepareUpgradingTackleLevelGraphQLApi", [](auto& a) { a.SetTackleId(kMaxId); },
          R"({"tackleId":18446744073709551615})"),
      Row<UpgradeTackleLevelGraphQLApi>(
          "UpgradeTackleLevelGraphQLApi", [](auto& a) { a.SetTackleId(123); }, R"({"tackleId":123})"),
      Row<PrepareBoostingTackleLevelUpgradeGraphQLApi>(
          "PrepareBoostingTackleLevelUpgradeGraphQLApi", [](auto& a) { a.SetTackleId(1); }, R"({"tackleId":1})"),
      Row<BoostTackleLevelUpgradeGraphQLApi>(
          "BoostTackleLevelUpgradeGraphQLApi", [](auto& a) { a.SetTackleId(2); }, R"({"tackleId":2})"),
      Row<PrepareRepairingTackleGraphQLApi>(
          "PrepareRepairingTackleGraphQLApi",
          [](auto& a) {
            // Both ids are plain numbers, so distinct values are what reveals a mix-up between the
            // tackle that is consumed and the one that is repaired.
            a.SetConsumingTackleId(3);
            a.SetTackleId(4);
          },
          R"({"consumingTackleId":3,"tackleId":4})"),
      Row<RepairTackleGraphQLApi>(
          "RepairTackleGraphQLApi",
          [](auto& a) {
            // The expected body starts with tackleId, whereas the preparing row above starts with
            // consumingTackleId.
            a.SetTackleId(6);
            a.SetConsumingTackleId(5);
          },
          R"({"tackleId":6,"consumingTackleId":5})"),
      Row<PrepareUnlockingTackleSkillGraphQLApi>(
          "PrepareUnlockingTackleSkillGraphQLApi", [](auto& a) { a.SetTackleId(7); }, R"({"tackleId":7})"),
      Row<UnlockTackleSkillGraphQLApi>(
          "UnlockTackleSkillGraphQLApi", [](auto& a) { a.SetTackleId(8); }, R"({"tackleId":8})"),
      Row<ConsumeRemainingPointGraphQLApi>(
          "ConsumeRemainingPointGraphQLApi",
          [](auto& a) {
            // The lurePoint member is not set, so the body carries it as null between the points
            // that were given.
            a.SetPoints(Make<ConsumeRemainingPointInput>([](auto& i) {
              i.linePoint = "1";
              // Points are texts, so "2.50" must arrive with its trailing zero; passing it through
              // a number would lose that.
              i.reelPoint = "2.50";
              i.rodPoint = "0";
            }));
            a.SetTackleId(9);
          },
          R"({"points":{"linePoint":"1","lurePoint":null,"reelPoint":"2.50","rodPoint":"0"},"tackleId":9})"),
  };
});

TEST_F(OperationsTest, TackleOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) { CheckFamily(kTackle); }

}  // namespace
}  // namespace nerolu
