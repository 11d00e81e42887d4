// The protocol-peer tests' fixture (ProtocolPeerTest.h): the client's generated operations
// against the stateful local game server, sent exactly as the client sends them, each decoded
// record checked against its wire types; and what every request carries, and that every
// operation the peer serves is run by the tests of some family (ProtocolPeer<Family>Test.cpp,
// each listing the operations it runs).

#include "tests/game/protocol_peer/ProtocolPeerTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/DeckOperations.h"
#include "game/protocol/FishingOperations.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Decimal.h"
#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/GraphQLDocument.h"
#include "tests/peers/gameserver/SecondFactors.h"
#include "tests/peers/gameserver/SocialModel.h"

namespace nerolu::test {

using plat::Decimal;

// Drives the client's request stack against the local server and checks the answers with a JSON
// manifest that is read from disk once and then shared. SetUp builds the sender and signs the
// player in through a header. Run then hands each API to Execute, which drives the engine until
// the call ends, and to CheckDecoded, which finds the record's name by the operation text and
// walks its members. The names of exercised operations gather in one process-wide set, filled by
// static objects and read by the coverage test at the end.
const nlohmann::json& Manifest() {
  static const nlohmann::json manifest = [] {
    std::ifstream in(PROTOCOL_MANIFEST_PATH);
    std::stringstream text;
    text << in.rdbuf();
    // A manifest that cannot be opened leaves the text empty, and parsing empty text throws, so
    // the calling test fails at once.
    return nlohmann::json::parse(text.str());
  }();
  return manifest;
}

namespace {

// A function-local static, because ExercisedOperations objects in other source files add to it
// during static initialization, whose order between files is not fixed; the set is built on first
// use.
std::set<std::string>& Exercised() {
  static std::set<std::string> names;
  return names;
}

/// Checks every member of a decoded record (written back as JSON) against its wire type in
/// the manifest: enumeration texts name a member, decimals and ids are exact number texts.
void CheckWireValues(const std::string& record, const nlohmann::json& value, const std::string& where) {
  const auto& manifest = Manifest();
  if (value.is_null()) return;
  // `at` throws for a record name the manifest lacks, so a wrong name cannot pass as a record
  // without members.
  const auto& members = manifest["records"].at(record)["members"];
  for (const auto& member : members) {
    const std::string name = member[0].get<std::string>();
    std::string type = member[1].get<std::string>();
    // An absent or null member is skipped, so this check does not prove presence; a test must
    // assert the members it relies on.
    if (!value.contains(name) || value[name].is_null()) continue;
    const std::string at = where + "." + name;
    // A single value is put in a list of one, so the loop below serves both plain and list types.
    std::vector<nlohmann::json> values{value[name]};
    if (type.front() == '[') {
      // Strips the brackets of a list type: "[id]" has four characters, so substr(1, 2) gives
      // "id", and each element is then checked as that.
      type = type.substr(1, type.size() - 2);
      values.assign(value[name].begin(), value[name].end());
    }
    for (const auto& v : values) {
      if (v.is_null()) continue;
      if (type.rfind("E:", 0) == 0) {
        // Drops the two-character "E:" prefix to get the enumeration's name.
        const auto& names = manifest["enums"].at(type.substr(2));
        EXPECT_NE(std::find(names.begin(), names.end(), v), names.end()) << at << ": " << v << " names no member";
      } else if (type == "decimal") {
        // A JSON number is refused even if its value is right, since the exact digits are kept
        // only in text.
        EXPECT_TRUE(v.is_string() && Decimal::TryParse(v.get<std::string>())) << at << ": " << v;
      } else if (type == "id") {
        // Digits only, so a sign, a point, an exponent or an empty text fails.
        EXPECT_TRUE(v.is_string() && !v.get<std::string>().empty() &&
                    v.get<std::string>().find_first_not_of("0123456789") == std::string::npos)
            << at << ": " << v;
      } else if (manifest["records"].contains(type)) {
        // Nested records are checked by the same rules, with the path growing for the failure
        // message. Types that match no branch are not checked.
        CheckWireValues(type, v, at);
      }
    }
  }
}

/// The manifest's name of the record an operation text decodes into.
std::string ResultRecordOf(const std::string& operationText) {
  for (const auto& op : Manifest()["operations"])
    if (op["text"] == operationText) return op["result"].get<std::string>();
  // Records the failure and returns an empty name, which CheckDecoded takes as the sign to skip
  // the member check.
  ADD_FAILURE() << "no manifest operation has this text";
  return {};
}

}  // namespace

ExercisedOperations::ExercisedOperations(std::initializer_list<std::string_view> names) {
  // The target is a set, so an operation may be listed by more than one file.
  for (const auto name : names) Exercised().emplace(name);
}

const std::set<std::string>& ExercisedOperations::All() { return Exercised(); }

struct ProtocolPeerTest::Client {
  // Declared first, so it is constructed before the other members and destroyed after them.
  plat::Engine engine;
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> facade;
};

ProtocolPeerTest::ProtocolPeerTest() : client_(std::make_unique<Client>()) {}
// Defined here, where Client is complete, because unique_ptr needs the full type to delete it.
ProtocolPeerTest::~ProtocolPeerTest() = default;

void ProtocolPeerTest::SetUp() {
  // The player must exist before the sender is set up, since the default header below carries its
  // access token.
  player = server.CreatePlayer("angler@example.com");
  Client& c = *client_;
  c.object = plat::GameObject::Create("GraphQLRequestSender");
  c.http = c.object->AddComponent<kiv::GraphQLHttp>();
  c.sender = c.object->AddComponent<kiv::GraphQLRequestSender>();
  c.sender->SetGraphQLHttp(c.http);
  c.sender->SetEndPointUrl(server.Url());
  c.sender->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
  c.sender->AddDefaultHeaderValue("X-App-Access-Token", player.accessToken, true);
  c.facade = std::make_unique<kiv::KivGraphQL>(c.sender);
}

void ProtocolPeerTest::TearDown() {
  client_->facade->Dispose();
  // The hook is reached through a static call, not through this fixture, so it is reset to keep
  // one test from affecting the next.
  kiv::DataUiHook::Reset();
}

void ProtocolPeerTest::Execute(const std::shared_ptr<kiv::IDataApi>& api) {
  auto run = kiv::KivDataApi::ExecuteAsync(api);
  // Drives the engine until the call has finished; the log and the result type are read only after
  // that.
  client_->engine.RunUntilComplete(run);
  const auto log = server.Log();
  std::string codes;
  // Guards back(), which is undefined on an empty log. Only the last request's codes are looked
  // at.
  if (!log.empty())
    for (const auto& code : log.back().errorCodes) codes += code + " ";
  EXPECT_EQ(api->ResultType(), kiv::DataApiResultType::Success) << "error codes: " << codes;
  EXPECT_TRUE(codes.empty()) << codes;
}

void ProtocolPeerTest::CheckDecoded(const kiv::IDataModel* result, std::string_view operationText) {
  if (!result) {
    ADD_FAILURE() << "no record decoded";
    return;
  }
  const std::string record = ResultRecordOf(std::string(operationText));
  if (!record.empty()) CheckWireValues(record, nlohmann::json::parse(result->SerializeJson(false)), record);
}

void ProtocolPeerTest::PutOnDeck(int position, std::uint64_t land, std::optional<std::uint64_t> tackle) {
  auto input = std::make_shared<DeckItemInput>();
  input->position = position;
  input->landId = land;
  input->tackleId = tackle;
  // The list sent has this one item. The ASSERT after it leaves only this helper, so the calling
  // test goes on after a failure.
  auto set = Run<SetDeckItemsGraphQLApi>([&](auto& a) { a.SetDeckItemInputs({input}); });
  ASSERT_TRUE(set && set->setDeckItems);
}

std::string ProtocolPeerTest::SetUpOtp() {
  const auto prepared = Run<PrepareSettingOtpGraphQLApi>();
  EXPECT_TRUE(prepared && prepared->prepareSettingOtp && prepared->prepareSettingOtp->secretKey);
  // ASSERT macros need a void function, so the expectation above is followed by a plain return
  // before the key is dereferenced.
  if (!prepared || !prepared->prepareSettingOtp || !prepared->prepareSettingOtp->secretKey) return {};
  const auto& bytes = *prepared->prepareSettingOtp->secretKey;
  const std::string secret(bytes.begin(), bytes.end());
  // The code is worked out from the manual clock that the server was also given, so both sides
  // agree on the time.
  const std::string code = kiv::test::gameserver::OtpCodeFor(secret, clock->NowMs());
  const auto set = Run<SetOtpGraphQLApi>([&](auto& a) {
    a.SetOtpToken(code);
    a.SetSecretKey(secret);
  });
  EXPECT_TRUE(set && set->setOtp == true);
  return code;
}

}  // namespace nerolu::test

namespace nerolu {
namespace {

using test::ProtocolPeerTest;

TEST_F(ProtocolPeerTest, RequestsCarryTheClientsAcceptTokenAndOperationText) {
  Run<CheckInGameGraphQLApi>();
  const auto log = server.Log();
  // One entry means that SetUp itself logs no request; a request added there would shift log[0] in
  // this test.
  ASSERT_EQ(log.size(), 1U);
  EXPECT_EQ(log[0].Header("Accept"), "application/vnd.msgpack");
  EXPECT_EQ(log[0].Header("X-App-Access-Token"), player.accessToken);
  EXPECT_EQ(log[0].query, std::string(CheckInGameGraphQLApi::OperationText));
  EXPECT_EQ(log[0].rootFields, std::vector<std::string>{"inGame"});
  EXPECT_EQ(log[0].status, 200);
}

TEST_F(ProtocolPeerTest, EveryOperationOfServedRootFieldsIsRunHere) {
  const auto& manifest = test::Manifest();
  const auto& exercised = test::ExercisedOperations::All();
  std::set<std::string> served;
  for (const auto& op : manifest["operations"]) {
    const auto document = kiv::test::graphql::Parse(op["text"].get<std::string>());
    // An operation counts as served only if each of its root fields has a resolver; one unknown
    // field leaves it out.
    const bool allServed = std::all_of(document.selection.begin(), document.selection.end(), [](const auto& field) {
      return kiv::test::gameserver::FindRootField(field.name) != nullptr;
    });
    if (allServed) served.insert(op["name"].get<std::string>());
  }
  std::vector<std::string> notRun, notServed;
  // set_difference needs sorted ranges, which std::set gives. With served {A, B} and exercised {B,
  // C}, notRun is {A} and notServed is {C}. The names come from the lists, not from actual runs,
  // so a test filter does not change the outcome.
  std::set_difference(served.begin(), served.end(), exercised.begin(), exercised.end(), std::back_inserter(notRun));
  std::set_difference(exercised.begin(), exercised.end(), served.begin(), served.end(), std::back_inserter(notServed));
  EXPECT_TRUE(notRun.empty()) << "served but run by no test here: " << ::testing::PrintToString(notRun);
  EXPECT_TRUE(notServed.empty()) << "listed but not served: " << ::testing::PrintToString(notServed);
}

}  // namespace
}  // namespace nerolu
