// The GraphQL HTTP transport against a game-server stand-in on the loopback address: the
// request's exact bytes and headers, each status class, reply decoding with errors and the
// maintenance window, broken connections, silence and the per-request time-out; and the
// bounded MessagePack reader on malformed input.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/messagepack/MessagePackDataHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"

namespace kiv {
namespace {

using test::Mp;
using test::Reply;

// Copies from begin to end and so keeps embedded NUL bytes, which binary MessagePack bodies
// contain.
std::vector<std::uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }

// GoogleTest builds a new fixture for each test, so scripted replies, recorded requests and
// changed transport settings don't carry over from one test to the next.
class GraphQLTransportTest : public ::testing::Test {
 protected:
  // What one callback invocation delivered. A null `record` means the body could not be decoded
  // and `error` says why; an HTTP failure still arrives as a record. `thread` is taken inside the
  // callback, so a test can tell where the completion ran.
  struct Received {
    std::shared_ptr<const MessagePackData> record;
    std::string error;
    std::thread::id thread;
  };

  // The component starts out pointing at the fixture's own server. Tests that need a broken or
  // silent peer overwrite `URL` before they send.
  void SetUp() override {
    object = plat::GameObject::Create("GraphQL");
    http = object->AddComponent<GraphQLHttp>();
    http->URL = server.Url();
  }

  /// Sends `query` and runs frames until the callback ran.
  Received Send(const std::string& query = "query { me { id } }",
                const nlohmann::ordered_json& variables = nlohmann::ordered_json::object()) {
    // Stays empty until the callback runs, which makes it both the result and the stop condition
    // for the frame loop below. If the callback doesn't come within the limit, the expectation
    // fails and an empty Received is returned, so callers assert `record` before they dereference
    // it.
    std::optional<Received> got;
    auto started = http->ExecuteQuery("q-1", query, variables, [&](auto record, const std::string& error) {
      got = Received{std::move(record), error, std::this_thread::get_id()};
    });
    started.Forget();
    EXPECT_TRUE(engine.RunUntil([&] { return got.has_value(); }, 10000));
    return got.value_or(Received{});
  }

  // Declaration order matters: members are destroyed in reverse, so the fixture drops its
  // references to the component and its object before the server goes, and the engine goes last.
  plat::Engine engine;
  test::GameServerPeer server;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<GraphQLHttp> http;
};

TEST_F(GraphQLTransportTest, PostsTheOperationAsIndentedJsonWithTheConfiguredHeaders) {
  http->Accept = GraphQLHttp::MessagePackContentType;
  // Covers three header rules at once: ordinary pairs go out as given, a pair with an empty value
  // is left out, and a repeated name is joined in list order, giving "a, b".
  http->Headers = {{"X-App-Access-Token", "tok"}, {"X-App-Version", "1.2.3"}, {"X-Empty", ""},
                   {"X-Multi", "a"}, {"X-Multi", "b"}};
  nlohmann::ordered_json variables = {{"id", 5}, {"name", "zavo"}};
  const Received got = Send("mutation ($id: Int!) { catch(id: $id) { ok } }", variables);
  ASSERT_TRUE(got.record);

  const auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1u);
  // Compared byte for byte, so key order and the two-space indent are part of the contract.
  // `ordered_json` keeps insertion order; a sorting JSON type could reorder the variables.
  const std::string expected = nlohmann::ordered_json{{"query", "mutation ($id: Int!) { catch(id: $id) { ok } }"},
                                                      {"variables", variables}}
                                   .dump(2);
  EXPECT_EQ(seen[0].body, expected);
  EXPECT_EQ(seen[0].body.find("{\n  \"query\""), 0u) << "query comes first";
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].Header("Accept"), "application/vnd.msgpack");
  EXPECT_EQ(seen[0].Header("X-App-Access-Token"), "tok");
  EXPECT_EQ(seen[0].Header("X-App-Version"), "1.2.3");
  EXPECT_EQ(seen[0].HeaderCount("X-Empty"), 0u);
  EXPECT_EQ(seen[0].Header("X-Multi"), "a, b");
  // The record keeps the JSON that was sent along with the id passed to ExecuteQuery, so a
  // consumer can match a reply to its request.
  EXPECT_EQ(got.record->PayLoad(), nlohmann::ordered_json::parse(expected));
  EXPECT_EQ(got.record->Id(), "q-1");
}

// The two empty settings behave differently: an empty Accept drops the header, while an empty
// ContentType is replaced, since the body is JSON in either case. No reply is scripted here; the
// server's default answer has to decode.
TEST_F(GraphQLTransportTest, EmptyAcceptSendsNoneAndEmptyContentTypeFallsBackToJson) {
  http->Accept.clear();
  http->ContentType.clear();
  ASSERT_TRUE(Send().record);
  const auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].HeaderCount("Accept"), 0u);
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
}

TEST_F(GraphQLTransportTest, DecodesErrorsMaintenanceWindowAndUrl) {
  // Three error elements of different shape: a map with only a message, a bare string, and a map
  // with extensions. The string must neither stop the decoding nor be dropped from the list.
  const Mp body = Mp::M({
      {"data", nullptr},
      {"errors", Mp::A({
                     Mp::M({{"message", "first"}}),
                     "not a map",
                     Mp::M({{"message", "second"},
                            {"extensions", Mp::M({{"app_maintenance", Mp::M({{"begin", "2024-03-05T07:08:09"}})},
                                                  {"url", "https://example.test/info"}})}}),
                 })},
  });
  server.Script({Reply{200, body.Bytes()}});
  const Received got = Send();
  ASSERT_TRUE(got.record) << got.error;
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.record->Type(), MessageType::GQL_DATA);
  const GraphQLMessagePackResult& result = *got.record->Result();
  ASSERT_EQ(result.Errors().size(), 3u);
  // The bare string keeps its place at index 1, so indexes into Errors() match the positions in
  // the reply.
  EXPECT_EQ(result.Errors()[1].type, msgpack::type::STR);
  // With two messages present, the one from the third element is reported, not "first".
  EXPECT_EQ(result.ErrorMessage(), "second");
  ASSERT_TRUE(result.AppMaintenanceBegin().has_value());
  EXPECT_EQ(result.AppMaintenanceBegin()->Year(), 2024);
  EXPECT_EQ(result.AppMaintenanceBegin()->Month(), 3);
  EXPECT_EQ(result.AppMaintenanceBegin()->Day(), 5);
  EXPECT_EQ(result.AppMaintenanceBegin()->Hour(), 7);
  EXPECT_EQ(result.AppMaintenanceBegin()->Second(), 9);
  // An absent end leaves just that side empty and keeps the begin. This differs from a date that
  // is present but unreadable, which empties both sides.
  EXPECT_FALSE(result.AppMaintenanceEnd().has_value());
  EXPECT_EQ(result.Url(), "https://example.test/info");
  ASSERT_TRUE(result.ByteData().has_value());
  // The result and the record both expose the whole body, not only the "data" part.
  EXPECT_EQ(*result.ByteData(), ToBytes(body.Bytes()));
  EXPECT_EQ(got.record->OrgData(), ToBytes(body.Bytes()));
}

// Decodes directly, without the server. A nil date counts as absent, so the second pair yields
// neither end, and an error element without a message gives an empty ErrorMessage.
TEST_F(GraphQLTransportTest, MaintenanceWindowWithBothEndsAndNilValues) {
  const Mp window = Mp::M({{"begin", "2024-03-05T07:00:00"}, {"end", "2024-03-05T09:30:00"}});
  const Mp nils = Mp::M({{"begin", nullptr}, {"end", nullptr}});
  for (const auto& [extensions, hasWindow] : {std::pair{window, true}, std::pair{nils, false}}) {
    const Mp body = Mp::M({{"errors", Mp::A({Mp::M({{"extensions", Mp::M({{"app_maintenance", extensions}})}})})}});
    const auto result = GraphQLMessagePackResult::Decode(ToBytes(body.Bytes()));
    EXPECT_EQ(result.AppMaintenanceBegin().has_value(), hasWindow);
    EXPECT_EQ(result.AppMaintenanceEnd().has_value(), hasWindow);
    if (hasWindow) {
      EXPECT_EQ(result.AppMaintenanceEnd()->Hour(), 9);
      EXPECT_EQ(result.AppMaintenanceEnd()->Minute(), 30);
    }
    EXPECT_EQ(result.ErrorMessage(), "");
  }
}

TEST_F(GraphQLTransportTest, AMaintenanceDateThatDoesNotReadLeavesTheWindowEmptyAndKeepsTheReply) {
  // Four ways for a date to be unreadable: plain words, an empty text, a number instead of a text,
  // and a date-shaped text with month 13, day 45 and hour 99. The end is valid each time, so an
  // empty end shows that it was discarded because of the begin.
  for (const Mp& begin : {Mp("next tuesday"), Mp(""), Mp(12), Mp("2024-13-45T99:00:00")}) {
    const Mp body = Mp::M({{"errors", Mp::A({Mp::M({{"message", "Under maintenance"},
                                                   {"extensions", Mp::M({{"app_maintenance",
                                                                          Mp::M({{"begin", begin},
                                                                                 {"end", "2024-03-05T09:30:00"}})},
                                                                         {"url", "https://example.test/news"}})}})})}});
    server.Script({Reply{200, body.Bytes()}});
    // Created inside the loop so that the count of one warning below applies to a single reply.
    plat::MemoryLogSink log;
    const Received got = Send();
    ASSERT_TRUE(got.record) << "a reply, not a transport failure: " << got.error;
    EXPECT_EQ(got.error, "");
    const auto& result = *got.record->Result();
    EXPECT_EQ(result.ErrorMessage(), "Under maintenance");
    EXPECT_EQ(result.Url(), "https://example.test/news");
    EXPECT_FALSE(result.AppMaintenanceBegin().has_value());
    EXPECT_FALSE(result.AppMaintenanceEnd().has_value()) << "half a window is no window";
    EXPECT_EQ(log.OfType(plat::LogType::Warning).size(), 1u);
  }
}

TEST_F(GraphQLTransportTest, OnlyTheElementsOfAnErrorsListAreErrors) {
  // Absent, nil, or any value that is not a list: a reply without errors, its data read.
  for (const Mp& errors : {Mp::M({{"message", "not a list"}}), Mp("not a list"), Mp(3), Mp(true), Mp(nullptr)}) {
    const auto bytes = ToBytes(Mp::M({{"errors", errors}, {"data", Mp::M({{"n", 1}})}}).Bytes());
    std::string error;
    // TryDecode reports failure through an empty optional and `error`, while Decode throws. Both
    // are run on the same bytes, and the reply is then sent through the transport, so the three
    // paths have to agree.
    const auto result = GraphQLMessagePackResult::TryDecode(bytes, error);
    ASSERT_TRUE(result.has_value()) << error;
    EXPECT_TRUE(result->Errors().empty());
    EXPECT_TRUE(GraphQLMessagePackResult::Decode(bytes).Errors().empty());
    server.Script({Reply{200, Mp::M({{"errors", errors}, {"data", Mp::M({{"n", 1}})}}).Bytes()}});
    const Received got = Send();
    EXPECT_EQ(got.error, "");
    EXPECT_TRUE(got.record) << "read as a reply without errors";
  }
  {
    std::string error;
    const auto result = GraphQLMessagePackResult::TryDecode(ToBytes(Mp::M({{"data", Mp::M({})}}).Bytes()), error);
    ASSERT_TRUE(result.has_value()) << error;
    EXPECT_TRUE(result->Errors().empty());
  }
  // A list's elements are errors.
  const auto listed = ToBytes(Mp::M({{"errors", Mp::A({Mp::M({{"message", "refused"}})})}}).Bytes());
  std::string error;
  const auto result = GraphQLMessagePackResult::TryDecode(listed, error);
  ASSERT_TRUE(result.has_value()) << error;
  EXPECT_EQ(result->Errors().size(), 1u);
}

// The status picks the record type, and with it whether the body is decoded. A failure still
// produces a record, whose result is a GraphQLMessagePackError instead of decoded data.
TEST_F(GraphQLTransportTest, StatusDecidesBetweenReplyAndFailureRecords) {
  struct Case {
    int status;
    bool forced;
    MessageType type;
  };
  // 404 appears twice: listed in ForceSuccessCode it counts as a reply, unlisted it is an
  // exception. The 4xx cases give GQL_EXCEPTION and the 5xx cases GQL_FATAL_EXCEPTION, with 599 as
  // the upper edge.
  const Case cases[] = {
      {200, false, MessageType::GQL_DATA},      {404, true, MessageType::GQL_DATA},
      {404, false, MessageType::GQL_EXCEPTION}, {400, false, MessageType::GQL_EXCEPTION},
      {500, false, MessageType::GQL_FATAL_EXCEPTION}, {503, false, MessageType::GQL_FATAL_EXCEPTION},
      {599, false, MessageType::GQL_FATAL_EXCEPTION},
  };
  const std::string body = Mp::M({{"data", Mp::M({{"ok", true}})}}).Bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Assigned on every pass, also when empty, because the component is shared by the cases: a 404
    // left in the list would turn the next, unforced 404 into a success.
    http->ForceSuccessCode = c.forced ? std::vector<std::int64_t>{c.status} : std::vector<std::int64_t>{};
    server.Script({Reply{c.status, body}});
    plat::MemoryLogSink log;
    const Received got = Send();
    ASSERT_TRUE(got.record) << got.error;
    EXPECT_EQ(got.record->Type(), c.type);
    // The raw body is kept for failures too, although the failure's result does not decode it; see
    // the empty ByteData below.
    EXPECT_EQ(got.record->OrgData(), ToBytes(body));
    // The result's dynamic type tells the two outcomes apart: the cast gives null for an ordinary
    // reply.
    const auto* failure = dynamic_cast<const GraphQLMessagePackError*>(got.record->Result().get());
    if (c.type == MessageType::GQL_DATA) {
      EXPECT_EQ(failure, nullptr);
      EXPECT_TRUE(got.record->Result()->ByteData().has_value());
      EXPECT_TRUE(log.OfType(plat::LogType::Error).empty());
    } else {
      ASSERT_NE(failure, nullptr);
      EXPECT_EQ(failure->Code(), std::to_string(c.status));
      // The text is compared letter for letter, and the same string has to turn up in the
      // component's Exception field and as the single logged error.
      EXPECT_EQ(failure->Message(), "Http returend " + std::to_string(c.status));
      EXPECT_TRUE(failure->Errors().empty());
      EXPECT_FALSE(failure->ByteData().has_value());
      EXPECT_EQ(http->Exception, failure->Message());
      EXPECT_FALSE(http->Timestamp.empty());
      const auto errors = log.OfType(plat::LogType::Error);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].condition, failure->Message());
    }
  }
}

TEST_F(GraphQLTransportTest, UndecodableReplyGivesNoRecordAndTheFailure) {
  // The explicit length is needed because the bytes contain a NUL, where a plain C string would
  // end. The status is 200, so the failure comes from decoding alone, and the callback gets a null
  // record with the reason in `error`.
  server.Script({Reply{200, std::string("\xdc\x00\x05\x01", 4)}});  // an array of 5 with 1 element
  const Received got = Send();
  EXPECT_FALSE(got.record);
  EXPECT_NE(got.error.find("MessagePack"), std::string::npos) << got.error;
}

TEST_F(GraphQLTransportTest, RootThatIsNotAMapHasNoErrorsAndNoByteData) {
  // A list is valid MessagePack, so this is a normal data reply and not a decode failure. It has
  // no "errors" key to read, and its bytes are not offered as ByteData.
  server.Script({Reply{200, Mp::A({1, 2}).Bytes()}});
  const Received got = Send();
  ASSERT_TRUE(got.record);
  EXPECT_EQ(got.record->Type(), MessageType::GQL_DATA);
  EXPECT_TRUE(got.record->Result()->Errors().empty());
  EXPECT_FALSE(got.record->Result()->ByteData().has_value());
}

TEST_F(GraphQLTransportTest, BrokenConnectionsEndAsExceptionRecords) {
  const std::string body = Mp::M({{"data", nullptr}}).Bytes();
  // The header promises 100 body bytes but the map is only 7 long: one for the map header, five
  // for the key "data" and one for nil. The connection therefore ends early despite the 200 status
  // line.
  const std::string truncated = "HTTP/1.1 200 OK\r\nContent-Type: application/vnd.msgpack\r\nContent-Length: 100\r\n\r\n" +
                                body;
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "truncated");
    plat::test::RawPeer peer(reset ? std::string() : truncated, reset);
    http->URL = peer.Url("/graphql");
    const Received got = Send();
    ASSERT_TRUE(got.record) << got.error;
    EXPECT_EQ(got.record->Type(), MessageType::GQL_EXCEPTION);
    EXPECT_TRUE(got.record->OrgData().empty()) << "a partial body is never used";
  }
}

TEST_F(GraphQLTransportTest, ReplyLargerThanTheBoundIsNotTakenIn) {
  // The 4096-character string alone exceeds this limit. Going over it counts as a transport
  // failure with its own record, unlike undecodable bytes, which give no record.
  http->ReplyBounds.maxBytes = 1024;
  server.Script({Reply{200, Mp::M({{"data", std::string(4096, 'x')}}).Bytes()}});
  const Received got = Send();
  ASSERT_TRUE(got.record) << got.error;
  EXPECT_EQ(got.record->Type(), MessageType::GQL_EXCEPTION);
  EXPECT_TRUE(got.record->OrgData().empty());
}

// Simulated time brackets the time-out of 2: after 1.8 nothing may have arrived, after 2.2 in
// total the callback must have run.
TEST_F(GraphQLTransportTest, SilentServerIsAbortedAfterTheTimeOut) {
  test::SilentPeer silent;
  http->URL = silent.Url();
  http->TimeOutTime = 2;
  plat::MemoryLogSink log;
  std::optional<MessageType> type;
  auto started = http->ExecuteQuery("query { me }", nlohmann::ordered_json::object(),
                                    [&](auto record, const std::string&) { type = record->Type(); });
  engine.StepFrame();
  // The returned task completes within a frame even though the server stays silent: its result
  // says whether the request was started, not whether it was answered.
  ASSERT_TRUE(started.IsCompleted());
  EXPECT_TRUE(started.Result());
  engine.FastForward(1.8);
  EXPECT_FALSE(type.has_value()) << "aborted before its time-out";
  engine.FastForward(0.4);
  ASSERT_TRUE(type.has_value());
  EXPECT_EQ(*type, MessageType::GQL_EXCEPTION);
  const auto warnings = log.OfType(plat::LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].condition, "GraphQL request timeout.");
  // An aborted request must also leave the pending set, or it would go on being counted after its
  // callback ran.
  EXPECT_EQ(http->PendingCount(), 0u);
}

TEST_F(GraphQLTransportTest, RequestThatCannotStartReportsStatusMinusOne) {
  // A line break inside a header name keeps the request from being started.
  http->Headers = {{"Bad\r\nName", "x"}};
  std::shared_ptr<const MessagePackData> record;
  auto started = http->ExecuteQuery("query { me }", nlohmann::ordered_json::object(),
                                    [&](auto r, const std::string&) { record = std::move(r); });
  // Waiting for the task is enough here: when the start fails, the callback has already run by the
  // time the task completes with false.
  engine.RunUntilComplete(started);
  EXPECT_FALSE(started.Result());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Type(), MessageType::GQL_EXCEPTION);
  const auto* failure = dynamic_cast<const GraphQLMessagePackError*>(record->Result().get());
  ASSERT_NE(failure, nullptr);
  // With no HTTP status to report, -1 takes its place in both the code and the message.
  EXPECT_EQ(failure->Code(), "-1");
  EXPECT_EQ(failure->Message(), "Http returend -1");
}

TEST_F(GraphQLTransportTest, PoolThreadCompletionHandsTheRecordOver) {
  // Moves the callback off the thread that runs the frames. Code in such a callback must not
  // assume it is on the engine's thread.
  http->UseThreadPool = true;
  server.Script({Reply{200, Mp::M({{"data", Mp::M({{"n", 7}})}}).Bytes()}});
  const Received got = Send();
  ASSERT_TRUE(got.record);
  EXPECT_NE(got.thread, std::this_thread::get_id());
  EXPECT_EQ(got.record->Type(), MessageType::GQL_DATA);
}

// An exception thrown by the callback is not lost: the callback runs a second time with the record
// and the exception's text as `error`. Callbacks must therefore cope with being called twice for
// one request.
TEST_F(GraphQLTransportTest, FailingCallbackIsCalledAgainWithItsFailure) {
  std::vector<std::string> errors;
  auto started = http->ExecuteQuery("query { me }", nlohmann::ordered_json::object(),
                                    [&](auto record, const std::string& error) {
                                      EXPECT_TRUE(record);
                                      errors.push_back(error);
                                      // Throws on the first call only, so the second one returns
                                      // normally and the count settles at two.
                                      if (errors.size() == 1) throw std::runtime_error("consumer broke");
                                    });
  started.Forget();
  ASSERT_TRUE(engine.RunUntil([&] { return errors.size() == 2; }, 10000));
  EXPECT_EQ(errors[0], "");
  EXPECT_EQ(errors[1], "consumer broke");
}

TEST(GraphQLHttpStatics, GuidsAreRandomVersionFourTexts) {
  const std::string a = GraphQLHttp::NewGuid();
  const std::string b = GraphQLHttp::NewGuid();
  EXPECT_NE(a, b);
  // 32 hex digits and 4 hyphens, in groups of 8-4-4-4-12, which puts the hyphens at indexes 8, 13,
  // 18 and 23.
  ASSERT_EQ(a.size(), 36u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(a[i], '-');
    else
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i])) && !std::isupper(static_cast<unsigned char>(a[i])));
  }
  // Index 14 is the first digit of the third group, where a GUID carries its version.
  EXPECT_EQ(a[14], '4');
  EXPECT_TRUE(GraphQLHttp::IsMessagePackAccept("application/vnd.msgpack"));
  EXPECT_FALSE(GraphQLHttp::IsMessagePackAccept("application/json"));
}

// --- typed decoding of "data" ------------------------------------------------------------------

struct CatchRecord {
  // The member names double as the map keys on the wire, so renaming one changes what is read.
  // Values are matched by key, not by position, and a key missing from the reply leaves the member
  // at its default.
  std::string hitId;
  std::int64_t weight = 0;
  bool success = false;
  MSGPACK_DEFINE_MAP(hitId, weight, success)
};

TEST(MessagePackDataHelperTest, DecodesTheDataFieldIntoTheRecord) {
  // "data" sits between two other entries, so the reader has to step over a value to find it and
  // must tolerate what follows.
  const Mp body = Mp::M({{"errors", Mp::A({})},
                         {"data", Mp::M({{"hitId", "h-9"}, {"weight", 1200}, {"success", true}})},
                         {"extra", Mp::A({1, 2, 3})}});
  const auto record = MessagePackDataHelper::DeserializeFromDataField<CatchRecord>(ToBytes(body.Bytes()));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->hitId, "h-9");
  EXPECT_EQ(record->weight, 1200);
  EXPECT_TRUE(record->success);
}

// An absent "data" and a nil one are both ordinary outcomes that give an empty result, not an
// exception.
TEST(MessagePackDataHelperTest, MissingOrNilDataGivesNone) {
  for (const Mp& body : {Mp::M({{"errors", Mp::A({})}}), Mp::M({{"data", nullptr}})})
    EXPECT_FALSE(MessagePackDataHelper::DeserializeFromDataField<CatchRecord>(ToBytes(body.Bytes())));
}

TEST(MessagePackDataHelperTest, DataOfTheWrongShapeLogsAndFails) {
  plat::Engine engine;
  plat::MemoryLogSink log;
  // `hitId` is a number where the record expects a text, which is what fails the conversion. The
  // extra key holds a text that must not reach the log.
  const Mp body = Mp::M({{"data", Mp::M({{"hitId", 5}, {"accessToken", "s3cret"}})}});
  EXPECT_THROW((void)MessagePackDataHelper::DeserializeFromDataField<CatchRecord>(ToBytes(body.Bytes())),
               msgpack::type_error);
  const auto errors = log.OfType(plat::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].condition.find("[MessagePack Error] Failed to deserialize type: "), std::string::npos);
  EXPECT_NE(errors[0].condition.find("CatchRecord"), std::string::npos);
  const auto lines = log.OfType(plat::LogType::Log);
  ASSERT_EQ(lines.size(), 1u);
  // `rfind` from position 0 succeeds only at the very start, so this checks the prefix. The rest
  // of the line shows the reply's shape, with 5 printed as "<number>".
  EXPECT_EQ(lines[0].condition.rfind("[Formatted JSON]\n", 0), 0u);
  EXPECT_NE(lines[0].condition.find("\"hitId\": \"<number>\""), std::string::npos) << "its structure, not its values";
  EXPECT_EQ(lines[0].condition.find("s3cret"), std::string::npos) << "secrets stay out of the log";
}

TEST(MessagePackDataHelperTest, ReplyThatIsNotAMapFails) {
  // Without a root map there is no place for "data", so this throws, whereas a map that merely
  // lacks the key gives none.
  EXPECT_THROW((void)MessagePackDataHelper::DeserializeFromDataField<CatchRecord>(ToBytes(Mp::A({}).Bytes())),
               MessagePackDecodeException);
}

// --- bounds -----------------------------------------------------------------------------------

TEST(MessagePackBoundsTest, MalformedInputFailsCleanly) {
  // One hundred one-element arrays around a nil. The bytes are well formed, so only the depth
  // limit can refuse them.
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += '\x91';
  deep += '\xc0';
  // Some literals are split, as in "\xa5" "ab", because a hex escape would otherwise swallow the
  // following letters a to f. In "trailing bytes" the map is complete after 7 bytes and the eighth
  // is the surplus; "map missing a value" announces two entries but ends after the second key.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"reserved byte", "\xc1"},
      {"truncated string", "\xa5" "ab"},
      {"truncated str32 length", "\xdb\x00\x00"},
      {"huge array count", "\xdd\xff\xff\xff\xff\xc0"},
      {"huge map count", "\xdf\x7f\xff\xff\xff"},
      {"huge binary", "\xc6\xff\xff\xff\xff"},
      {"nested too deep", deep},
      {"trailing bytes", std::string("\x81\xa4" "data\xc0\xc0", 8)},
      {"map missing a value", std::string("\x82\xa1" "a\x01\xa1" "b", 6)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW((void)GraphQLMessagePackResult::Decode(ToBytes(bytes)), MessagePackDecodeException);
  }
}

TEST(MessagePackBoundsTest, BothReadersRefuseForgedCountsAtTheirHeader) {
  // Counts that the bytes cannot hold are refused when they are read, before anything is
  // allocated for them: alone, or only once added up over many containers.
  std::string many;
  // Each count fits on its own, but not together: after three headers 14 + 14 + 15 = 43 elements
  // are still due with only 37 bytes left, and an element takes at least one byte.
  for (int i = 0; i < 40; ++i) many += '\x9f';  // fifteen elements each, nested
  const std::pair<const char*, std::string> cases[] = {
      {"array32 of four billion", std::string("\xdd\xff\xff\xff\xff\xc0", 6)},
      {"map16 beyond the input", std::string("\xde\x00\x10\xc0\xc0", 5)},
      {"array of arrays that together exceed the input", many},
      {"array16 siblings that together exceed the input",
       std::string("\x93\xdc\x00\x05\xdc\x00\x05\xdc\x00\x05\xc0\xc0", 12)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    for (const bool owned : {false, true}) {
      try {
        // An rvalue vector selects the overload that takes the bytes over, a span the one that
        // copies. The temporary behind the span lives until the end of the statement, long enough
        // for the call.
        if (owned) (void)MessagePackBounds{}.Unpack(ToBytes(text));
        else (void)MessagePackBounds{}.Unpack(std::span<const std::uint8_t>(ToBytes(text)));
        ADD_FAILURE() << "accepted";
      } catch (const MessagePackDecodeException& e) {
        // The wording matters: it shows that the count itself was refused, not that the reader
        // later ran out of input. That is why the exception is caught here instead of using
        // EXPECT_THROW.
        EXPECT_NE(std::string(e.what()).find("element count"), std::string::npos) << e.what();
      }
    }
  }
  // The same counts are accepted when the values are all there.
  const std::string full = std::string("\x93\xdc\x00\x02\xc0\xc0\xdc\x00\x01\xc0\x90", 11);
  // The outer array holds an array of two nils, an array of one nil and an empty array; `size` is
  // the outer count only.
  EXPECT_EQ(MessagePackBounds{}.Unpack(ToBytes(full)).get().via.array.size, 3u);
}

TEST(MessagePackBoundsTest, TakenOverBytesOutliveTheirVectorAndMatchTheCopy) {
  const std::string body = Mp::M({{"data", Mp::A({std::string(40, 'x'), "short", Mp::M({{"k", "v"}})})}}).Bytes();
  // The span's vector is destroyed at the end of this statement, so the handle can be read further
  // down only because it has its own copy.
  msgpack::object_handle copied = MessagePackBounds{}.Unpack(std::span<const std::uint8_t>(ToBytes(body)));
  msgpack::object_handle owned;
  {
    std::vector<std::uint8_t> bytes = ToBytes(body);
    owned = MessagePackBounds{}.Unpack(std::move(bytes));
  }  // the vector is gone: the handle keeps its bytes
  // The block has the freed body's size and a filler byte that no valid value starts with, so a
  // handle still pointing at the old memory would probably show a different text below.
  std::vector<std::uint8_t> scribble(body.size(), 0xc1);  // may reuse the freed block
  EXPECT_EQ(MessagePackValueText(owned.get()), MessagePackValueText(copied.get()));
  const msgpack::object* data = FindMessagePackKey(owned.get(), "data");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(MessagePackValueText(data->via.array.ptr[0]), std::string(40, 'x'));
  // Malformed bytes that the handle would have taken are refused as by the copying reader.
  for (const std::string& bad : {std::string(), std::string("\xa5" "ab"), std::string("\xc0\xc0", 2)})
    EXPECT_THROW((void)MessagePackBounds{}.Unpack(ToBytes(bad)), MessagePackDecodeException);
}

TEST(MessagePackBoundsTest, InputLargerThanTheLimitIsRefused) {
  MessagePackBounds bounds;
  bounds.maxBytes = 16;
  // Well-formed bytes, so only the size limit can refuse them. For the typed reader the exception
  // type also shows the order: without the limit, a text in place of the record would be a type
  // error.
  const std::string body = Mp::M({{"data", std::string(40, 'x')}}).Bytes();
  EXPECT_THROW((void)GraphQLMessagePackResult::Decode(ToBytes(body), bounds), MessagePackDecodeException);
  EXPECT_THROW((void)MessagePackDataHelper::DeserializeFromDataField<CatchRecord>(ToBytes(body), bounds),
               MessagePackDecodeException);
}

TEST(MessagePackBoundsTest, AcceptsEveryKindOfValue) {
  // fixext, ext8, bin, floats, wide integers, negative fixints and 16-bit containers.
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> pk(buffer);
  pk.pack_map(2);
  pk.pack(std::string("data"));
  // Writes only the header, so the number must match the values packed below up to and including
  // the empty map. Adding or removing one means changing this count. Twenty is also past the 15
  // that fit the short array form.
  pk.pack_array(20);
  for (int i = 0; i < 4; ++i) pk.pack(-1 - i);
  pk.pack(std::uint64_t{1} << 40);
  pk.pack(std::int64_t{-1} << 40);
  pk.pack(1.5f);
  pk.pack(2.5);
  pk.pack_bin(3);
  pk.pack_bin_body("abc", 3);
  // Length 1 has a fixed-size ext form, while 5 has none and needs the form with a length byte.
  // Header and body are packed separately, so their lengths must agree.
  pk.pack_ext(1, 7);
  pk.pack_ext_body("x", 1);
  pk.pack_ext(5, 7);
  pk.pack_ext_body("12345", 5);
  pk.pack(std::string(300, 's'));
  pk.pack(true);
  pk.pack_nil();
  pk.pack(std::uint8_t{200});
  pk.pack(std::int16_t{-300});
  pk.pack(std::uint16_t{60000});
  pk.pack(std::int32_t{-70000});
  pk.pack(std::uint32_t{4000000000u});
  pk.pack_map(0);
  pk.pack(std::string("errors"));
  pk.pack_array(0);
  const std::vector<std::uint8_t> bytes(buffer.data(), buffer.data() + buffer.size());
  // SkipValue returns the offset just past the value that starts at the given one. Reaching the
  // end from 0 shows that each format was measured correctly, since one wrong size would shift the
  // rest.
  EXPECT_EQ(MessagePackBounds{}.SkipValue(bytes, 0), bytes.size());
  const auto result = GraphQLMessagePackResult::Decode(bytes);
  EXPECT_TRUE(result.ByteData().has_value());
  // What surrounds the value: 6 bytes before it (map header 1, key "data" 5) and 8 after it (key
  // "errors" 7, empty array 1).
  EXPECT_EQ(MessagePackDataHelper::FindDataField(bytes).size(), bytes.size() - 6 - 8);
}

}  // namespace
}  // namespace kiv

namespace kiv {
namespace {

TEST(MessagePackBoundsTest, TheReplyCheckBoundsNestingAsTheWalkOfTheWholeBodyDoes) {
  // The reply is checked one root entry at a time: a value nested inside "data" counts from
  // the root map's level, as in a walk over the whole body.
  for (const std::size_t maxDepth : {1u, 2u, 3u, 5u}) {
    for (int nesting = 0; nesting <= 6; ++nesting) {
      Mp data(1);
      // Wraps the number in one more list per pass: nesting 2 gives [[1]], and 0 leaves the plain
      // number.
      for (int i = 0; i < nesting; ++i) data = Mp::A({data});
      // Tries "data" as the last and as the first root entry, so a level count carried over from
      // one entry to the next would show.
      for (const bool errorsFirst : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "maxDepth " << maxDepth << ", nesting " << nesting
                                          << (errorsFirst ? ", errors first" : ""));
        const Mp body = errorsFirst ? Mp::M({{"errors", Mp::A({})}, {"data", data}})
                                    : Mp::M({{"data", data}, {"errors", Mp::A({})}});
        const std::vector<std::uint8_t> bytes = ToBytes(body.Bytes());
        MessagePackBounds bounds;
        bounds.maxDepth = maxDepth;
        // The plain walk serves as the reference: the test requires both checks to agree at every
        // depth tried, without stating where the limit falls.
        bool walked = true;
        try {
          (void)bounds.SkipValue(bytes, 0);
        } catch (const MessagePackDecodeException&) {
          walked = false;
        }
        std::string error;
        EXPECT_EQ(GraphQLMessagePackResult::TryDecode(bytes, error, bounds).has_value(), walked) << error;
      }
    }
  }
}

TEST(MessagePackBoundsTest, AReplyRecordAndItsResultShareOneCopyOfTheBody) {
  const std::vector<std::uint8_t> body = ToBytes(Mp::M({{"data", Mp::M({{"n", 1}})}, {"errors", nullptr}}).Bytes());
  const auto record = GraphQLHttp::BuildRecord("q", 200, body, nlohmann::ordered_json::object(), {}, {});
  ASSERT_TRUE(record->Result()->ByteData());
  // Compares addresses, not contents: an equal but separate copy of the body would fail here.
  EXPECT_EQ(&*record->Result()->ByteData(), &record->OrgData());
  EXPECT_EQ(record->OrgData(), body);

  // A shared body becomes the result's ByteData as it stands, for copies of the result too.
  const auto shared = std::make_shared<const std::vector<std::uint8_t>>(body);
  // This overload takes shared ownership of an existing buffer. The checks below compare pointers,
  // so copying a result must pass on the same buffer and not duplicate the bytes.
  const GraphQLMessagePackResult result = GraphQLMessagePackResult::Decode(shared);
  const GraphQLMessagePackResult copy = result;
  EXPECT_EQ(result.ByteData().Shared(), shared);
  EXPECT_EQ(copy.ByteData().Shared(), shared);
  // None is an empty body; a root that is not a map keeps no bytes.
  EXPECT_THROW((void)GraphQLMessagePackResult::Decode(std::shared_ptr<const std::vector<std::uint8_t>>()),
               MessagePackDecodeException);
  // Even a buffer that is already shared is not kept when the root is a list, as with replies read
  // through the transport.
  const auto list = std::make_shared<const std::vector<std::uint8_t>>(ToBytes(Mp::A({1, 2}).Bytes()));
  EXPECT_FALSE(GraphQLMessagePackResult::Decode(list).ByteData().has_value());
}

}  // namespace
}  // namespace kiv
