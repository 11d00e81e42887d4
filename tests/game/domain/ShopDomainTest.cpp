// The shop domain against the local game server: the item list is replaced by each load
// and never patched by a purchase; each kind of purchase replaces its shared answer; what
// buy-and-open delivered can be recycled once, for the UT its answer named.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/domain/common/DomainCall.h"
#include "game/domain/shop/ShopInfo.h"
#include "game/protocol/ShopOperations.h"
#include "platform/async/Task.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

// Runs purchases, loads and recycling through one domain object and compares what it holds
// afterwards with the server's model and with the variables the server received. Answers and lists
// are compared by pointer, so a test takes a copy of the pointer before the call under test and
// can then tell the same object from an equal one. Each purchase answer has an ordinary part and a
// receipt part, and a successful purchase fills one and empties the other. Refused calls surface
// as DomainCallException from Await. Recycling has no method on the shop domain here, so it runs
// as a bare operation on the id a purchase returned.
class ShopDomainTest : public DomainPeerFixture {
 public:
  // Builds a new receipt object on each call. The store stays fixed while payload and transaction
  // vary, so a test can recognise its own receipt in the variables the server logged.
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
  // Holding this pointer across the purchase is what lets the later checks tell an untouched list
  // from a rebuilt one with equal contents.
  const auto list = shop.ShopItemEntityList().ShopItems;
  ASSERT_TRUE(list && list->size() == 2U);
  const auto stocked = (*list)[1].ShopItem;
  EXPECT_EQ(stocked->stockQuantity, 3);

  Await(shop.PrepareBuyingShopItemApiAsync(ShopItemId(2), false));
  // Both sides are parsed JSON, so key order is irrelevant, but an extra or missing variable fails
  // the comparison.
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
  // The server sold one of three, so the new list shows 3 - 1 = 2, while the entry taken from the
  // first list still read 3.
  EXPECT_EQ((*shop.ShopItemEntityList().ShopItems)[1].ShopItem->stockQuantity, 2);
  // One fetch for each explicit load: neither the preview nor the purchase fetched the list on its
  // own.
  EXPECT_EQ(Count("shopItems"), 2U);
}

TEST_F(ShopDomainTest, EachKindOfPurchaseEmptiesTheOtherKindsPart) {
  server.SetBalance(player.userId, {"0", "0", "20"});
  Await(shop.BuyShopItemApiAsync(ShopItemId(1), true));
  // The ticket choice must arrive as the JSON boolean true, not as text or a number.
  EXPECT_EQ(LastVariables("buyShopItem")["useTicket"], true);
  ASSERT_TRUE(shop.BuyShopItemEntity().BuyShopItemResult);
  EXPECT_FALSE(shop.BuyShopItemEntity().BuyShopItemIapResult);

  const auto receipt = Receipt("signed-receipt", "GPA.7");
  Await(shop.BuyIapProductIapAsync(ShopItemId(1), receipt));
  const auto sent = LastVariables("buyShopItemIap");
  EXPECT_EQ(sent["shopItemId"], 1);
  EXPECT_EQ(sent["iapReceiptInput"]["transactionId"], "GPA.7");
  // If the ordinary part stayed filled here, a reader could take the earlier purchase for the
  // result of this one.
  EXPECT_FALSE(shop.BuyShopItemEntity().BuyShopItemResult);
  ASSERT_TRUE(shop.BuyShopItemEntity().BuyShopItemIapResult);
  EXPECT_EQ(shop.BuyShopItemEntity().BuyShopItemIapResult->typename_, "Tackle");

  // The same rule in the other direction: an ordinary purchase after a receipt purchase empties
  // the receipt part.
  Await(shop.BuyShopItemApiAsync(ShopItemId(1), false));
  EXPECT_TRUE(shop.BuyShopItemEntity().BuyShopItemResult);
  EXPECT_FALSE(shop.BuyShopItemEntity().BuyShopItemIapResult);

  // The wallet address goes straight into the server's model; the shop domain has no part in
  // setting it.
  server.EditState([&](kiv::test::gameserver::ModelState& s) {
    s.players.at(player.userId).social.walletAddress = "0x52908400098527886E0F7030069857D2E4169EE7";
  });
  Await(shop.BuyShopItemOnChainApiAsync(ShopItemId(1)));
  EXPECT_EQ(LastVariables("buyShopItemOnChain"), nlohmann::json::parse(R"({"shopItemId":1})"));
  // The on-chain purchase answers through an entity of its own, holding payment arguments instead
  // of a delivered holding.
  EXPECT_FALSE(shop.OnChainPayArgumentsEntity().IsEmpty());
}

TEST_F(ShopDomainTest, AFailedCallKeepsThePreviousAnswers) {
  server.SetBalance(player.userId, {"0", "0", "20"});
  Await(shop.LoadShopInfoAsync());
  Await(shop.BuyShopItemApiAsync(ShopItemId(1), false));
  const auto list = shop.ShopItemEntityList().ShopItems;
  // The ordinary part is filled first so that the failing receipt purchase below has something to
  // lose. A domain that emptied the old answer before sending would be caught by the comparison
  // with this pointer.
  const auto answer = shop.BuyShopItemEntity().BuyShopItemResult;

  server.FailNextWithError("shopItems", "APP_BUSY", "Busy.");
  EXPECT_THROW(Await(shop.LoadShopInfoAsync()), DomainCallException);
  EXPECT_EQ(shop.ShopItemEntityList().ShopItems, list);

  server.FailNextWithError("buyShopItemIap", "APP_BUSY", "Busy.");
  EXPECT_THROW(Await(shop.BuyIapProductIapAsync(ShopItemId(1), Receipt("signed-receipt", "GPA.8"))),
               DomainCallException);
  EXPECT_EQ(shop.BuyShopItemEntity().BuyShopItemResult, answer);
  // The receipt part stays empty too, so the failure leaves no half-filled answer behind.
  EXPECT_FALSE(shop.BuyShopItemEntity().BuyShopItemIapResult);
}

TEST_F(ShopDomainTest, BuyAndOpenAnswersTheOpenedHoldingAndRecyclingGrantsItsUtOnce) {
  // Item 7 is opened on purchase and has a stock of 2; item 8 is not opened and carries no stock
  // number. Both cost 10 UT, which the balances below are chosen around.
  server.SetShopItems({kiv::test::PeerShopItem{7, "Mystery Tackle", "UT", "10", 2, "Tackle", "2001", true},
                       kiv::test::PeerShopItem{8, "Plain Tackle", "UT", "10", std::nullopt, "Tackle", "2001", false}});
  server.SetBalance(player.userId, {"0", "0", "30"});
  Await(shop.LoadShopInfoAsync());
  const auto list = shop.ShopItemEntityList().ShopItems;
  EXPECT_TRUE((*list)[0].ShopItem->buyAndOpen);

  Await(shop.BuyAndOpenShopItemApiAsync(ShopItemId(7), false));
  EXPECT_EQ(LastVariables("buyAndOpenShopItem"), nlohmann::json::parse(R"({"shopItemId":7,"useTicket":false})"));
  const auto plain = shop.BuyAndOpenShopItemEntity().BuyAndOpenShopItemResult;
  ASSERT_TRUE(plain && plain->result);
  EXPECT_FALSE(shop.BuyAndOpenShopItemEntity().BuyAndOpenShopItemIapResult);
  EXPECT_EQ(plain->result->typename_, "Tackle");
  EXPECT_EQ(plain->recycleUt, "5");
  EXPECT_EQ(shop.ShopItemEntityList().ShopItems, list);
  EXPECT_EQ((*list)[0].ShopItem->stockQuantity, 2) << "the cached stock waits for a reload";
  // The server's own stock has dropped from 2 to 1, so the unchanged 2 in the cached list is a
  // stale value and not a purchase that failed to count.
  EXPECT_EQ(server.ShopStock(7), 1);

  Await(shop.BuyAndOpenShopItemIapApiAsync(ShopItemId(7), Receipt("signed-receipt", "GPA.9")));
  const auto sent = LastVariables("buyAndOpenShopItemIap");
  EXPECT_EQ(sent["shopItemId"], 7);
  EXPECT_EQ(sent["iapReceiptInput"]["payload"], "signed-receipt");
  const auto byReceipt = shop.BuyAndOpenShopItemEntity().BuyAndOpenShopItemIapResult;
  ASSERT_TRUE(byReceipt && byReceipt->result);
  EXPECT_FALSE(shop.BuyAndOpenShopItemEntity().BuyAndOpenShopItemResult);
  EXPECT_EQ(byReceipt->typename_, "BuyAndOpenShopItemResult");
  // The balance went from 30 to 20 with the first purchase at 10 UT, and the receipt purchase left
  // it there.
  EXPECT_EQ(server.Balance(player.userId).ut, "20") << "a receipt purchase costs no spending";

  // Refusals fail the call and keep the last answer: a shop item not opened on purchase, a
  // balance too small.
  EXPECT_THROW(Await(shop.BuyAndOpenShopItemApiAsync(ShopItemId(8), false)), DomainCallException);
  // One UT is below the price of 10, and it is also the starting balance for the recycling sums
  // below.
  server.SetBalance(player.userId, {"0", "0", "1"});
  EXPECT_THROW(Await(shop.BuyAndOpenShopItemApiAsync(ShopItemId(7), true)), DomainCallException);
  // Both refused calls were of the ordinary kind, which would have emptied the receipt part had
  // they succeeded.
  EXPECT_EQ(shop.BuyAndOpenShopItemEntity().BuyAndOpenShopItemIapResult, byReceipt);

  // Recycling: the holding leaves, its UT arrives; a second time, or a holding that did not
  // come out of buy-and-open, is refused with nothing changed.
  const auto recycle = [&](std::uint64_t id) {
    auto api = std::make_shared<RecycleGraphQLApi>();
    api->SetWhat(ERecycleWhat::TACKLE);
    api->SetWhatId(id);
    return Await(RunOperation(api, "RecycleGraphQLApi", {}));
  };
  // The id is optional text on the client and a number in the request, hence the conversion.
  const auto opened = std::stoull(plain->result->id.value_or("0"));
  const auto recycled = recycle(opened);
  EXPECT_EQ(LastVariables("recycle"), nlohmann::json::parse(R"({"what":"TACKLE","whatId":)" + std::to_string(opened) + "}"));
  EXPECT_EQ(recycled->recycle->recycleUt, "5");
  EXPECT_EQ(recycled->recycle->utBalanceBefore, "1");
  // The balance of 1 plus the 5 UT named by the purchase answer gives 6.
  EXPECT_EQ(recycled->recycle->utBalanceAfter, "6");
  // Read after the successful recycling, so comparing with it again below shows that the two
  // refusals removed nothing.
  const auto tackles = server.TackleIds(player.userId);
  EXPECT_EQ(std::count(tackles.begin(), tackles.end(), opened), 0);
  EXPECT_THROW((void)recycle(opened), DomainCallException);
  const auto starter = tackles.front();
  EXPECT_THROW((void)recycle(starter), DomainCallException);
  EXPECT_EQ(server.TackleIds(player.userId), tackles);
  EXPECT_EQ(server.Balance(player.userId).ut, "6");
  // Entry 0 is the success, 1 the repeat and 2 the starter tackle. The codes prove that the two
  // refusals have different causes, which the exception type alone would not show.
  const auto codes = RequestsOf("recycle");
  ASSERT_EQ(codes.size(), 3U);
  EXPECT_EQ(codes[1].errorCodes, std::vector<std::string>{"APP_NOT_FOUND"});
  EXPECT_EQ(codes[2].errorCodes, std::vector<std::string>{"APP_NOT_RECYCLABLE"});
}

}  // namespace
}  // namespace nerolu::test
