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
#include "game/protocol/CommonRecords.h"
#include "game/protocol/DeckOperations.h"
#include "game/protocol/FishingOperations.h"
#include "game/protocol/ItemOperations.h"
#include "game/protocol/TackleBoxOperations.h"
#include "game/protocol/TackleOperations.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Decimal.h"
#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/GraphQLDocument.h"
#include "tests/peers/gameserver/LocalGameServer.h"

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
      // the holdings' domains
      "PrepareIncreasingMaximumDeckItemsCountGraphQLApi", "IncreaseMaximumDeckItemsCountGraphQLApi",
      "GetZavoCollectionGraphQLApi", "PrepareUpgradingTackleLevelGraphQLApi", "UpgradeTackleLevelGraphQLApi",
      "PrepareBoostingTackleLevelUpgradeGraphQLApi", "BoostTackleLevelUpgradeGraphQLApi",
      "PrepareUnlockingTackleSkillGraphQLApi", "UnlockTackleSkillGraphQLApi", "ConsumeRemainingPointGraphQLApi",
      "PrepareRepairingTackleGraphQLApi", "RepairTackleGraphQLApi", "GetTackleBoxesGraphQLApi",
      "GetTackleBoxInfoGraphQLApi", "PrepareMintingTackleBoxGraphQLApi", "MintTackleBoxGraphQLApi",
      "OpenTackleBoxGraphQLApi",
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
  EXPECT_EQ(served, Exercised());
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
}

}  // namespace
}  // namespace nerolu
