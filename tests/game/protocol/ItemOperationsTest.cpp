// The Item family of operations: items, lands, the zavo collection and tickets.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/ItemOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Holds the Item table, whose rows cover how query records, lists and enumerations become
// variables. Enumerations go out as their names, and the tickets row sends a size cast from 7, for
// which the expected text is "7": a value without a name is written as its number in quotes.
const test::OperationFamily kItem("Item", [] {
  return std::vector<test::OperationRow>{
      Row<GetItemInfoGraphQLApi>(
          "GetItemInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<GetItemsGraphQLApi>(
          "GetItemsGraphQLApi",
          [](auto& a) {
            // The list pairs a small id with 2^64 - 1, so both ends of the range pass through the
            // same writer.
            a.SetItemsInput(Make<ItemsQueryInput>([](auto& i) { i.ids = std::vector<std::uint64_t>{1, kMaxId}; }));
          },
          R"({"itemsInput":{"ids":[1,18446744073709551615],"nftTransferable":null}})"),
      Row<GetZavoCollectionGraphQLApi>(
          "GetZavoCollectionGraphQLApi",
          [](auto& a) {
            // The companion setter fills the wire member orderBy, and the text contains only that
            // name.
            a.SetZavoCollectionInput(Make<ZavoCollectionQueryInput>(
                [](auto& i) { i.SetOrderByValue(EZavoCollectionQueryOrderBy::CREATED_AT_DESC); }));
            // The size is a variable of its own beside the input record, not a member of it.
            a.SetSize(EItemMasterImageSize::W256);
          },
          R"({"zavoCollectionInput":{"orderBy":"CREATED_AT_DESC"},"size":"W256"})"),
      Row<GetLandInfoGraphQLApi>(
          "GetLandInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<GetLandsGraphQLApi>(
          "GetLandsGraphQLApi",
          [](auto& a) {
            a.SetLandsQueryInput(Make<LandsQueryInput>([](auto& i) {
              i.limit = 10;
              // The array must keep the order given here, S before W, since JSON arrays compare by
              // position.
              i.SetMajorZavoTypesValue(std::vector<EZavoType>{EZavoType::S, EZavoType::W});
              i.SetOrderByValue(ELandsQueryOrderBy::ID_DESC);
            }));
            a.SetSize(ELandImageSize::W1024);
          },
          R"({"landsQueryInput":{"ids":null,"limit":10,"majorZavoTypes":["S","W"],"maxUsageRate":null,"offset":null,"orderBy":"ID_DESC"},"size":"W1024"})"),
      Row<GetTicketInfoGraphQLApi>(
          "GetTicketInfoGraphQLApi", [](auto& a) { a.SetSize(EItemMasterImageSize::W256); }, R"({"size":"W256"})"),
      Row<GetTicketsGraphQLApi>(
          "GetTicketsGraphQLApi", [](auto& a) { a.SetSize(static_cast<EItemMasterImageSize>(7)); }, R"({"size":"7"})"),
  };
});

TEST_F(OperationsTest, ItemOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) { CheckFamily(kItem); }

}  // namespace
}  // namespace nerolu
