// The client's operations against the local game server: market listings: their previews, the
// mark on the holding and its withdrawal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/AllRecords.h"
#include "game/protocol/MarketOperations.h"
#include "game/protocol/TackleOperations.h"
#include "game/protocol/WalletOperations.h"
#include "tests/game/protocol_peer/ProtocolPeerTest.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu {
namespace {

using test::ProtocolPeerTest;
using test::Text;

// Lists, withdraws and buys a tackle, a tackle box and an item, checking both the records returned
// and the state kept by the server. A preview says whether an action is allowed and changes
// nothing that the later steps rely on. The first test uses the player as seller and follows
// preview, listing and withdrawal in that order. The second makes another player the seller and
// reports a payment between each preview and its purchase. This first list names the operations of
// the listing test.
const test::ExercisedOperations kMarketRun{
    "CancelListingItemGraphQLApi",
    "CancelListingTackleBoxGraphQLApi",
    "CancelListingTackleGraphQLApi",
    "GetTackleInfoGraphQLApi",
    "ListItemGraphQLApi",
    "ListTackleBoxGraphQLApi",
    "ListTackleGraphQLApi",
    "PrepareListingItemGraphQLApi",
    "PrepareListingTackleBoxGraphQLApi",
    "PrepareListingTackleGraphQLApi"};

TEST_F(ProtocolPeerTest, ListingsMarkTheHoldingUntilWithdrawn) {
  // The tackle is not added here, so the player must start with at least one. The box and the item
  // are created for the test.
  const auto tackle = server.TackleIds(player.userId).front();
  const auto box = server.AddTackleBox(player.userId, "RARE");
  const auto item = server.AddItem(player.userId, "3001");

  // The previews: the price as the server reads it, the fees, and whether it may be sold.
  const auto tacklePreview = Run<PrepareListingTackleGraphQLApi>([&](auto& a) {
    a.SetListPrice("12.50");
    a.SetTackleId(tackle);
  });
  ASSERT_TRUE(tacklePreview->prepareListingTackle && tacklePreview->prepareListingTackle->tackle);
  EXPECT_TRUE(tacklePreview->prepareListingTackle->sellable);
  // The price is sent as "12.50" and comes back as "12.5", so the server reads it as a number and
  // writes it without the trailing zero. The listing below returns the same form.
  EXPECT_EQ(tacklePreview->prepareListingTackle->listPrice, "12.5");
  EXPECT_EQ(tacklePreview->prepareListingTackle->tackle->id, Text(tackle));
  ASSERT_TRUE(tacklePreview->prepareListingTackle->fees);
  EXPECT_EQ(tacklePreview->prepareListingTackle->fees->size(), 2U);
  // The order of the fees matters to this check: the transaction fee must come first of the two.
  EXPECT_EQ(tacklePreview->prepareListingTackle->fees->front()->kindValue(), EMarketFeeKind::TRANSACTION_FEE);
  const auto zeroPrice = Run<PrepareListingTackleBoxGraphQLApi>([&](auto& a) {
    a.SetListPrice("0");
    a.SetTackleBoxId(box);
  });
  // A price of zero is refused inside a normal answer: sellable is false, one reason is given and
  // the box is still returned with its id. The refusal is not an operation error.
  EXPECT_FALSE(zeroPrice->prepareListingTackleBox->sellable);
  EXPECT_EQ(zeroPrice->prepareListingTackleBox->reasons->size(), 1U);
  EXPECT_EQ(zeroPrice->prepareListingTackleBox->tackleBox->id, Text(box));
  const auto itemPreview = Run<PrepareListingItemGraphQLApi>([&](auto& a) {
    a.SetItemId(item);
    a.SetListPrice("3");
  });
  EXPECT_TRUE(itemPreview->prepareListingItem->sellable);
  EXPECT_EQ(itemPreview->prepareListingItem->item->id, Text(item));

  // Listing marks each holding "FOR_SALE" with its price; later reads show it.
  const auto listedTackle = Run<ListTackleGraphQLApi>([&](auto& a) {
    a.SetListPrice("12.50");
    a.SetTackleId(tackle);
  });
  EXPECT_EQ(listedTackle->listTackle->statusValue(), ETackleStatus::FOR_SALE);
  EXPECT_EQ(listedTackle->listTackle->listPrice, "12.5");
  // A listing must carry its listed-at value as well as a status and a price.
  EXPECT_FALSE(listedTackle->listTackle->IsListedAtNull());
  const auto listedBox = Run<ListTackleBoxGraphQLApi>([&](auto& a) {
    a.SetListPrice("40");
    a.SetTackleBoxId(box);
  });
  EXPECT_EQ(listedBox->listTackleBox->statusValue(), ETackleBoxStatus::FOR_SALE);
  const auto listedItem = Run<ListItemGraphQLApi>([&](auto& a) {
    a.SetItemId(item);
    a.SetListPrice("3");
  });
  EXPECT_EQ(listedItem->listItem->statusValue(), EItemStatus::FOR_SALE);
  EXPECT_EQ(listedItem->listItem->listPrice, "3");
  const auto read = Run<GetTackleInfoGraphQLApi>();
  // The tackle was taken from the front of the server's ids, so it is expected at the front of
  // this unfiltered read too.
  EXPECT_EQ(read->tackles->front()->statusValue(), ETackleStatus::FOR_SALE);
  // The price of 4 is above zero, so the refusal for a zero price seen earlier does not explain
  // this result. The item is still listed at 3, and that blocks a second listing.
  EXPECT_FALSE(Run<PrepareListingItemGraphQLApi>([&](auto& a) {
                 a.SetItemId(item);
                 a.SetListPrice("4");
               })->prepareListingItem->sellable)
      << "listed already";

  // Withdrawing clears the mark.
  const auto withdrawn = Run<CancelListingTackleGraphQLApi>([&](auto& a) { a.SetTackleId(tackle); });
  EXPECT_EQ(withdrawn->cancelListingTackle->statusValue(), ETackleStatus::USABLE);
  // Withdrawing leaves the price null, which is different from a price of "0".
  EXPECT_FALSE(withdrawn->cancelListingTackle->listPrice);
  EXPECT_EQ(Run<CancelListingTackleBoxGraphQLApi>([&](auto& a) { a.SetTackleBoxId(box); })
                ->cancelListingTackleBox->statusValue(),
            ETackleBoxStatus::USABLE);
  EXPECT_EQ(Run<CancelListingItemGraphQLApi>([&](auto& a) { a.SetItemId(item); })->cancelListingItem->statusValue(),
            EItemStatus::USABLE);
  // The last check reads the server's own state, so it does not depend on how the client parses an
  // answer. The at() calls also need the holdings to be there still: listing and withdrawing leave
  // them with their owner.
  server.ReadState([&](const kiv::test::gameserver::ModelState& state) {
    const auto& p = state.players.at(player.userId);
    EXPECT_FALSE(p.tackles.at(tackle).listPrice);
    EXPECT_FALSE(p.tackleBoxes.at(box).listPrice);
    EXPECT_FALSE(p.items.at(item).listPrice);
  });
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

using test::ProtocolPeerTest;

// These are the preview and the purchase for each of the three kinds of holding. They are kept
// apart from the list above because the purchases are run by the test that follows.
const test::ExercisedOperations kMarketPurchaseRun{
    "BuyMarketItemGraphQLApi",
    "BuyMarketTackleBoxGraphQLApi",
    "BuyMarketTackleGraphQLApi",
    "PrepareBuyingMarketItemGraphQLApi",
    "PrepareBuyingMarketTackleBoxGraphQLApi",
    "PrepareBuyingMarketTackleGraphQLApi"};

// Another player's listings: each preview offers the purchase at the listed price, and once
// the payment the server signed is reported, the buy moves the holding to the buyer.
TEST_F(ProtocolPeerTest, AnotherPlayersListingsArePreviewedAndBoughtOnceTheirPaymentIsReported) {
  // The seller is a second account and owns the three holdings. The fixture's player is the buyer
  // whose operations are run below.
  const auto seller = server.CreatePlayer("seller@example.com");
  const auto tackle = server.AddTackle(seller.userId, "EPIC");
  const auto box = server.AddTackleBox(seller.userId, "RARE");
  const auto item = server.AddItem(seller.userId, "3001");
  // The market contract, both wallet addresses and the three prices are written straight into the
  // model, so the listing operations are not needed here. They are in place before the first
  // payment is signed.
  server.EditState([&](kiv::test::gameserver::ModelState& s) {
    s.contracts.push_back({"MARKET_SERVICE", "0x3333333333333333333333333333333333333333", ""});
    s.players.at(player.userId).social.walletAddress = "0x1111111111111111111111111111111111111111";
    s.players.at(seller.userId).social.walletAddress = "0x2222222222222222222222222222222222222222";
    s.players.at(seller.userId).tackles.at(tackle).listPrice = "3";
    s.players.at(seller.userId).tackleBoxes.at(box).listPrice = "4";
    s.players.at(seller.userId).items.at(item).listPrice = "5";
  });
  // The counter lives outside the lambda, so the three reported payments get different hashes.
  int reported = 0;
  const auto reportPayment = [&](const char* kind, std::uint64_t id) {
    EXPECT_FALSE(server.SignMarketPayment(player.userId, kind, id).empty());
    // The hash is made up in the shape of a transaction hash: "0x", 63 letters and one digit give
    // 66 characters. The first call ends in 1 and the third in 3. A tenth call would add a second
    // digit and make the text too long.
    const std::string hash = "0x" + std::string(63, 'a') + std::to_string(++reported);
    Run<RegisterTransactionHashGraphQLApi>([&](auto& a) { a.SetTransactionHash(hash); });
  };

  const auto tacklePreview = Run<PrepareBuyingMarketTackleGraphQLApi>([&](auto& a) {
    a.SetListPrice("3");
    a.SetTackleId(tackle);
  });
  ASSERT_TRUE(tacklePreview->prepareBuyingMarketTackle);
  EXPECT_TRUE(tacklePreview->prepareBuyingMarketTackle->buyable);
  // Signing and reporting happen after the preview and before the purchase. The kind and the id
  // tie the signed payment to this one tackle, so the box and the item need payments of their own.
  reportPayment("tackle", tackle);
  Run<BuyMarketTackleGraphQLApi>([&](auto& a) {
    a.SetListPrice("3");
    a.SetTackleId(tackle);
  });

  const auto boxPreview = Run<PrepareBuyingMarketTackleBoxGraphQLApi>([&](auto& a) {
    a.SetListPrice("4");
    a.SetTackleBoxId(box);
  });
  ASSERT_TRUE(boxPreview->prepareBuyingMarketTackleBox);
  EXPECT_TRUE(boxPreview->prepareBuyingMarketTackleBox->buyable);
  reportPayment("tackleBox", box);
  Run<BuyMarketTackleBoxGraphQLApi>([&](auto& a) {
    a.SetListPrice("4");
    a.SetTackleBoxId(box);
  });

  const auto itemPreview = Run<PrepareBuyingMarketItemGraphQLApi>([&](auto& a) {
    a.SetItemId(item);
    a.SetListPrice("5");
  });
  ASSERT_TRUE(itemPreview->prepareBuyingMarketItem);
  EXPECT_TRUE(itemPreview->prepareBuyingMarketItem->buyable);
  reportPayment("item", item);
  Run<BuyMarketItemGraphQLApi>([&](auto& a) {
    a.SetItemId(item);
    a.SetListPrice("5");
  });

  server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    const auto& buyer = s.players.at(player.userId);
    const auto& sold = s.players.at(seller.userId);
    EXPECT_EQ(buyer.tackles.count(tackle), 1U);
    EXPECT_EQ(buyer.tackleBoxes.count(box), 1U);
    EXPECT_EQ(buyer.items.count(item), 1U);
    // The counts are unsigned, so a sum of zero means that each one is zero. Together with the
    // buyer's counts above, this shows that the holdings were moved and not copied.
    EXPECT_EQ(sold.tackles.count(tackle) + sold.tackleBoxes.count(box) + sold.items.count(item), 0U);
  });
}

}  // namespace
}  // namespace nerolu
