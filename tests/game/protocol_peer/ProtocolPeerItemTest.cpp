// The client's operations against the local game server: lands, tackles and items read as the
// peer keeps them, and tickets with their amounts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/AllRecords.h"
#include "game/protocol/ItemOperations.h"
#include "game/protocol/PageCommonOperations.h"
#include "game/protocol/TackleOperations.h"
#include "platform/numeric/Decimal.h"
#include "tests/game/protocol_peer/ProtocolPeerTest.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu {
namespace {

using test::ProtocolPeerTest;
using plat::Decimal;
using test::kTwoTo53;
using test::Text;

// Seeds lands, tackles, items and tickets on the local game server, reads them back through the
// client's typed operations and compares ids, enums and amounts. The tests change state directly
// through server, then call Run, whose optional callback fills in the request's arguments before
// it is sent. What server reports about its own state gives the expected values, so a wrong query,
// variable or parse shows up as a mismatch. The list names the ten operations that the two tests
// below send.
const test::ExercisedOperations kItemRun{
    "GetInventoryStatsGraphQLApi",
    "GetItemInfoGraphQLApi",
    "GetItemsGraphQLApi",
    "GetLandInfoGraphQLApi",
    "GetLandsGraphQLApi",
    "GetTackleDetailsApiGraphQLApi",
    "GetTackleInfoGraphQLApi",
    "GetTacklesGraphQLApi",
    "GetTicketInfoGraphQLApi",
    "GetTicketsGraphQLApi"};

TEST_F(ProtocolPeerTest, HoldingsReadAsThePeerKeepsThem) {
  const std::uint64_t rare = server.AddTackle(player.userId, "RARE");
  const std::uint64_t skill = server.AddItem(player.userId, "1001");
  server.AddLand(player.userId);
  const auto lands = server.LandIds(player.userId);
  const auto tackles = server.TackleIds(player.userId);
  // One tackle was added above, so a count of two means the player already owned another.
  // checkTackles below expects that other one to be COMMON.
  ASSERT_EQ(tackles.size(), 2U);

  const auto landIds = [](const std::vector<std::shared_ptr<Land>>& read) {
    std::vector<std::string> ids;
    // A null id turns into empty text, so it fails the comparison instead of stopping the loop.
    for (const auto& l : read) ids.push_back(l->id.value_or(""));
    return ids;
  };
  std::vector<std::string> expectedLands;
  for (auto id : lands) {
    // A double cannot hold every integer above 2^53: 9007199254740993 would come back as
    // 9007199254740992. Ids this large let the text comparison below notice a value that passed
    // through floating point.
    EXPECT_GT(id, kTwoTo53);
    expectedLands.push_back(Text(id));
  }
  const auto byLands = Run<GetLandsGraphQLApi>([](auto& a) { a.SetSize(ELandImageSize::W1024); });
  ASSERT_TRUE(byLands && byLands->lands);
  EXPECT_EQ(landIds(*byLands->lands), expectedLands);
  // Every member of the lands query input, as the peer's schema must accept it: the second
  // page of one land.
  const auto page = Run<GetLandsGraphQLApi>([&](auto& a) {
    auto q = std::make_shared<LandsQueryInput>();
    // With limit 1 and offset 1 over ascending ids, the first land is skipped and the second is
    // returned, hence expectedLands.at(1). The player therefore needs at least two lands, though
    // this test adds one.
    q->ids = lands;
    q->limit = 1;
    q->offset = 1;
    q->maxUsageRate = 100.0F;
    // The type and usage-rate filters have to let the lands through as well, because the offset
    // counts within what is left after filtering.
    q->SetMajorZavoTypesValue(std::vector<EZavoType>{EZavoType::S, EZavoType::W});
    q->SetOrderByValue(ELandsQueryOrderBy::ID_ASC);
    a.SetLandsQueryInput(q);
  });
  ASSERT_TRUE(page && page->lands);
  EXPECT_EQ(landIds(*page->lands), std::vector<std::string>{expectedLands.at(1)});
  const auto landInfo = Run<GetLandInfoGraphQLApi>();
  ASSERT_TRUE(landInfo && landInfo->lands);
  EXPECT_EQ(landIds(*landInfo->lands), expectedLands);
  for (const auto& l : *landInfo->lands) {
    EXPECT_TRUE(l->imageUrl512 && l->imageUrl1024) << "aliased image addresses";
    // The raw text is printed on failure, since the parsed value would say no more than Unknown.
    EXPECT_NE(ParseEnum<EZavoType>(l->majorZavoType), EZavoType::Unknown) << l->majorZavoType.value_or("null");
  }

  // The three tackle reads, and a filter by an id above 2^53 sent as a variable.
  const auto checkTackles = [&](const auto* read, const std::vector<std::uint64_t>& ids) {
    // A failed ASSERT returns from the lambda, not from the test. It still protects the loop below
    // from a null list or a wrong size, and the next read is checked afterwards.
    ASSERT_TRUE(read && read->tackles);
    ASSERT_EQ(read->tackles->size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Tackle& t = *(*read->tackles)[i];
      EXPECT_EQ(t.id, Text(ids[i]));
      EXPECT_EQ(t.rarityValue(), ids[i] == rare ? ETackleRarity::RARE : ETackleRarity::COMMON);
      EXPECT_EQ(t.statusValue(), ETackleStatus::USABLE);
      EXPECT_NE(t.lureTypeValue(), ELureType::Unknown) << t.lureType.value_or("null");
      EXPECT_NE(t.reelTypeValue(), EReelType::Unknown) << t.reelType.value_or("null");
      EXPECT_TRUE(Decimal::TryParse(t.linePoint.value_or(""))) << "decimal text";
    }
  };
  // The temporary that owns the result lives until the end of this statement, so the raw pointer
  // stays valid while the checks run.
  checkTackles(Run<GetTacklesGraphQLApi>().get(), tackles);
  checkTackles(Run<GetTackleDetailsApiGraphQLApi>().get(), tackles);
  const auto info = Run<GetTackleInfoGraphQLApi>([&](auto& a) {
    auto q = std::make_shared<TacklesQueryInput>();
    // Asking for one of the two tackles shows that the id filter works: were it ignored, the size
    // check would find two.
    q->ids = std::vector<std::uint64_t>{rare};
    q->nftTransferable = false;
    q->tackleBoxMintable = false;
    a.SetTacklesInput(q);
  });
  checkTackles(info.get(), std::vector<std::uint64_t>{rare});

  const auto checkItems = [&](const auto* read) {
    ASSERT_TRUE(read && read->items);
    ASSERT_EQ(read->items->size(), 1U);
    const Item& item = *read->items->front();
    EXPECT_EQ(item.id, Text(skill));
    ASSERT_TRUE(item.itemMaster);
    EXPECT_EQ(item.itemMaster->id, "1001");
    EXPECT_EQ(item.itemMaster->kindValue(), EItemMasterKind::SKILL_ITEM);
    EXPECT_EQ(item.statusValue(), EItemStatus::USABLE);
  };
  checkItems(Run<GetItemsGraphQLApi>([&](auto& a) {
    auto q = std::make_shared<ItemsQueryInput>();
    q->ids = std::vector<std::uint64_t>{skill};
    q->nftTransferable = false;
    a.SetItemsInput(q);
  }).get());
  // This read sends no filter and must still find exactly one item, so the player may not start
  // with any.
  checkItems(Run<GetItemInfoGraphQLApi>().get());
}

TEST_F(ProtocolPeerTest, TicketsReadWithTheirAmountsInTheServersOrder) {
  EXPECT_TRUE(Run<GetTicketsGraphQLApi>([](auto& a) { a.SetSize(EItemMasterImageSize::W256); })->tickets->empty());
  server.EditState([&](kiv::test::gameserver::ModelState& s) {
    // The third value is the all-purpose amount and the fourth the purpose-limited one. The total
    // is their sum: 2 + 1 = 3 for the gold ticket.
    s.players.at(player.userId).tickets = {{42, "Gold Ticket", 2, 1}, {7, "Capsule Ticket", 0, 3}};
  });
  const auto info = Run<GetTicketInfoGraphQLApi>([](auto& a) { a.SetSize(EItemMasterImageSize::W1024); });
  ASSERT_TRUE(info->tickets && info->tickets->size() == 2);
  // Ticket 42 comes before ticket 7, so the order is the stored one and not a sort by id.
  const auto& gold = *info->tickets->front();
  EXPECT_EQ(gold.amount, 3);
  EXPECT_EQ(gold.allPurposeAmount, 2);
  EXPECT_EQ(gold.purposeLimitedAmount, 1);
  ASSERT_TRUE(gold.ticket);
  EXPECT_EQ(gold.ticket->name, "Gold Ticket");
  EXPECT_TRUE(gold.ticket->imageUrl.value_or("").ends_with("?size=W1024"));
  EXPECT_EQ(info->tickets->back()->ticket->name, "Capsule Ticket");
  // The statistic counts ticket entries and not amounts: two kinds give 2, although the player
  // holds 3 + 3 = 6 tickets.
  EXPECT_EQ(Run<GetInventoryStatsGraphQLApi>()->inventoryStats->ticketsCount, 2);
}

}  // namespace
}  // namespace nerolu
