// The Market family of operations: market listings, their withdrawal, and buying from the market.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/MarketOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Holds the Market table: preparing, making and cancelling listings of tackles, tackle boxes and
// items, the market queries, and the purchases with their preparation. Prices are passed and
// expected as text, ids as numbers. The expected texts name the keys alphabetically, but the
// comparison ignores key order. Several rows expect identical variables, and there the operation's
// query text, which RunRow also compares, is what tells one operation from another.
const test::OperationFamily kMarket("Market", [] {
  return std::vector<test::OperationRow>{
      Row<PrepareListingTackleGraphQLApi>(
          "PrepareListingTackleGraphQLApi",
          [](auto& a) {
            // The price must arrive character for character. Parsing it as a number on the way
            // would lose the thousands comma and the trailing zeros of "1,000.500".
            a.SetListPrice("1,000.500");
            a.SetTackleId(1);
          },
          R"({"listPrice":"1,000.500","tackleId":1})"),
      Row<ListTackleGraphQLApi>(
          "ListTackleGraphQLApi",
          [](auto& a) {
            // "10.00" may not be shortened to "10": equal amounts, but different texts.
            a.SetListPrice("10.00");
            a.SetTackleId(2);
          },
          R"({"listPrice":"10.00","tackleId":2})"),
      Row<CancelListingTackleGraphQLApi>(
          "CancelListingTackleGraphQLApi", [](auto& a) { a.SetTackleId(3); }, R"({"tackleId":3})"),
      Row<PrepareListingTackleBoxGraphQLApi>(
          "PrepareListingTackleBoxGraphQLApi",
          [](auto& a) {
            // As text, 0.1 needs no rounding; a binary floating-point number could only come close
            // to it.
            a.SetListPrice("0.1");
            // The largest id, 2^64 - 1, checks the tackle box variable at full width, next to a
            // price that stays text.
            a.SetTackleBoxId(kMaxId);
          },
          R"({"listPrice":"0.1","tackleBoxId":18446744073709551615})"),
      Row<ListTackleBoxGraphQLApi>(
          "ListTackleBoxGraphQLApi",
          [](auto& a) {
            a.SetListPrice("5");
            a.SetTackleBoxId(4);
          },
          R"({"listPrice":"5","tackleBoxId":4})"),
      Row<CancelListingTackleBoxGraphQLApi>(
          "CancelListingTackleBoxGraphQLApi", [](auto& a) { a.SetTackleBoxId(5); }, R"({"tackleBoxId":5})"),
      Row<PrepareListingItemGraphQLApi>(
          "PrepareListingItemGraphQLApi",
          [](auto& a) {
            a.SetItemId(6);
            a.SetListPrice("2.5");
          },
          R"({"itemId":6,"listPrice":"2.5"})"),
      Row<ListItemGraphQLApi>(
          "ListItemGraphQLApi",
          [](auto& a) {
            a.SetItemId(7);
            a.SetListPrice("3");
          },
          R"({"itemId":7,"listPrice":"3"})"),
      Row<CancelListingItemGraphQLApi>(
          "CancelListingItemGraphQLApi", [](auto& a) { a.SetItemId(8); }, R"({"itemId":8})"),
      Row<GetMarketInfoGraphQLApi>(
          "GetMarketInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<MarketTacklesGraphQLApi>(
          "MarketTacklesGraphQLApi",
          [](auto& a) {
            // Three of the eleven members are set. The other eight are expected as null, so adding
            // a member to this record changes the expected text even if no row sets it.
            a.SetMarketTacklesInput(Make<MarketTacklesQueryInput>([](auto& i) {
              // Written as an array of names in the order given, under the wire name rarities.
              i.SetRaritiesValue(std::vector<ETackleRarity>{ETackleRarity::RARE, ETackleRarity::EPIC});
              i.SetOrderByValue(EMarketTacklesQueryOrderBy::LISTED_AT_DESC);
              // A plain number, assigned directly: only the enumeration members go through a
              // companion setter.
              i.limit = 20;
            }));
          },
          R"({"marketTacklesInput":{"availability":null,"endingMintingCount":null,"limit":20,"lureTypes":null,"offset":null,"orderBy":"LISTED_AT_DESC","rarities":["RARE","EPIC"],"reelTypes":null,"skillEffectTypes":null,"skillRangeTypes":null,"startingMintingCount":null}})"),
      Row<MarketTackleBoxesGraphQLApi>(
          "MarketTackleBoxesGraphQLApi",
          [](auto& a) {
            // An offset without a limit is sent as it is; the record does not fill in a limit for
            // it.
            a.SetMarketTackleBoxesInput(Make<MarketTackleBoxesQueryInput>([](auto& i) { i.offset = 40; }));
          },
          R"({"marketTackleBoxesInput":{"limit":null,"offset":40,"orderBy":null,"rarities":null}})"),
      Row<MarketItemsGraphQLApi>(
          "MarketItemsGraphQLApi",
          [](auto& a) {
            // A list with one kind still goes out as an array, while the unset ids list is null
            // and not an empty array.
            a.SetMarketItemsInput(Make<MarketItemsQueryInput>(
                [](auto& i) { i.SetKindsValue(std::vector<EItemMasterKind>{EItemMasterKind::ZAVO}); }));
          },
          R"({"marketItemsInput":{"ids":null,"kinds":["ZAVO"],"limit":null,"offset":null,"orderBy":null}})"),
      Row<PrepareBuyingMarketTackleGraphQLApi>(
          "PrepareBuyingMarketTackleGraphQLApi",
          [](auto& a) {
            // The same price and id return in the purchase row further down. Preparing and buying
            // take the same variables, so a mix-up of the two would show in the query text and not
            // here.
            a.SetListPrice("9.90");
            a.SetTackleId(10);
          },
          R"({"listPrice":"9.90","tackleId":10})"),
      Row<PrepareBuyingMarketTackleBoxGraphQLApi>(
          "PrepareBuyingMarketTackleBoxGraphQLApi",
          [](auto& a) {
            a.SetListPrice("8");
            a.SetTackleBoxId(11);
          },
          R"({"listPrice":"8","tackleBoxId":11})"),
      Row<PrepareBuyingMarketItemGraphQLApi>(
          "PrepareBuyingMarketItemGraphQLApi",
          [](auto& a) {
            // The item rows set the id before the price, the tackle rows the other way round;
            // either order passes.
            a.SetItemId(12);
            a.SetListPrice("7.0");
          },
          R"({"itemId":12,"listPrice":"7.0"})"),
      Row<BuyMarketTackleGraphQLApi>(
          "BuyMarketTackleGraphQLApi",
          [](auto& a) {
            a.SetListPrice("9.90");
            a.SetTackleId(10);
          },
          R"({"listPrice":"9.90","tackleId":10})"),
      Row<BuyMarketTackleBoxGraphQLApi>(
          "BuyMarketTackleBoxGraphQLApi",
          [](auto& a) {
            a.SetListPrice("8");
            a.SetTackleBoxId(11);
          },
          R"({"listPrice":"8","tackleBoxId":11})"),
      Row<BuyMarketItemGraphQLApi>(
          "BuyMarketItemGraphQLApi",
          [](auto& a) {
            // "7.0" keeps its zero, as in the row that prepares this purchase.
            a.SetItemId(12);
            a.SetListPrice("7.0");
          },
          R"({"itemId":12,"listPrice":"7.0"})"),
  };
});

// Duplicate names are reported as well: the second of two rows for one operation is not run, and
// the test fails with that name.
TEST_F(OperationsTest, MarketOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) { CheckFamily(kMarket); }

}  // namespace
}  // namespace nerolu
