// The client's operations against the local game server: the page-common and home reads, the
// shop, purchases by chain and by store, crafts, buy-and-open and recycling.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/AllRecords.h"
#include "game/protocol/MarketOperations.h"
#include "game/protocol/PageCommonOperations.h"
#include "game/protocol/ShopOperations.h"
#include "game/protocol/WalletOperations.h"
#include "tests/game/protocol_peer/ProtocolPeerTest.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu {
namespace {

using test::ProtocolPeerTest;
using test::Text;

// Reads the home and page-common records, then spends and earns through the shop, the chain, store
// receipts, crafts, buy-and-open and recycling. Each test sets balances and stock on the server
// first, so the expected amounts can be worked out by hand, and then compares the answer with the
// server's own balance and holdings. Refused store purchases arrive as a member of the result
// union, told apart by typename_, and not as failed operations. Ids returned by a purchase are
// used again by later steps, so the order within a test matters. The list covers the three tests
// below.
const test::ExercisedOperations kShopRun{
    "BuyAndOpenShopItemGraphQLApi",
    "BuyAndOpenShopItemIapGraphQLApi",
    "BuyShopItemGraphQLApi",
    "BuyShopItemIapGraphQLApi",
    "BuyShopItemOnChainGraphQLApi",
    "GetHeaderInfoGraphQLApi",
    "GetHomeBannersGraphQLApi",
    "GetHomeInfoGraphQLApi",
    "GetInventoryStatsGraphQLApi",
    "GetMarketInfoGraphQLApi",
    "GetPageCommonInfoGraphQLApi",
    "GetRecipesGraphQLApi",
    "GetShopInfoGraphQLApi",
    "GetTopChatMessageGraphQLApi",
    "PerformRecipeGraphQLApi",
    "PrepareBuyingShopItemGraphQLApi",
    "PreparePerformingRecipeGraphQLApi",
    "RecycleGraphQLApi",
    "ReloadHomeInfoGraphQLApi",
    "ShopItemsGraphQLApi",
    "TopNewsGraphQLApi",
    "UpdateMyWalletAddressGraphQLApi"};

TEST_F(ProtocolPeerTest, HomeAndPageCommonReadsShowThePlayersState) {
  // The first balance is GT and the third is UT, as the checks below show. The UT value has far
  // more digits than a double can hold, so it comes back intact only if it stays text or an exact
  // decimal.
  server.SetBalance(player.userId, {"1.5", "2", "3.0000000000000000000000000001"});
  const auto common = Run<GetPageCommonInfoGraphQLApi>();
  ASSERT_TRUE(common->balance && common->me && common->marketInfo && common->topNews && common->energy);
  EXPECT_EQ(common->balance->ut, "3.0000000000000000000000000001");
  EXPECT_EQ(common->marketInfo->tokenTypeValue(), ETokenType::NT);
  EXPECT_EQ(common->me->maximumDeckItemsCount, 16);
  ASSERT_TRUE(common->me->avatar);
  EXPECT_TRUE(common->me->avatar->imageUrl256.value_or("").ends_with("?size=W256"));
  // The refill time is selected by this operation and not by the reload below, so the same
  // accessor gives opposite answers for the two reads.
  EXPECT_FALSE(common->energy->IsWillBeRefilledAtNull());
  // The player starts with one tackle, and the purchase further down relies on that when it
  // expects two.
  EXPECT_EQ(Run<GetInventoryStatsGraphQLApi>()->inventoryStats->tacklesCount, 1);
  EXPECT_EQ(Run<GetHeaderInfoGraphQLApi>()->balance->gt, "1.5");
  const auto home = Run<GetHomeInfoGraphQLApi>();
  ASSERT_TRUE(home->tackles && home->lands && home->deck);
  EXPECT_EQ(home->tackles->front()->id, Text(server.TackleIds(player.userId).front()));
  const auto reload = Run<ReloadHomeInfoGraphQLApi>();
  EXPECT_TRUE(reload->energy->IsWillBeRefilledAtNull()) << "not selected";
  EXPECT_EQ(Run<TopNewsGraphQLApi>()->topNews->title, common->topNews->title);
  server.EditState([](kiv::test::gameserver::ModelState& s) {
    s.topChatMessage = kiv::test::gameserver::ChatMessageState{7, "Tight lines!", true, "chat://top"};
    s.homeBanners = {{"https://banners.invalid/1.png", "URL", "https://example.com/"},
                     {"https://banners.invalid/2.png", "SHOP", "shop://1"},
                     {"https://banners.invalid/3.png", "URL", "https://example.com/news"}};
  });
  const auto chat = Run<GetTopChatMessageGraphQLApi>();
  ASSERT_TRUE(chat->topChatMessage);
  EXPECT_TRUE(chat->topChatMessage->isNew);
  EXPECT_FALSE(chat->topChatMessage->user) << "not selected";
  const auto banners = Run<GetHomeBannersGraphQLApi>();
  ASSERT_TRUE(banners->homeBanners && banners->homeBanners->size() == 3);
  // The SHOP banner sits between two URL banners, so this checks the order as well as the parsed
  // kind.
  EXPECT_EQ((*banners->homeBanners)[1]->kindValue(), EHomeBannerKind::SHOP);
  // The market's token comes in its root field's record.
  EXPECT_EQ(Run<GetMarketInfoGraphQLApi>()->marketInfo->tokenTypeValue(), ETokenType::NT);

  // The shop: what is listed, previewed and bought (the union read by its type name).
  server.SetBalance(player.userId, {"0", "0", "10"});
  const auto shop = Run<GetShopInfoGraphQLApi>();
  ASSERT_TRUE(shop->shopItems && shop->shopItems->size() == 2);
  EXPECT_EQ(Run<ShopItemsGraphQLApi>()->shopItems->front()->name, shop->shopItems->front()->name);
  const auto preview = Run<PrepareBuyingShopItemGraphQLApi>([](auto& a) { a.SetShopItemId(1); });
  // Shop item 1 costs 10 UT, which is exactly the balance set above, so a balance equal to the
  // price is enough. The purchase then leaves 0.
  EXPECT_TRUE(preview->prepareBuyingShopItem->buyable);
  EXPECT_EQ(preview->prepareBuyingShopItem->paymentMethodValue(), EPaymentMethod::SPENDING);
  const auto bought = Run<BuyShopItemGraphQLApi>([](auto& a) {
    a.SetShopItemId(1);
    a.SetUseTicket(std::nullopt);
  });
  ASSERT_TRUE(bought->buyShopItem);
  // The bought thing is a union, and typename_ says which member was delivered.
  EXPECT_EQ(bought->buyShopItem->typename_, "Tackle");
  EXPECT_EQ(server.TackleIds(player.userId).size(), 2U);
  EXPECT_EQ(server.Balance(player.userId).ut, "0");
}

TEST_F(ProtocolPeerTest, PurchasesByChainAndByStoreAndCraftsChangeTheHoldings) {
  Run<UpdateMyWalletAddressGraphQLApi>([](auto& a) { a.SetNewWalletAddress("0x52908400098527886E0F7030069857D2E4169EE7"); });
  const auto pay = Run<BuyShopItemOnChainGraphQLApi>([](auto& a) { a.SetShopItemId(1); });
  ASSERT_TRUE(pay->buyShopItemOnChain);
  // The amount is hexadecimal text in whole UT: 0xa is 10, with no scaling to smaller units.
  EXPECT_EQ(pay->buyShopItemOnChain->amount, "0xa") << "10 UT";
  EXPECT_EQ(pay->buyShopItemOnChain->eventId, "0x1");
  const std::string v = pay->buyShopItemOnChain->v.value_or("");
  EXPECT_TRUE(v == "0x1b" || v == "0x1c") << v;  // a recoverable signature: 27 or 28
  // A 32-byte value is written as "0x" and 64 hexadecimal digits, 66 characters in all.
  EXPECT_EQ(pay->buyShopItemOnChain->r.value_or("").size(), 66U);
  EXPECT_EQ(server.TackleIds(player.userId).size(), 1U) << "nothing is delivered before the chain pays";

  // The store's receipts: refused in the union until the store confirms, then once only.
  const auto buy = [&](const char* payload, const char* transaction) {
    // Each call builds a new receipt for shop item 1, so the calls below differ only in payload
    // and transaction id.
    return Run<BuyShopItemIapGraphQLApi>([&](auto& a) {
      auto receipt = std::make_shared<IapReceiptInput>();
      receipt->payload = payload;
      receipt->store = "GooglePlay";
      receipt->transactionId = transaction;
      a.SetIapReceiptInput(receipt);
      a.SetShopItemId(1);
    });
  };
  const auto notReady = buy("", "GPA.1");
  // The refusal is returned as data, with a code to read. It does not use up the transaction: the
  // same GPA.1 is accepted by the next call.
  EXPECT_EQ(notReady->buyShopItemIap->typename_, "AppError");
  EXPECT_EQ(notReady->buyShopItemIap->code, "receipt_not_ready");
  const auto delivered = buy("signed-receipt", "GPA.1");
  EXPECT_EQ(delivered->buyShopItemIap->typename_, "Tackle");
  EXPECT_FALSE(delivered->buyShopItemIap->code);
  const auto tackles = server.TackleIds(player.userId);
  ASSERT_EQ(tackles.size(), 2U);
  // The new tackle is searched for by id, so the check does not assume where the server puts it. A
  // missing id would be read as 0 and not be found.
  EXPECT_NE(std::find(tackles.begin(), tackles.end(), std::stoull(delivered->buyShopItemIap->id.value_or("0"))), tackles.end());
  // The third use of GPA.1 is refused because the second one delivered, so a receipt that is sent
  // again cannot give a second tackle.
  EXPECT_EQ(buy("signed-receipt", "GPA.1")->buyShopItemIap->code, "already_processed");

  // Craft: two zavo of master 1001 make 5 UT; the materials are used up.
  server.SetBalance(player.userId, {"0", "0", "1"});
  const std::uint64_t a = server.AddItem(player.userId, "1001", "ZAVO");
  const std::uint64_t b = server.AddItem(player.userId, "1001", "ZAVO");
  const auto recipes = Run<GetRecipesGraphQLApi>([](auto& api) { api.SetSize(EItemMasterImageSize::W256); });
  ASSERT_TRUE(recipes->recipes && recipes->recipes->size() == 2);
  const Recipe& toUt = *recipes->recipes->front();
  EXPECT_EQ(toUt.kindValue(), ERecipeKind::UT);
  // The recipe reports how many of the material the player owns now, which is the two items just
  // added.
  EXPECT_EQ(toUt.materials->front()->owningQuantity, 2);
  const std::uint64_t recipeId = std::stoull(toUt.id.value_or("0"));
  const auto one = Run<GetRecipesGraphQLApi>([&](auto& api) {
    auto q = std::make_shared<RecipesQueryInput>();
    q->ids = std::vector<std::uint64_t>{recipeId};
    api.SetRecipesQueryInput(q);
  });
  EXPECT_EQ(one->recipes->size(), 1U);
  // The preview uses up nothing: the two materials are still there for the craft that follows.
  EXPECT_TRUE(Run<PreparePerformingRecipeGraphQLApi>([&](auto& api) { api.SetRecipeId(recipeId); })
                  ->preparePerformingRecipe->performable);
  const auto crafted = Run<PerformRecipeGraphQLApi>([&](auto& api) { api.SetRecipeId(recipeId); });
  ASSERT_TRUE(crafted->performRecipeV2 && crafted->performRecipeV2->size() == 1);
  const PerformRecipeResult& result = *crafted->performRecipeV2->front();
  // The used items are named in the order in which they were added, so swapping a and b would fail
  // the comparison.
  EXPECT_EQ(result.materialItemIds, (std::vector<std::optional<std::string>>{Text(a), Text(b)}));
  ASSERT_TRUE(result.result);
  EXPECT_EQ(result.result->typename_, "Yield");
  EXPECT_EQ(result.result->typeValue(), EYieldType::UT);
  EXPECT_EQ(result.result->amount, "5");
  // The balance was set to 1 and the craft yields 5, which makes 6.
  EXPECT_EQ(server.Balance(player.userId).ut, "6");
  EXPECT_TRUE(server.ItemIds(player.userId).empty());
  const auto again = Run<PreparePerformingRecipeGraphQLApi>([&](auto& api) { api.SetRecipeId(recipeId); });
  // Both materials are gone after the first craft, so the same recipe is refused with one reason.
  EXPECT_FALSE(again->preparePerformingRecipe->performable);
  EXPECT_EQ(again->preparePerformingRecipe->reasons->size(), 1U);
}

TEST_F(ProtocolPeerTest, BuyAndOpenDeliversOpenedAndRecyclingGrantsItsUt) {
  // These two entries replace the shop's stock for this test: item 7 costs 10 UT with two in
  // stock, and item 8 costs 4 GT with no stock count.
  server.SetShopItems({kiv::test::PeerShopItem{7, "Mystery Tackle", "UT", "10", 2, "Tackle", "2001", true},
                       kiv::test::PeerShopItem{8, "Mystery Lure", "GT", "4", std::nullopt, "Item", "2002", true}});
  server.SetBalance(player.userId, {"5", "0", "25"});
  const auto opened = Run<BuyAndOpenShopItemGraphQLApi>([](auto& a) {
    a.SetShopItemId(7);
    a.SetUseTicket(false);
  });
  const BuyAndOpenShopItemResult& r = *opened->buyAndOpenShopItem;
  EXPECT_TRUE(r.recyclable);
  // The recycle value is 5 UT against a price of 10. The lure below gives 2 against a price of 4,
  // so both are half the price number.
  EXPECT_EQ(r.recycleUt, "5");
  EXPECT_EQ(r.resultRankValue(), EBuyAndOpenShopItemResultRank::COMMON);
  ASSERT_TRUE(r.result && r.shopItem);
  EXPECT_EQ(r.result->typename_, "Tackle");
  EXPECT_EQ(r.shopItem->buyAndOpenCode, "OPEN-7");
  // Paying 10 from 25 leaves 15 UT, and one of the two in stock is gone.
  EXPECT_EQ(server.Balance(player.userId).ut, "15");
  EXPECT_EQ(server.ShopStock(7), 1);
  // The id is kept because recycling below must name this very tackle and not the one the player
  // started with.
  const auto tackleId = std::stoull(r.result->id.value_or("0"));

  // By a store receipt: nothing is paid, and a receipt counts once.
  const auto byReceipt = [&](const char* transaction) {
    return Run<BuyAndOpenShopItemIapGraphQLApi>([&](auto& a) {
      auto receipt = std::make_shared<IapReceiptInput>();
      receipt->payload = "signed-receipt";
      receipt->store = "AppleAppStore";
      receipt->transactionId = transaction;
      a.SetIapReceiptInput(receipt);
      a.SetShopItemId(8);
    });
  };
  const auto bought = byReceipt("TX-1");
  const BuyAndOpenShopItemIapResult& iap = *bought->buyAndOpenShopItemIap;
  // Two unions are nested here: the outer type name tells a delivery from an error, and the inner
  // one tells what was delivered.
  EXPECT_EQ(iap.typename_, "BuyAndOpenShopItemResult");
  ASSERT_TRUE(iap.result);
  EXPECT_EQ(iap.result->typename_, "Item");
  EXPECT_EQ(iap.recycleUt, "2");
  // The lure is priced at 4 GT, but the GT balance stays at 5 because the store receipt stands in
  // for the payment.
  EXPECT_EQ(server.Balance(player.userId).gt, "5");
  EXPECT_EQ(byReceipt("TX-1")->buyAndOpenShopItemIap->code, "already_processed");
  const auto itemId = std::stoull(iap.result->id.value_or("0"));

  // Recycling removes the delivered holding and grants its UT, before and after told.
  const auto recycled = Run<RecycleGraphQLApi>([&](auto& a) {
    // The kind and the id go together: the kind says which sort of holding the id refers to.
    a.SetWhat(ERecycleWhat::TACKLE);
    a.SetWhatId(tackleId);
  });
  EXPECT_EQ(recycled->recycle->recycleUt, "5");
  // The tackle is worth 5 UT, so the balance goes from 15 before to 20 after.
  EXPECT_EQ(recycled->recycle->utBalanceBefore, "15");
  EXPECT_EQ(recycled->recycle->utBalanceAfter, "20");
  const auto tackles = server.TackleIds(player.userId);
  // The check counts this one id instead of the list size, since the player's first tackle
  // remains.
  EXPECT_EQ(std::count(tackles.begin(), tackles.end(), tackleId), 0);
  const auto item = Run<RecycleGraphQLApi>([&](auto& a) {
    a.SetWhat(ERecycleWhat::ITEM);
    a.SetWhatId(itemId);
    a.SetAmount(1);
  });
  // Recycling the lure adds 2 to the 20 left by the tackle, which makes 22. The server's own
  // balance below must agree with this answer.
  EXPECT_EQ(item->recycle->utBalanceAfter, "22");
  EXPECT_TRUE(server.ItemIds(player.userId).empty());
  EXPECT_EQ(server.Balance(player.userId).ut, "22");
}

}  // namespace
}  // namespace nerolu
