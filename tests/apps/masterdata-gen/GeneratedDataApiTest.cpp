// The data APIs that masterdata-gen wrote from the fixture sheets, one of each kind, run
// against real peers: the save files on disk, a local web server for the HTTP GET, and the
// scripted game server for the GraphQL operations. Also the value objects' conversions.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Amount.h"
#include "Api/CatchZavoGraphQLApi.h"
#include "Api/HomeGraphQLMultiResultApi.h"
#include "Api/ProgressSaveFileDeleteApi.h"
#include "Api/ProgressSaveFileReadApi.h"
#include "Api/ProgressSaveFileWriteApi.h"
#include "Api/WeatherHttpGetApi.h"
#include "DeckPosition.h"
#include "FishWeight.h"
#include "NameHash.h"
#include "Nickname.h"
#include "TextId.h"
#include "UserId.h"
#include "framework/core/file/FileUtils.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/http/KivHttp.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Exceptions.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkScope.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using kiv::DataApiResultType;

// Each value object keeps its value in one type and converts to and from the server's.
TEST(GeneratedValueObjectTest, ConvertToAndFromTheServersType) {
  // 18446744073709551615, which fits neither a signed 64-bit integer nor, exactly, a double, so a
  // conversion passing through either would show.
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  // Kept as text, sent as an unsigned 64-bit id.
  EXPECT_EQ(Nerolu::TextId("18446744073709551615").ApiValue(), max);
  EXPECT_EQ(Nerolu::TextId::FromApiValue(max).Value, "18446744073709551615");
  EXPECT_FALSE(Nerolu::TextId().IsValid());
  // "-1" is a well-formed number outside the unsigned range, so it is reported as an overflow and
  // not as a format error.
  EXPECT_THROW((void)Nerolu::TextId("-1").ApiValue(), plat::OverflowException);
  EXPECT_THROW((void)Nerolu::TextId("").ApiValue(), plat::FormatException);
  // Kept as a decimal with its scale, sent as text.
  EXPECT_EQ(Nerolu::Amount(plat::Decimal::Parse("1.50")).ApiValue(), "1.50");
  // The comma is accepted as a group separator, so "1,234.5" reads as 1234.5.
  EXPECT_EQ(Nerolu::Amount::FromApiValue("1,234.5").Value, plat::Decimal::Parse("1234.5"));
  EXPECT_FALSE(Nerolu::Amount(plat::Decimal::Parse("0.00")).IsValid()) << "zero at any scale is the invalid value";
  // Kept in the server's type, built from text.
  EXPECT_EQ(Nerolu::DeckPosition::FromString(" -3 ").Value, -3);
  EXPECT_FALSE(Nerolu::DeckPosition().IsValid());
  // One past the largest signed 32-bit value, 2147483647.
  EXPECT_THROW((void)Nerolu::DeckPosition::FromString("2147483648"), plat::OverflowException);
  EXPECT_EQ(Nerolu::UserId::FromString("42"), Nerolu::UserId(42));
  // A name hash keeps its bits as an unsigned id.
  EXPECT_EQ(Nerolu::NameHash(-1).ApiValue(), max);
  EXPECT_EQ(Nerolu::NameHash::FromApiValue(max).Value, -1);
  EXPECT_EQ(Nerolu::NameHash(kiv::Kiv::H("abc")).ApiValue(), static_cast<std::uint64_t>(kiv::Kiv::H("abc")));
  // Floats read back as the same value.
  EXPECT_EQ(Nerolu::FishWeight::FromApiValue(Nerolu::FishWeight(0.1f).ApiValue()).Value, 0.1f);
  // Same type on both sides: the value itself.
  EXPECT_EQ(Nerolu::Nickname("ren").ApiValue(), "ren");
}

// Keeps a fresh data folder, model container and pair of peers for each test. The senders are not
// started by the fixture: a test that needs them calls StartSenders first, and the save-file test
// does without.
class GeneratedDataApiTest : public ::testing::Test {
 protected:
  // folder is declared before engine, so it already exists when the engine's persistent data path
  // is taken from it.
  GeneratedDataApiTest() : engine(test_support::PersistentDataIn(folder)) {}
  // The GraphQL facade is released before the model facade is disposed; the peers, engine and
  // folder go afterwards, with the members.
  void TearDown() override {
    graphQL.reset();
    models.Dispose();
  }

  /// The HTTP sender and the GraphQL sender started as the start sequence does, against
  /// the two peers.
  void StartSenders() {
    auto provider = std::make_shared<kiv::ConfigProvider>();
    // Builds the config text in memory: a section "all" with a list of name and value pairs, each
    // name given as its hash. Every base URL starts at the web peer's "/file", and a retry count
    // of 0 makes a failed request fail at once instead of being repeated.
    provider->ParseFile(nlohmann::json{{"all",
                                        {{{"name", kiv::Kiv::H("HttpBaseUrl")}, {"value", web.Url("/file")}},
                                         {{"name", kiv::Kiv::H("HttpRetryMaxCount")}, {"value", "0"}}}}}
                            .dump());
    // This facade is a local that lives until StartSenders returns, so the parsed values are in
    // place while scope.Start runs below.
    kiv::KivConfig config{provider};
    // The sender has to be added before Start. It is the same object that the http facade member
    // wraps.
    scope.AddService(httpSender);
    scope.Start(engine);
    // The transport and the sender are components of one object. The sender gets its transport and
    // end point before the facade is put over it, so no operation can be sent through a
    // half-configured sender.
    object = plat::GameObject::Create("GraphQLRequestSender");
    auto transport = object->AddComponent<kiv::GraphQLHttp>();
    auto sender = object->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(transport);
    sender->SetEndPointUrl(gameServer.Url());
    graphQL = std::make_unique<kiv::KivGraphQL>(sender);
  }

  // Steps the engine until the API's task is done and only then reads the result type. A failure
  // is recorded without ending the test, so callers still check a result pointer before they
  // dereference it where it may be null.
  template <class Api>
  void Run(Api& api) {
    auto run = api.ExecuteAsync({});
    engine.RunUntilComplete(run);
    EXPECT_EQ(api.ResultType(), DataApiResultType::Success);
  }

  test_support::TemporaryFolder folder;
  // Declared ahead of the engine and the stores, so the key is set before they are built and is
  // given up after they are gone.
  test_support::ScopedEncryptKey key{"GeneratedApiTestKey0123456789abc"};
  plat::Engine engine;
  std::shared_ptr<kiv::DataModelContainer> store = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel models{store};
  plat::test::LocalHttpServer web;
  kiv::test::GameServerPeer gameServer;
  std::shared_ptr<kiv::HttpRequestSender> httpSender = std::make_shared<kiv::HttpRequestSender>();
  kiv::KivHttp http{httpSender};
  test_support::FrameworkScope scope{"HttpRequestSender"};
  std::shared_ptr<plat::GameObject> object;
  // Null until StartSenders fills it; resetting it in TearDown is harmless for a test that never
  // started the senders.
  std::unique_ptr<kiv::KivGraphQL> graphQL;
};

// Needs no fixture, as it only reads generated text from disk. Comparing the whole file shows that
// nothing else is written around the message.
TEST(GeneratedDataApiKindTest, AnUnknownKindWritesItsNameInPlaceOfCodeAndCommentsStayAsWritten) {
  std::string text;
  kiv::FileUtils::ReadString(text, MASTERDATA_GEN_OUTPUT "/Code/_gen/Api/BrokenFtpApi.h");
  EXPECT_EQ(text, "api type not found Ftp");
  // Sheet comments reach the code as written.
  kiv::FileUtils::ReadString(text, MASTERDATA_GEN_OUTPUT "/Code/_gen/Api/Weather.h");
  // An escaping template would have turned the ampersand into an entity. The line end in the
  // searched text shows that the comment stops there.
  EXPECT_NE(text.find("/// 天気 & 風\n"), std::string::npos) << text;
}

TEST_F(GeneratedDataApiTest, SaveFileApisWriteReadAndDeleteTheRecordUnderItsSaveNameAndVersion) {
  EXPECT_STREQ(Nerolu::ProgressSaveFileReadApi::SaveName, "ProgressSaveFileData");
  static_assert(Nerolu::ProgressSaveFileWriteApi::SaveVersion == 2, "the version of the generator's settings");

  // Reading with no file still counts as a success, which Run checks; only IsVersionChanged tells
  // the caller that no record of the current version was found.
  Nerolu::ProgressSaveFileReadApi readMissing;
  Run(readMissing);
  EXPECT_TRUE(readMissing.IsVersionChanged);
  EXPECT_EQ(readMissing.GetResult()->Coins, 0) << "no file: the default record";

  // The write API is given no record. It takes the one in the model container, so the changes are
  // made there, in place, before it runs.
  kiv::KivDataModel::Get<Nerolu::Progress>()->Coins = 42;
  kiv::KivDataModel::Get<Nerolu::Progress>()->Spot = "pier";
  Nerolu::ProgressSaveFileWriteApi write;
  Run(write);
  // The path is built from the save name checked at the top, so the file is looked for where the
  // loader itself would look.
  const auto path = kiv::SaveFileSaveLoader::MakePath("ProgressSaveFileData");
  ASSERT_TRUE(std::filesystem::exists(path));

  // Without this the read below could find 42 and "pier" still in memory; clearing the container
  // leaves the file as their only source.
  kiv::KivDataModel::Clear<Nerolu::Progress>();
  Nerolu::ProgressSaveFileReadApi read;
  Run(read);
  EXPECT_FALSE(read.IsVersionChanged) << "written and read at version 2";
  EXPECT_EQ(read.GetResult()->Coins, 42);
  EXPECT_EQ(read.GetResult()->Spot, "pier");
  EXPECT_EQ(read.GetResult()->version, 2);

  // Deleting removes both halves: the file on disk and the record in the container.
  Nerolu::ProgressSaveFileDeleteApi remove;
  Run(remove);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(kiv::KivDataModel::Contains<Nerolu::Progress>());
}

TEST_F(GeneratedDataApiTest, HttpGetApiSendsItsParametersAsTextAndStoresTheReply) {
  StartSenders();
  // Served under a relative name. The request arrives as "/file/weather/today" because the base
  // URL from StartSenders is put in front.
  web.ServeFile("weather/today", R"({"Sky":"clear","Wind":2.5})", "application/json");
  Nerolu::WeatherHttpGetApi api;
  // The four values cover the ways to text: a space that needs URL encoding, a negative number, an
  // id at the top of the unsigned range, and an enum sent by its name.
  api.SetArea("sea 1");
  api.SetDay(-2);
  api.SetUser(Nerolu::UserId(std::numeric_limits<std::uint64_t>::max()));
  api.SetRarity(Nerolu::ERarity::Epic);
  Run(api);
  const auto weather = kiv::KivDataModel::Get<Nerolu::Weather>();
  EXPECT_EQ(weather->Sky, "clear");
  EXPECT_FLOAT_EQ(weather->Wind, 2.5f);
  const auto seen = web.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/file/weather/today");
  // httplib::Params is a multimap ordered by key, so the order of the setter calls does not
  // matter. Comparing the whole map also fails on a parameter too many.
  const httplib::Params expected = {
      {"area", "sea 1"}, {"day", "-2"}, {"rarity", "Epic"}, {"user", "18446744073709551615"}};
  EXPECT_EQ(seen[0].params, expected);
}

TEST_F(GeneratedDataApiTest, GraphQLApisSendTheirOperationAndStoreEveryRecordOfTheReply) {
  using kiv::test::Mp;
  StartSenders();
  // The generated operation is compared as one exact string. Only hitId carries the "!" that makes
  // a variable required. Spaces are enough between the variables, since GraphQL ignores commas.
  EXPECT_STREQ(Nerolu::CatchZavoGraphQLApi::Operation,
               "mutation ($hitId: ID! $weight: Int $rarity: Rarity) "
               "{ catchZavo(hitId: $hitId, weight: $weight, rarity: $rarity) { HitId Weight } }");
  EXPECT_STREQ(Nerolu::HomeGraphQLMultiResultApi::Operation,
               "query ($user: UserId) { lastCatch { HitId Weight } deck { Slots } }");

  // The reply must be scripted before the API runs. For a single-result API the record's fields
  // sit directly under "data", while the multi-result reply further down has one entry per field
  // of the query.
  gameServer.Script({kiv::test::Reply{
      200, Mp::M({{"data", Mp::M({{"HitId", "h-1"}, {"Weight", 1200}})}}).Bytes()}});
  auto catchZavo = std::make_shared<Nerolu::CatchZavoGraphQLApi>();
  EXPECT_TRUE(catchZavo->IsMutation());
  catchZavo->SetHitId(std::numeric_limits<std::uint64_t>::max());
  catchZavo->SetWeight(7);
  catchZavo->SetRarity(Nerolu::ERarity::Rare);
  Run(*catchZavo);
  // Stops the test on a null result, because the next line dereferences it.
  ASSERT_TRUE(catchZavo->GetResult());
  EXPECT_EQ(catchZavo->GetResult()->HitId, "h-1");
  EXPECT_EQ(kiv::KivDataModel::Get<Nerolu::CatchResult>()->Weight, 1200);

  gameServer.Script({kiv::test::Reply{
      200, Mp::M({{"data", Mp::M({{"lastCatch", Mp::M({{"HitId", "h-2"}, {"Weight", 3}})},
                                  {"deck", Mp::M({{"Slots", 5}})}})}}).Bytes()}});
  auto home = std::make_shared<Nerolu::HomeGraphQLMultiResultApi>();
  EXPECT_FALSE(home->IsMutation());
  home->SetUser(Nerolu::UserId(9));
  Run(*home);
  ASSERT_TRUE(home->GetResult());
  ASSERT_TRUE(home->GetResult()->lastCatch);
  // The first operation left "h-1" under this same type, so "h-2" shows that a later reply
  // replaces the stored record.
  EXPECT_EQ(kiv::KivDataModel::Get<Nerolu::CatchResult>()->HitId, "h-2") << "each record stored under its type";
  EXPECT_EQ(kiv::KivDataModel::Get<Nerolu::Deck>()->Slots, 5);

  // Holds both requests in sending order, the mutation first.
  const auto seen = gameServer.Seen();
  ASSERT_EQ(seen.size(), 2u);
  const auto first = nlohmann::json::parse(seen[0].body);
  EXPECT_EQ(first["query"], Nerolu::CatchZavoGraphQLApi::Operation);
  // The id must travel as an unsigned JSON number with all its digits, and the enum as its name.
  // In the second request the UserId is likewise unwrapped to the bare number 9.
  EXPECT_EQ(first["variables"], (nlohmann::json{{"hitId", std::numeric_limits<std::uint64_t>::max()},
                                                {"weight", 7},
                                                {"rarity", "Rare"}}));
  EXPECT_EQ(nlohmann::json::parse(seen[1].body)["variables"], (nlohmann::json{{"user", 9}}));
}

}  // namespace
