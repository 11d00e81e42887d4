// The local game server as an HTTP peer: reply formats, errors, variable coercion,
// projection through selections, faults and the request log.

#include <gtest/gtest.h>

#include <msgpack.hpp>

#include <thread>

#include "tests/peers/gameserver/test/OperationTexts.h"
#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

using ProtocolTest = PeerTest;

TEST_F(ProtocolTest, AnswersInMessagePackWhenAcceptAsksForItElseInJson) {
  const PeerPlayer p = server.CreatePlayer("a@example.com");
  const PeerReply asJson = As(p, ops::kGetMe, {{"size", "W256"}});
  const PeerReply asMsgpack = As(p, ops::kGetMe, {{"size", "W256"}}, true);
  EXPECT_EQ(asJson.contentType, "application/json");
  EXPECT_EQ(asMsgpack.contentType, "application/vnd.msgpack");
  EXPECT_EQ(asJson.Data(), asMsgpack.Data());

  // Ids above 2^53 stay exact texts, and the keys come in the order of the selection.
  const msgpack::object_handle handle = msgpack::unpack(asMsgpack.rawBody.data(), asMsgpack.rawBody.size());
  const msgpack::object& data = handle.get().via.map.ptr[0].val;
  ASSERT_EQ(handle.get().via.map.ptr[0].key.as<std::string>(), "data");
  const msgpack::object& me = data.via.map.ptr[0].val;
  std::vector<std::string> keys;
  std::string id;
  for (std::uint32_t i = 0; i < me.via.map.size; ++i) {
    keys.push_back(me.via.map.ptr[i].key.as<std::string>());
    if (keys.back() == "id") id = me.via.map.ptr[i].val.as<std::string>();
  }
  EXPECT_EQ(id, std::to_string(p.userId));
  EXPECT_GT(p.userId, 9007199254740992ULL);
  const std::vector<std::string> expected = {"autoFishingLevel", "avatar", "email", "encryptionKeySaved", "gender",
                                             "guest", "id", "initialized", "invitationCode", "invitationDashboardUrl",
                                             "name", "otpEnabled", "supportId", "userGroup", "walletAddress",
                                             "webProfileUrl"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(asJson.Data()["me"]["avatar"]["imageUrl"].get<std::string>().find("?size=W256") != std::string::npos, true);
}

TEST_F(ProtocolTest, ErrorsAreGraphQLErrorsWithStatus200AndTheServersCodes) {
  const PeerPlayer p = server.CreatePlayer();
  const struct {
    const char* query;
    std::string token;
    const char* code;
    const char* message;
  } cases[] = {
      {"query { me { id } }", "", "APP_UNAUTHORIZED", "Unauthorized"},
      {"query { me { id } }", "not-a-token", "APP_UNAUTHORIZED", "Unauthorized"},
      {"query { versions { android } me { id } }", "", "APP_UNAUTHORIZED", "Unauthorized"},
      {"query { versions { android } deck { maximumDeckItemsCount } }", "", "APP_UNAUTHORIZED", "Unauthorized"},
      {"query { rankings { id } }", p.accessToken, "GRAPHQL_VALIDATION_FAILED", "not served by this peer"},
      {"query { startAsGuest { accessToken } }", "", "GRAPHQL_VALIDATION_FAILED", "on type \"Query\""},
      {"mutation { me { id } }", p.accessToken, "GRAPHQL_VALIDATION_FAILED", "on type \"Mutation\""},
      {"query { me { id ", p.accessToken, "GRAPHQL_PARSE_FAILED", "Syntax Error"},
      {"mutation { pollGame { willEndAt } }", p.accessToken, "APP_NOT_IN_GAME", "No fishing game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    SendOptions o;
    o.token = c.token;
    for (bool msgpack : {false, true}) {
      o.msgpack = msgpack;
      const PeerReply r = Send(c.query, json::object(), o);
      EXPECT_EQ(r.status, 200);
      EXPECT_EQ(r.ErrorCode(), c.code);
      EXPECT_NE(r.ErrorMessage().find(c.message), std::string::npos) << r.ErrorMessage();
    }
  }
  // Without a token, sign-in and the version query are served.
  const json versions = Send(ops::kGetVersion).Data();
  EXPECT_EQ(versions["versions"]["features"], json::array());
  EXPECT_EQ(versions["lands"], json::array());
  EXPECT_EQ(versions["usdRates"]["nt"], "0.01");
  server.SetVersions({"106", "105", R"({"106": "1.2.0.0"})", {"turbo", "chat"}});
  EXPECT_EQ(Send(ops::kGetVersion).Data()["versions"],
            (json{{"android", "106"}, {"ios", "105"}, {"assets", R"({"106": "1.2.0.0"})"}, {"features", {"turbo", "chat"}}}));
  EXPECT_EQ(Send(ops::kStartAsGuest).Data()["startAsGuest"]["type"], "SIGN_UP");
}

TEST_F(ProtocolTest, ABodyThatIsNoGraphQLRequestIsABadRequest) {
  httplib::Client client("127.0.0.1", server.Port());
  for (const char* body : {"not json", "[]", "{\"variables\": {}}", "{\"query\": 5}"}) {
    SCOPED_TRACE(body);
    auto res = client.Post("/graphql", body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(json::parse(res->body)["errors"][0]["extensions"]["code"], "BAD_REQUEST");
  }
}

TEST_F(ProtocolTest, CoercesVariablesAsAServerDoes) {
  const struct {
    const char* type;
    json value;  // discarded: the variable is not given
    bool ok;
  } cases[] = {
      {"BigId", json(18446744073709551615ULL), true},
      {"BigId", "18446744073709551615", true},
      {"BigId", json(0), true},
      {"BigId", json(-1), false},
      {"BigId", json(1.5), false},
      {"BigId", "18446744073709551616", false},
      {"BigId", "12a", false},
      {"Int", json(2147483647), true},
      {"Int", json(-2147483648LL), true},
      {"Int", json(2147483648LL), false},
      {"Int", json(1.0), false},
      {"Int", "1", false},
      {"Float", json(1), true},
      {"Decimal", "12.50", true},
      {"Decimal", "-0.5", true},
      {"Decimal", json(12.5), false},
      {"Decimal", "1e3", false},
      {"Decimal", "1,000", false},
      {"Boolean", json(true), true},
      {"Boolean", "true", false},
      {"String", "text", true},
      {"String", json(5), false},
      {"String!", json(nullptr), false},
      {"String!", json::value_t::discarded, false},
      {"String", json::value_t::discarded, true},
      {"JsonString", "{\"a\": 1}", true},
      {"JsonString", "{broken", false},
      {"DateTime", "2024-03-05T07:08:09Z", true},
      {"DateTime", "2024-03-05T07:08:09.750+09:00", true},
      {"DateTime", "yesterday", false},
      {"AvatarImageSize", "W256", true},
      {"AvatarImageSize", "w256", false},
      {"AvatarImageSize", json(1), false},
      {"LandImageSize", "W256", false},
      {"[BigId!]!", json::array({1, 2}), true},
      {"[BigId!]!", json(7), true},
      {"[BigId!]!", json::array({1, nullptr}), false},
      {"DeckItemInput", json{{"landId", 1}, {"position", 1}, {"itemId", nullptr}, {"tackleId", nullptr}}, true},
      {"DeckItemInput", json{{"landId", 1}}, false},
      {"DeckItemInput", json{{"landId", 1}, {"position", 1}, {"color", "red"}}, false},
      {"DeckItemInput", json{{"landId", "-5"}, {"position", 1}}, false},
      {"Colour", "red", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value.dump());
    const std::string query = std::string("query Q($v: ") + c.type + ") { versions { android } }";
    json variables = json::object();
    if (!c.value.is_discarded()) variables["v"] = c.value;
    const PeerReply r = Send(query, variables);
    EXPECT_EQ(r.status, 200);
    if (c.ok) {
      EXPECT_FALSE(r.body.contains("errors")) << r.body.dump();
    } else {
      EXPECT_EQ(r.ErrorCode(), "GRAPHQL_VALIDATION_FAILED");
      EXPECT_NE(r.ErrorMessage().find("$v"), std::string::npos) << r.ErrorMessage();
    }
  }
}

TEST_F(ProtocolTest, ChecksArgumentsAndTheVariablesThatFillThem) {
  const PeerPlayer p = server.CreatePlayer();
  const struct {
    const char* query;
    json variables;
    const char* message;
  } cases[] = {
      {"mutation { catchZavo(hitId: $hitId) { firstCatch } }", {{"hitId", "1"}}, "\"$hitId\" is not defined"},
      {"mutation ($hitId: Int!) { catchZavo(hitId: $hitId) { firstCatch } }", {{"hitId", 1}},
       "of type \"Int!\" used in position expecting type \"String!\""},
      {"mutation ($hitId: String) { catchZavo(hitId: $hitId) { firstCatch } }", {{"hitId", "1"}},
       "of type \"String\" used in position expecting type \"String!\""},
      {"mutation { catchZavo { firstCatch } }", json::object(), "argument \"hitId\" of type \"String!\" is required"},
      {"mutation { catchZavo(hitId: \"1\", fast: true) { firstCatch } }", json::object(), "Unknown argument \"fast\""},
      {"mutation { catchZavo(hitId: 1) { firstCatch } }", json::object(), "\"String\" cannot represent"},
      {"mutation { prepareBuyingShopItem(shopItemId: 3000000000) { buyable } }", json::object(),
       "\"Int\" cannot represent"},
      {"query { me { avatar { imageUrl(size: W1024) } } }", json::object(), "does not exist in \"AvatarImageSize\""},
      {"query { me { avatar { imageUrl(width: 5) } } }", json::object(), "Unknown argument \"width\" on field \"Avatar.imageUrl\""},
      {"query ($s: LandImageSize) { me { avatar { imageUrl(size: $s) } } }", json::object(),
       "used in position expecting type \"AvatarImageSize\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const PeerReply r = As(p, c.query, c.variables);
    EXPECT_EQ(r.ErrorCode(), "GRAPHQL_VALIDATION_FAILED");
    EXPECT_NE(r.ErrorMessage().find(c.message), std::string::npos) << r.ErrorMessage();
  }
}

TEST_F(ProtocolTest, ProjectsEachResultThroughItsSelection) {
  const PeerPlayer p = server.CreatePlayer();
  const json lands = As(p, ops::kGetLandInfo, json::object()).Data()["lands"];
  ASSERT_EQ(lands.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& [k, v] : lands[0].items()) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> expected = {"capacity", "commissionRate", "id", "lRate", "mRate", "majorZavoType", "name",
                                       "nftTokenId", "sRate", "usageRate", "xRate", "wRate", "imageUrl",
                                       "imageUrl1024", "imageUrl512", "maskImageUrl", "imagePoolCenterX",
                                       "imagePoolCenterY"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
  const std::string image = lands[0]["imageUrl"];
  EXPECT_EQ(lands[0]["imageUrl512"], image + "?size=W512");
  EXPECT_EQ(lands[0]["imageUrl1024"], image + "?size=W1024");
  EXPECT_EQ(lands[0]["id"], std::to_string(server.LandIds(p.userId).at(0)));

  // A selection that names what the type lacks, or selects into a scalar, is an error.
  const struct {
    const char* query;
    const char* message;
  } faults[] = {
      {"query { me { id nickname } }", "Cannot query field \"nickname\" on type \"Myself\""},
      {"query { lands { imageUrl1024 } }", "Cannot query field \"imageUrl1024\" on type \"Land\""},
      {"query { me { id { value } } }", "must not have a selection"},
      {"query { me { avatar } }", "must have a selection of subfields"},
      {"query { me { userGroup } }", "must have a selection of subfields"},
      {"query { inGame { value } }", "must not have a selection"},
      {"query { me }", "must have a selection of subfields"},
      {"query { me { ... on Tackel { id } } }", "Unknown type \"Tackel\""},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.query);
    const PeerReply r = As(p, f.query);
    EXPECT_EQ(r.ErrorCode(), "GRAPHQL_VALIDATION_FAILED");
    EXPECT_NE(r.ErrorMessage().find(f.message), std::string::npos) << r.ErrorMessage();
  }

  // Inline fragments apply by the concrete type; on the union only __typename is a field.
  server.SetBalance(p.userId, {"0", "0", "100"});
  const json bought = As(p, ops::kBuyShopItem, {{"shopItemId", 1}}).Data()["buyShopItem"];
  EXPECT_EQ(bought["__typename"], "Tackle");
  EXPECT_EQ(bought.size(), 4u) << bought.dump();
  EXPECT_TRUE(bought.contains("rarity") && bought.contains("reelType") && bought.contains("id"));
  EXPECT_EQ(As(p, "mutation { buyShopItem(shopItemId: 1) { id } }").ErrorMessage(),
            "Cannot query field \"id\" on type \"BuyShopItemResult\".");
}

TEST_F(ProtocolTest, ARequestThatFailsValidationChangesNothing) {
  const PeerPlayer p = server.CreatePlayer();
  const std::uint64_t land = server.LandIds(p.userId).at(0);
  const std::uint64_t tackle = server.TackleIds(p.userId).at(0);
  server.SetBalance(p.userId, {"0", "0", "100"});
  const PeerReply r = As(p,
                         "mutation ($in: [DeckItemInput!]!) { setDeckItems(deckItemInputs: $in) { maximumDeckItemsCount }"
                         " buyShopItem(shopItemId: 1) { __typename } prepareStartingGame { bogus } }",
                         {{"in", json::array({{{"landId", land}, {"position", 1}, {"tackleId", tackle}}})}});
  EXPECT_EQ(r.ErrorCode(), "GRAPHQL_VALIDATION_FAILED");
  EXPECT_TRUE(r.body["data"].is_null());
  EXPECT_TRUE(server.DeckPositions(p.userId).empty());
  EXPECT_EQ(server.Balance(p.userId).ut, "100");
  EXPECT_EQ(server.TackleIds(p.userId).size(), 1u);
}

TEST_F(ProtocolTest, LogsRootFieldsVariablesAndHeaders) {
  const PeerPlayer p = server.CreatePlayer();
  SendOptions o;
  o.token = p.accessToken;
  o.headers = {{"X-App-Version", "106"}, {"X-App-Platform", "apk"}, {"X-App-Tz", "540"}, {"X-App-Language", "ja"}};
  (void)Send(ops::kGetMe, {{"size", "W256"}}, o);
  (void)Send(ops::kCatchZavo, {{"hitId", "9"}}, o);
  ASSERT_TRUE(server.WaitForRequests(2));
  const auto log = server.Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].operationType, "query");
  EXPECT_EQ(log[0].rootFields, (std::vector<std::string>{"me", "energy", "inGame"}));
  EXPECT_EQ(json::parse(log[0].variablesJson), (json{{"size", "W256"}}));
  EXPECT_EQ(log[0].Header("x-app-access-token"), p.accessToken);
  EXPECT_EQ(log[0].Header("X-App-Version"), "106");
  EXPECT_EQ(log[0].Header("X-App-Platform"), "apk");
  EXPECT_EQ(log[0].Header("X-App-Tz"), "540");
  EXPECT_EQ(log[0].Header("X-App-Language"), "ja");
  EXPECT_EQ(log[0].status, 200);
  EXPECT_TRUE(log[0].errorCodes.empty());
  EXPECT_EQ(log[1].operationType, "mutation");
  EXPECT_EQ(log[1].rootFields, (std::vector<std::string>{"catchZavo"}));
  EXPECT_EQ(log[1].errorCodes, (std::vector<std::string>{"APP_NOT_IN_GAME"}));
}

TEST_F(ProtocolTest, FailsTheNextRequestWithAStatusOrAReset) {
  server.FailNextWithStatus(503);
  const PeerReply failed = Send(ops::kGetVersion);
  EXPECT_TRUE(failed.answered);
  EXPECT_EQ(failed.status, 503);
  EXPECT_EQ(Send("query { versions { android } }").status, 200);

  server.ResetNext();
  EXPECT_FALSE(Send("query { versions { android } }").answered);
  EXPECT_EQ(Send("query { versions { android } }").status, 200);

  const auto log = server.Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].status, 503);
  EXPECT_EQ(log[0].rootFields, std::vector<std::string>{});  // failed before it was read as GraphQL
  EXPECT_FALSE(log[0].query.empty());
  EXPECT_EQ(log[2].status, 0);
}

TEST(ProtocolSilence, ASilencedRequestGetsNoAnswerWhileOthersAreServed) {
  auto clock = std::make_shared<ManualClock>();
  PeerReply silenced;
  std::thread waiting;
  {
    LocalGameServer server(clock);
    server.SilenceNext();
    const int port = server.Port();
    waiting = std::thread([&silenced, port] { silenced = SendTo(port, "query { versions { android } }", nullptr); });
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(SendTo(port, "query { versions { android } }", nullptr).status, 200);
    EXPECT_EQ(server.Log().size(), 2u);
  }  // the server stops: the silenced connection ends without an answer
  waiting.join();
  EXPECT_FALSE(silenced.answered);
}

TEST_F(ProtocolTest, MaintenanceAnswersInsideItsWindowOnly) {
  const std::int64_t t0 = clock->NowMs();
  server.SetMaintenance(t0 + 1000, t0 + 5000);
  EXPECT_EQ(Send("query { versions { android } }").status, 200);
  EXPECT_FALSE(Send("query { versions { android } }").body.contains("errors"));

  clock->Advance(1000);
  for (bool msgpack : {false, true}) {
    SendOptions o;
    o.msgpack = msgpack;
    const PeerReply r = Send(ops::kStartAsGuest, json::object(), o);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.ErrorCode(), "APP_MAINTENANCE");
    const json& window = r.body["errors"][0]["extensions"]["app_maintenance"];
    EXPECT_EQ(window["begin"], "2025-01-01T00:00:01Z");
    EXPECT_EQ(window["end"], "2025-01-01T00:00:05Z");
    EXPECT_TRUE(r.body["data"].is_null());
  }

  clock->Advance(4000);
  EXPECT_FALSE(Send("query { versions { android } }").body.contains("errors"));

  server.SetMaintenance(t0, std::nullopt);
  const PeerReply open = Send("query { versions { android } }");
  EXPECT_EQ(open.ErrorCode(), "APP_MAINTENANCE");
  EXPECT_TRUE(open.body["errors"][0]["extensions"]["app_maintenance"]["end"].is_null());
  server.ClearMaintenance();
  EXPECT_FALSE(Send("query { versions { android } }").body.contains("errors"));
}

TEST_F(ProtocolTest, SwitchedCodesAnswerEveryRequestUntilSwitchedOff) {
  const PeerPlayer p = server.CreatePlayer();
  server.SetMustUpgrade("https://store.invalid/nerolu");
  PeerReply r = As(p, "query { inGame }");
  EXPECT_EQ(r.ErrorCode(), "APP_MUST_UPGRADE");
  EXPECT_EQ(r.body["errors"][0]["extensions"]["url"], "https://store.invalid/nerolu");
  server.SetMustUpgrade(std::nullopt);

  server.SetTimeDifferenceCode(true);
  EXPECT_EQ(As(p, "query { inGame }").ErrorCode(), "APP_TIME_DIFFERENCE");
  server.SetTimeDifferenceCode(false);

  server.SetInGameCode(true);
  EXPECT_EQ(As(p, "query { inGame }").ErrorCode(), "APP_IN_GAME");
  server.SetInGameCode(false);

  EXPECT_EQ(As(p, "query { inGame }").Data(), (json{{"inGame", false}}));
}

}  // namespace
}  // namespace kiv::test
