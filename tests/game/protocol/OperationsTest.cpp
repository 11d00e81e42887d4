// Every operation of the fishing, deck, item, tackle and tackle-box families against the
// scripted game-server peer: the exact request body, the result read from the MessagePack
// reply (written by the npm MessagePack writer) equal to the one read from its JSON twin,
// and one update event per successful mutation; then how replies with unknown, missing,
// case-differing keys and a nil "data" are read.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "framework/core/EventDispatcher.h"
#include "framework/core/KivEvent.h"
#include "framework/data/DataApiExecutor.h"
#include "framework/data/DataModelContainer.h"
#include "framework/data/DataUiHook.h"
#include "framework/data/GraphQLHttp.h"
#include "framework/data/GraphQLRequestSender.h"
#include "framework/data/KivDataApi.h"
#include "framework/data/KivDataModel.h"
#include "framework/data/KivGraphQL.h"
#include "game/protocol/DeckOperations.h"
#include "game/protocol/FishingOperations.h"
#include "game/protocol/ItemOperations.h"
#include "game/protocol/TackleBoxOperations.h"
#include "game/protocol/TackleOperations.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"
#include "tests/game/protocol/ProtocolTestSupport.h"

namespace nerolu {
namespace {

using kiv::test::Mp;
using kiv::test::Reply;
constexpr std::uint64_t kMaxId = std::numeric_limits<std::uint64_t>::max();

class OperationsTest : public ::testing::Test {
 public:
  void SetUp() override {
    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<kiv::GraphQLHttp>();
    sender = object->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    facade = std::make_unique<kiv::KivGraphQL>(sender);
    updateHandle = kiv::KivEvent::Subscribe(
        dispatcher.get(),
        [this](const kiv::EventParameter& ep) {
          if (ep.Id == kiv::Kiv::H("PostServerDataUpdate")) ++updates;
        },
        kiv::KivFrameworkEvent::EventAtt);
  }
  void TearDown() override {
    facade->Dispose();
    kiv::DataUiHook::Reset();
  }

  template <class Api>
  void Run(const std::shared_ptr<Api>& api) {
    auto run = kiv::KivDataApi::ExecuteAsync(api);
    engine.RunUntilComplete(run);
  }

  plat::Engine engine;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  kiv::test::GameServerPeer server;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> facade;
  kiv::Handle updateHandle;
  int updates = 0;
};

/// One operation: how its setters are called and the variables object that must be sent.
struct OperationCase {
  std::function<void(OperationsTest&, const std::string& name, bool isMutation)> run;
};

template <class Api>
OperationCase Case(std::function<void(Api&)> set, std::string variables) {
  return {[set, variables](OperationsTest& t, const std::string& name, bool isMutation) {
    using Result = typename decltype(std::declval<Api&>().GetResult())::element_type;
    auto api = std::make_shared<Api>();
    set(*api);
    t.server.Script({Reply{200, test::FixtureReply(name)}});
    const int before = t.updates;
    const std::size_t seen = t.server.Seen().size();
    t.Run(api);
    ASSERT_EQ(api->ResultType(), kiv::DataApiResultType::Success);
    ASSERT_EQ(t.server.Seen().size(), seen + 1);
    const auto body = nlohmann::json::parse(t.server.Seen().back().body);
    EXPECT_EQ(body, (nlohmann::json{{"query", std::string(Api::OperationText)}, {"variables", nlohmann::json::parse(variables)}}));
    EXPECT_EQ(body["query"].get<std::string>(), api->Query);
    EXPECT_EQ(api->IsMutation(), isMutation);
    EXPECT_EQ(t.updates - before, isMutation ? 1 : 0);
    const auto twin = Result::ReadJsonText(test::FixtureTwin(name));
    ASSERT_TRUE(api->GetResult());
    EXPECT_TRUE(*api->GetResult() == *twin) << "MessagePack reply differs from its JSON twin\n"
                                            << api->GetResult()->SerializeJson(false) << "\n"
                                            << twin->SerializeJson(false);
    // Unknown, missing and case-differing keys: the variant reads as the twin without the
    // missing field.
    auto variant = std::make_shared<Api>();
    set(*variant);
    t.server.Script({Reply{200, test::ReadText(std::string(PROTOCOL_FIXTURE_DIR) + "/" + name + ".variant.msgpack")}});
    t.Run(variant);
    ASSERT_EQ(variant->ResultType(), kiv::DataApiResultType::Success);
    ASSERT_TRUE(variant->GetResult());
    EXPECT_TRUE(*variant->GetResult() ==
                *Result::ReadJsonText(test::ReadText(std::string(PROTOCOL_FIXTURE_DIR) + "/" + name + ".variant.json")));
    // A nil "data" stores nothing and leaves the variant's record in the store.
    const auto stored = variant->GetResult();
    auto nil = std::make_shared<Api>();
    t.server.Script({Reply{200, Mp::M({{"data", nullptr}}).Bytes()}});
    const int beforeNil = t.updates;
    t.Run(nil);
    EXPECT_EQ(nil->ResultType(), kiv::DataApiResultType::Success);
    EXPECT_FALSE(nil->GetResult());
    EXPECT_EQ(kiv::KivDataModel::Get<Result>(), stored);
    EXPECT_EQ(t.updates - beforeNil, isMutation ? 1 : 0);
    // The writers give the same record back.
    EXPECT_TRUE(*Result::FromMessagePack(twin->ToMessagePack(), {}) == *twin);
    EXPECT_TRUE(*Result::ReadJsonText(twin->SerializeJson(true)) == *twin);
  }};
}

template <class Input>
std::shared_ptr<Input> Make(std::function<void(Input&)> fill) {
  auto input = std::make_shared<Input>();
  fill(*input);
  return input;
}

std::map<std::string, OperationCase> Cases() {
  std::map<std::string, OperationCase> c;
  // Fishing game
  c["PrepareStartingGameGraphQLApi"] = Case<PrepareStartingGameGraphQLApi>([](auto&) {}, "{}");
  c["DoTurboGameGraphQLApi"] = Case<DoTurboGameGraphQLApi>([](auto&) {}, "{}");
  c["CheckInGameGraphQLApi"] = Case<CheckInGameGraphQLApi>([](auto&) {}, "{}");
  c["GetInGameInfoGraphQLApi"] = Case<GetInGameInfoGraphQLApi>([](auto& a) { a.SetSize(ELandImageSize::W512); }, R"({"size":"W512"})");
  c["StartGameGraphQLApi"] = Case<StartGameGraphQLApi>(
      [](auto& a) { a.SetClientTime(plat::DateTime(2024, 3, 5, 7, 8, 9, 750, plat::DateTimeKind::Utc)); },
      R"({"clientTime":"2024-03-05T07:08:09Z"})");
  c["PollGameGraphQLApi"] = Case<PollGameGraphQLApi>([](auto&) {}, "{}");
  c["CurrentGameDeckGraphQLApi"] = Case<CurrentGameDeckGraphQLApi>([](auto&) {}, "{}");
  c["CurrentGameSummaryGraphQLApi"] = Case<CurrentGameSummaryGraphQLApi>([](auto&) {}, "{}");
  c["CatchZavoGraphQLApi"] = Case<CatchZavoGraphQLApi>([](auto& a) { a.SetHitId("hit-17"); }, R"({"hitId":"hit-17"})");
  c["FinishGameGraphQLApi"] = Case<FinishGameGraphQLApi>([](auto&) {}, "{}");
  // Deck
  c["GetDeckInfoGraphQLApi"] = Case<GetDeckInfoGraphQLApi>([](auto&) {}, "{}");
  c["GetDeckGraphQLApi"] = Case<GetDeckGraphQLApi>([](auto&) {}, "{}");
  c["SetDeckItemGraphQLApi"] = Case<SetDeckItemGraphQLApi>(
      [](auto& a) {
        a.SetDeckItemInput(Make<DeckItemInput>([](auto& i) {
          i.landId = 7;
          i.position = 1;
        }));
      },
      R"({"deckItemInput":{"itemId":null,"landId":7,"position":1,"tackleId":null}})");
  c["SetDeckItemsGraphQLApi"] = Case<SetDeckItemsGraphQLApi>(
      [](auto& a) {
        a.SetDeckItemInputs({Make<DeckItemInput>([](auto& i) {
          i.itemId = 3;
          i.landId = kMaxId;
          i.position = 16;
          i.tackleId = 0;
        })});
      },
      R"({"deckItemInputs":[{"itemId":3,"landId":18446744073709551615,"position":16,"tackleId":0}]})");
  c["ClearDeckItemGraphQLApi"] = Case<ClearDeckItemGraphQLApi>([](auto& a) { a.SetPosition(16); }, R"({"position":16})");
  c["PrepareIncreasingMaximumDeckItemsCountGraphQLApi"] = Case<PrepareIncreasingMaximumDeckItemsCountGraphQLApi>([](auto&) {}, "{}");
  c["IncreaseMaximumDeckItemsCountGraphQLApi"] = Case<IncreaseMaximumDeckItemsCountGraphQLApi>([](auto&) {}, "{}");
  // Items, lands, zavo collection, tickets
  c["GetItemInfoGraphQLApi"] = Case<GetItemInfoGraphQLApi>([](auto&) {}, "{}");
  c["GetItemsGraphQLApi"] = Case<GetItemsGraphQLApi>(
      [](auto& a) { a.SetItemsInput(Make<ItemsQueryInput>([](auto& i) { i.ids = std::vector<std::uint64_t>{1, kMaxId}; })); },
      R"({"itemsInput":{"ids":[1,18446744073709551615],"nftTransferable":null}})");
  c["GetZavoCollectionGraphQLApi"] = Case<GetZavoCollectionGraphQLApi>(
      [](auto& a) {
        a.SetZavoCollectionInput(Make<ZavoCollectionQueryInput>(
            [](auto& i) { i.SetOrderByValue(EZavoCollectionQueryOrderBy::CREATED_AT_DESC); }));
        a.SetSize(EItemMasterImageSize::W256);
      },
      R"({"zavoCollectionInput":{"orderBy":"CREATED_AT_DESC"},"size":"W256"})");
  c["GetLandInfoGraphQLApi"] = Case<GetLandInfoGraphQLApi>([](auto&) {}, "{}");
  c["GetLandsGraphQLApi"] = Case<GetLandsGraphQLApi>(
      [](auto& a) {
        a.SetLandsQueryInput(Make<LandsQueryInput>([](auto& i) {
          i.limit = 10;
          i.SetMajorZavoTypesValue(std::vector<EZavoType>{EZavoType::S, EZavoType::W});
          i.SetOrderByValue(ELandsQueryOrderBy::ID_DESC);
        }));
        a.SetSize(ELandImageSize::W1024);
      },
      R"({"landsQueryInput":{"ids":null,"limit":10,"majorZavoTypes":["S","W"],"maxUsageRate":null,"offset":null,"orderBy":"ID_DESC"},"size":"W1024"})");
  c["GetTicketInfoGraphQLApi"] = Case<GetTicketInfoGraphQLApi>([](auto& a) { a.SetSize(EItemMasterImageSize::W256); }, R"({"size":"W256"})");
  c["GetTicketsGraphQLApi"] = Case<GetTicketsGraphQLApi>(
      [](auto& a) { a.SetSize(static_cast<EItemMasterImageSize>(7)); }, R"({"size":"7"})");
  // Tackles
  c["GetTacklesGraphQLApi"] = Case<GetTacklesGraphQLApi>(
      [](auto& a) {
        a.SetTacklesInput(Make<TacklesQueryInput>([](auto& i) {
          i.ids = std::vector<std::uint64_t>{5};
          i.nftTransferable = true;
        }));
      },
      R"({"tacklesInput":{"ids":[5],"nftTransferable":true,"tackleBoxMintable":null}})");
  c["GetTackleInfoGraphQLApi"] = Case<GetTackleInfoGraphQLApi>([](auto&) {}, "{}");
  c["GetTackleDetailsApiGraphQLApi"] = Case<GetTackleDetailsApiGraphQLApi>(
      [](auto& a) { a.SetTacklesInput(Make<TacklesQueryInput>([](auto& i) { i.tackleBoxMintable = false; })); },
      R"({"tacklesInput":{"ids":null,"nftTransferable":null,"tackleBoxMintable":false}})");
  c["GetTackleMethodAvailabilitiesGraphQLApi"] = Case<GetTackleMethodAvailabilitiesGraphQLApi>(
      [](auto& a) { a.SetTackleId(0); }, R"({"tackleId":0})");
  c["PrepareUpgradingTackleLevelGraphQLApi"] = Case<PrepareUpgradingTackleLevelGraphQLApi>(
      [](auto& a) { a.SetTackleId(kMaxId); }, R"({"tackleId":18446744073709551615})");
  c["UpgradeTackleLevelGraphQLApi"] = Case<UpgradeTackleLevelGraphQLApi>([](auto& a) { a.SetTackleId(123); }, R"({"tackleId":123})");
  c["PrepareBoostingTackleLevelUpgradeGraphQLApi"] = Case<PrepareBoostingTackleLevelUpgradeGraphQLApi>(
      [](auto& a) { a.SetTackleId(1); }, R"({"tackleId":1})");
  c["BoostTackleLevelUpgradeGraphQLApi"] = Case<BoostTackleLevelUpgradeGraphQLApi>(
      [](auto& a) { a.SetTackleId(2); }, R"({"tackleId":2})");
  c["PrepareRepairingTackleGraphQLApi"] = Case<PrepareRepairingTackleGraphQLApi>(
      [](auto& a) {
        a.SetConsumingTackleId(3);
        a.SetTackleId(4);
      },
      R"({"consumingTackleId":3,"tackleId":4})");
  c["RepairTackleGraphQLApi"] = Case<RepairTackleGraphQLApi>(
      [](auto& a) {
        a.SetTackleId(6);
        a.SetConsumingTackleId(5);
      },
      R"({"tackleId":6,"consumingTackleId":5})");
  c["PrepareUnlockingTackleSkillGraphQLApi"] = Case<PrepareUnlockingTackleSkillGraphQLApi>(
      [](auto& a) { a.SetTackleId(7); }, R"({"tackleId":7})");
  c["UnlockTackleSkillGraphQLApi"] = Case<UnlockTackleSkillGraphQLApi>([](auto& a) { a.SetTackleId(8); }, R"({"tackleId":8})");
  c["ConsumeRemainingPointGraphQLApi"] = Case<ConsumeRemainingPointGraphQLApi>(
      [](auto& a) {
        a.SetPoints(Make<ConsumeRemainingPointInput>([](auto& i) {
          i.linePoint = "1";
          i.reelPoint = "2.50";
          i.rodPoint = "0";
        }));
        a.SetTackleId(9);
      },
      R"({"points":{"linePoint":"1","lurePoint":null,"reelPoint":"2.50","rodPoint":"0"},"tackleId":9})");
  // Tackle boxes
  c["GetTackleBoxesGraphQLApi"] = Case<GetTackleBoxesGraphQLApi>(
      [](auto& a) {
        a.SetTackleBoxesInput(Make<TackleBoxesQueryInput>([](auto& i) {
          i.ids = std::vector<std::uint64_t>{1, 2};
          i.nftTransferable = false;
        }));
      },
      R"({"tackleBoxesInput":{"ids":[1,2],"nftTransferable":false}})");
  c["GetTackleBoxInfoGraphQLApi"] = Case<GetTackleBoxInfoGraphQLApi>([](auto&) {}, "{}");
  c["TackleBoxMintInfoGraphQLApi"] = Case<TackleBoxMintInfoGraphQLApi>([](auto&) {}, "{}");
  c["PrepareMintingTackleBoxGraphQLApi"] = Case<PrepareMintingTackleBoxGraphQLApi>(
      [](auto& a) {
        a.SetParentTackleAId(10);
        a.SetParentTackleBId(11);
      },
      R"({"parentTackleAId":10,"parentTackleBId":11})");
  c["MintTackleBoxGraphQLApi"] = Case<MintTackleBoxGraphQLApi>(
      [](auto& a) {
        a.SetParentTackleAId(12);
        a.SetParentTackleBId(13);
      },
      R"({"parentTackleAId":12,"parentTackleBId":13})");
  c["OpenTackleBoxGraphQLApi"] = Case<OpenTackleBoxGraphQLApi>([](auto& a) { a.SetTackleBoxId(14); }, R"({"tackleBoxId":14})");
  return c;
}

TEST_F(OperationsTest, EveryOperationSendsItsBodyAndReadsItsRepliesLikeTheirJsonTwins) {
  auto cases = Cases();
  const auto manifest = test::Manifest();
  for (const auto& op : manifest["operations"]) {
    const std::string name = op["name"].get<std::string>();
    SCOPED_TRACE(name);
    const auto it = cases.find(name);
    if (it == cases.end()) {
      ADD_FAILURE() << "no case for the manifest's operation";
      continue;
    }
    it->second.run(*this, name, op["isMutation"].get<bool>());
    cases.erase(it);
  }
  for (const auto& [name, c] : cases) ADD_FAILURE() << name << " is not in the manifest";
}

TEST_F(OperationsTest, SettersReplaceNullAndLeaveOutVariables) {
  auto unlock = std::make_shared<UnlockTackleSkillGraphQLApi>();
  unlock->SetTackleId(1);
  unlock->SetTackleId(2);
  unlock->SetRetryToken(std::nullopt);
  EXPECT_EQ(unlock->Variables, (nlohmann::ordered_json{{"tackleId", 2}, {"retryToken", nullptr}}));
  unlock->SetRetryToken("again");
  EXPECT_EQ(unlock->Variables["retryToken"], "again");

  auto deck = std::make_shared<SetDeckItemGraphQLApi>();
  deck->SetDeckItemInput(nullptr);
  EXPECT_EQ(deck->Variables, (nlohmann::ordered_json{{"deckItemInput", nullptr}}));

  // An input record sends its wire members only: companions never appear.
  auto lands = std::make_shared<GetLandsGraphQLApi>();
  auto input = std::make_shared<LandsQueryInput>();
  input->SetOrderByValue(ELandsQueryOrderBy::CAPACITY_ASC);
  lands->SetLandsQueryInput(input);
  const auto& sent = lands->Variables["landsQueryInput"];
  EXPECT_EQ(sent.size(), 6U);
  EXPECT_FALSE(sent.contains("orderByValue"));
  EXPECT_TRUE(sent["majorZavoTypes"].is_null());
  EXPECT_FALSE(lands->Variables.contains("size"));
}

CatchZavoApiResult ReadCatch(const Mp& reply) {
  const std::string bytes = reply.Bytes();
  auto result = CatchZavoApiResult::FromMessagePackDataField(test::Bytes(bytes), kiv::MessagePackBounds{});
  return result ? *result : CatchZavoApiResult{};
}

TEST_F(OperationsTest, RepliesWithUnknownMissingAndCaseDifferingKeys) {
  const Mp tackle = Mp::M({{"durabilityHearts", 2.5}, {"id", "77"}});
  struct {
    const char* what;
    Mp catchResult;
    bool firstCatch;
    bool tackleBroken;
    std::optional<std::int32_t> overallRank;
  } cases[] = {
      {"unknown keys are skipped, nested values too",
       Mp::M({{"zzz", Mp::M({{"a", Mp::A({1, 2, Mp::M({{"b", nullptr}})})}})}, {"firstCatch", true}, {"tackleBroken", true},
              {"overallRank", 0}, {"tackle", tackle}}),
       true, true, 0},
      {"a missing key keeps its default", Mp::M({{"firstCatch", true}, {"tackle", tackle}}), true, false, std::nullopt},
      {"a key differing in case is not the member",
       Mp::M({{"FirstCatch", true}, {"firstcatch", true}, {"tackleBroken", true}, {"OverallRank", 3}, {"tackle", tackle}}), false,
       true, std::nullopt},
      {"a repeated key: the later value wins",
       Mp::M({{"firstCatch", true}, {"firstCatch", false}, {"overallRank", nullptr}, {"tackle", tackle}}), false, false,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CatchZavoApiResult read = ReadCatch(Mp::M({{"extensions", Mp::M({{"cost", 3}})}, {"data", Mp::M({{"catchZavo", c.catchResult}})}}));
    ASSERT_TRUE(read.catchZavo);
    EXPECT_EQ(read.catchZavo->firstCatch, c.firstCatch);
    EXPECT_EQ(read.catchZavo->tackleBroken, c.tackleBroken);
    EXPECT_EQ(read.catchZavo->overallRank, c.overallRank);
    ASSERT_TRUE(read.catchZavo->tackle);
    EXPECT_EQ(read.catchZavo->tackle->id, "77");
    EXPECT_FLOAT_EQ(read.catchZavo->tackle->durabilityHearts, 2.5F);
    EXPECT_FALSE(read.catchZavo->caught) << "a failed catch has no caught item";
  }
}

TEST_F(OperationsTest, ANilDataStoresNothingAndKeepsThePreviousRecord) {
  auto first = std::make_shared<CatchZavoGraphQLApi>();
  server.Script({Reply{200, Mp::M({{"data", Mp::M({{"catchZavo", Mp::M({{"firstCatch", true}})}})}}).Bytes()}});
  Run(first);
  ASSERT_TRUE(first->GetResult());
  const auto stored = first->GetResult();

  for (const Mp& reply : {Mp::M({{"data", nullptr}}), Mp::M({{"errors2", Mp::A({})}})}) {
    auto again = std::make_shared<CatchZavoGraphQLApi>();
    server.Script({Reply{200, reply.Bytes()}});
    const int before = updates;
    Run(again);
    EXPECT_EQ(again->ResultType(), kiv::DataApiResultType::Success);
    EXPECT_FALSE(again->GetResult()) << "this run stored nothing";
    EXPECT_EQ(kiv::KivDataModel::Get<CatchZavoApiResult>(), stored);
    EXPECT_EQ(updates - before, 1) << "a successful mutation announces once";
  }
}

}  // namespace
}  // namespace nerolu
