// The Shop family of operations: the shop, buy-and-open, recycling and crafting.
// One row each, run against the scripted game-server peer by OperationsTest::CheckFamily.

#include <gtest/gtest.h>

#include <vector>

#include "game/protocol/ShopOperations.h"
#include "tests/game/protocol/OperationsTest.h"

namespace nerolu {
namespace {

using test::kMaxId;
using test::Make;
using test::OperationsTest;
using test::Row;

// Pairs each shop operation with a lambda that sets its arguments and with the JSON body expected
// for them. The rows are built by the lambda given to kShop, and the single test at the end hands
// the whole family to CheckFamily. Operations without arguments get an empty lambda and the body
// "{}".
const test::OperationFamily kShop("Shop", [] {
  return std::vector<test::OperationRow>{
      Row<GetShopInfoGraphQLApi>(
          "GetShopInfoGraphQLApi", [](auto&) {}, "{}"),
      Row<ShopItemsGraphQLApi>(
          "ShopItemsGraphQLApi", [](auto&) {}, "{}"),
      Row<PrepareBuyingShopItemGraphQLApi>(
          "PrepareBuyingShopItemGraphQLApi",
          [](auto& a) {
            a.SetShopItemId(3);
            // An argument set to nullopt stays in the body as an explicit null; its key is not
            // left out.
            a.SetUseTicket(std::nullopt);
          },
          R"({"shopItemId":3,"useTicket":null})"),
      Row<BuyShopItemGraphQLApi>(
          "BuyShopItemGraphQLApi",
          [](auto& a) {
            a.SetShopItemId(3);
            // The value false is sent as such, which keeps it distinct from the null in the row
            // above.
            a.SetUseTicket(false);
          },
          R"({"shopItemId":3,"useTicket":false})"),
      Row<BuyShopItemIapGraphQLApi>(
          "BuyShopItemIapGraphQLApi",
          [](auto& a) {
            a.SetIapReceiptInput(Make<IapReceiptInput>([](auto& i) {
              i.payload = "receipt";
              i.store = "GooglePlay";
              i.transactionId = "GPA.1";
            }));
            a.SetShopItemId(8);
          },
          R"({"iapReceiptInput":{"payload":"receipt","store":"GooglePlay","transactionId":"GPA.1"},"shopItemId":8})"),
      Row<BuyShopItemOnChainGraphQLApi>(
          "BuyShopItemOnChainGraphQLApi", [](auto& a) { a.SetShopItemId(11); }, R"({"shopItemId":11})"),
      Row<BuyAndOpenShopItemGraphQLApi>(
          "BuyAndOpenShopItemGraphQLApi",
          [](auto& a) {
            a.SetShopItemId(4);
            a.SetUseTicket(true);
          },
          R"({"shopItemId":4,"useTicket":true})"),
      Row<BuyAndOpenShopItemIapGraphQLApi>(
          "BuyAndOpenShopItemIapGraphQLApi",
          [](auto& a) {
            a.SetShopItemId(5);
            // A null record pointer gives null for the whole argument. The expected body names
            // shopItemId first here, while the buying row with a receipt names it last.
            a.SetIapReceiptInput(nullptr);
          },
          R"({"shopItemId":5,"iapReceiptInput":null})"),
      Row<RecycleGraphQLApi>(
          "RecycleGraphQLApi",
          [](auto& a) {
            // The enum travels as its member name, "TICKET", not as a number.
            a.SetWhat(ERecycleWhat::TICKET);
            // The largest unsigned 64-bit id shows that no digit is lost; a detour through a
            // double or a signed integer would change it.
            a.SetWhatId(kMaxId);
            a.SetAmount(2);
          },
          R"({"what":"TICKET","whatId":18446744073709551615,"amount":2})"),
      Row<GetRecipesGraphQLApi>(
          "GetRecipesGraphQLApi",
          [](auto& a) {
            // Just two of the seven members are set, and the body still lists the other five as
            // null.
            a.SetRecipesQueryInput(Make<RecipesQueryInput>([](auto& i) {
              // The typed setter fills the raw avatarGenders list, which is why the body holds the
              // text "MALE".
              i.SetAvatarGendersValue(std::vector<EGender>{EGender::MALE});
              i.ids = std::vector<std::uint64_t>{kMaxId};
            }));
            a.SetSize(EItemMasterImageSize::W256);
          },
          R"({"recipesQueryInput":{"avatarGenders":["MALE"],"availability":null,"ids":[18446744073709551615],"kind":null,"materialItemMasterIds":null,"skillEffectTypes":null,"skillRangeTypes":null},"size":"W256"})"),
      Row<PreparePerformingRecipeGraphQLApi>(
          "PreparePerformingRecipeGraphQLApi", [](auto& a) { a.SetRecipeId(77); }, R"({"recipeId":77})"),
      Row<PerformRecipeGraphQLApi>(
          "PerformRecipeGraphQLApi", [](auto& a) { a.SetRecipeId(78); }, R"({"recipeId":78})"),
  };
});

// One test covers the family, so a failure in any row is reported under this name.
TEST_F(OperationsTest, ShopOperationsSendTheirBodiesAndReadTheirRepliesLikeTheirJsonTwins) { CheckFamily(kShop); }

}  // namespace
}  // namespace nerolu
