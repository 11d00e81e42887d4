// The shop view model's purchase results, from result records as the server shapes them:
// the buy-and-open cut scene's data by the inner result's type (a ticket offers recycling
// with its amount, a tackle box never does, whatever the server says), the recycle value's
// decimal places, a store error result that fills nothing, a rank that names none failing;
// the reward cut scene's kind; and a ticket's recycle sending its amount.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/domain/shop/ShopInfo.h"
#include "game/pages/shop/shop/UIShopMainViewModel.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "platform/di/Container.h"
#include "tests/game/pages/shop/shop/ShopPageFixture.h"

namespace nerolu::test {
namespace {

// Feeds hand-built purchase records to the shop view model and reads back what it stored on itself
// and on the fixture's shared cut scene view model, `opened`. Opened builds a record, Run drives
// the resulting task to its end, and the expectations then compare both view models. Both keep
// their state between calls within a test, so the order of cases matters and some checks rely on
// values an earlier call left. The last test goes further and reads the local game server's log to
// see which variables a recycle request carried.
class ShopResultsTest : public ShopPageFixture {
 protected:
  void SetUp() override {
    ShopPageFixture::SetUp();
    OpenStart(true);
    vm = UIShopMainViewModel::Create(*root);
  }
  // The ASSERT leaves only this helper when the task does not complete in time; the calling test
  // goes on. Result() rethrows a failed task's exception, so a task that is expected to fail must
  // not go through here.
  void Run(plat::Task<> task) {
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 3000));
    task.Result();
  }
  // Type-specific fields are filled for each type alike, so a test can show which of them the view
  // model picks. The defaults describe a recyclable RARE result worth 1.25.
  static std::shared_ptr<BuyAndOpenShopItemResult> Opened(std::string typeName, std::string recycleUt = "1.25",
                                                           bool recyclable = true, std::string rank = "RARE") {
    auto inner = std::make_shared<BuyShopItemResult>();
    inner->typename_ = typeName;
    inner->id = "501";
    inner->imageUrl = "Pictures/result.png";
    inner->rarity = "RARE";
    inner->lureType = "FLOAT";
    inner->reelType = "SPINNING";
    inner->attributePointLimit = "100";
    inner->initialLurePoint = "10.5";
    inner->stars = 3;
    inner->amount = 4;
    // A ticket carries its id and picture in the nested record. Clearing the outer id while
    // leaving the outer picture set means that "77" and ticket.png can only come from the nested
    // ticket.
    if (typeName == "UserTicket") {
      inner->id.reset();
      inner->ticket = std::make_shared<Ticket>();
      inner->ticket->id = "77";
      inner->ticket->imageUrl = "Pictures/ticket.png";
    }
    auto result = std::make_shared<BuyAndOpenShopItemResult>();
    result->recyclable = recyclable;
    result->recycleUt = recycleUt;
    result->recycleUsd = "0.5";
    result->resultRank = rank;
    result->result = inner;
    result->shopItem = std::make_shared<ShopItem>();
    result->shopItem->buyAndOpenCode = "BARREL";
    return result;
  }

  std::shared_ptr<UIShopMainViewModel> vm;
};

TEST_F(ShopResultsTest, BuyAndOpenResultsFillTheCutSceneByTheirType) {
  struct Case {
    std::string type;
    BuyAndOpenResultType resultType;
    bool recyclable;
    ERecycleWhat what;
    std::string image;
  };
  // Each record says recyclable, so the false for TackleBox has to come from the view model. The
  // ticket stays last because the checks after the loop read what its call left in the cut scene.
  const std::vector<Case> cases = {
      {"Tackle", BuyAndOpenResultType::Tackle, true, ERecycleWhat::TACKLE, "Pictures/result.png"},
      {"TackleBox", BuyAndOpenResultType::TackleBox, false, ERecycleWhat::TACKLE, "Pictures/result.png"},
      {"UserTicket", BuyAndOpenResultType::Ticket, true, ERecycleWhat::TICKET, "Pictures/ticket.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Reset before each case, so the TICKET expected in the last one must have been set by the
    // call itself.
    vm->RecycleWhat = ERecycleWhat::TACKLE;
    Run(vm->SetBuyAndOpenCutSceneDataAsync(BuyAndOpenShopItemEntity(Opened(c.type)), {}));
    EXPECT_EQ(opened->ResultType, c.resultType);
    EXPECT_EQ(opened->IsRecyclable, c.recyclable) << "a tackle box is never offered for recycling";
    EXPECT_EQ(opened->ResultRank, EBuyAndOpenShopItemResultRank::RARE);
    EXPECT_EQ(opened->BuyAndOpenCode, "BARREL");
    EXPECT_EQ(vm->RecycleWhat, c.what);
    ASSERT_TRUE(opened->UrlImageViewModel);
    EXPECT_EQ(opened->UrlImageViewModel->ImageUrl, c.image);
  }
  EXPECT_EQ(vm->BuyTicketId, "77");
  EXPECT_EQ(vm->RecycleAmount, 4) << "the ticket's amount";
  EXPECT_EQ(opened->TicketAmount, 4);
  EXPECT_FALSE(opened->RaritySymbolViewModel) << "tickets show no stars";
  // The id dates from the TackleBox case: the ticket call after it did not clear it.
  EXPECT_EQ(vm->BuyTackleBoxId, TackleBoxId(std::string("501")));
}

TEST_F(ShopResultsTest, RecycleValuesKeepTheirDecimalPlacesAndBadResultsFillNothingOrFail) {
  struct Places {
    std::string text;
    std::string value;
    int places;
  };
  // The server's text is kept exactly: above 2^24 and with eighteen places too.
  for (const auto& c : std::vector<Places>{{"1.25", "1.25", 2},
                                           {"3", "3", 0},
                                           {"0.500", "0.5", 3},
                                           {"x", "0", 0},
                                           {"16777217", "16777217", 0},
                                           {"123456789.123", "123456789.123", 3},
                                           {"1234567890.123456789012345678", "1234567890.123456789012345678", 18}}) {
    SCOPED_TRACE(c.text);
    Run(vm->SetBuyAndOpenCutSceneDataAsync(BuyAndOpenShopItemEntity(Opened("Tackle", c.text)), {}));
    // Value and places are checked apart because the places follow the text, not the number:
    // "0.500" equals 0.5 yet counts 3 places. Text that is no number, "x", gives 0 with 0 places
    // and does not fail. 16777217 is 2^24 + 1, which a float would round to 16777216.
    EXPECT_EQ(opened->RecycleValue, plat::Decimal::Parse(c.value));
    EXPECT_EQ(opened->RecycleValueDecimalPlaces, c.places);
    ASSERT_TRUE(opened->UsdValue);
    EXPECT_EQ(*opened->UsdValue, plat::Decimal::Parse("0.5"));
    EXPECT_EQ(opened->UsdValueDecimalPlaces, 1);
  }

  // A store answer of type AppError fills nothing.
  vm->BuyTackleId = TackleId(std::string("1"));
  // The loop above left "BARREL" here and 501 as the tackle id, so these marker values reveal any
  // write by the refused results.
  opened->BuyAndOpenCode = "KEPT";
  auto refused = std::make_shared<BuyAndOpenShopItemIapResult>();
  refused->typename_ = "AppError";
  refused->code = "already_processed";
  Run(vm->SetBuyAndOpenCutSceneDataAsync(BuyAndOpenShopItemEntity(refused), {}));
  EXPECT_EQ(opened->BuyAndOpenCode, "KEPT");
  EXPECT_EQ(vm->BuyTackleId, TackleId(std::string("1")));
  auto plainRefused = std::make_shared<BuyShopItemIapResult>();
  plainRefused->typename_ = "AppError";
  Run(vm->SetRewardCutSceneDataAsync(BuyShopItemEntity(plainRefused), {}));
  EXPECT_EQ(vm->BuyTackleId, TackleId(std::string("1")));

  // A rank that names none fails the step that asked.
  auto task = vm->SetBuyAndOpenCutSceneDataAsync(BuyAndOpenShopItemEntity(Opened("Tackle", "1", true, "MYTHIC")), {});
  // Waits by hand, since Run would let the exception escape before EXPECT_THROW could catch it. A
  // failed task counts as completed too.
  ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 100));
  EXPECT_THROW(task.Result(), std::invalid_argument);
}

TEST_F(ShopResultsTest, ATicketRecycleSendsItsAmountAndOnlyATicket) {
  // Leaves RecycleAmount at 4 in the view model. It is still there when the tackle is recycled
  // below, so that request shows whether the amount depends on what is recycled.
  Run(vm->SetBuyAndOpenCutSceneDataAsync(BuyAndOpenShopItemEntity(Opened("UserTicket")), {}));
  // The local game server holds neither: it refuses both, after logging what was sent.
  for (const auto what : {ERecycleWhat::TICKET, ERecycleWhat::TACKLE}) {
    auto recycle = vm->OnRecycleApiAsync(what, what == ERecycleWhat::TICKET ? 77 : 501, {});
    ASSERT_TRUE(RunUntil([&] { return recycle.IsCompleted(); }, 3000));
    // Result() rethrows the refusal; catching it lets the loop reach the second request. The test
    // passes whether or not the call throws, as only the logged variables count.
    try {
      recycle.Result();
    } catch (const std::exception&) {
      // the refusal itself is the server's
    }
  }
  std::vector<nlohmann::json> sent;
  for (const auto& r : peer.server.Log())
    for (const auto& f : r.rootFields)
      if (f == "recycle") sent.push_back(nlohmann::json::parse(r.variablesJson));
  // Stops the test before sent[0] and sent[1] are read from a shorter list. The entries are
  // expected in the loop's order, ticket first.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["what"], "TICKET");
  EXPECT_EQ(sent[0]["amount"], 4);
  EXPECT_EQ(sent[1]["what"], "TACKLE");
  // A left-out field and an explicit null both count as no amount.
  EXPECT_TRUE(!sent[1].contains("amount") || sent[1]["amount"].is_null());
}

}  // namespace
}  // namespace nerolu::test
