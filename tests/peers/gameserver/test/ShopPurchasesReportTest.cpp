// The report's record of the shop: each kind of purchase once as the server accepted it
// (token, store, buy-and-open, buy-and-open by store), with what it delivered, and each
// recycle with the UT it granted; refused purchases and recycles leave no record and no
// change of balance.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/ServerRunOptions.h"
#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

// Sends one player's purchases and recycles as GraphQL mutations in a single chain, then compares
// the server's JSON report with what the replies said. The fixture lists four items that differ in
// how they are paid for and whether they open at once, and gives the player a fixed balance. The
// order of the sends matters, since each depends on the balance, the delivered ids or the used
// receipts left by those before it. Ids are kept as the strings the replies gave, so they can be
// matched in the report unchanged.
constexpr const char* kReportBuy = "mutation ($id: Int!) { buyShopItem(shopItemId: $id) { __typename ... on Tackle { id } } }";
constexpr const char* kReportBuyAndOpen =
    "mutation ($id: Int!) { buyAndOpenShopItem(shopItemId: $id) { recycleUt result { __typename ... on Tackle { id } } } }";
constexpr const char* kReportBuyIap =
    "mutation ($r: IapReceiptInput! $id: Int!) { buyShopItemIap(iapReceiptInput: $r, shopItemId: $id) { __typename "
    "... on Tackle { id } } }";
constexpr const char* kReportBuyAndOpenIap =
    "mutation ($r: IapReceiptInput! $id: Int!) { buyAndOpenShopItemIap(iapReceiptInput: $r, shopItemId: $id) { "
    "__typename } }";
constexpr const char* kReportRecycle =
    "mutation ($what: RecycleWhat! $id: BigId!) { recycle(what: $what, whatId: $id) { recycleUt utBalanceAfter } }";

class ShopPurchasesReportTest : public PeerTest {
 protected:
  void SetUp() override {
    PeerShopItem rod{1, "Rod", "UT", "10", std::nullopt, "Tackle", "2001"};
    PeerShopItem gems{2, "Gems", "UT", "0", std::nullopt, "Tackle", "2001"};
    gems.iap = true;
    gems.iapProductId = "gem_100";
    PeerShopItem capsule{3, "Capsule", "UT", "4.5", std::nullopt, "Tackle", "2001"};
    capsule.buyAndOpen = true;
    // Copied once buyAndOpen is set, so the chest opens at once too and keeps the UT price of 4.5.
    // A store purchase must not charge that price: the player holds 0.5 UT when the chest is
    // bought.
    PeerShopItem chest = capsule;
    chest.id = 4;
    chest.iap = true;
    chest.iapProductId = "chest_1";
    server.SetShopItems({rod, gems, capsule, chest});
    player = server.CreatePlayer("angler@example.com");
    // 25 UT pays for two rods and leaves 5, too little for a third at 10 but enough for the
    // capsule at 4.5.
    server.EditState([&](gameserver::ModelState& s) { s.players.at(player.userId).ut = gameserver::Amount::Whole(25); });
  }
  json Report() const {
    const json report = json::parse(gameserver::ReportJson(server));
    // The report writes userId as a string, so the number is converted before comparing; a JSON
    // string never equals a JSON number.
    for (const auto& p : report["players"])
      if (p["userId"] == std::to_string(player.userId)) return p;
    // A fatal ASSERT cannot be used here, because it returns void and this method returns a value.
    ADD_FAILURE() << "no player in the report";
    return {};
  }
  static json Receipt(const char* id) { return {{"store", "GooglePlay"}, {"transactionId", id}, {"payload", "proof"}}; }

  PeerPlayer player;
};

TEST_F(ShopPurchasesReportTest, EachAcceptedPurchaseAndRecycleIsReportedOnceWithItsBalanceChange) {
  const std::string rod = As(player, kReportBuy, {{"id", 1}}).Data()["buyShopItem"]["id"];
  EXPECT_EQ(As(player, kReportBuy, {{"id", 1}}).Data()["buyShopItem"]["__typename"], "Tackle");
  EXPECT_EQ(As(player, kReportBuy, {{"id", 1}}).ErrorCode(), "APP_NOT_BUYABLE") << "5 UT left";
  // The reply only quotes the recycling value, half of the 4.5 paid. The balance stays at 0.5
  // until the recycle below.
  const json opened = As(player, kReportBuyAndOpen, {{"id", 3}}).Data()["buyAndOpenShopItem"];
  EXPECT_EQ(opened["recycleUt"], "2.25");
  const std::string capsule = opened["result"]["id"];
  const std::string gems = As(player, kReportBuyIap, {{"id", 2}, {"r", Receipt("T1")}}).Data()["buyShopItemIap"]["id"];
  // A used receipt is answered inside the data as an AppError, so the type name is checked here
  // and not ErrorCode().
  EXPECT_EQ(As(player, kReportBuyIap, {{"id", 2}, {"r", Receipt("T1")}}).Data()["buyShopItemIap"]["__typename"], "AppError");
  EXPECT_EQ(As(player, kReportBuyAndOpenIap, {{"id", 4}, {"r", Receipt("T2")}}).Data()["buyAndOpenShopItemIap"]["__typename"],
            "BuyAndOpenShopItemResult");

  // 0.5 + 2.25 = 2.75.
  EXPECT_EQ(As(player, kReportRecycle, {{"what", "TACKLE"}, {"id", capsule}}).Data()["recycle"]["utBalanceAfter"], "2.75");
  EXPECT_EQ(As(player, kReportRecycle, {{"what", "TACKLE"}, {"id", capsule}}).ErrorCode(), "APP_NOT_FOUND")
      << "recycled already";
  // The player still owns this rod, so the refusal has its own code, unlike the capsule that is
  // gone.
  EXPECT_EQ(As(player, kReportRecycle, {{"what", "TACKLE"}, {"id", rod}}).ErrorCode(), "APP_NOT_RECYCLABLE");

  const json report = Report();
  EXPECT_EQ(report["balance"]["ut"], "2.75") << "25 - 10 - 10 - 4.5 + 2.25";
  std::vector<std::string> kinds;
  for (const auto& p : report["purchases"]) kinds.push_back(p["kind"].get<std::string>() + ":" + std::to_string(p["shopItemId"].get<int>()));
  // Entries stand in the order of acceptance. The third rod and the second send of T1 are absent.
  EXPECT_EQ(kinds, (std::vector<std::string>{"token:1", "token:1", "buyAndOpen:3", "store:2", "buyAndOpenStore:4"}));
  // Fatal, because indexing a const json array past its end is undefined.
  ASSERT_EQ(report["purchases"].size(), 5u);
  EXPECT_EQ(report["purchases"][0]["deliveredId"], rod);
  EXPECT_EQ(report["purchases"][0]["price"], "10");
  EXPECT_EQ(report["purchases"][0]["costType"], "UT");
  EXPECT_EQ(report["purchases"][2]["deliveredId"], capsule);
  EXPECT_EQ(report["purchases"][2]["price"], "4.5");
  EXPECT_EQ(report["purchases"][3]["deliveredId"], gems);
  EXPECT_EQ(report["purchases"][3]["transactionId"], "T1");
  EXPECT_EQ(report["purchases"][4]["transactionId"], "T2");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(report["recycles"], (json::array({{{"what", "TACKLE"}, {"id", capsule}, {"recycleUt", "2.25"}}})));
}

}  // namespace
}  // namespace kiv::test
