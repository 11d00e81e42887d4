// The operations' fixture and per-operation check (OperationsTest.h), and what holds across
// the families: every family of the manifest has its table, the setters' variables, and how
// replies with unknown, missing, case-differing keys and a nil "data" are read.

#include "tests/game/protocol/OperationsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/messagepack/MessagePackBounds.h"
#include "game/protocol/DeckOperations.h"
#include "game/protocol/FishingOperations.h"
#include "game/protocol/ItemOperations.h"
#include "game/protocol/TackleOperations.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/game/protocol/ProtocolTestSupport.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"

namespace nerolu::test {

using kiv::test::Mp;
using kiv::test::Reply;

namespace {
// Runs the protocol operations against a scripted peer and compares what they send and read with
// the fixtures. The family tables register their names here while static objects are built, and
// CheckFamily later walks the manifest and hands each matching row to RunRow, which plays a full
// reply, a variant and a nil one in that order. Peer holds the engine, stores and sender that all
// rows of a test share, so checks count differences and not totals. The list of names is a local
// static because tables in other source files may register before this file's own globals exist.
std::vector<std::string>& Families() {
  static std::vector<std::string> families;
  return families;
}
}  // namespace

// Keeps the pointer without calling it, so no row is built during static initialisation, when
// objects the rows rely on may not exist yet.
OperationFamily::OperationFamily(std::string family, std::vector<OperationRow> (*rows)())
    : family_(std::move(family)), rows_(rows) {
  Families().push_back(family_);
}

const std::vector<std::string>& OperationFamily::Registered() { return Families(); }

// The world one test runs in: engine, event dispatcher, data stores, server and sender, wired
// together by the constructor.
struct OperationsTest::Peer {
  Peer() {
    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<kiv::GraphQLHttp>();
    sender = object->AddComponent<kiv::GraphQLRequestSender>();
    // The sender needs its HTTP component and the server's address before the first Run; the
    // facade is then built on the finished sender.
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    facade = std::make_unique<kiv::KivGraphQL>(sender);
    // The handle is kept in a member so that the subscription lasts as long as the Peer. The
    // callback captures this, which stays valid because the fixture holds the Peer by pointer and
    // never moves it.
    updateHandle = kiv::KivEvent::Subscribe(
        dispatcher.get(),
        [this](const kiv::EventParameter& ep) {
          if (ep.Id == kiv::Kiv::H("PostServerDataUpdate")) ++updates;
        },
        kiv::KivFrameworkEvent::EventAtt);
  }

  // Members are built in this order, before the constructor's body, and destroyed in reverse. The
  // engine therefore exists before the game object is created and is the last to go, and the
  // dispatcher outlives the handle subscribed to it.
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

OperationsTest::OperationsTest() : peer_(std::make_unique<Peer>()) {}
// Defined here because destroying the unique_ptr needs the complete Peer, which only this file
// has.
OperationsTest::~OperationsTest() = default;

// Runs before the fixture's destructor, so the facade is disposed while the sender, the dispatcher
// and the engine are still there. The reset keeps hook state from reaching the next test.
void OperationsTest::TearDown() {
  peer_->facade->Dispose();
  kiv::DataUiHook::Reset();
}

// Drives the engine until the request has finished, so callers can read the result, the server's
// log and the update count right afterwards without waiting.
void OperationsTest::Run(const std::shared_ptr<kiv::IDataApi>& api) {
  auto run = kiv::KivDataApi::ExecuteAsync(api);
  peer_->engine.RunUntilComplete(run);
}

kiv::test::GameServerPeer& OperationsTest::Server() { return peer_->server; }
int OperationsTest::Updates() const { return peer_->updates; }

void OperationsTest::CheckFamily(const OperationFamily& family) {
  std::map<std::string, OperationRow> rows;
  for (auto& row : family.Rows()) {
    // Copied before the row is moved into the map, since the failure message still needs the name.
    const std::string name = row.name;
    EXPECT_TRUE(rows.emplace(name, std::move(row)).second) << name << " has two rows";
  }
  // Held in a variable because the loop walks a part of it; taken from a temporary, that part
  // could be gone before the first step.
  const auto manifest = Manifest();
  for (const auto& op : manifest["operations"]) {
    if (op["family"] != family.Name()) continue;
    const std::string name = op["name"].get<std::string>();
    SCOPED_TRACE(name);
    const auto it = rows.find(name);
    // Reports the gap and goes on, so one run lists all missing rows and still checks the others.
    if (it == rows.end()) {
      ADD_FAILURE() << "no row for the manifest's operation";
      continue;
    }
    RunRow(it->second, op["isMutation"].get<bool>());
    // Taking out the rows that were used leaves exactly those the manifest does not know, which
    // the last loop reports. A failed ASSERT in RunRow returns only from RunRow, so the row is
    // removed in that case too.
    rows.erase(it);
  }
  for (const auto& [name, row] : rows) ADD_FAILURE() << name << " is not in the manifest's family " << family.Name();
}

// Plays three replies in a fixed order. The nil reply has to come last, because it is checked
// against the record the variant left in the store.
void OperationsTest::RunRow(const OperationRow& row, bool isMutation) {
  Peer& t = *peer_;
  const kiv::MessagePackBounds bounds{};
  const OperationApi made = row.make(true);
  t.server.Script({Reply{200, FixtureReply(row.name)}});
  // Earlier rows have already sent requests and posted updates on this Peer, so both counts are
  // compared with their values from before the run.
  const int before = t.updates;
  const std::size_t seen = t.server.Seen().size();
  Run(made.api);
  ASSERT_EQ(made.api->ResultType(), kiv::DataApiResultType::Success);
  // Exactly one request was sent. This also makes sure that back() below refers to this run and
  // not to an earlier row.
  ASSERT_EQ(t.server.Seen().size(), seen + 1);
  const auto body = nlohmann::json::parse(t.server.Seen().back().body);
  // Whole bodies are compared, so a further key beside "query" and "variables" would fail too.
  // Parsing both sides makes key order and spacing irrelevant.
  EXPECT_EQ(body, (nlohmann::json{{"query", std::string(row.operationText)},
                                  {"variables", nlohmann::json::parse(row.variables)}}));
  EXPECT_EQ(body["query"].get<std::string>(), *made.query);
  EXPECT_EQ(made.isMutation, isMutation);
  // A mutation posts PostServerDataUpdate once, a query never.
  EXPECT_EQ(t.updates - before, isMutation ? 1 : 0);
  // The same reply in JSON goes through the record's other reader. Agreement shows that both
  // readers fill the same members.
  const auto twin = row.record.readJsonText(FixtureTwin(row.name));
  const auto result = made.result();
  ASSERT_TRUE(result);
  EXPECT_TRUE(row.record.equal(*result, *twin)) << "MessagePack reply differs from its JSON twin\n"
                                                << result->SerializeJson(false) << "\n"
                                                << twin->SerializeJson(false);
  // Unknown, missing and case-differing keys: the variant reads as the twin without the
  // missing field.
  const OperationApi variant = row.make(true);
  // Scripted only now, after the first run has used up its reply.
  t.server.Script({Reply{200, ReadText(std::string(PROTOCOL_FIXTURE_DIR) + "/" + row.name + ".variant.msgpack")}});
  Run(variant.api);
  ASSERT_EQ(variant.api->ResultType(), kiv::DataApiResultType::Success);
  const auto variantResult = variant.result();
  ASSERT_TRUE(variantResult);
  EXPECT_TRUE(row.record.equal(
      *variantResult,
      *row.record.readJsonText(ReadText(std::string(PROTOCOL_FIXTURE_DIR) + "/" + row.name + ".variant.json"))));
  // A nil "data" stores nothing and leaves the variant's record in the store.
  const OperationApi nil = row.make(false);
  t.server.Script({Reply{200, Mp::M({{"data", nullptr}}).Bytes()}});
  const int beforeNil = t.updates;
  Run(nil.api);
  EXPECT_EQ(nil.api->ResultType(), kiv::DataApiResultType::Success);
  // The run counts as successful but has no result of its own, so callers must test the result
  // even after Success.
  EXPECT_FALSE(nil.result());
  // The store still returns the variant's record: a nil "data" neither clears nor replaces it.
  EXPECT_EQ(row.record.stored(), variantResult);
  // The announcement follows from the success of the mutation, not from whether anything was
  // stored.
  EXPECT_EQ(t.updates - beforeNil, isMutation ? 1 : 0);
  // The writers give the same record back.
  EXPECT_TRUE(row.record.equal(*row.record.fromMessagePack(row.record.toMessagePack(*twin), bounds), *twin));
  // Reads back the form SerializeJson writes for true; the failure messages above use the one for
  // false.
  EXPECT_TRUE(row.record.equal(*row.record.readJsonText(twin->SerializeJson(true)), *twin));
}

}  // namespace nerolu::test

namespace nerolu {
namespace {

using kiv::test::Mp;
using kiv::test::Reply;
using test::OperationsTest;

// Compares the registered tables with the manifest in both directions. Registration happens before
// the tests start, so a table counts as soon as its source file is linked into this program.
TEST(OperationFamiliesTest, EveryFamilyOfTheManifestHasItsTable) {
  const auto manifest = test::Manifest();
  std::set<std::string> families;
  for (const auto& op : manifest["operations"]) families.insert(op["family"].get<std::string>());
  const auto& registered = test::OperationFamily::Registered();
  const std::set<std::string> tables(registered.begin(), registered.end());
  // The set drops repeated names, so it is smaller than the list exactly when a family was
  // registered twice.
  EXPECT_EQ(tables.size(), registered.size()) << "a family has two tables";
  EXPECT_EQ(tables, families);
}

TEST_F(OperationsTest, SettersReplaceNullAndLeaveOutVariables) {
  auto unlock = test::NewApi<UnlockTackleSkillGraphQLApi>();
  unlock->SetTackleId(1);
  // The second call overwrites the first: one tackleId with the value 2 remains.
  unlock->SetTackleId(2);
  // An explicit nullopt puts the key in with null, which is not the same as never calling the
  // setter.
  unlock->SetRetryToken(std::nullopt);
  EXPECT_EQ(unlock->Variables, (nlohmann::ordered_json{{"tackleId", 2}, {"retryToken", nullptr}}));
  unlock->SetRetryToken("again");
  EXPECT_EQ(unlock->Variables["retryToken"], "again");

  auto deck = test::NewApi<SetDeckItemGraphQLApi>();
  deck->SetDeckItemInput(nullptr);
  EXPECT_EQ(deck->Variables, (nlohmann::ordered_json{{"deckItemInput", nullptr}}));

  // An input record sends its wire members only: companions never appear.
  auto lands = test::NewApi<GetLandsGraphQLApi>();
  auto input = std::make_shared<LandsQueryInput>();
  input->SetOrderByValue(ELandsQueryOrderBy::CAPACITY_ASC);
  lands->SetLandsQueryInput(input);
  const auto& sent = lands->Variables["landsQueryInput"];
  // The six wire members are ids, limit, majorZavoTypes, maxUsageRate, offset and orderBy; all are
  // present although only orderBy was set.
  EXPECT_EQ(sent.size(), 6U);
  EXPECT_FALSE(sent.contains("orderByValue"));
  EXPECT_TRUE(sent["majorZavoTypes"].is_null());
  // SetSize was not called, so the variable is absent. Unset variables are left out, while unset
  // members of an input record are sent as null.
  EXPECT_FALSE(lands->Variables.contains("size"));
}

// If the reader returns nothing, the caller gets an empty record, and its ASSERT on catchZavo
// fails instead of a null being dereferenced.
CatchZavoApiResult ReadCatch(const Mp& reply) {
  const std::string bytes = reply.Bytes();
  auto result = CatchZavoApiResult::FromMessagePackDataField(test::Bytes(bytes), kiv::MessagePackBounds{});
  return result ? *result : CatchZavoApiResult{};
}

TEST_F(OperationsTest, RepliesWithUnknownMissingAndCaseDifferingKeys) {
  // Stands last in every case below, so it is only read correctly if the reader has passed over
  // the values before it to the exact byte.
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
    // The "extensions" entry comes before "data", so the reader has to find the field by its name
    // and not by its position.
    const CatchZavoApiResult read = ReadCatch(Mp::M({{"extensions", Mp::M({{"cost", 3}})}, {"data", Mp::M({{"catchZavo", c.catchResult}})}}));
    ASSERT_TRUE(read.catchZavo);
    EXPECT_EQ(read.catchZavo->firstCatch, c.firstCatch);
    EXPECT_EQ(read.catchZavo->tackleBroken, c.tackleBroken);
    // A rank of 0 and a missing rank are different results: the first case expects 0, the others
    // an empty optional.
    EXPECT_EQ(read.catchZavo->overallRank, c.overallRank);
    ASSERT_TRUE(read.catchZavo->tackle);
    EXPECT_EQ(read.catchZavo->tackle->id, "77");
    EXPECT_FLOAT_EQ(read.catchZavo->tackle->durabilityHearts, 2.5F);
    EXPECT_FALSE(read.catchZavo->caught) << "a failed catch has no caught item";
  }
}

TEST_F(OperationsTest, ANilDataStoresNothingAndKeepsThePreviousRecord) {
  auto first = test::NewApi<CatchZavoGraphQLApi>();
  Server().Script({Reply{200, Mp::M({{"data", Mp::M({{"catchZavo", Mp::M({{"firstCatch", true}})}})}}).Bytes()}});
  Run(first);
  ASSERT_TRUE(first->GetResult());
  // Kept to compare with the store after the later runs.
  const auto stored = first->GetResult();

  // The first reply has "data" as nil, the second has no "data" at all, only an unknown key. Both
  // must behave alike.
  for (const Mp& reply : {Mp::M({{"data", nullptr}}), Mp::M({{"errors2", Mp::A({})}})}) {
    auto again = test::NewApi<CatchZavoGraphQLApi>();
    Server().Script({Reply{200, reply.Bytes()}});
    const int before = Updates();
    Run(again);
    EXPECT_EQ(again->ResultType(), kiv::DataApiResultType::Success);
    EXPECT_FALSE(again->GetResult()) << "this run stored nothing";
    // The store still gives out the first run's record, although the latest run has no result.
    EXPECT_EQ(kiv::KivDataModel::Get<CatchZavoApiResult>(), stored);
    EXPECT_EQ(Updates() - before, 1) << "a successful mutation announces once";
  }
}

}  // namespace
}  // namespace nerolu
