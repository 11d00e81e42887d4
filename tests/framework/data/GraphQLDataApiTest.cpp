// The GraphQL data API end to end against the game-server stand-in: variables as sent,
// typed results in the data model store, the PostServerDataUpdate announcement of
// mutations, and the outcomes of skipped, cancelled, failed and undecodable runs.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelBase.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/graphql/GraphQLExtraData.h"
#include "framework/data/graphql/GraphQLRequestDataApi.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/json/JsonNumberText.h"
#include "framework/data/messagepack/MessagePackDataHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/text/DateTimeFormatter.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"

namespace kiv {
namespace {

using test::Mp;
using test::Reply;

struct CatchResult : DataModelBase {
  std::string hitId;
  std::int64_t weight = 0;
  // The member names become the keys of the MessagePack map, so renaming a member changes which
  // reply fields it is read from.
  MSGPACK_DEFINE_MAP(hitId, weight)
};

class CatchApi : public GraphQLRequestDataApi<CatchResult> {
 public:
  explicit CatchApi(bool mutation) : mutation_(mutation) {
    // The text stays the same for both kinds. Whether a run counts as a mutation is decided by
    // IsMutation, so a test can switch the announcement without changing the request.
    Query = "mutation ($hitId: ID!) { catchZavo(hitId: $hitId) { hitId weight } }";
  }
  [[nodiscard]] bool IsMutation() const override { return mutation_; }
  void SetHitId(std::uint64_t hitId) { AddVariables("hitId", hitId); }

 private:
  bool mutation_;
};

struct Position {
  int x = 0;
  int y = 0;
  // Written for ordered_json, which keeps x before y; the expected text in the variables test
  // depends on that order.
  friend void to_json(nlohmann::ordered_json& j, const Position& p) { j = {{"x", p.x}, {"y", p.y}}; }
};

// The record's fields lie directly under "data", without a level for the operation's name, and
// that is where the typed result is read from.
std::string CatchReply(const std::string& hitId, int weight) {
  return Mp::M({{"data", Mp::M({{"hitId", hitId}, {"weight", weight}})}}).Bytes();
}

class GraphQLDataApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<GraphQLHttp>();
    sender = object->AddComponent<GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    // Binds the sender that the data APIs use. Once the facade is disposed, a run finds no sender
    // and ends as Error.
    facade = std::make_unique<KivGraphQL>(sender);
    // Notes the title and message as "title|message" and answers at once, so no test has to wait
    // for a player.
    sender->DisplayAlertDialogAsyncFunc = [this](std::string title, std::string message, plat::CancellationToken) {
      alerts.push_back(title + "|" + message);
      return plat::Task<std::int64_t>::FromResult(Kiv::H("Decision"));
    };
    updateHandle = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          // Other framework events arrive under the same attribute and must not count as updates.
          if (ep.Id != Kiv::H("PostServerDataUpdate")) return;
          ++updates;
          EXPECT_EQ(ep.AttributeList, std::vector<std::int64_t>{KivFrameworkEvent::EventAtt});
          // Read inside the handler, so `storedAtUpdate` shows what the store held at the moment
          // of the announcement. Had the result not been stored yet, this would give an older
          // record or a default with an empty hitId.
          const auto stored = KivDataModel::Get<CatchResult>();
          storedAtUpdate = stored->hitId;
        },
        KivFrameworkEvent::EventAtt);
  }
  void TearDown() override {
    facade->Dispose();
    // Some tests install hooks that capture their own local variables, so these must not outlive
    // the test.
    DataUiHook::Reset();
  }

  template <class Api>
  void Run(Api& api, bool retry = true) {
    // Calls the API directly, without the executor. No overlay is involved, and the outcome is
    // what the API itself reports.
    auto run = retry ? api.ExecuteAsync({}) : api.ExecuteDoNotRetryAsync({});
    engine.RunUntilComplete(run);
  }

  plat::Engine engine;
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  // These two members bind the store and the executor for the static facades while the fixture is
  // being built, before SetUp runs.
  KivDataModel models{std::make_shared<DataModelContainer>()};
  KivDataApi dataApis{std::make_shared<DataApiExecutor>()};
  test::GameServerPeer server;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<GraphQLHttp> http;
  std::shared_ptr<GraphQLRequestSender> sender;
  std::unique_ptr<KivGraphQL> facade;
  Handle updateHandle;
  int updates = 0;
  std::string storedAtUpdate;
  std::vector<std::string> alerts;
};

TEST_F(GraphQLDataApiTest, SuccessfulRunsStoreTheResultAndMutationsAnnounceIt) {
  for (const bool mutation : {true, false}) {
    SCOPED_TRACE(mutation ? "mutation" : "query");
    updates = 0;
    // Different ids per round: a query that stored nothing would leave "h-m" in the store, and the
    // comparison with "h-q" would fail.
    const std::string hitId = mutation ? "h-m" : "h-q";
    server.Script({Reply{200, CatchReply(hitId, 1200)}});
    int overlay = 0;
    DataUiHook::openLoading = [&] { ++overlay; };
    DataUiHook::closeLoading = [&](bool) { --overlay; };
    auto api = std::make_shared<CatchApi>(mutation);
    // The largest unsigned 64-bit value fits neither a signed 64-bit integer nor a double exactly,
    // so any detour through those types would show in the request.
    api->SetHitId(std::numeric_limits<std::uint64_t>::max());
    auto run = KivDataApi::ExecuteAsync(api);
    engine.RunUntilComplete(run);
    EXPECT_EQ(overlay, 0) << "the overlay was closed as often as opened";
    EXPECT_EQ(api->ResultType(), DataApiResultType::Success);
    ASSERT_TRUE(api->GetResult());
    EXPECT_EQ(api->GetResult()->hitId, hitId);
    EXPECT_EQ(api->GetResult()->weight, 1200);
    // Compares pointers: the API hands out the stored record itself, not a copy with equal fields.
    EXPECT_EQ(api->GetResult(), KivDataModel::Get<CatchResult>());
    EXPECT_EQ(api->Response()->ResultType, GraphQLResultType::Success);
    EXPECT_EQ(updates, mutation ? 1 : 0);
    if (mutation) {
      EXPECT_EQ(storedAtUpdate, hitId) << "announced after the result is stored";
    }
    const auto sent = nlohmann::json::parse(server.Seen().back().body);
    EXPECT_EQ(sent["variables"]["hitId"].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
  }
}

TEST_F(GraphQLDataApiTest, SkipParseSucceedsWithoutStoringOrAnnouncing) {
  // The second reply holds a different record, so the store still saying "first" proves that the
  // skipped reply was not stored.
  server.Script({Reply{200, CatchReply("first", 1)}, Reply{200, CatchReply("second", 2)}});
  CatchApi first(true);
  Run(first);
  CatchApi skipped(true);
  auto extra = std::make_shared<GraphQLExtraData>();
  extra->SetIsSkipParse(true);
  skipped.SetExtraData(extra);
  // The first mutation has announced itself by now; the count restarts so that it covers the
  // skipped run alone.
  updates = 0;
  Run(skipped);
  EXPECT_EQ(skipped.ResultType(), DataApiResultType::Success);
  EXPECT_EQ(KivDataModel::Get<CatchResult>()->hitId, "first");
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(skipped.GetResult());
}

TEST_F(GraphQLDataApiTest, CancelledServerErrorsShowTheAlertAndNeverAnOlderResult) {
  // The first reply gives the API a result to forget; the second carries null data and two errors.
  server.Script({Reply{200, CatchReply("older", 1)},
                 Reply{200, Mp::M({{"data", nullptr},
                                   {"errors", Mp::A({Mp::M({{"message", "A"}}), Mp::M({{"message", "B"}})})}})
                                .Bytes()}});
  // Cancel stands for an error that the game wants to show but not report as fatal: the run ends
  // in the alert instead of an exception.
  sender->OnCheckProjectErrorFunc = [](const auto&, bool, const auto&) {
    return GraphQLRequestSenderCheckProjectErrorType::Cancel;
  };
  CatchApi api(true);
  Run(api);
  ASSERT_TRUE(api.GetResult());
  updates = 0;
  Run(api);
  // The two messages are joined without a separator, so "A" and "B" appear as "AB" after the
  // title.
  EXPECT_EQ(alerts, std::vector<std::string>{"Error|AB"});
  EXPECT_EQ(api.Response()->ResultType, GraphQLResultType::Cancel);
  EXPECT_EQ(api.ResultType(), DataApiResultType::Error);
  EXPECT_FALSE(api.GetResult()) << "the older result is not this run's";
  EXPECT_EQ(KivDataModel::Get<CatchResult>()->hitId, "older") << "the store is left alone";
  EXPECT_EQ(updates, 0);
}

// Both cases must stop after one request, for different reasons: the first goes through
// ExecuteDoNotRetryAsync, the second allows retries but has fatal errors switched off in its extra
// data.
TEST_F(GraphQLDataApiTest, TransportFailuresWithoutRetriesEndAsError) {
  struct Case {
    const char* name;
    bool retry;
    bool disableFatal;
  };
  for (const Case c : {Case{"do not retry", false, false}, Case{"fatal errors off", true, true}}) {
    SCOPED_TRACE(c.name);
    server.Script({Reply{500, "down"}});
    // The peer keeps its requests over both cases, so the check compares with the count before
    // this run.
    const std::size_t before = server.Seen().size();
    CatchApi api(true);
    auto extra = std::make_shared<GraphQLExtraData>();
    extra->IsDisableFatalError = c.disableFatal;
    api.SetExtraData(extra);
    updates = 0;
    Run(api, c.retry);
    EXPECT_EQ(api.ResultType(), DataApiResultType::Error);
    EXPECT_EQ(server.Seen().size(), before + 1);
    EXPECT_FALSE(api.GetResult());
    // The failure must not alter the options object, which belongs to the caller and may be used
    // for the next run.
    EXPECT_FALSE(extra->IsSkipParse());
    EXPECT_EQ(updates, 0);
  }
}

TEST_F(GraphQLDataApiTest, DataThatDoesNotFitTheRecordFailsTheRun) {
  // An array where the record expects a string: the reply is valid MessagePack and fails only when
  // it is converted to CatchResult.
  server.Script({Reply{200, Mp::M({{"data", Mp::M({{"hitId", Mp::A({1})}})}}).Bytes()}});
  CatchApi api(true);
  auto run = api.ExecuteAsync({});
  engine.RunUntil([&] { return run.IsCompleted(); }, 10000);
  EXPECT_THROW(run.Result(), msgpack::type_error);
  // The API does not turn the exception into a result type itself. That is the executor's part,
  // and this run does not go through it.
  EXPECT_EQ(api.ResultType(), DataApiResultType::Executing);
  EXPECT_EQ(updates, 0);
}

TEST_F(GraphQLDataApiTest, ReplyWithoutDataStoresNothing) {
  // The second reply has an empty error list and no "data" key at all. It counts as a success, yet
  // there is nothing to convert or store.
  server.Script({Reply{200, CatchReply("kept", 1)}, Reply{200, Mp::M({{"errors", Mp::A({})}}).Bytes()}});
  CatchApi first(false);
  Run(first);
  CatchApi second(false);
  Run(second);
  EXPECT_EQ(second.ResultType(), DataApiResultType::Success);
  EXPECT_FALSE(second.GetResult());
  EXPECT_EQ(KivDataModel::Get<CatchResult>()->hitId, "kept");
}

TEST_F(GraphQLDataApiTest, OverlappingOperationsWithOneResultTypeEachKeepTheirOwnResult) {
  // Both operations write to the same place in the store, since models are keyed by type. If
  // GetResult looked there, `a` would report "two" once `b` had finished.
  server.Script({Reply{200, CatchReply("one", 1)}, Reply{200, CatchReply("two", 2)}});
  CatchApi a(false);
  CatchApi b(false);
  auto runA = a.ExecuteAsync({});
  auto runB = b.ExecuteAsync({});  // started before a's reply came back
  engine.RunUntil([&] { return runA.IsCompleted() && runB.IsCompleted(); });
  // Rethrows a failure of either run, so the checks below don't report a missing result in place
  // of its cause.
  runA.Result();
  runB.Result();
  ASSERT_TRUE(a.GetResult());
  ASSERT_TRUE(b.GetResult());
  EXPECT_EQ(a.GetResult()->hitId, "one") << "a's result is the record a stored";
  EXPECT_EQ(b.GetResult()->hitId, "two");
  EXPECT_EQ(KivDataModel::Get<CatchResult>()->hitId, "two") << "the store holds the latest";
}

TEST_F(GraphQLDataApiTest, WithoutASenderTheRunIsAnError) {
  facade->Dispose();
  CatchApi api(true);
  Run(api);
  EXPECT_EQ(api.ResultType(), DataApiResultType::Error);
  // No request was made, so there is no response object to ask for details.
  EXPECT_FALSE(api.Response());
  EXPECT_TRUE(server.Seen().empty());
}

TEST(GraphQLDataApiVariablesTest, EachValueKindIsWrittenAsJson) {
  CatchApi api(false);
  api.AddVariables("same", 1);
  // Adding a name again replaces the value and keeps the first position, so "same" leads the
  // expected text with its second value.
  api.AddVariables("same", std::string("second"));
  // A string literal converts to bool more readily than to std::string in overload resolution, so
  // text arriving as "zavo" and not as true is worth a check.
  api.AddVariables("text", "zavo");
  api.AddVariables("nullText", static_cast<const char*>(nullptr));
  api.AddVariables("float", 1.5f);
  api.AddVariables("double", 0.1);
  api.AddVariables("int", -7);
  api.AddVariables("u64", std::numeric_limits<std::uint64_t>::max());
  api.AddVariables("bool", true);
  api.AddVariables("decimal", plat::Decimal::Parse("12.50"));
  // An empty optional is written as null and not left out, so the server still sees the variable.
  api.AddVariables("noInt", std::optional<std::int32_t>{});
  api.AddVariables("someInt", std::optional<std::int32_t>{3});
  api.AddVariables("noDate", std::optional<plat::DateTime>{});
  api.AddVariables("position", Position{2, 3});
  api.AddVariables("list", std::vector<int>{1, 2});
  // Compares the exact text, including the order of insertion and the trailing zero of 12.50, both
  // of which a comparison of parsed values would miss.
  EXPECT_EQ(JsonNumberText::DumpJson(api.Variables),
            R"({"same":"second","text":"zavo","nullText":null,"float":1.5,"double":0.1,"int":-7,)"
            R"("u64":18446744073709551615,"bool":true,"decimal":12.50,"noInt":null,"someInt":3,"noDate":null,)"
            R"("position":{"x":2,"y":3},"list":[1,2]})");
  // Without exact numbers the text is nlohmann's own, indented or not.
  api.Variables.erase("decimal");
  // Minus one gives compact text and 0 gives line breaks without indentation, so the loop covers
  // the special cases as well as the usual widths.
  for (const int indent : {-1, 0, 2, 4}) EXPECT_EQ(JsonNumberText::DumpJson(api.Variables, indent), api.Variables.dump(indent));
  // Empty containers stay on one line even when indentation is on, a case that a hand-written
  // writer has to treat separately.
  const nlohmann::ordered_json empties = {{"o", nlohmann::ordered_json::object()}, {"a", nlohmann::ordered_json::array()}};
  EXPECT_EQ(JsonNumberText::DumpJson(empties, 2), empties.dump(2));
}

// Amounts are money: the game server reads the number's text, so the digits must be the
// decimal's own, not those of the nearest double.
TEST_F(GraphQLDataApiTest, DecimalVariablesReachTheServerWithTheirExactDigits) {
  CatchApi api(false);
  api.Query = "mutation ($amount: Decimal!) { pay }";
  // A double has steps of 2 at this size, so it would turn the amount into 12345678901234568 and
  // lose the fraction.
  api.AddVariables("amount", plat::Decimal::Parse("12345678901234567.89"));
  api.AddVariables("largest", plat::Decimal::MaxValue);
  // The sign and all leading zeros must survive, and the text must not switch to an exponent.
  api.AddVariables("smallest", plat::Decimal::Parse("-0.0000000000000000000000000001"));
  api.AddVariables("scaled", plat::Decimal::Parse("100.00"));
  api.AddVariables("some", std::optional<plat::Decimal>{plat::Decimal::Parse("0.1")});
  Run(api);
  ASSERT_EQ(server.Seen().size(), 1u);
  // The whole body is compared as text, because parsing it first could round the digits that this
  // test is about.
  EXPECT_EQ(server.Seen()[0].body,
            "{\n"
            "  \"query\": \"mutation ($amount: Decimal!) { pay }\",\n"
            "  \"variables\": {\n"
            "    \"amount\": 12345678901234567.89,\n"
            "    \"largest\": 79228162514264337593543950335,\n"
            "    \"smallest\": -0.0000000000000000000000000001,\n"
            "    \"scaled\": 100.00,\n"
            "    \"some\": 0.1\n"
            "  }\n"
            "}");
  // The peer's own reading of the text: a JSON parser sees numbers, not strings.
  const auto parsed = nlohmann::json::parse(server.Seen()[0].body);
  EXPECT_TRUE(parsed["variables"]["amount"].is_number());
}

TEST(GraphQLDataApiVariablesTest, DatesAreWrittenInUtc) {
  CatchApi api(false);
  // Made without a kind. The expected text has the same hour with a "Z", so such a date is taken
  // as UTC and not shifted.
  const plat::DateTime stored(2024, 3, 5, 7, 8, 9);
  api.AddVariables("unspecified", stored);
  api.AddVariables("utc", plat::DateTime::SpecifyKind(stored, plat::DateTimeKind::Utc));
  const auto local = plat::DateTime::SpecifyKind(stored, plat::DateTimeKind::Local);
  api.AddVariables("local", std::optional<plat::DateTime>{local});
  EXPECT_EQ(api.Variables["unspecified"], "2024-03-05T07:08:09Z");
  EXPECT_EQ(api.Variables["utc"], "2024-03-05T07:08:09Z");
  // The offset depends on the machine's time zone, so the expected text is computed from the same
  // conversion and not written out.
  EXPECT_EQ(api.Variables["local"], plat::FormatDateTime(local.ToUniversalTime(), "yyyy-MM-dd") + "T" +
                                        plat::FormatDateTime(local.ToUniversalTime(), "HH:mm:ss") + "Z");
}

}  // namespace
}  // namespace kiv
