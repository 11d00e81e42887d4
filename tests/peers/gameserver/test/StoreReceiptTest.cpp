// The local game server's store purchases: store items listed with their product ids, a
// refusal code a test sets for a transaction's next sends (letter case kept), and each
// receipt granted once however often it is sent, by either mutation; the report counts the
// repeats on the purchase they repeat, and the executable's store items are added by
// product id.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/peers/gameserver/ServerRunOptions.h"
#include "tests/peers/gameserver/StoreReceipts.h"
#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

// Sends store receipts to the server through both purchase mutations and checks the answer to each
// send, the granted transactions and the report. The fixture's helper reduces a reply to one short
// string, so a whole sequence of sends can be compared as a list. Grants and pending refusals are
// kept by the server under the transaction id, so what a send answers depends on the earlier sends
// of the same id, and the order within a test is part of the test.
constexpr const char* kBuyIap =
    "mutation ($iapReceiptInput: IapReceiptInput! $shopItemId: Int!) { buyShopItemIap(iapReceiptInput: "
    "$iapReceiptInput, shopItemId: $shopItemId) { __typename ... on Tackle { id } ... on AppError { code } } }";
constexpr const char* kBuyAndOpenIap =
    "mutation ($iapReceiptInput: IapReceiptInput! $shopItemId: Int!) { buyAndOpenShopItemIap(iapReceiptInput: "
    "$iapReceiptInput, shopItemId: $shopItemId) { __typename ... on AppError { code } } }";

class StoreReceiptTest : public PeerTest {
 protected:
  void SetUp() override {
    PeerShopItem gems;
    gems.id = 7;
    gems.name = "Gems";
    gems.iap = true;
    gems.iapProductId = "gem_100";
    // The copy keeps the name, the store flag and the product id of the gems. The id and product
    // id must then be replaced, as each item is bought or listed by its own.
    PeerShopItem chest = gems;
    chest.id = 8;
    chest.buyAndOpen = true;
    chest.iapProductId = "chest_1";
    // Left at its defaults to show how an item outside the store is listed. Its id 9 is the
    // highest here, which makes 10 the next one.
    PeerShopItem plain;
    plain.id = 9;
    server.SetShopItems({gems, chest, plain});
  }
  /// The answer's type name, or "AppError:<code>".
  std::string Buy(const PeerPlayer& p, const char* text, const char* field, int shopItemId, const std::string& id,
                  const std::string& payload = "proof") {
    const json reply = As(p, text, {{"shopItemId", shopItemId},
                                    {"iapReceiptInput", {{"store", "GooglePlay"}, {"transactionId", id}, {"payload", payload}}}})
                           .Data()[field];
    // The default covers a reply without a type name, which then yields an empty string and fails
    // the comparison in the test.
    const std::string type = reply.value("__typename", "");
    return type == "AppError" ? type + ":" + reply.value("code", "") : type;
  }
};

TEST_F(StoreReceiptTest, StoreItemsAreListedWithTheirProductIds) {
  const PeerPlayer p = server.CreatePlayer();
  const json shop = As(p, "query { shopItems { id iap iapProductId buyAndOpen } }").Data()["shopItems"];
  // Stops the test before the const array is indexed past its end.
  ASSERT_EQ(shop.size(), 3u);
  EXPECT_EQ(shop[0], (json{{"id", 7}, {"iap", true}, {"iapProductId", "gem_100"}, {"buyAndOpen", false}}));
  EXPECT_EQ(shop[1], (json{{"id", 8}, {"iap", true}, {"iapProductId", "chest_1"}, {"buyAndOpen", true}}));
  // An item outside the store still answers iapProductId, as null.
  EXPECT_EQ(shop[2], (json{{"id", 9}, {"iap", false}, {"iapProductId", nullptr}, {"buyAndOpen", false}}));
}

TEST_F(StoreReceiptTest, ARefusalCoversTheTransactionsNextSendsThenTheReceiptIsGrantedOnce) {
  const PeerPlayer p = server.CreatePlayer();
  server.RefuseIapReceipt("T1", "SERVER_BUSY", 2);
  // The upper-case code differs from the server's own already_processed only in letter case, so
  // the answers tell a scripted refusal from a real repeat.
  server.RefuseIapReceipt("T2", "ALREADY_PROCESSED", 1);
  // A braced list evaluates its elements from left to right, which the sends rely on: each changes
  // what the next one answers. Passing them as function arguments would leave the order open.
  const std::vector<std::string> answers{
      Buy(p, kBuyIap, "buyShopItemIap", 7, "T1"),
      Buy(p, kBuyIap, "buyShopItemIap", 7, "T1"),
      Buy(p, kBuyIap, "buyShopItemIap", 7, "T1"),
      Buy(p, kBuyIap, "buyShopItemIap", 7, "T1"),
      Buy(p, kBuyAndOpenIap, "buyAndOpenShopItemIap", 8, "T2"),
      Buy(p, kBuyAndOpenIap, "buyAndOpenShopItemIap", 8, "T2"),
      Buy(p, kBuyAndOpenIap, "buyAndOpenShopItemIap", 8, "T2"),
      Buy(p, kBuyIap, "buyShopItemIap", 7, "T3", ""),
  };
  // T1 uses up its two refusals, is granted on the third send and is a repeat on the fourth. T2
  // does the same after one refusal. T3 comes without its proof and is not granted.
  EXPECT_EQ(answers, (std::vector<std::string>{"AppError:SERVER_BUSY", "AppError:SERVER_BUSY", "Tackle",
                                               "AppError:already_processed", "AppError:ALREADY_PROCESSED",
                                               "BuyAndOpenShopItemResult", "AppError:already_processed",
                                               "AppError:receipt_not_ready"}));
  // Each transaction is listed once, in the order granted; T3 is missing.
  EXPECT_EQ(server.GrantedIapTransactions(p.userId), (std::vector<std::string>{"T1", "T2"}));

  // A lifted refusal, and a receipt another player already redeemed.
  server.RefuseIapReceipt("T4", "SERVER_BUSY", 5);
  // Cancels the five refusals set just above, so the very next send of T4 is granted.
  server.RefuseIapReceipt("T4", "", 0);
  EXPECT_EQ(Buy(p, kBuyIap, "buyShopItemIap", 7, "T4"), "Tackle");
  const PeerPlayer other = server.CreatePlayer();
  // A transaction is spent for the whole server, not per player, and the second player gets no
  // grant from it.
  EXPECT_EQ(Buy(other, kBuyIap, "buyShopItemIap", 7, "T4"), "AppError:already_processed");
  EXPECT_TRUE(server.GrantedIapTransactions(other.userId).empty());
}

TEST_F(StoreReceiptTest, TheReportCountsEachRepeatOfAGrantedReceiptOnItsPurchase) {
  const PeerPlayer p = server.CreatePlayer();
  const PeerPlayer other = server.CreatePlayer();
  server.RefuseIapReceipt("T2", "SERVER_BUSY", 1);
  EXPECT_EQ(Buy(p, kBuyIap, "buyShopItemIap", 7, "T1"), "Tackle");
  EXPECT_EQ(Buy(p, kBuyIap, "buyShopItemIap", 7, "T1"), "AppError:already_processed");
  // Sent again after the restart of a client, and replayed by another player.
  EXPECT_EQ(Buy(p, kBuyAndOpenIap, "buyAndOpenShopItemIap", 8, "T1"), "AppError:already_processed");
  // The third repeat of T1. It counts on the first player's purchase, although another player sent
  // it.
  EXPECT_EQ(Buy(other, kBuyIap, "buyShopItemIap", 7, "T1"), "AppError:already_processed");
  // A refused send and a receipt without its proof are no repeats.
  EXPECT_EQ(Buy(p, kBuyIap, "buyShopItemIap", 7, "T2"), "AppError:SERVER_BUSY");
  EXPECT_EQ(Buy(p, kBuyIap, "buyShopItemIap", 7, "T2", ""), "AppError:receipt_not_ready");
  // The single refusal was used up by the first send, and neither failed send spent the receipt,
  // so T2 is still granted.
  EXPECT_EQ(Buy(p, kBuyIap, "buyShopItemIap", 7, "T2"), "Tackle");

  const json report = json::parse(gameserver::ReportJson(server));
  // Both start as null, so a player absent from the report fails the checks below: null has size 0
  // and does not equal an empty array.
  json purchases, otherPurchases;
  for (const auto& player : report["players"]) {
    if (player["userId"] == std::to_string(p.userId)) purchases = player["purchases"];
    if (player["userId"] == std::to_string(other.userId)) otherPurchases = player["purchases"];
  }
  ASSERT_EQ(purchases.size(), 2u) << purchases.dump();
  EXPECT_EQ(purchases[0]["kind"], "store");
  EXPECT_EQ(purchases[0]["transactionId"], "T1");
  // One repeat by the same mutation, one by buy-and-open for item 8 and one by the other player
  // make 3. The item named in a repeat does not matter, only the transaction.
  EXPECT_EQ(purchases[0]["repeats"], 3);
  EXPECT_EQ(purchases[1]["transactionId"], "T2");
  EXPECT_EQ(purchases[1]["repeats"], 0);
  EXPECT_EQ(otherPurchases, json::array());
}

TEST_F(StoreReceiptTest, AStoreItemIsAddedByItsProductIdAndSoldOnceByEachReceipt) {
  const int id = gameserver::AddStoreShopItem(server, "tackle_pack.1-a");
  // The fixture's items end at 9, so the added one gets 10.
  EXPECT_EQ(id, 10);
  const PeerPlayer p = server.CreatePlayer();
  const json shop = As(p, "query { shopItems { id name iap iapProductId } }").Data()["shopItems"];
  ASSERT_EQ(shop.size(), 4u);
  EXPECT_EQ(shop[3], (json{{"id", 10}, {"name", "Store Tackle"}, {"iap", true}, {"iapProductId", "tackle_pack.1-a"}}));
  EXPECT_EQ(Buy(p, kBuyIap, "buyShopItemIap", id, "GPA.1"), "Tackle");
  EXPECT_EQ(Buy(p, kBuyIap, "buyShopItemIap", id, "GPA.1"), "AppError:already_processed");

  // The refused ids are an empty one, one with a space, one with a quote, one that the fixture's
  // gems already use, and one of 101 characters.
  for (const std::string& bad : std::vector<std::string>{"", "two words", "quote\"", "gem_100", std::string(101, 'x')})
    EXPECT_THROW((void)gameserver::AddStoreShopItem(server, bad), std::invalid_argument) << "\"" << bad << "\"";
  // 100 characters is the longest length accepted, one less than the refused id above.
  EXPECT_NO_THROW((void)gameserver::AddStoreShopItem(server, std::string(100, 'x')));
}

}  // namespace
}  // namespace kiv::test
