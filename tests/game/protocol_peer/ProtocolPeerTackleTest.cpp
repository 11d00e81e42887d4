// The client's operations against the local game server: the holdings' domains (the deck size,
// the zavo collection, tackle upgrades and repairs, tackle boxes, banners, chat and whales).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/AllRecords.h"
#include "game/protocol/DeckOperations.h"
#include "game/protocol/ItemOperations.h"
#include "game/protocol/PageCommonOperations.h"
#include "game/protocol/RankingOperations.h"
#include "game/protocol/TackleBoxOperations.h"
#include "game/protocol/TackleOperations.h"
#include "tests/game/protocol_peer/ProtocolPeerTest.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu {
namespace {

using test::ProtocolPeerTest;
using test::Text;

// Takes one player through a chain of operations in which later numbers depend on earlier steps.
// The name list is a namespace-scope object, so its constructor records the names before the tests
// run, and the coverage test in ProtocolPeerTest.cpp compares them with what the peer serves. The
// test seeds the peer through `server`, then calls Run for each operation, with a preview ahead of
// the change where one exists. Counts of tackles and boxes carry over from block to block, so
// moving or dropping a step alters the expectations after it.
const test::ExercisedOperations kTackleRun{
    "BoostTackleLevelUpgradeGraphQLApi",
    "ConsumeRemainingPointGraphQLApi",
    "GetCurrentWhalesGraphQLApi",
    "GetHomeBannersGraphQLApi",
    "GetHomeWhalesInfoGraphQLApi",
    "GetTackleBoxInfoGraphQLApi",
    "GetTackleBoxesGraphQLApi",
    "GetTopChatMessageGraphQLApi",
    "GetWhaleHistoryGraphQLApi",
    "GetWhaleHistoryWhalesGraphQLApi",
    "GetWhaleSplashesGraphQLApi",
    "GetZavoCollectionGraphQLApi",
    "IncreaseMaximumDeckItemsCountGraphQLApi",
    "MintTackleBoxGraphQLApi",
    "OpenTackleBoxGraphQLApi",
    "PrepareBoostingTackleLevelUpgradeGraphQLApi",
    "PrepareIncreasingMaximumDeckItemsCountGraphQLApi",
    "PrepareMintingTackleBoxGraphQLApi",
    "PrepareRepairingTackleGraphQLApi",
    "PrepareUnlockingTackleSkillGraphQLApi",
    "PrepareUpgradingTackleLevelGraphQLApi",
    "RepairTackleGraphQLApi",
    "TackleBoxMintInfoGraphQLApi",
    "UnlockTackleSkillGraphQLApi",
    "UpgradeTackleLevelGraphQLApi"};

TEST_F(ProtocolPeerTest, HoldingsDomainOperationsDecodeWhatThePeerAnswers) {
  // With 4 and 5 set here, the preview must announce 5 and the increase must then answer 5.
  server.SetMaximumDeckItemsCount(player.userId, 4, 5);
  const auto zavo = server.AddItem(player.userId, "5001", "ZAVO");
  // Taken before more tackles are added, so index 0 is the tackle a newly created player already
  // holds.
  const auto a = server.TackleIds(player.userId)[0];
  const auto b = server.AddTackle(player.userId, "RARE");
  // Exists to be used up by the repair below: the player holds three tackles now and two after it.
  const auto consumed = server.AddTackle(player.userId);
  const auto box = server.AddTackleBox(player.userId, "EPIC");

  const auto preview = Run<PrepareIncreasingMaximumDeckItemsCountGraphQLApi>();
  // Execute and CheckDecoded record failures without stopping the test, so the pointers are
  // asserted before they are followed.
  ASSERT_TRUE(preview && preview->prepareIncreasingMaximumDeckItemsCount);
  EXPECT_EQ(preview->prepareIncreasingMaximumDeckItemsCount->newCount, 5);
  const auto increased = Run<IncreaseMaximumDeckItemsCountGraphQLApi>();
  ASSERT_TRUE(increased && increased->increaseMaximumDeckItemsCount);
  EXPECT_EQ(increased->increaseMaximumDeckItemsCount->maximumDeckItemsCount, 5);

  const auto collection = Run<GetZavoCollectionGraphQLApi>([](auto& api) {
    auto q = std::make_shared<ZavoCollectionQueryInput>();
    q->SetOrderByValue(EZavoCollectionQueryOrderBy::CREATED_AT_DESC);
    api.SetZavoCollectionInput(q);
    api.SetSize(EItemMasterImageSize::W256);
  });
  ASSERT_TRUE(collection && collection->zavoCollection && collection->zavoCollection->size() == 1U);
  EXPECT_EQ(collection->zavoCollection->front()->id, Text(zavo));

  // Generic because each operation has its own API type; one setter then serves the six calls that
  // need just this tackle's id.
  const auto withA = [&](auto& api) { api.SetTackleId(a); };
  EXPECT_TRUE(Run<PrepareUpgradingTackleLevelGraphQLApi>(withA)->prepareUpgradingTackleLevel->upgradable);
  // The upgrade answers level 2 and the boost after it level 3, so the two cannot change places.
  EXPECT_EQ(Run<UpgradeTackleLevelGraphQLApi>(withA)->upgradeTackleLevel->level, 2);
  EXPECT_TRUE(Run<PrepareBoostingTackleLevelUpgradeGraphQLApi>(withA)->prepareBoostingTackleLevelUpgrade->boostable);
  EXPECT_EQ(Run<BoostTackleLevelUpgradeGraphQLApi>(withA)->boostTackleLevelUpgrade->level, 3);
  EXPECT_TRUE(Run<PrepareUnlockingTackleSkillGraphQLApi>(withA)->prepareUnlockingTackleSkill->unlockable);
  EXPECT_EQ(Run<UnlockTackleSkillGraphQLApi>(withA)->unlockTackleSkill->newSkillLevel, 2);
  const auto pointed = Run<ConsumeRemainingPointGraphQLApi>([&](auto& api) {
    api.SetTackleId(a);
    auto points = std::make_shared<ConsumeRemainingPointInput>();
    // Points are given as decimal text, not as a floating-point number.
    points->rodPoint = "0.5";
    api.SetPoints(points);
  });
  EXPECT_EQ(pointed->consumeRemainingPoint->id, Text(a));
  const auto repairOf = [&](auto& api) {
    api.SetTackleId(a);
    api.SetConsumingTackleId(consumed);
  };
  EXPECT_TRUE(Run<PrepareRepairingTackleGraphQLApi>(repairOf)->prepareRepairingTackle->repairable);
  EXPECT_EQ(Run<RepairTackleGraphQLApi>(repairOf)->repairTackle->tackle->id, Text(a));
  // Three tackles less the consumed one leaves a and b, the parents of the mint that follows.
  EXPECT_EQ(server.TackleIds(player.userId).size(), 2U);

  const auto parents = [&](auto& api) {
    api.SetParentTackleAId(a);
    api.SetParentTackleBId(b);
  };
  EXPECT_TRUE(Run<PrepareMintingTackleBoxGraphQLApi>(parents)->prepareMintingTackleBox->mintable);
  const auto minted = Run<MintTackleBoxGraphQLApi>(parents);
  ASSERT_TRUE(minted && minted->mintTackleBox && minted->mintTackleBox->size() == 2U);
  EXPECT_EQ(minted->mintTackleBox->front()->parentTackleA->id, Text(a));
  // This is the first mint with tackle a as a parent, so the count is 1; it would be higher if the
  // preview had counted too.
  EXPECT_EQ(minted->mintTackleBox->front()->parentTackleAMintingCount, 1);
  // Set after the mint, so 72 bears on the read that follows and not on the boxes already made.
  server.SetTackleBoxMintDsr(72);
  const auto mintInfo = Run<TackleBoxMintInfoGraphQLApi>();
  ASSERT_TRUE(mintInfo && mintInfo->tackleBoxMintInfo);
  EXPECT_EQ(mintInfo->tackleBoxMintInfo->dsr, 72);
  const auto listed = Run<GetTackleBoxInfoGraphQLApi>();
  ASSERT_TRUE(listed && listed->tackleBoxes);
  // The EPIC box added at the start plus the two minted ones.
  EXPECT_EQ(listed->tackleBoxes->size(), 3U);
  const auto one = Run<GetTackleBoxesGraphQLApi>([&](auto& api) {
    auto q = std::make_shared<TackleBoxesQueryInput>();
    // Names one id out of three boxes, so an answer of exactly one shows that the filter was
    // applied.
    q->ids = std::vector<std::uint64_t>{box};
    q->nftTransferable = false;
    api.SetTackleBoxesInput(q);
  });
  ASSERT_TRUE(one && one->tackleBoxes && one->tackleBoxes->size() == 1U);
  EXPECT_EQ(one->tackleBoxes->front()->rarityValue(), ETackleBoxRarity::EPIC);
  const auto opened = Run<OpenTackleBoxGraphQLApi>([&](auto& api) { api.SetTackleBoxId(box); });
  ASSERT_TRUE(opened && opened->openTackleBox && opened->openTackleBox->tackleBox);
  EXPECT_EQ(opened->openTackleBox->rarityValue(), ETackleRarity::EPIC);
  // The opened tackle's record holds its box, and that box points back to the tackle; following
  // the loop must end at the same id.
  EXPECT_EQ(opened->openTackleBox->tackleBox->tackle->id, opened->openTackleBox->id);
  // Opening uses up the box: three were listed before, two remain.
  EXPECT_EQ(server.TackleBoxIds(player.userId).size(), 2U);

  server.EditState([](kiv::test::gameserver::ModelState& s) {
    s.homeBanners = {{"https://a.invalid/1.png", "APP_URL", "nerolu://shop"}};
    // 9007199254740995 is 2^53 + 3, an odd number that a double cannot hold, so it would change if
    // it passed through one.
    s.topChatMessage = kiv::test::gameserver::ChatMessageState{9007199254740995ULL, "hi", true, "https://chat.invalid/"};
  });
  const auto banners = Run<GetHomeBannersGraphQLApi>();
  ASSERT_TRUE(banners && banners->homeBanners && banners->homeBanners->size() == 1U);
  EXPECT_EQ(banners->homeBanners->front()->kindValue(), EHomeBannerKind::APP_URL);
  const auto top = Run<GetTopChatMessageGraphQLApi>();
  ASSERT_TRUE(top && top->topChatMessage);
  EXPECT_EQ(top->topChatMessage->message, "hi");
  EXPECT_TRUE(top->topChatMessage->isNew);
  // With no message the operation must still succeed and yield a record; only its topChatMessage
  // is empty.
  server.EditState([](kiv::test::gameserver::ModelState& s) { s.topChatMessage.reset(); });
  const auto none = Run<GetTopChatMessageGraphQLApi>();
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->topChatMessage);

  server.EditState([](kiv::test::gameserver::ModelState& s) {
    s.currentWhales = {{9007199254740997ULL, "9001", 2, 5, "12.25", kiv::test::ManualClock::kDefaultStartMs}};
    // The later of the catch's two times is 500 ms after the clock's default start, so the home
    // query below, which asks from that start, must include it.
    s.whaleCatches = {{{21, "9001", 2, 9, "30", kiv::test::ManualClock::kDefaultStartMs},
                       kiv::test::ManualClock::kDefaultStartMs + 500, "ann", true}};
  });
  const auto current = Run<GetCurrentWhalesGraphQLApi>();
  ASSERT_TRUE(current && current->currentWhales && current->currentWhales->size() == 1U);
  EXPECT_EQ(current->currentWhales->front()->currentRewardAmount, "12.25");
  const auto home = Run<GetHomeWhalesInfoGraphQLApi>(
      [](auto& api) { api.SetCheckSince(plat::DateTime::FromUnixTimeMilliseconds(kiv::test::ManualClock::kDefaultStartMs)); });
  ASSERT_TRUE(home && home->whaleSplashes && home->whaleSplashes->size() == 1U);
  EXPECT_TRUE(home->whaleSplashes->front()->user->isMe);
  EXPECT_EQ(Run<GetWhaleSplashesGraphQLApi>()->whaleSplashes->size(), 1U);
  // The catch has item master 9001, so asking for 9002 must give an empty list rather than an
  // error.
  EXPECT_EQ(Run<GetWhaleHistoryGraphQLApi>([](auto& api) { api.SetItemMasterId(std::uint64_t{9002}); })->whaleHistory->size(),
            0U);
  const auto kinds = Run<GetWhaleHistoryWhalesGraphQLApi>();
  ASSERT_TRUE(kinds && kinds->whaleHistoryWhales && kinds->whaleHistoryWhales->size() == 1U);
  EXPECT_EQ(kinds->whaleHistoryWhales->front()->kindValue(), EItemMasterKind::WHALE);
}

}  // namespace
}  // namespace nerolu
