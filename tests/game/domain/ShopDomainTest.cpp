// The shop domain against the local game server: the item list is replaced by each load
// and never patched by a purchase; each kind of purchase replaces its shared answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/domain/common/DomainCall.h"
#include "game/domain/shop/ShopInfo.h"
#include "platform/async/Task.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

class ShopDomainTest : public DomainPeerFixture {
 public:
  std::shared_ptr<IapReceiptInput> Receipt(const char* payload, const char* transaction) {
    auto receipt = std::make_shared<IapReceiptInput>();
    receipt->payload = payload;
    receipt->store = "GooglePlay";
    receipt->transactionId = transaction;
    return receipt;
  }
  ShopInfoDomain shop;
};

TEST_F(ShopDomainTest, PurchasesLeaveTheLoadedItemListAloneUntilTheNextLoad) {
  server.SetBalance(player.userId, {"20", "0", "0"});
  EXPECT_FALSE(shop.ShopItemEntityList().IsLoaded());  // absent, not empty, before a load
  EXPECT_TRUE(shop.PrepareBuyingShopItemEntity().IsEmpty());

  Await(shop.LoadShopInfoAsync());
  const auto list = shop.ShopItemEntityList().ShopItems;
  ASSERT_TRUE(list && list->size() == 2U);
  const auto stocked = (*list)[1].ShopItem;
  EXPECT_EQ(stocked->stockQuantity, 3);

  Await(shop.PrepareBuyingShopItemApiAsync(ShopItemId(2), false));
  EXPECT_EQ(LastVariables("prepareBuyingShopItem"), nlohmann::json::parse(R"({"shopItemId":2,"useTicket":false})"));
  ASSERT_FALSE(shop.PrepareBuyingShopItemEntity().IsEmpty());
  EXPECT_TRUE(shop.PrepareBuyingShopItemEntity().PrepareBuyingShopItemResult->buyable);

  Await(shop.BuyShopItemApiAsync(ShopItemId(2), false));
  EXPECT_EQ(LastVariables("buyShopItem"), nlohmann::json::parse(R"({"shopItemId":2,"useTicket":false})"));
  ASSERT_TRUE(shop.BuyShopItemEntity().BuyShopItemResult);
  EXPECT_EQ(shop.BuyShopItemEntity().BuyShopItemResult->typename_, "Item");
  // The cached list is the same object with the same stock; only a reload shows the sale.
  EXPECT_EQ(shop.ShopItemEntityList().ShopItems, list);
  EXPECT_EQ(stocked->stockQuantity, 3);
  Await(shop.LoadShopInfoAsync());
  EXPECT_NE(shop.ShopItemEntityList().ShopItems, list);
  EXPECT_EQ((*shop.ShopItemEntityList().ShopItems)[1].ShopItem->stockQuantity, 2);
  EXPECT_EQ(Count("shopItems"), 2U);
}

TEST_F(ShopDomainTest, EachKindOfPurchaseEmptiesTheOtherKindsPart) {
  server.SetBalance(player.userId, {"0", "0", "20"});
  Await(shop.BuyShopItemApiAsync(ShopItemId(1), true));
  EXPECT_EQ(LastVariables("buyShopItem")["useTicket"], true);
  ASSERT_TRUE(shop.BuyShopItemEntity().BuyShopItemResult);
  EXPECT_FALSE(shop.BuyShopItemEntity().BuyShopItemIapResult);

  const auto receipt = Receipt("signed-receipt", "GPA.7");
  Await(shop.BuyIapProductIapAsync(ShopItemId(1), receipt));
  const auto sent = LastVariables("buyShopItemIap");
  EXPECT_EQ(sent["shopItemId"], 1);
  EXPECT_EQ(sent["iapReceiptInput"]["transactionId"], "GPA.7");
  EXPECT_FALSE(shop.BuyShopItemEntity().BuyShopItemResult);
  ASSERT_TRUE(shop.BuyShopItemEntity().BuyShopItemIapResult);
  EXPECT_EQ(shop.BuyShopItemEntity().BuyShopItemIapResult->typename_, "Tackle");

  Await(shop.BuyShopItemApiAsync(ShopItemId(1), false));
  EXPECT_TRUE(shop.BuyShopItemEntity().BuyShopItemResult);
  EXPECT_FALSE(shop.BuyShopItemEntity().BuyShopItemIapResult);

  server.EditState([&](kiv::test::gameserver::ModelState& s) {
    s.players.at(player.userId).social.walletAddress = "0x52908400098527886E0F7030069857D2E4169EE7";
  });
  Await(shop.BuyShopItemOnChainApiAsync(ShopItemId(1)));
  EXPECT_EQ(LastVariables("buyShopItemOnChain"), nlohmann::json::parse(R"({"shopItemId":1})"));
  EXPECT_FALSE(shop.OnChainPayArgumentsEntity().IsEmpty());
}

TEST_F(ShopDomainTest, AFailedCallKeepsThePreviousAnswers) {
  server.SetBalance(player.userId, {"0", "0", "20"});
  Await(shop.LoadShopInfoAsync());
  Await(shop.BuyShopItemApiAsync(ShopItemId(1), false));
  const auto list = shop.ShopItemEntityList().ShopItems;
  const auto answer = shop.BuyShopItemEntity().BuyShopItemResult;

  server.FailNextWithError("shopItems", "APP_BUSY", "Busy.");
  EXPECT_THROW(Await(shop.LoadShopInfoAsync()), DomainCallException);
  EXPECT_EQ(shop.ShopItemEntityList().ShopItems, list);

  server.FailNextWithError("buyShopItemIap", "APP_BUSY", "Busy.");
  EXPECT_THROW(Await(shop.BuyIapProductIapAsync(ShopItemId(1), Receipt("signed-receipt", "GPA.8"))),
               DomainCallException);
  EXPECT_EQ(shop.BuyShopItemEntity().BuyShopItemResult, answer);
  EXPECT_FALSE(shop.BuyShopItemEntity().BuyShopItemIapResult);
}

}  // namespace
}  // namespace nerolu::test
