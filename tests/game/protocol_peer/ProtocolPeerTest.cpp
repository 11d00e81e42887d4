// The client's generated operations against the stateful local game server, sent exactly
// as the client sends them: through KivDataApi and the GraphQL sender, MessagePack Accept,
// the player's access token as a default header. The records the client decodes are
// checked against the peer's own state (ids above 2^53 exact, decimals exact, enumeration
// texts known, in every record decoded), and a play-through moves the balance by exactly the catches' yields.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/data/DataApiExecutor.h"
#include "framework/data/DataModelContainer.h"
#include "framework/data/DataUiHook.h"
#include "framework/data/GraphQLHttp.h"
#include "framework/data/GraphQLRequestSender.h"
#include "framework/data/KivDataApi.h"
#include "framework/data/KivDataModel.h"
#include "framework/data/KivGraphQL.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/DeckOperations.h"
#include "game/protocol/FishingOperations.h"
#include "game/protocol/ItemOperations.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/MarketOperations.h"
#include "game/protocol/PageCommonOperations.h"
#include "game/protocol/RankingOperations.h"
#include "game/protocol/ShopOperations.h"
#include "game/protocol/TackleBoxOperations.h"
#include "game/protocol/TackleOperations.h"
#include "game/protocol/WalletOperations.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Decimal.h"
#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/GraphQLDocument.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/peers/gameserver/SocialModel.h"

namespace nerolu {
namespace {

using kiv::test::ScriptedHit;
using plat::Decimal;
constexpr std::uint64_t kTwoTo53 = 9007199254740992ULL;

std::string Text(std::uint64_t id) { return std::to_string(id); }

/// The operations this program runs; every manifest operation whose root fields the peer
/// all serves must be among them.
const std::set<std::string>& Exercised() {
  static const std::set<std::string> names = {
      "GetDeckInfoGraphQLApi",         "GetDeckGraphQLApi",          "SetDeckItemGraphQLApi",
      "SetDeckItemsGraphQLApi",        "PrepareStartingGameGraphQLApi", "DoTurboGameGraphQLApi",
      "CheckInGameGraphQLApi",         "GetInGameInfoGraphQLApi",    "StartGameGraphQLApi",
      "PollGameGraphQLApi",            "CurrentGameDeckGraphQLApi",  "CurrentGameSummaryGraphQLApi",
      "CatchZavoGraphQLApi",           "FinishGameGraphQLApi",       "GetItemInfoGraphQLApi",
      "GetItemsGraphQLApi",            "GetLandInfoGraphQLApi",      "GetLandsGraphQLApi",
      "GetTacklesGraphQLApi",          "GetTackleInfoGraphQLApi",    "GetTackleDetailsApiGraphQLApi",
      // Account, sign-in and authentication
      "RequestSignInUpEmailGraphQLApi", "SignInUpGraphQLApi", "StartAsGuestGraphQLApi",
      "PrepareSigningInUsingWebAuthnGraphQLApi", "InitializeGraphQLApi", "GetMeGraphQLApi", "GetAvatarsGraphQLApi",
      "GetInvitationBonusInfoGraphQLApi", "UpdateMyAvatarGraphQLApi", "UpdateMyGenderGraphQLApi", "UpdateMyNameGraphQLApi",
      "RequestChangeEmailAddressEmailGraphQLApi", "ChangeEmailAddressGraphQLApi", "RequestServiceUnregistrationEmailGraphQLApi",
      "PrepareUnregisteringServiceGraphQLApi", "UnregisterServiceGraphQLApi", "PrepareSettingOtpGraphQLApi", "SetOtpGraphQLApi",
      "UnsetOtpGraphQLApi", "VerifyOtpGraphQLApi", "PrepareRegisteringWebAuthnGraphQLApi", "RegisterWebAuthnGraphQLApi",
      "PrepareVerifyingWebAuthnGraphQLApi", "VerifyWebAuthnGraphQLApi", "GetVersionGraphQLApi", "PingGraphQLApi",
      "MessagePackTestGraphQLApi",
      // Wallet
      "GetWalletInfoGraphQLApi", "UpdateMyWalletAddressGraphQLApi", "GetContractsApiGraphQLApi", "GetSpendingInfoGraphQLApi",
      "GetUsdAutoRatesGraphQLApi", "PrepareRequestingTransferringFungibleTokenGraphQLApi",
      "RequestTransferringFungibleTokenGraphQLApi", "PrepareRequestingTransferringNonFungibleTokenGraphQLApi",
      "RequestTransferringNonFungibleTokenGraphQLApi", "RegisterTransactionHashGraphQLApi", "SpendingTransferHistoriesGraphQLApi",
      "EncryptionKeyGraphQLApi", "SaveEncryptionKeyGraphQLApi", "LockEncryptionKeyGraphQLApi",
      // Page-common and home
      "GetPageCommonInfoGraphQLApi", "GetInventoryStatsGraphQLApi", "GetHeaderInfoGraphQLApi", "GetHomeInfoGraphQLApi",
      "ReloadHomeInfoGraphQLApi", "TopNewsGraphQLApi", "GetTopChatMessageGraphQLApi", "GetHomeBannersGraphQLApi",
      // Rankings, user groups and whales
      "GetCurrentRankingSeasonGraphQLApi", "GetCurrentRankingSeasonPrizesGraphQLApi", "GetCurrentRankingSeasonResultsGraphQLApi",
      "GetCurrentRankingSeasonResultGraphQLApi", "GetCurrentUserGroupRankingGraphQLApi",
      "GetCurrentUserGroupRankingResultsGraphQLApi", "GetCurrentUserGroupRankingResultGraphQLApi",
      "GetCurrentUserGroupRankingMemberResultsGraphQLApi", "GetCurrentUserGroupRankingGlobalResultsGraphQLApi",
      "GetUserGroupsGraphQLApi", "GetUserGroupGraphQLApi", "PrepareJoiningUserGroupGraphQLApi", "JoinUserGroupGraphQLApi",
      "PrepareLeavingUserGroupGraphQLApi", "LeaveUserGroupGraphQLApi", "GetCurrentWhalesGraphQLApi",
      "GetHomeWhalesInfoGraphQLApi", "GetWhaleSplashesGraphQLApi", "GetWhaleHistoryGraphQLApi", "GetWhaleHistoryWhalesGraphQLApi",
      // Shop and market
      "GetShopInfoGraphQLApi", "ShopItemsGraphQLApi", "PrepareBuyingShopItemGraphQLApi", "BuyShopItemGraphQLApi",
      "GetMarketInfoGraphQLApi", "BuyShopItemOnChainGraphQLApi", "BuyShopItemIapGraphQLApi", "GetRecipesGraphQLApi",
      "PreparePerformingRecipeGraphQLApi", "PerformRecipeGraphQLApi",
      // Tickets
      "GetTicketInfoGraphQLApi", "GetTicketsGraphQLApi",
      // the holdings' domains
      "PrepareIncreasingMaximumDeckItemsCountGraphQLApi", "IncreaseMaximumDeckItemsCountGraphQLApi",
      "GetZavoCollectionGraphQLApi", "PrepareUpgradingTackleLevelGraphQLApi", "UpgradeTackleLevelGraphQLApi",
      "PrepareBoostingTackleLevelUpgradeGraphQLApi", "BoostTackleLevelUpgradeGraphQLApi",
      "PrepareUnlockingTackleSkillGraphQLApi", "UnlockTackleSkillGraphQLApi", "ConsumeRemainingPointGraphQLApi",
      "PrepareRepairingTackleGraphQLApi", "RepairTackleGraphQLApi", "GetTackleBoxesGraphQLApi", "GetSpendingNftInfoGraphQLApi",
      "GetTackleBoxInfoGraphQLApi", "PrepareMintingTackleBoxGraphQLApi", "MintTackleBoxGraphQLApi",
      "OpenTackleBoxGraphQLApi", "GetHomeBannersGraphQLApi", "GetTopChatMessageGraphQLApi",
      "GetCurrentWhalesGraphQLApi", "GetHomeWhalesInfoGraphQLApi", "GetWhaleSplashesGraphQLApi",
      "GetWhaleHistoryGraphQLApi", "GetWhaleHistoryWhalesGraphQLApi",
      // market listings, buy-and-open and recycling
      "PrepareListingTackleGraphQLApi", "ListTackleGraphQLApi", "CancelListingTackleGraphQLApi",
      "PrepareListingTackleBoxGraphQLApi", "ListTackleBoxGraphQLApi", "CancelListingTackleBoxGraphQLApi",
      "PrepareListingItemGraphQLApi", "ListItemGraphQLApi", "CancelListingItemGraphQLApi",
      "BuyAndOpenShopItemGraphQLApi", "BuyAndOpenShopItemIapGraphQLApi", "RecycleGraphQLApi",
  };
  return names;
}

const nlohmann::json& Manifest() {
  static const nlohmann::json manifest = [] {
    std::ifstream in(PROTOCOL_MANIFEST_PATH);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }();
  return manifest;
}

/// Checks every member of a decoded record (written back as JSON) against its wire type in
/// the manifest: enumeration texts name a member, decimals and ids are exact number texts.
void CheckWireValues(const std::string& record, const nlohmann::json& value, const std::string& where) {
  const auto& manifest = Manifest();
  if (value.is_null()) return;
  const auto& members = manifest["records"].at(record)["members"];
  for (const auto& member : members) {
    const std::string name = member[0].get<std::string>();
    std::string type = member[1].get<std::string>();
    if (!value.contains(name) || value[name].is_null()) continue;
    const std::string at = where + "." + name;
    std::vector<nlohmann::json> values{value[name]};
    if (type.front() == '[') {
      type = type.substr(1, type.size() - 2);
      values.assign(value[name].begin(), value[name].end());
    }
    for (const auto& v : values) {
      if (v.is_null()) continue;
      if (type.rfind("E:", 0) == 0) {
        const auto& names = manifest["enums"].at(type.substr(2));
        EXPECT_NE(std::find(names.begin(), names.end(), v), names.end()) << at << ": " << v << " names no member";
      } else if (type == "decimal") {
        EXPECT_TRUE(v.is_string() && Decimal::TryParse(v.get<std::string>())) << at << ": " << v;
      } else if (type == "id") {
        EXPECT_TRUE(v.is_string() && !v.get<std::string>().empty() &&
                    v.get<std::string>().find_first_not_of("0123456789") == std::string::npos)
            << at << ": " << v;
      } else if (manifest["records"].contains(type)) {
        CheckWireValues(type, v, at);
      }
    }
  }
}

/// The manifest's name of the record an operation text decodes into.
std::string ResultRecordOf(const std::string& operationText) {
  for (const auto& op : Manifest()["operations"])
    if (op["text"] == operationText) return op["result"].get<std::string>();
  ADD_FAILURE() << "no manifest operation has this text";
  return {};
}

class ProtocolPeerTest : public ::testing::Test {
 public:
  void SetUp() override {
    player = server.CreatePlayer("angler@example.com");
    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<kiv::GraphQLHttp>();
    sender = object->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    sender->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    sender->AddDefaultHeaderValue("X-App-Access-Token", player.accessToken, true);
    facade = std::make_unique<kiv::KivGraphQL>(sender);
  }
  void TearDown() override {
    facade->Dispose();
    kiv::DataUiHook::Reset();
  }

  /// Runs the operation as the client does and returns the record it decoded and stored.
  template <class Api>
  auto Run(std::function<void(Api&)> set = {}) {
    auto api = std::make_shared<Api>();
    if (set) set(*api);
    auto run = kiv::KivDataApi::ExecuteAsync(api);
    engine.RunUntilComplete(run);
    const auto log = server.Log();
    std::string codes;
    if (!log.empty())
      for (const auto& code : log.back().errorCodes) codes += code + " ";
    EXPECT_EQ(api->ResultType(), kiv::DataApiResultType::Success) << "error codes: " << codes;
    EXPECT_TRUE(codes.empty()) << codes;
    auto result = api->GetResult();
    if (!result) {
      ADD_FAILURE() << "no record decoded";
    } else {
      const std::string record = ResultRecordOf(std::string(Api::OperationText));
      if (!record.empty()) CheckWireValues(record, nlohmann::json::parse(result->SerializeJson(false)), record);
    }
    return result;
  }

  void PutOnDeck(int position, std::uint64_t land, std::optional<std::uint64_t> tackle) {
    auto input = std::make_shared<DeckItemInput>();
    input->position = position;
    input->landId = land;
    input->tackleId = tackle;
    auto set = Run<SetDeckItemsGraphQLApi>([&](auto& a) { a.SetDeckItemInputs({input}); });
    ASSERT_TRUE(set && set->setDeckItems);
  }

  std::shared_ptr<kiv::test::ManualClock> clock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server{clock};
  kiv::test::PeerPlayer player;
  plat::Engine engine;
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> facade;
};

TEST_F(ProtocolPeerTest, RequestsCarryTheClientsAcceptTokenAndOperationText) {
  Run<CheckInGameGraphQLApi>();
  const auto log = server.Log();
  ASSERT_EQ(log.size(), 1U);
  EXPECT_EQ(log[0].Header("Accept"), "application/vnd.msgpack");
  EXPECT_EQ(log[0].Header("X-App-Access-Token"), player.accessToken);
  EXPECT_EQ(log[0].query, std::string(CheckInGameGraphQLApi::OperationText));
  EXPECT_EQ(log[0].rootFields, std::vector<std::string>{"inGame"});
  EXPECT_EQ(log[0].status, 200);
}

TEST_F(ProtocolPeerTest, EveryOperationOfServedRootFieldsIsRunHere) {
  const auto& manifest = Manifest();
  std::set<std::string> served;
  for (const auto& op : manifest["operations"]) {
    const auto document = kiv::test::graphql::Parse(op["text"].get<std::string>());
    const bool allServed = std::all_of(document.selection.begin(), document.selection.end(), [](const auto& field) {
      return kiv::test::gameserver::FindRootField(field.name) != nullptr;
    });
    if (allServed) served.insert(op["name"].get<std::string>());
  }
  std::vector<std::string> notRun, notServed;
  std::set_difference(served.begin(), served.end(), Exercised().begin(), Exercised().end(), std::back_inserter(notRun));
  std::set_difference(Exercised().begin(), Exercised().end(), served.begin(), served.end(), std::back_inserter(notServed));
  EXPECT_TRUE(notRun.empty()) << "served but run by no test here: " << ::testing::PrintToString(notRun);
  EXPECT_TRUE(notServed.empty()) << "listed but not served: " << ::testing::PrintToString(notServed);
}

TEST_F(ProtocolPeerTest, HoldingsReadAsThePeerKeepsThem) {
  const std::uint64_t rare = server.AddTackle(player.userId, "RARE");
  const std::uint64_t skill = server.AddItem(player.userId, "1001");
  server.AddLand(player.userId);
  const auto lands = server.LandIds(player.userId);
  const auto tackles = server.TackleIds(player.userId);
  ASSERT_EQ(tackles.size(), 2U);

  const auto landIds = [](const std::vector<std::shared_ptr<Land>>& read) {
    std::vector<std::string> ids;
    for (const auto& l : read) ids.push_back(l->id.value_or(""));
    return ids;
  };
  std::vector<std::string> expectedLands;
  for (auto id : lands) {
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
    q->ids = lands;
    q->limit = 1;
    q->offset = 1;
    q->maxUsageRate = 100.0F;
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
    EXPECT_NE(ParseEnum<EZavoType>(l->majorZavoType), EZavoType::Unknown) << l->majorZavoType.value_or("null");
  }

  // The three tackle reads, and a filter by an id above 2^53 sent as a variable.
  const auto checkTackles = [&](const auto* read, const std::vector<std::uint64_t>& ids) {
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
  checkTackles(Run<GetTacklesGraphQLApi>().get(), tackles);
  checkTackles(Run<GetTackleDetailsApiGraphQLApi>().get(), tackles);
  const auto info = Run<GetTackleInfoGraphQLApi>([&](auto& a) {
    auto q = std::make_shared<TacklesQueryInput>();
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
  checkItems(Run<GetItemInfoGraphQLApi>().get());
}

TEST_F(ProtocolPeerTest, DeckWritesShowInLaterReads) {
  const std::uint64_t land = server.LandIds(player.userId).front();
  const std::uint64_t land2 = server.AddLand(player.userId);
  const std::uint64_t tackle = server.TackleIds(player.userId).front();
  const std::uint64_t item = server.AddItem(player.userId, "1001");

  const auto one = Run<SetDeckItemGraphQLApi>([&](auto& a) {
    auto in = std::make_shared<DeckItemInput>();
    in->position = 2;
    in->landId = land2;
    in->tackleId = tackle;
    in->itemId = item;
    a.SetDeckItemInput(in);
  });
  ASSERT_TRUE(one && one->setDeckItem);
  EXPECT_EQ(one->setDeckItem->position, 2);
  EXPECT_FALSE(one->setDeckItem->land) << "only the position is selected";
  EXPECT_EQ(server.DeckPositions(player.userId), std::vector<int>{2});
  const auto written = Run<GetDeckInfoGraphQLApi>();
  ASSERT_TRUE(written && written->deck && written->deck->items && written->deck->items->size() == 1);
  const DeckItem& cell = *written->deck->items->front();
  ASSERT_TRUE(cell.land && cell.tackle && cell.item);
  EXPECT_EQ(cell.land->id, Text(land2));
  EXPECT_EQ(cell.tackle->id, Text(tackle));
  EXPECT_EQ(cell.item->id, Text(item));

  const auto cells = [](const std::shared_ptr<Deck>& deck) {
    std::vector<std::pair<int, std::string>> out;
    if (deck && deck->items)
      for (const auto& i : *deck->items) out.emplace_back(i->position, i->land ? i->land->id.value_or("") : "");
    return out;
  };
  const std::vector<std::pair<int, std::string>> expected = {{2, Text(land2)}};
  EXPECT_EQ(cells(Run<GetDeckGraphQLApi>([](auto& a) { a.SetSize(ELandImageSize::W512); })->deck), expected);
  EXPECT_EQ(cells(Run<GetDeckInfoGraphQLApi>()->deck), expected);

  // setDeckItems replaces the whole deck.
  PutOnDeck(5, land, tackle);
  EXPECT_EQ(server.DeckPositions(player.userId), std::vector<int>{5});
  const auto inGame = Run<GetInGameInfoGraphQLApi>([](auto& a) { a.SetSize(ELandImageSize::W1024); });
  ASSERT_TRUE(inGame && inGame->energy);
  EXPECT_EQ(cells(inGame->deck), (std::vector<std::pair<int, std::string>>{{5, Text(land)}}));
  EXPECT_EQ(inGame->energy->current, server.EnergyNow(player.userId));
  EXPECT_FALSE(Run<CheckInGameGraphQLApi>()->inGame);
}

TEST_F(ProtocolPeerTest, APlayThroughMovesTheBalanceByExactlyTheCatchesYields) {
  server.SetBalance(player.userId, {"1", "2", "10.000000000000000001"});
  // Without a tackle on the deck the game is not startable and says why.
  const auto refused = Run<PrepareStartingGameGraphQLApi>();
  ASSERT_TRUE(refused && refused->prepareStartingGame);
  EXPECT_FALSE(refused->prepareStartingGame->startable);
  EXPECT_FALSE(refused->prepareStartingGame->reasons.value_or(std::vector<std::optional<std::string>>{}).empty());

  PutOnDeck(1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  const auto balanceRead = [&] {
    const auto read = Run<GetDeckGraphQLApi>();
    EXPECT_TRUE(read && read->balance && read->balance->ut);
    return read && read->balance ? *read->balance : Balance{};
  };
  const Balance before = balanceRead();
  EXPECT_EQ(before.ut, "10.000000000000000001");
  const Decimal first = Decimal::Parse("0.123456789012345678");
  const Decimal second = Decimal::Parse("2.5");
  server.ScriptHits(player.userId, {ScriptedHit{1000, 3000, 1, "S", "1.25", first.ToString(), "1001"},
                                    ScriptedHit{5000, 2000, 1, "M", "3.5", second.ToString(), "1002"},
                                    ScriptedHit{9000, 1000, 1, "L", "7", "40", "1003"}});

  const auto prepared = Run<PrepareStartingGameGraphQLApi>();
  ASSERT_TRUE(prepared && prepared->prepareStartingGame && prepared->prepareStartingGame->energy);
  EXPECT_TRUE(prepared->prepareStartingGame->startable);
  EXPECT_EQ(prepared->prepareStartingGame->energy->current, server.EnergyNow(player.userId));
  const std::string energyBefore = server.EnergyNow(player.userId);

  const auto started = Run<StartGameGraphQLApi>([&](auto& a) { a.SetClientTime(plat::DateTime(2025, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc)); });
  ASSERT_TRUE(started && started->startGame);
  EXPECT_TRUE(started->startGame->hits.value_or(std::vector<std::shared_ptr<GameHit>>{}).empty());
  EXPECT_TRUE(Run<CheckInGameGraphQLApi>()->inGame);
  EXPECT_LT(Decimal::Parse(server.EnergyNow(player.userId)), Decimal::Parse(energyBefore));

  // Polls show a hit while it is live; its catch pays its yield once.
  const auto pollOne = [&]() -> std::shared_ptr<GameHit> {
    const auto poll = Run<PollGameGraphQLApi>();
    if (!poll || !poll->pollGame || !poll->pollGame->hits || poll->pollGame->hits->size() != 1) return nullptr;
    return poll->pollGame->hits->front();
  };
  const auto catchHit = [&](const std::string& id) {
    return Run<CatchZavoGraphQLApi>([&](auto& a) { a.SetHitId(id); })->catchZavo;
  };
  struct Step {
    std::int64_t atMs;
    EZavoType type;
    Decimal yield;
    std::string weight;
  };
  std::vector<std::string> hitIds;
  for (const Step& step : {Step{1500, EZavoType::S, first, "1.25"}, Step{5000, EZavoType::M, second, "3.5"}}) {
    clock->Set(kiv::test::ManualClock::kDefaultStartMs + step.atMs);
    const auto hit = pollOne();
    ASSERT_TRUE(hit) << "one live hit at " << step.atMs;
    EXPECT_EQ(hit->position, 1);
    EXPECT_EQ(ParseEnum<EZavoType>(hit->zavoType), step.type);
    ASSERT_TRUE(hit->id && Decimal::TryParse(*hit->id));
    EXPECT_GT(std::stoull(*hit->id), kTwoTo53);
    hitIds.push_back(*hit->id);
    const auto caught = catchHit(*hit->id);
    ASSERT_TRUE(caught && caught->caught && caught->yields && caught->yields->size() == 1);
    EXPECT_EQ(Decimal::Parse(caught->yields->front()->amount.value_or("")), step.yield);
    EXPECT_EQ(caught->caught->weight, step.weight);
    EXPECT_TRUE(caught->tackle);
    // The same hit again misses and pays nothing.
    const auto again = catchHit(*hit->id);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->caught);
    EXPECT_TRUE(again->yields.value_or(std::vector<std::shared_ptr<Yield>>{}).empty());
  }
  // The third hit expires before its catch.
  clock->Set(kiv::test::ManualClock::kDefaultStartMs + 9500);
  const auto late = pollOne();
  ASSERT_TRUE(late && late->id);
  clock->Set(kiv::test::ManualClock::kDefaultStartMs + 10500);
  const auto missed = catchHit(*late->id);
  ASSERT_TRUE(missed);
  EXPECT_FALSE(missed->caught);
  ASSERT_TRUE(missed->missed && missed->missed->itemMaster);
  EXPECT_EQ(missed->missed->itemMaster->id, "1003");

  const auto summary = Run<CurrentGameSummaryGraphQLApi>();
  ASSERT_TRUE(summary && summary->currentGameSummary && summary->currentGameSummary->yields);
  EXPECT_EQ(Decimal::Parse(summary->currentGameSummary->yields->front()->amount.value_or("")), first + second);
  ASSERT_TRUE(summary->currentGameSummary->zavoTypeSummaries);
  std::vector<std::pair<std::string, int>> counts;
  for (const auto& line : *summary->currentGameSummary->zavoTypeSummaries) {
    EXPECT_NE(ParseEnum<EZavoType>(line->zavoType), EZavoType::Unknown);
    counts.emplace_back(line->zavoType.value_or(""), line->count);
  }
  EXPECT_EQ(counts, (std::vector<std::pair<std::string, int>>{{"S", 1}, {"M", 1}}));
  const auto deck = Run<CurrentGameDeckGraphQLApi>();
  ASSERT_TRUE(deck && deck->currentGameDeck && deck->currentGameDeck->items);
  EXPECT_EQ(deck->currentGameDeck->items->size(), 1U);

  const auto finished = Run<FinishGameGraphQLApi>();
  ASSERT_TRUE(finished && finished->finishGame && finished->finishGame->yields && finished->finishGame->hits);
  const GameFinishResult& result = *finished->finishGame;
  EXPECT_FALSE(result.turbo);
  EXPECT_GT(std::stoull(result.gameId.value_or("0")), kTwoTo53);
  EXPECT_EQ(Decimal::Parse(result.yields->front()->amount.value_or("")), first + second);
  EXPECT_EQ(Decimal::Parse(result.totalWeight.value_or("")), Decimal::Parse("4.75"));
  std::vector<EGameFinishResultHitResult> outcomes;
  for (const auto& h : *result.hits) outcomes.push_back(h->resultValue());
  EXPECT_EQ(outcomes, (std::vector<EGameFinishResultHitResult>{EGameFinishResultHitResult::SUCCESS, EGameFinishResultHitResult::SUCCESS, EGameFinishResultHitResult::MISS}));

  const Balance after = balanceRead();
  EXPECT_EQ(Decimal::Parse(after.ut.value_or("")) - Decimal::Parse(before.ut.value_or("")), first + second);
  EXPECT_EQ(Decimal::Parse(server.Balance(player.userId).ut), Decimal::Parse("10.000000000000000001") + first + second);
  EXPECT_EQ(after.gt, "1");
  EXPECT_EQ(after.nt, "2");
  EXPECT_FALSE(Run<CheckInGameGraphQLApi>()->inGame);
  EXPECT_EQ(server.ItemIds(player.userId).size(), 2U) << "the two catches are held";
}

TEST_F(ProtocolPeerTest, ATurboGameLandsEveryHitAndPaysTheirYields) {
  server.SetBalance(player.userId, {"0", "0", "0"});
  server.SetTurboGameAvailable(player.userId, true);
  PutOnDeck(1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  server.ScriptHits(player.userId, {ScriptedHit{1000, 3000, 1, "S", "1", "0.1", "1001"},
                                    ScriptedHit{2000, 3000, 1, "X", "2", "0.2", "1004"}});
  const auto prepared = Run<PrepareStartingGameGraphQLApi>();
  ASSERT_TRUE(prepared && prepared->prepareStartingGame);
  EXPECT_TRUE(prepared->prepareStartingGame->turboGameAvailable);

  const auto turbo = Run<DoTurboGameGraphQLApi>();
  ASSERT_TRUE(turbo && turbo->doTurboGame && turbo->doTurboGame->yields && turbo->doTurboGame->hits);
  EXPECT_TRUE(turbo->doTurboGame->turbo);
  EXPECT_EQ(turbo->doTurboGame->hits->size(), 2U);
  EXPECT_EQ(Decimal::Parse(turbo->doTurboGame->yields->front()->amount.value_or("")), Decimal::Parse("0.3"));
  EXPECT_EQ(Decimal::Parse(server.Balance(player.userId).ut), Decimal::Parse("0.3"));
  EXPECT_FALSE(Run<CheckInGameGraphQLApi>()->inGame);
}

// --- account, wallet, community and home ---------------------------------------------

/// Sets up authenticator codes for the signed-in player and gives the code they accept.
std::string SetUpOtp(ProtocolPeerTest& t) {
  const auto prepared = t.Run<PrepareSettingOtpGraphQLApi>();
  EXPECT_TRUE(prepared && prepared->prepareSettingOtp && prepared->prepareSettingOtp->secretKey);
  if (!prepared || !prepared->prepareSettingOtp || !prepared->prepareSettingOtp->secretKey) return {};
  const auto& bytes = *prepared->prepareSettingOtp->secretKey;
  const std::string secret(bytes.begin(), bytes.end());
  const std::string code = kiv::test::gameserver::OtpCodeFor(secret);
  const auto set = t.Run<SetOtpGraphQLApi>([&](auto& a) {
    a.SetOtpToken(code);
    a.SetSecretKey(secret);
  });
  EXPECT_TRUE(set && set->setOtp == true);
  return code;
}

TEST_F(ProtocolPeerTest, SignInAndProfileChangesShowInTheNextReads) {
  // Sign-up by mailed code, then a guest start: each hands out a token of a new player.
  const auto mail = Run<RequestSignInUpEmailGraphQLApi>([](auto& a) { a.SetEmailAddress("new@example.com"); });
  ASSERT_TRUE(mail && mail->requestSignInUpEmail);
  EXPECT_TRUE(mail->requestSignInUpEmail->sent);
  EXPECT_FALSE(mail->requestSignInUpEmail->IsResendableAtNull());
  const auto code = server.MailedCode("new@example.com");
  ASSERT_TRUE(code);
  const auto signUp = Run<SignInUpGraphQLApi>([&](auto& a) {
    auto in = std::make_shared<SignInUpInput>();
    in->emailAddress = "new@example.com";
    in->verificationCode = *code;
    a.SetSignInUpInput(in);
  });
  ASSERT_TRUE(signUp && signUp->signInUp && signUp->signInUp->accessToken);
  EXPECT_EQ(signUp->signInUp->typeValue(), ESignInUpType::SIGN_UP);
  EXPECT_EQ(server.PlayerOfToken(*signUp->signInUp->accessToken), std::stoull(signUp->signInUp->userId.value_or("0")));
  const auto guest = Run<StartAsGuestGraphQLApi>();
  ASSERT_TRUE(guest && guest->startAsGuest && guest->startAsGuest->accessToken);
  EXPECT_NE(*guest->startAsGuest->accessToken, *signUp->signInUp->accessToken);

  // The fixture's player sets up and changes the profile.
  const auto init = Run<InitializeGraphQLApi>([](auto& a) {
    auto in = std::make_shared<InitializeInput>();
    in->avatarId = 2;
    in->name = "Angler";
    a.SetInitializeInput(in);
  });
  ASSERT_TRUE(init && init->initialize);
  EXPECT_TRUE(init->initialize->initialized);
  const auto avatars = Run<GetAvatarsGraphQLApi>([](auto& a) { a.SetSize(EAvatarImageSize::W256); });
  ASSERT_TRUE(avatars && avatars->avatars && avatars->avatars->size() == 8);
  EXPECT_EQ(avatars->avatars->back()->id, 8);
  const auto refused = Run<UpdateMyAvatarGraphQLApi>([](auto& a) { a.SetAvatarId(99); });
  ASSERT_TRUE(refused && refused->updateMyAvatar);
  EXPECT_FALSE(refused->updateMyAvatar->updated);
  EXPECT_EQ(refused->updateMyAvatar->reasons->size(), 1U);
  const auto avatar = Run<UpdateMyAvatarGraphQLApi>([](auto& a) { a.SetAvatarId(3); });
  ASSERT_TRUE(avatar && avatar->updateMyAvatar && avatar->updateMyAvatar->me && avatar->updateMyAvatar->me->avatar);
  EXPECT_EQ(avatar->updateMyAvatar->me->avatar->id, 3);
  const auto name = Run<UpdateMyNameGraphQLApi>([](auto& a) { a.SetNewName("Captain"); });
  ASSERT_TRUE(name && name->updateMyName && name->updateMyName->me);
  EXPECT_EQ(name->updateMyName->me->name, "Captain");
  const auto gender = Run<UpdateMyGenderGraphQLApi>([](auto& a) { a.SetGender(EGender::FEMALE); });
  ASSERT_TRUE(gender && gender->updateMyGender && gender->updateMyGender->me);
  EXPECT_EQ(gender->updateMyGender->me->genderValue(), EGender::FEMALE);
  EXPECT_FALSE(gender->updateMyGender->me->otpEnabled) << "members the selection leaves out keep their defaults";

  const auto me = Run<GetMeGraphQLApi>([](auto& a) { a.SetSize(EAvatarImageSize::W256); });
  ASSERT_TRUE(me && me->me && me->me->avatar && me->energy);
  EXPECT_EQ(me->me->name, "Captain");
  EXPECT_EQ(me->me->genderValue(), EGender::FEMALE);
  EXPECT_EQ(me->me->avatar->id, 3);
  EXPECT_TRUE(me->me->avatar->imageUrl.value_or("").ends_with("?size=W256"));
  EXPECT_TRUE(me->me->initialized);
  EXPECT_EQ(me->me->id, Text(player.userId));
  EXPECT_EQ(me->energy->current, server.EnergyNow(player.userId));
  EXPECT_FALSE(me->inGame);
  const auto versions = Run<GetVersionGraphQLApi>();
  ASSERT_TRUE(versions && versions->versions && versions->lands);
  EXPECT_EQ(versions->versions->android, "1");
  EXPECT_EQ(versions->lands->size(), server.LandIds(player.userId).size());
  EXPECT_EQ(Run<PingGraphQLApi>()->ping, "pong");
  const auto stats = Run<MessagePackTestGraphQLApi>();
  ASSERT_TRUE(stats && stats->inventoryStats);
  EXPECT_EQ(stats->inventoryStats->tacklesCount, 1);
  ASSERT_TRUE(Run<GetInvitationBonusInfoGraphQLApi>()->invitationBonusInfo);
}

TEST_F(ProtocolPeerTest, SecondFactorsGateSignInEmailChangeAndDeletion) {
  const std::string code = SetUpOtp(*this);
  ASSERT_FALSE(code.empty());
  EXPECT_TRUE(Run<GetMeGraphQLApi>()->me->otpEnabled);
  EXPECT_EQ(Run<VerifyOtpGraphQLApi>([&](auto& a) { a.SetOtpToken(code); })->verifyOtp, true);
  EXPECT_EQ(Run<VerifyOtpGraphQLApi>([](auto& a) { a.SetOtpToken("no-code"); })->verifyOtp, false);

  // Signing in now asks for the authenticator code.
  Run<RequestSignInUpEmailGraphQLApi>([](auto& a) { a.SetEmailAddress("angler@example.com"); });
  const auto signIn = [&](std::optional<std::string> otp) {
    return Run<SignInUpGraphQLApi>([&](auto& a) {
      auto in = std::make_shared<SignInUpInput>();
      in->emailAddress = "angler@example.com";
      in->verificationCode = server.MailedCode("angler@example.com");
      in->otpToken = otp;
      a.SetSignInUpInput(in);
    });
  };
  const auto asked = signIn(std::nullopt);
  ASSERT_TRUE(asked && asked->signInUp);
  EXPECT_EQ(asked->signInUp->typeValue(), ESignInUpType::OTP_REQUIRED);
  EXPECT_EQ(asked->signInUp->authMethodsValue(), std::vector<EAuthMethod>{EAuthMethod::OTP});
  EXPECT_EQ(asked->signInUp->accessToken.value_or(""), "");
  const auto signedIn = signIn(code);
  EXPECT_EQ(signedIn->signInUp->typeValue(), ESignInUpType::SIGN_IN);
  EXPECT_FALSE(signedIn->signInUp->accessToken.value_or("").empty());

  // A passkey: the options carry a challenge that the credential must answer.
  const auto options = Run<PrepareRegisteringWebAuthnGraphQLApi>();
  ASSERT_TRUE(options && options->prepareRegisteringWebAuthn);
  const std::string challenge = nlohmann::json::parse(*options->prepareRegisteringWebAuthn)["challenge"];
  EXPECT_EQ(Run<RegisterWebAuthnGraphQLApi>([](auto& a) { a.SetPublicKeyCredential(R"({"challenge":"other"})"); })->registerWebAuthn,
            false);
  Run<PrepareRegisteringWebAuthnGraphQLApi>();
  EXPECT_EQ(Run<RegisterWebAuthnGraphQLApi>([&](auto& a) {
              a.SetPublicKeyCredential(nlohmann::json{{"challenge", challenge}}.dump());
            })->registerWebAuthn,
            false)
      << "a new prepare replaces the challenge";
  const auto again = Run<PrepareRegisteringWebAuthnGraphQLApi>();
  const std::string fresh = nlohmann::json::parse(*again->prepareRegisteringWebAuthn)["challenge"];
  EXPECT_EQ(Run<RegisterWebAuthnGraphQLApi>([&](auto& a) {
              a.SetPublicKeyCredential(nlohmann::json{{"challenge", fresh}}.dump());
            })->registerWebAuthn,
            true);
  EXPECT_TRUE(Run<GetPageCommonInfoGraphQLApi>()->me->webAuthnEnabled);
  const auto verify = Run<PrepareVerifyingWebAuthnGraphQLApi>();
  const std::string verifyChallenge = nlohmann::json::parse(*verify->prepareVerifyingWebAuthn)["challenge"];
  EXPECT_EQ(Run<VerifyWebAuthnGraphQLApi>([&](auto& a) {
              a.SetPublicKeyCredential(nlohmann::json{{"challenge", verifyChallenge}}.dump());
            })->verifyWebAuthn,
            true);
  Run<RequestSignInUpEmailGraphQLApi>([](auto& a) { a.SetEmailAddress("angler@example.com"); });
  const auto passkeySignIn = Run<PrepareSigningInUsingWebAuthnGraphQLApi>([&](auto& a) {
    auto in = std::make_shared<PrepareSigningInUsingWebAuthnInput>();
    in->emailAddress = "angler@example.com";
    in->verificationCode = server.MailedCode("angler@example.com");
    a.SetPrepareSigningInUsingWebAuthnInput(in);
  });
  ASSERT_TRUE(passkeySignIn && passkeySignIn->prepareSigningInUsingWebAuthn);
  EXPECT_TRUE(passkeySignIn->prepareSigningInUsingWebAuthn->webAuthnRequestOptions);

  // The e-mail change needs the code mailed to the new address and the authenticator code.
  const auto mailed = Run<RequestChangeEmailAddressEmailGraphQLApi>([](auto& a) { a.SetEmailAddress("moved@example.com"); });
  ASSERT_TRUE(mailed && mailed->requestChangeEmailAddressEmail);
  EXPECT_TRUE(mailed->requestChangeEmailAddressEmail->sent);
  EXPECT_TRUE(mailed->requestChangeEmailAddressEmail->requiresOtp);
  const auto change = [&](std::optional<std::string> otp) {
    return Run<ChangeEmailAddressGraphQLApi>([&](auto& a) {
      auto in = std::make_shared<ChangeEmailAddressInput>();
      in->emailAddress = "moved@example.com";
      in->verificationCode = server.MailedCode("email-change:moved@example.com");
      in->otpToken = otp;
      a.SetChangeEmailAddressInput(in);
    });
  };
  const auto noOtp = change(std::nullopt);
  EXPECT_FALSE(noOtp->changeEmailAddress->changed);
  EXPECT_EQ(noOtp->changeEmailAddress->otpTokenReasons->size(), 1U);
  EXPECT_TRUE(change(code)->changeEmailAddress->changed);
  EXPECT_EQ(Run<GetMeGraphQLApi>()->me->email, "moved@example.com");

  EXPECT_EQ(Run<UnsetOtpGraphQLApi>([&](auto& a) {
              a.SetOtpToken(code);
              a.SetSecretKey("not-the-secret");
            })->unsetOtp,
            false);

  // Deleting the account: the mailed code, then the player and its token are gone.
  const auto prepare = Run<PrepareUnregisteringServiceGraphQLApi>();
  ASSERT_TRUE(prepare && prepare->prepareUnregisteringService);
  EXPECT_TRUE(prepare->prepareUnregisteringService->unregisterable);
  EXPECT_TRUE(prepare->prepareUnregisteringService->requiresOtp);
  EXPECT_TRUE(Run<RequestServiceUnregistrationEmailGraphQLApi>()->requestServiceUnregistrationEmail->sent);
  const auto unregister = [&](std::optional<std::string> verification) {
    return Run<UnregisterServiceGraphQLApi>([&](auto& a) {
      auto in = std::make_shared<UnregisterServiceInput>();
      in->otpToken = code;
      in->verificationCode = verification;
      a.SetUnregisterServiceInput(in);
    });
  };
  EXPECT_FALSE(unregister("000000x")->unregisterService->unregistered);
  EXPECT_TRUE(server.PlayerOfToken(player.accessToken));
  EXPECT_TRUE(unregister(server.MailedCode("unregistration:moved@example.com"))->unregisterService->unregistered);
  EXPECT_FALSE(server.PlayerOfToken(player.accessToken));
}

TEST_F(ProtocolPeerTest, MovesToTheChainChangeSpendingAndShowInTheHistory) {
  server.SetBalance(player.userId, {"5", "0", "10.5"});
  const auto wallet = Run<GetWalletInfoGraphQLApi>();
  ASSERT_TRUE(wallet && wallet->contracts && wallet->me);
  EXPECT_EQ(wallet->contracts->size(), 9U);
  EXPECT_EQ(wallet->contracts->back()->kindValue(), EContractKind::NT);
  EXPECT_FALSE(wallet->me->walletAddress);
  EXPECT_EQ(Run<GetContractsApiGraphQLApi>()->contracts->size(), 9U);
  EXPECT_EQ(Run<GetUsdAutoRatesGraphQLApi>()->usdAutoRates->ut, "0.05");

  const std::string address = "0x52908400098527886E0F7030069857D2E4169EE7";
  EXPECT_FALSE(Run<UpdateMyWalletAddressGraphQLApi>([](auto& a) { a.SetNewWalletAddress("0x12"); })->updateMyWalletAddress->updated);
  const auto updated = Run<UpdateMyWalletAddressGraphQLApi>([&](auto& a) { a.SetNewWalletAddress(address); });
  EXPECT_EQ(updated->updateMyWalletAddress->me->walletAddress, address);
  EXPECT_EQ(Run<GetWalletInfoGraphQLApi>()->me->walletAddress, address);

  const auto tokenInput = [](const char* amount, ETokenType type) {
    auto in = std::make_shared<RequestTransferringFungibleTokenInput>();
    in->amount = amount;
    in->SetTokenTypeValue(type);
    return in;
  };
  const auto tooMuch = Run<PrepareRequestingTransferringFungibleTokenGraphQLApi>(
      [&](auto& a) { a.SetRequestTransferringFungibleTokenInput(tokenInput("20", ETokenType::UT)); });
  EXPECT_FALSE(tooMuch->prepareRequestingTransferringFungibleToken->requestable);
  const auto preview = Run<PrepareRequestingTransferringFungibleTokenGraphQLApi>(
      [&](auto& a) { a.SetRequestTransferringFungibleTokenInput(tokenInput("2.25", ETokenType::UT)); });
  ASSERT_TRUE(preview->prepareRequestingTransferringFungibleToken->requestable);
  const auto& fee = preview->prepareRequestingTransferringFungibleToken->costs->front();
  EXPECT_EQ(fee->typeValue(), ECostType::GT);
  EXPECT_EQ(fee->amount, "1");
  const auto moved = Run<RequestTransferringFungibleTokenGraphQLApi>(
      [&](auto& a) { a.SetRequestTransferringFungibleTokenInput(tokenInput("2.25", ETokenType::UT)); });
  ASSERT_TRUE(moved->requestTransferringFungibleToken->success);
  EXPECT_EQ(moved->requestTransferringFungibleToken->balance->ut, "8.25");
  EXPECT_EQ(moved->requestTransferringFungibleToken->balance->gt, "4");
  EXPECT_EQ(server.Balance(player.userId).ut, "8.25");
  EXPECT_EQ(Run<GetSpendingInfoGraphQLApi>()->balance->ut, "8.25");

  const std::uint64_t tackle = server.TackleIds(player.userId).front();
  const auto nftInput = [&] {
    auto in = std::make_shared<RequestTransferringNonFungibleTokenInput>();
    in->itemId = tackle;
    in->SetNftTypeValue(ENonFungibleTokenType::TACKLE);
    return in;
  };
  EXPECT_TRUE(Run<PrepareRequestingTransferringNonFungibleTokenGraphQLApi>([&](auto& a) {
                a.SetRequestTransferringNonFungibleTokenInput(nftInput());
              })->prepareRequestingTransferringNonFungibleToken->requestable);
  EXPECT_TRUE(Run<RequestTransferringNonFungibleTokenGraphQLApi>([&](auto& a) {
                a.SetRequestTransferringNonFungibleTokenInput(nftInput());
              })->requestTransferringNonFungibleToken->success);
  EXPECT_TRUE(server.TackleIds(player.userId).empty());
  EXPECT_FALSE(Run<RequestTransferringNonFungibleTokenGraphQLApi>([&](auto& a) {
                 a.SetRequestTransferringNonFungibleTokenInput(nftInput());
               })->requestTransferringNonFungibleToken->success)
      << "a tackle moves once";

  const std::string hash = "0x" + std::string(64, 'a');
  EXPECT_EQ(Run<RegisterTransactionHashGraphQLApi>([&](auto& a) { a.SetTransactionHash(hash); })->registerTransactionHash, true);
  EXPECT_EQ(Run<RegisterTransactionHashGraphQLApi>([&](auto& a) { a.SetTransactionHash(hash); })->registerTransactionHash, false);

  const auto history = Run<SpendingTransferHistoriesGraphQLApi>();
  ASSERT_TRUE(history->spendingTransferHistories && history->spendingTransferHistories->size() == 3);
  const auto& latest = *history->spendingTransferHistories->front();
  EXPECT_EQ(latest.directionValue(), ESpendingTransferHistoryDirection::CHAIN_TO_SPENDING);
  EXPECT_EQ(latest.transactionHash, hash);
  const auto& nft = *(*history->spendingTransferHistories)[1];
  EXPECT_EQ(nft.kindValue(), EContractKind::TACKLE);
  EXPECT_EQ(nft.idValue, Text(tackle));
  EXPECT_EQ(nft.oppositeAddress, address);
  const auto& token = *history->spendingTransferHistories->back();
  EXPECT_EQ(token.decimalValue, "2.25");
  EXPECT_EQ(token.statusValue(), ESpendingTransferHistoryStatus::TRANSACTING);
  const auto onlyTackles = Run<SpendingTransferHistoriesGraphQLApi>([](auto& a) {
    auto in = std::make_shared<SpendingTransferHistoriesQueryInput>();
    in->SetKindsValue(std::vector<EContractKind>{EContractKind::TACKLE});
    a.SetSpendingTransferHistoriesQueryInput(in);
  });
  EXPECT_EQ(onlyTackles->spendingTransferHistories->size(), 1U);
}

TEST_F(ProtocolPeerTest, TheBackupKeyNeedsASecondFactorAndStaysOnceLocked) {
  const auto attest = [](std::optional<std::string> otp) {
    auto in = std::make_shared<AuthAttestationInput>();
    in->otpToken = std::move(otp);
    return in;
  };
  const auto save = [&](std::optional<std::string> otp, const char* key) {
    return Run<SaveEncryptionKeyGraphQLApi>([&](auto& a) {
      a.SetAuthAttestationInput(attest(otp));
      a.SetEncryptionKey(key);
    });
  };
  EXPECT_FALSE(save(std::nullopt, "a2V5")->saveEncryptionKey->saved) << "no second factor is set up";
  const std::string code = SetUpOtp(*this);
  EXPECT_FALSE(save("bad", "a2V5")->saveEncryptionKey->saved);
  EXPECT_FALSE(save(code, "not base64!")->saveEncryptionKey->saved);
  const auto saved = save(code, "a2V5LW9uZQ");
  ASSERT_TRUE(saved->saveEncryptionKey->saved);
  EXPECT_EQ(saved->saveEncryptionKey->savedEncryptionKey, "a2V5LW9uZQ");
  EXPECT_TRUE(Run<GetMeGraphQLApi>()->me->encryptionKeySaved);
  const auto read = Run<EncryptionKeyGraphQLApi>([&](auto& a) { a.SetAuthAttestationInput(attest(code)); });
  EXPECT_TRUE(read->encryptionKey->ok);
  EXPECT_EQ(read->encryptionKey->encryptionKey, "a2V5LW9uZQ");
  const auto refused = Run<EncryptionKeyGraphQLApi>([&](auto& a) { a.SetAuthAttestationInput(attest("bad")); });
  EXPECT_FALSE(refused->encryptionKey->ok);
  EXPECT_FALSE(refused->encryptionKey->encryptionKey) << "a refused read shows no key";
  EXPECT_TRUE(Run<LockEncryptionKeyGraphQLApi>()->lockEncryptionKey);
  const auto locked = save(code, "b3RoZXI");
  EXPECT_FALSE(locked->saveEncryptionKey->saved);
  EXPECT_EQ(locked->saveEncryptionKey->savedEncryptionKey, "a2V5LW9uZQ");
}

TEST_F(ProtocolPeerTest, CommunityRankingsAndWhalesFollowThePlayers) {
  const auto groups = Run<GetUserGroupsGraphQLApi>();
  ASSERT_TRUE(groups && groups->userGroups && groups->userGroups->size() == 3);
  const auto& reef = *groups->userGroups->back();
  EXPECT_FALSE(reef.joined);
  const std::string reefId = reef.id.value_or("");
  const auto prepare = Run<PrepareJoiningUserGroupGraphQLApi>([&](auto& a) { a.SetUserGroupId(reefId); });
  ASSERT_TRUE(prepare->prepareJoiningUserGroup->joinable);
  EXPECT_EQ(prepare->prepareJoiningUserGroup->userGroup->name, "Reef Walkers");
  const auto joined = Run<JoinUserGroupGraphQLApi>([&](auto& a) { a.SetUserGroupId(std::stoull(reefId)); });
  EXPECT_EQ(joined->joinUserGroup->id, reefId);
  EXPECT_FALSE(Run<PrepareJoiningUserGroupGraphQLApi>([&](auto& a) { a.SetUserGroupId(reefId); })
                   ->prepareJoiningUserGroup->joinable);
  const auto after = Run<GetUserGroupGraphQLApi>();
  ASSERT_TRUE(after->userGroups && after->userGroups->size() == 3);
  EXPECT_TRUE(after->userGroups->back()->joined);
  EXPECT_EQ(after->userGroups->back()->memberCount, 1);
  EXPECT_EQ(Run<GetMeGraphQLApi>()->me->userGroup->name, "Reef Walkers");

  // Catches rank the player in the season and score for the group.
  const std::uint64_t first = server.AddItem(player.userId, "1001", "ZAVO");
  server.AddItem(player.userId, "1002", "ZAVO");
  const auto season = Run<GetCurrentRankingSeasonGraphQLApi>();
  ASSERT_TRUE(season->currentRankingSeason && season->currentRankingSeason->targets);
  EXPECT_EQ(season->currentRankingSeason->targets->size(), 2U);
  EXPECT_FALSE(season->currentRankingSeason->IsTermUntilNull());
  const auto prizes = Run<GetCurrentRankingSeasonPrizesGraphQLApi>([](auto& a) { a.SetItemMasterId(std::nullopt); });
  ASSERT_TRUE(prizes->currentRankingSeasonPrizes && prizes->currentRankingSeasonPrizes->size() == 3);
  EXPECT_EQ(prizes->currentRankingSeasonPrizes->back()->minRank, 4);
  EXPECT_EQ(prizes->currentRankingSeasonPrizes->back()->maxRank, 10);
  const auto results = Run<GetCurrentRankingSeasonResultsGraphQLApi>([](auto& a) { a.SetSize(EAvatarImageSize::W256); });
  ASSERT_TRUE(results->currentRankingSeasonResults && results->currentRankingSeasonResults->size() == 2);
  const auto& top = *results->currentRankingSeasonResults->front();
  EXPECT_EQ(top.rank, 1);
  EXPECT_EQ(top.id, Text(first));
  EXPECT_TRUE(top.user->isMe);
  EXPECT_EQ(top.user->userGroup->name, "Reef Walkers");
  EXPECT_TRUE(top.user->avatar->imageUrl.value_or("").ends_with("?size=W256"));
  const auto one = Run<GetCurrentRankingSeasonResultGraphQLApi>([&](auto& a) { a.SetId(first); });
  EXPECT_EQ(one->currentRankingSeasonResult->id, Text(first));
  const auto byZavo = Run<GetCurrentRankingSeasonResultsGraphQLApi>([](auto& a) { a.SetItemMasterId(1002); });
  EXPECT_EQ(byZavo->currentRankingSeasonResults->size(), 1U);

  ASSERT_TRUE(Run<GetCurrentUserGroupRankingGraphQLApi>()->currentUserGroupRanking->url);
  const auto ranking = Run<GetCurrentUserGroupRankingResultsGraphQLApi>();
  ASSERT_TRUE(ranking->currentUserGroupRankingResults && ranking->currentUserGroupRankingResults->size() == 3);
  EXPECT_EQ(ranking->currentUserGroupRankingResults->back()->score, "2");
  EXPECT_TRUE(ranking->currentUserGroupRankingResults->back()->topUser->isMe);
  const auto mine = Run<GetCurrentUserGroupRankingResultGraphQLApi>([&](auto& a) { a.SetUserGroupId(std::stoull(reefId)); });
  EXPECT_EQ(mine->currentUserGroupRankingResult->rank, 3);
  const auto members = Run<GetCurrentUserGroupRankingMemberResultsGraphQLApi>([](auto& a) { a.SetLimit(10); });
  ASSERT_TRUE(members->currentUserGroupRankingMemberResults && members->currentUserGroupRankingMemberResults->size() == 1);
  EXPECT_EQ(members->currentUserGroupRankingMemberResults->front()->rank, 1);
  EXPECT_EQ(members->currentUserGroupRankingMemberResults->front()->score, "2");
  EXPECT_EQ(members->currentUserGroupRankingMemberResults->front()->globalRank, 0) << "not selected";
  const auto global = Run<GetCurrentUserGroupRankingGlobalResultsGraphQLApi>([](auto& a) { a.SetLimit(1); });
  EXPECT_EQ(global->currentUserGroupRankingGlobalResults->size(), 1U);

  EXPECT_TRUE(Run<PrepareLeavingUserGroupGraphQLApi>()->prepareLeavingUserGroup->leaveable);
  EXPECT_TRUE(Run<LeaveUserGroupGraphQLApi>()->leaveUserGroup);
  EXPECT_FALSE(Run<LeaveUserGroupGraphQLApi>()->leaveUserGroup);
  EXPECT_FALSE(Run<GetMeGraphQLApi>()->me->userGroup);

  // Whales: two in the sea, none caught yet.
  server.EditState([](kiv::test::gameserver::ModelState& s) {
    s.currentWhales = {{18014398509481995ULL, "5001", 3, 2, "250.75", 1735689600000},
                       {18014398509481996ULL, "5002", 1, 0, "90", 1735689600000}};
    s.whaleCatches.clear();
  });
  const auto whales = Run<GetCurrentWhalesGraphQLApi>();
  ASSERT_TRUE(whales->currentWhales && whales->currentWhales->size() == 2);
  EXPECT_EQ(whales->currentWhales->front()->currentRewardAmount, "250.75");
  const auto home = Run<GetHomeWhalesInfoGraphQLApi>();
  EXPECT_EQ(home->currentWhales->size(), 2U);
  EXPECT_TRUE(home->whaleSplashes && home->whaleSplashes->empty());
  EXPECT_TRUE(Run<GetWhaleSplashesGraphQLApi>([](auto& a) {
                a.SetCheckSince(plat::DateTime(2025, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc));
              })->whaleSplashes->empty());
  EXPECT_TRUE(Run<GetWhaleHistoryGraphQLApi>([](auto& a) { a.SetItemMasterId(5001); })->whaleHistory->empty());
  EXPECT_TRUE(Run<GetWhaleHistoryWhalesGraphQLApi>()->whaleHistoryWhales->empty()) << "no whale caught yet";
}

TEST_F(ProtocolPeerTest, HomeAndPageCommonReadsShowThePlayersState) {
  server.SetBalance(player.userId, {"1.5", "2", "3.0000000000000000000000000001"});
  const auto common = Run<GetPageCommonInfoGraphQLApi>();
  ASSERT_TRUE(common->balance && common->me && common->marketInfo && common->topNews && common->energy);
  EXPECT_EQ(common->balance->ut, "3.0000000000000000000000000001");
  EXPECT_EQ(common->marketInfo->tokenTypeValue(), ETokenType::NT);
  EXPECT_EQ(common->me->maximumDeckItemsCount, 16);
  ASSERT_TRUE(common->me->avatar);
  EXPECT_TRUE(common->me->avatar->imageUrl256.value_or("").ends_with("?size=W256"));
  EXPECT_FALSE(common->energy->IsWillBeRefilledAtNull());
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
  EXPECT_EQ((*banners->homeBanners)[1]->kindValue(), EHomeBannerKind::SHOP);
  // The market's token comes in its root field's record.
  EXPECT_EQ(Run<GetMarketInfoGraphQLApi>()->marketInfo->tokenTypeValue(), ETokenType::NT);

  // The shop: what is listed, previewed and bought (the union read by its type name).
  server.SetBalance(player.userId, {"0", "0", "10"});
  const auto shop = Run<GetShopInfoGraphQLApi>();
  ASSERT_TRUE(shop->shopItems && shop->shopItems->size() == 2);
  EXPECT_EQ(Run<ShopItemsGraphQLApi>()->shopItems->front()->name, shop->shopItems->front()->name);
  const auto preview = Run<PrepareBuyingShopItemGraphQLApi>([](auto& a) { a.SetShopItemId(1); });
  EXPECT_TRUE(preview->prepareBuyingShopItem->buyable);
  EXPECT_EQ(preview->prepareBuyingShopItem->paymentMethodValue(), EPaymentMethod::SPENDING);
  const auto bought = Run<BuyShopItemGraphQLApi>([](auto& a) {
    a.SetShopItemId(1);
    a.SetUseTicket(std::nullopt);
  });
  ASSERT_TRUE(bought->buyShopItem);
  EXPECT_EQ(bought->buyShopItem->typename_, "Tackle");
  EXPECT_EQ(server.TackleIds(player.userId).size(), 2U);
  EXPECT_EQ(server.Balance(player.userId).ut, "0");
}

TEST_F(ProtocolPeerTest, TicketsReadWithTheirAmountsInTheServersOrder) {
  EXPECT_TRUE(Run<GetTicketsGraphQLApi>([](auto& a) { a.SetSize(EItemMasterImageSize::W256); })->tickets->empty());
  server.EditState([&](kiv::test::gameserver::ModelState& s) {
    s.players.at(player.userId).tickets = {{42, "Gold Ticket", 2, 1}, {7, "Capsule Ticket", 0, 3}};
  });
  const auto info = Run<GetTicketInfoGraphQLApi>([](auto& a) { a.SetSize(EItemMasterImageSize::W1024); });
  ASSERT_TRUE(info->tickets && info->tickets->size() == 2);
  const auto& gold = *info->tickets->front();
  EXPECT_EQ(gold.amount, 3);
  EXPECT_EQ(gold.allPurposeAmount, 2);
  EXPECT_EQ(gold.purposeLimitedAmount, 1);
  ASSERT_TRUE(gold.ticket);
  EXPECT_EQ(gold.ticket->name, "Gold Ticket");
  EXPECT_TRUE(gold.ticket->imageUrl.value_or("").ends_with("?size=W1024"));
  EXPECT_EQ(info->tickets->back()->ticket->name, "Capsule Ticket");
  EXPECT_EQ(Run<GetInventoryStatsGraphQLApi>()->inventoryStats->ticketsCount, 2);
}

TEST_F(ProtocolPeerTest, PurchasesByChainAndByStoreAndCraftsChangeTheHoldings) {
  Run<UpdateMyWalletAddressGraphQLApi>([](auto& a) { a.SetNewWalletAddress("0x52908400098527886E0F7030069857D2E4169EE7"); });
  const auto pay = Run<BuyShopItemOnChainGraphQLApi>([](auto& a) { a.SetShopItemId(1); });
  ASSERT_TRUE(pay->buyShopItemOnChain);
  EXPECT_EQ(pay->buyShopItemOnChain->amount, "0xa") << "10 UT";
  EXPECT_EQ(pay->buyShopItemOnChain->eventId, "0x1");
  EXPECT_EQ(pay->buyShopItemOnChain->v, "0x1b");
  EXPECT_EQ(pay->buyShopItemOnChain->r.value_or("").size(), 66U);
  EXPECT_EQ(server.TackleIds(player.userId).size(), 1U) << "nothing is delivered before the chain pays";

  // The store's receipts: refused in the union until the store confirms, then once only.
  const auto buy = [&](const char* payload, const char* transaction) {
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
  EXPECT_EQ(notReady->buyShopItemIap->typename_, "AppError");
  EXPECT_EQ(notReady->buyShopItemIap->code, "receipt_not_ready");
  const auto delivered = buy("signed-receipt", "GPA.1");
  EXPECT_EQ(delivered->buyShopItemIap->typename_, "Tackle");
  EXPECT_FALSE(delivered->buyShopItemIap->code);
  const auto tackles = server.TackleIds(player.userId);
  ASSERT_EQ(tackles.size(), 2U);
  EXPECT_NE(std::find(tackles.begin(), tackles.end(), std::stoull(delivered->buyShopItemIap->id.value_or("0"))), tackles.end());
  EXPECT_EQ(buy("signed-receipt", "GPA.1")->buyShopItemIap->code, "already_processed");

  // Craft: two zavo of master 1001 make 5 UT; the materials are used up.
  server.SetBalance(player.userId, {"0", "0", "1"});
  const std::uint64_t a = server.AddItem(player.userId, "1001", "ZAVO");
  const std::uint64_t b = server.AddItem(player.userId, "1001", "ZAVO");
  const auto recipes = Run<GetRecipesGraphQLApi>([](auto& api) { api.SetSize(EItemMasterImageSize::W256); });
  ASSERT_TRUE(recipes->recipes && recipes->recipes->size() == 2);
  const Recipe& toUt = *recipes->recipes->front();
  EXPECT_EQ(toUt.kindValue(), ERecipeKind::UT);
  EXPECT_EQ(toUt.materials->front()->owningQuantity, 2);
  const std::uint64_t recipeId = std::stoull(toUt.id.value_or("0"));
  const auto one = Run<GetRecipesGraphQLApi>([&](auto& api) {
    auto q = std::make_shared<RecipesQueryInput>();
    q->ids = std::vector<std::uint64_t>{recipeId};
    api.SetRecipesQueryInput(q);
  });
  EXPECT_EQ(one->recipes->size(), 1U);
  EXPECT_TRUE(Run<PreparePerformingRecipeGraphQLApi>([&](auto& api) { api.SetRecipeId(recipeId); })
                  ->preparePerformingRecipe->performable);
  const auto crafted = Run<PerformRecipeGraphQLApi>([&](auto& api) { api.SetRecipeId(recipeId); });
  ASSERT_TRUE(crafted->performRecipeV2 && crafted->performRecipeV2->size() == 1);
  const PerformRecipeResult& result = *crafted->performRecipeV2->front();
  EXPECT_EQ(result.materialItemIds, (std::vector<std::optional<std::string>>{Text(a), Text(b)}));
  ASSERT_TRUE(result.result);
  EXPECT_EQ(result.result->typename_, "Yield");
  EXPECT_EQ(result.result->typeValue(), EYieldType::UT);
  EXPECT_EQ(result.result->amount, "5");
  EXPECT_EQ(server.Balance(player.userId).ut, "6");
  EXPECT_TRUE(server.ItemIds(player.userId).empty());
  const auto again = Run<PreparePerformingRecipeGraphQLApi>([&](auto& api) { api.SetRecipeId(recipeId); });
  EXPECT_FALSE(again->preparePerformingRecipe->performable);
  EXPECT_EQ(again->preparePerformingRecipe->reasons->size(), 1U);
}

TEST_F(ProtocolPeerTest, HoldingsDomainOperationsDecodeWhatThePeerAnswers) {
  server.SetMaximumDeckItemsCount(player.userId, 4, 5);
  const auto zavo = server.AddItem(player.userId, "5001", "ZAVO");
  const auto a = server.TackleIds(player.userId)[0];
  const auto b = server.AddTackle(player.userId, "RARE");
  const auto consumed = server.AddTackle(player.userId);
  const auto box = server.AddTackleBox(player.userId, "EPIC");

  const auto preview = Run<PrepareIncreasingMaximumDeckItemsCountGraphQLApi>();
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

  const auto withA = [&](auto& api) { api.SetTackleId(a); };
  EXPECT_TRUE(Run<PrepareUpgradingTackleLevelGraphQLApi>(withA)->prepareUpgradingTackleLevel->upgradable);
  EXPECT_EQ(Run<UpgradeTackleLevelGraphQLApi>(withA)->upgradeTackleLevel->level, 2);
  EXPECT_TRUE(Run<PrepareBoostingTackleLevelUpgradeGraphQLApi>(withA)->prepareBoostingTackleLevelUpgrade->boostable);
  EXPECT_EQ(Run<BoostTackleLevelUpgradeGraphQLApi>(withA)->boostTackleLevelUpgrade->level, 3);
  EXPECT_TRUE(Run<PrepareUnlockingTackleSkillGraphQLApi>(withA)->prepareUnlockingTackleSkill->unlockable);
  EXPECT_EQ(Run<UnlockTackleSkillGraphQLApi>(withA)->unlockTackleSkill->newSkillLevel, 2);
  const auto pointed = Run<ConsumeRemainingPointGraphQLApi>([&](auto& api) {
    api.SetTackleId(a);
    auto points = std::make_shared<ConsumeRemainingPointInput>();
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
  EXPECT_EQ(server.TackleIds(player.userId).size(), 2U);

  const auto parents = [&](auto& api) {
    api.SetParentTackleAId(a);
    api.SetParentTackleBId(b);
  };
  EXPECT_TRUE(Run<PrepareMintingTackleBoxGraphQLApi>(parents)->prepareMintingTackleBox->mintable);
  const auto minted = Run<MintTackleBoxGraphQLApi>(parents);
  ASSERT_TRUE(minted && minted->mintTackleBox && minted->mintTackleBox->size() == 2U);
  EXPECT_EQ(minted->mintTackleBox->front()->parentTackleA->id, Text(a));
  EXPECT_EQ(minted->mintTackleBox->front()->parentTackleAMintingCount, 1);
  const auto listed = Run<GetTackleBoxInfoGraphQLApi>();
  ASSERT_TRUE(listed && listed->tackleBoxes);
  EXPECT_EQ(listed->tackleBoxes->size(), 3U);
  const auto one = Run<GetTackleBoxesGraphQLApi>([&](auto& api) {
    auto q = std::make_shared<TackleBoxesQueryInput>();
    q->ids = std::vector<std::uint64_t>{box};
    q->nftTransferable = false;
    api.SetTackleBoxesInput(q);
  });
  ASSERT_TRUE(one && one->tackleBoxes && one->tackleBoxes->size() == 1U);
  EXPECT_EQ(one->tackleBoxes->front()->rarityValue(), ETackleBoxRarity::EPIC);
  const auto opened = Run<OpenTackleBoxGraphQLApi>([&](auto& api) { api.SetTackleBoxId(box); });
  ASSERT_TRUE(opened && opened->openTackleBox && opened->openTackleBox->tackleBox);
  EXPECT_EQ(opened->openTackleBox->rarityValue(), ETackleRarity::EPIC);
  EXPECT_EQ(opened->openTackleBox->tackleBox->tackle->id, opened->openTackleBox->id);
  EXPECT_EQ(server.TackleBoxIds(player.userId).size(), 2U);

  server.EditState([](kiv::test::gameserver::ModelState& s) {
    s.homeBanners = {{"https://a.invalid/1.png", "APP_URL", "nerolu://shop"}};
    s.topChatMessage = kiv::test::gameserver::ChatMessageState{9007199254740995ULL, "hi", true, "https://chat.invalid/"};
  });
  const auto banners = Run<GetHomeBannersGraphQLApi>();
  ASSERT_TRUE(banners && banners->homeBanners && banners->homeBanners->size() == 1U);
  EXPECT_EQ(banners->homeBanners->front()->kindValue(), EHomeBannerKind::APP_URL);
  const auto top = Run<GetTopChatMessageGraphQLApi>();
  ASSERT_TRUE(top && top->topChatMessage);
  EXPECT_EQ(top->topChatMessage->message, "hi");
  EXPECT_TRUE(top->topChatMessage->isNew);
  server.EditState([](kiv::test::gameserver::ModelState& s) { s.topChatMessage.reset(); });
  const auto none = Run<GetTopChatMessageGraphQLApi>();
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->topChatMessage);

  server.EditState([](kiv::test::gameserver::ModelState& s) {
    s.currentWhales = {{9007199254740997ULL, "9001", 2, 5, "12.25", kiv::test::ManualClock::kDefaultStartMs}};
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
  EXPECT_EQ(Run<GetWhaleHistoryGraphQLApi>([](auto& api) { api.SetItemMasterId(std::uint64_t{9002}); })->whaleHistory->size(),
            0U);
  const auto kinds = Run<GetWhaleHistoryWhalesGraphQLApi>();
  ASSERT_TRUE(kinds && kinds->whaleHistoryWhales && kinds->whaleHistoryWhales->size() == 1U);
  EXPECT_EQ(kinds->whaleHistoryWhales->front()->kindValue(), EItemMasterKind::WHALE);
}

TEST_F(ProtocolPeerTest, SpendingNftInfoAnswersEachHoldingFilteredByItsOwnQuery) {
  const auto tackle = server.TackleIds(player.userId).front();
  const auto other = server.AddTackle(player.userId, "RARE");
  const auto box = server.AddTackleBox(player.userId, "EPIC");
  (void)server.AddTackleBox(player.userId);
  const auto item = server.AddItem(player.userId, "5001", "ZAVO");
  (void)server.AddItem(player.userId, "3001");

  // Each list obeys its own variable: one tackle by id, every box, one item by id.
  const auto info = Run<GetSpendingNftInfoGraphQLApi>([&](auto& api) {
    auto tackles = std::make_shared<TacklesQueryInput>();
    tackles->ids = std::vector<std::uint64_t>{other};
    api.SetTacklesInput(tackles);
    api.SetTackleBoxesInput(std::make_shared<TackleBoxesQueryInput>());
    auto items = std::make_shared<ItemsQueryInput>();
    items->ids = std::vector<std::uint64_t>{item};
    api.SetItemsInput(items);
  });
  ASSERT_TRUE(info && info->tackles && info->tackleBoxes && info->items);
  ASSERT_EQ(info->tackles->size(), 1U);
  EXPECT_EQ(info->tackles->front()->id, Text(other));
  EXPECT_EQ(info->tackleBoxes->size(), 2U);
  EXPECT_EQ(info->tackleBoxes->front()->id, Text(box));
  ASSERT_EQ(info->items->size(), 1U);
  EXPECT_EQ(info->items->front()->id, Text(item));
  ASSERT_TRUE(info->items->front()->itemMaster);
  EXPECT_EQ(info->items->front()->itemMaster->kindValue(), EItemMasterKind::ZAVO);

  // Without filters every holding comes back.
  const auto all = Run<GetSpendingNftInfoGraphQLApi>();
  ASSERT_TRUE(all && all->tackles && all->items);
  EXPECT_EQ(all->tackles->size(), 2U);
  EXPECT_NE(std::find_if(all->tackles->begin(), all->tackles->end(), [&](const auto& t) { return t->id == Text(tackle); }),
            all->tackles->end());
  EXPECT_EQ(all->items->size(), 2U);
}

TEST_F(ProtocolPeerTest, ListingsMarkTheHoldingUntilWithdrawn) {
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
  EXPECT_EQ(tacklePreview->prepareListingTackle->listPrice, "12.5");
  EXPECT_EQ(tacklePreview->prepareListingTackle->tackle->id, Text(tackle));
  ASSERT_TRUE(tacklePreview->prepareListingTackle->fees);
  EXPECT_EQ(tacklePreview->prepareListingTackle->fees->size(), 2U);
  EXPECT_EQ(tacklePreview->prepareListingTackle->fees->front()->kindValue(), EMarketFeeKind::TRANSACTION_FEE);
  const auto zeroPrice = Run<PrepareListingTackleBoxGraphQLApi>([&](auto& a) {
    a.SetListPrice("0");
    a.SetTackleBoxId(box);
  });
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
  EXPECT_EQ(read->tackles->front()->statusValue(), ETackleStatus::FOR_SALE);
  EXPECT_FALSE(Run<PrepareListingItemGraphQLApi>([&](auto& a) {
                 a.SetItemId(item);
                 a.SetListPrice("4");
               })->prepareListingItem->sellable)
      << "listed already";

  // Withdrawing clears the mark.
  const auto withdrawn = Run<CancelListingTackleGraphQLApi>([&](auto& a) { a.SetTackleId(tackle); });
  EXPECT_EQ(withdrawn->cancelListingTackle->statusValue(), ETackleStatus::USABLE);
  EXPECT_FALSE(withdrawn->cancelListingTackle->listPrice);
  EXPECT_EQ(Run<CancelListingTackleBoxGraphQLApi>([&](auto& a) { a.SetTackleBoxId(box); })
                ->cancelListingTackleBox->statusValue(),
            ETackleBoxStatus::USABLE);
  EXPECT_EQ(Run<CancelListingItemGraphQLApi>([&](auto& a) { a.SetItemId(item); })->cancelListingItem->statusValue(),
            EItemStatus::USABLE);
  server.ReadState([&](const kiv::test::gameserver::ModelState& state) {
    const auto& p = state.players.at(player.userId);
    EXPECT_FALSE(p.tackles.at(tackle).listPrice);
    EXPECT_FALSE(p.tackleBoxes.at(box).listPrice);
    EXPECT_FALSE(p.items.at(item).listPrice);
  });
}

TEST_F(ProtocolPeerTest, BuyAndOpenDeliversOpenedAndRecyclingGrantsItsUt) {
  server.SetShopItems({kiv::test::PeerShopItem{7, "Mystery Tackle", "UT", "10", 2, "Tackle", "2001", true},
                       kiv::test::PeerShopItem{8, "Mystery Lure", "GT", "4", std::nullopt, "Item", "2002", true}});
  server.SetBalance(player.userId, {"5", "0", "25"});
  const auto opened = Run<BuyAndOpenShopItemGraphQLApi>([](auto& a) {
    a.SetShopItemId(7);
    a.SetUseTicket(false);
  });
  const BuyAndOpenShopItemResult& r = *opened->buyAndOpenShopItem;
  EXPECT_TRUE(r.recyclable);
  EXPECT_EQ(r.recycleUt, "5");
  EXPECT_EQ(r.resultRankValue(), EBuyAndOpenShopItemResultRank::COMMON);
  ASSERT_TRUE(r.result && r.shopItem);
  EXPECT_EQ(r.result->typename_, "Tackle");
  EXPECT_EQ(r.shopItem->buyAndOpenCode, "OPEN-7");
  EXPECT_EQ(server.Balance(player.userId).ut, "15");
  EXPECT_EQ(server.ShopStock(7), 1);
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
  EXPECT_EQ(iap.typename_, "BuyAndOpenShopItemResult");
  ASSERT_TRUE(iap.result);
  EXPECT_EQ(iap.result->typename_, "Item");
  EXPECT_EQ(iap.recycleUt, "2");
  EXPECT_EQ(server.Balance(player.userId).gt, "5");
  EXPECT_EQ(byReceipt("TX-1")->buyAndOpenShopItemIap->code, "already_processed");
  const auto itemId = std::stoull(iap.result->id.value_or("0"));

  // Recycling removes the delivered holding and grants its UT, before and after told.
  const auto recycled = Run<RecycleGraphQLApi>([&](auto& a) {
    a.SetWhat(ERecycleWhat::TACKLE);
    a.SetWhatId(tackleId);
  });
  EXPECT_EQ(recycled->recycle->recycleUt, "5");
  EXPECT_EQ(recycled->recycle->utBalanceBefore, "15");
  EXPECT_EQ(recycled->recycle->utBalanceAfter, "20");
  const auto tackles = server.TackleIds(player.userId);
  EXPECT_EQ(std::count(tackles.begin(), tackles.end(), tackleId), 0);
  const auto item = Run<RecycleGraphQLApi>([&](auto& a) {
    a.SetWhat(ERecycleWhat::ITEM);
    a.SetWhatId(itemId);
    a.SetAmount(1);
  });
  EXPECT_EQ(item->recycle->utBalanceAfter, "22");
  EXPECT_TRUE(server.ItemIds(player.userId).empty());
  EXPECT_EQ(server.Balance(player.userId).ut, "22");
}

}  // namespace
}  // namespace nerolu
