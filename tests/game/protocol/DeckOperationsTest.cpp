// The Deck family of operations: the deck and its size.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/DeckOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Holds the Deck table: rows for reading the deck, filling and clearing positions, and raising the
// maximum count, which CheckFamily matches by name with the manifest. Three of the rows set
// variables, and between them they cover a single record, a list of records and a bare number.
const test::OperationFamily kDeck("Deck", [] {
  return std::vector<test::OperationRow>{
      Row<GetDeckInfoGraphQLApi>(
          "GetDeckInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<GetDeckGraphQLApi>(
          "GetDeckGraphQLApi", [](auto&) {}, "{}"),
      Row<SetDeckItemGraphQLApi>(
          "SetDeckItemGraphQLApi",
          [](auto& a) {
            // An item and a tackle are left unset and must go out as null beside the land.
            a.SetDeckItemInput(Make<DeckItemInput>([](auto& i) {
              i.landId = 7;
              i.position = 1;
            }));
          },
          R"({"deckItemInput":{"itemId":null,"landId":7,"position":1,"tackleId":null}})"),
      Row<SetDeckItemsGraphQLApi>(
          "SetDeckItemsGraphQLApi",
          [](auto& a) {
            // The braces build a list, so the expected text has an array even for a single record.
            a.SetDeckItemInputs({Make<DeckItemInput>([](auto& i) {
              i.itemId = 3;
              i.landId = kMaxId;
              i.position = 16;
              // Zero is a value: the expected text has "tackleId":0, where the unset member in the
              // row above gives null.
              i.tackleId = 0;
            })});
          },
          R"({"deckItemInputs":[{"itemId":3,"landId":18446744073709551615,"position":16,"tackleId":0}]})"),
      Row<ClearDeckItemGraphQLApi>(
          "ClearDeckItemGraphQLApi", [](auto& a) { a.SetPosition(16); }, R"({"position":16})"),
      Row<PrepareIncreasingMaximumDeckItemsCountGraphQLApi>(
          "PrepareIncreasingMaximumDeckItemsCountGraphQLApi", [](auto&) {}, "{}"),
      Row<IncreaseMaximumDeckItemsCountGraphQLApi>(
          "IncreaseMaximumDeckItemsCountGraphQLApi", [](auto&) {}, "{}"),
  };
});

// The row order in the table is free, since CheckFamily looks rows up by name and follows the
// manifest's order.
TEST_F(OperationsTest, DeckOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) { CheckFamily(kDeck); }

}  // namespace
}  // namespace nerolu
