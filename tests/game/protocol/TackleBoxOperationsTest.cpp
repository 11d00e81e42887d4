// The TackleBox family of operations: tackle boxes: reads, minting and opening.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/TackleBoxOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Gives each tackle box operation its arguments and the JSON body they should produce, from
// queries through minting to opening. The lambda passed to kTackleBox builds the rows, and the
// test below runs them through CheckFamily.
const test::OperationFamily kTackleBox("TackleBox", [] {
  return std::vector<test::OperationRow>{
      Row<GetTackleBoxesGraphQLApi>(
          "GetTackleBoxesGraphQLApi",
          [](auto& a) {
            // Make builds the input record and lets the inner lambda fill it, so the nested object
            // in the body comes from a real TackleBoxesQueryInput.
            a.SetTackleBoxesInput(Make<TackleBoxesQueryInput>([](auto& i) {
              i.ids = std::vector<std::uint64_t>{1, 2};
              i.nftTransferable = false;
            }));
          },
          R"({"tackleBoxesInput":{"ids":[1,2],"nftTransferable":false}})"),
      Row<GetTackleBoxInfoGraphQLApi>(
          "GetTackleBoxInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<TackleBoxMintInfoGraphQLApi>(
          "TackleBoxMintInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<PrepareMintingTackleBoxGraphQLApi>(
          "PrepareMintingTackleBoxGraphQLApi",
          [](auto& a) {
            // The two parents get different ids, here 10 and 11, so that swapping them would
            // change the body.
            a.SetParentTackleAId(10);
            a.SetParentTackleBId(11);
          },
          R"({"parentTackleAId":10,"parentTackleBId":11})"),
      Row<MintTackleBoxGraphQLApi>(
          "MintTackleBoxGraphQLApi",
          [](auto& a) {
            // The ids differ from those of the preparing row, so a body from one operation cannot
            // pass for the other.
            a.SetParentTackleAId(12);
            a.SetParentTackleBId(13);
          },
          R"({"parentTackleAId":12,"parentTackleBId":13})"),
      Row<OpenTackleBoxGraphQLApi>(
          "OpenTackleBoxGraphQLApi", [](auto& a) { a.SetTackleBoxId(14); }, R"({"tackleBoxId":14})"),
  };
});

TEST_F(OperationsTest, TackleBoxOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) {
  CheckFamily(kTackleBox);
}

}  // namespace
}  // namespace nerolu
