// The GraphQL request sender against the game-server stand-in: one request at a time, the
// headers it sends, the retry ladder on the stepped clock with its growing time-outs, the
// "NetWorkError" dialog and its answers, classification of replies with errors, and the
// log dump with its secrets masked.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/graphql/GraphQLExtraData.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/log/SecretRedactor.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"
#include "tests/support/FrameworkScope.h"

namespace kiv {
namespace {

using test::Mp;
using test::Reply;
using Check = GraphQLRequestSenderCheckProjectErrorType;

// The smallest reply that counts as data; tests that need a success without caring about its
// content use it.
const std::string kData = Mp::M({{"data", Mp::M({{"ok", true}})}}).Bytes();

// Data is null and each message becomes one entry under "errors". An empty list still writes the
// key, with an empty array, which is a case of its own in the classification test.
std::string ErrorsReply(std::vector<std::string> messages) {
  Mp::Array errors;
  for (auto& m : messages) errors.push_back(Mp::M({{"message", m}}));
  return Mp::M({{"data", nullptr}, {"errors", Mp::A(errors)}}).Bytes();
}

// Wires a real sender and transport to the local peer and records what a player or the game would
// notice: error events, overlay calls, dialogs and the times at which they come.
class GraphQLSenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<GraphQLHttp>();
    sender = object->AddComponent<GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    errorHandle = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          // Code and message are pushed together, so entries with the same index belong to one
          // event.
          if (ep.Id == KivFrameworkEvent::ErrorOccurred) {
            errorCodes.push_back(ep.S(KivFrameworkEventParameterId::ErrorCode));
            errorMessages.push_back(ep.S(KivFrameworkEventParameterId::Message));
          }
        },
        KivFrameworkEvent::EventAtt);
    // Overlay calls and dialogs share one list, so a test can check their order and not just their
    // number.
    DataUiHook::openLoading = [this] { events.push_back("open"); };
    DataUiHook::closeLoading = [this](bool force) { events.push_back(force ? "close-force" : "close"); };
    DataUiHook::openConfirmDialog = [this](std::string key, plat::CancellationToken token) {
      return Dialog(std::move(key), std::move(token));
    };
  }
  void TearDown() override { DataUiHook::Reset(); }

  // Takes its arguments by value, because the coroutine may be suspended long after the call that
  // started it has returned.
  plat::Task<std::int64_t> Dialog(std::string key, plat::CancellationToken token) {
    events.push_back("dialog:" + key);
    // Taken from the engine's stepped clock, the same one that is used for the time-outs, so the
    // two can be compared.
    dialogTimes.push_back(plat::Time::time());
    if (answers.empty()) {  // stays open until the wait is cancelled
      auto wait = plat::WaitUntil([] { return false; }, plat::PlayerLoopTiming::Update, token);
      try {
        co_await wait;
      } catch (const plat::OperationCanceledException&) {
      }
      // The wait was cancelled and nobody answered. Zero stands for no answer, so the sender has
      // to look at the cancellation to tell what happened.
      co_return 0;
    }
    // Copied before pop_front, which destroys the element that front refers to.
    const std::int64_t answer = answers.front();
    answers.pop_front();
    co_return answer;
  }

  /// Runs frames until the task ends; the abort time of each attempt is noted on the way
  /// (from the transport's time-out warnings).
  template <class T>
  void RunRecordingTimeOuts(plat::Task<T>& task, int maxFrames = 20000) {
    // Each step may add warnings to the log, and every new one gets the current time, so a
    // recorded time is at most one frame late. The comparison uses totals: a test that clears the
    // log must clear `timeOutTimes` too, and other warnings would be counted as time-outs.
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
      engine.StepFrame();
      const auto warnings = log.OfType(plat::LogType::Warning).size();
      while (timeOutTimes.size() < warnings) timeOutTimes.push_back(plat::Time::time());
    }
    // Ends this helper alone when it fails; the calling test goes on to its own checks.
    ASSERT_TRUE(task.IsCompleted());
  }

  plat::Engine engine;
  plat::MemoryLogSink log;
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  Handle errorHandle;
  test::GameServerPeer server;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<GraphQLHttp> http;
  std::shared_ptr<GraphQLRequestSender> sender;
  std::vector<std::string> errorCodes;
  std::vector<std::string> errorMessages;
  std::vector<std::string> events;
  // Answers for the coming dialogs, used from the front. An empty queue means a dialog that stays
  // open.
  std::deque<std::int64_t> answers;
  std::vector<double> dialogTimes;
  std::vector<double> timeOutTimes;
};

TEST_F(GraphQLSenderTest, SendsDefaultAndAdditionalHeadersWithTheEmptyVariablesObject) {
  server.Script({Reply{200, kData}});
  sender->AddDefaultHeaderValue("X-App-Access-Token", "old");
  // The last argument asks for replacement, so "new" takes the place of "old". Without it the
  // second X-Tag value is added to the first and the server receives "a, b".
  sender->AddDefaultHeaderValue("X-App-Access-Token", "new", true);
  sender->AddDefaultHeaderValue("X-Tag", "a");
  sender->AddDefaultHeaderValue("X-Tag", "b");
  sender->SetDefaultAcceptHeader(GraphQLHttp::MessagePackContentType);
  auto task = sender->SendRequestAsync("query { me { id } }", nullptr, {{"X-Extra", "1"}});
  const auto response = engine.RunUntilComplete(task);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->ResultType, GraphQLResultType::Success);
  // No variables were passed, and the request still carries an empty object instead of null or a
  // missing key.
  EXPECT_EQ(response->Parameter, "{}");
  EXPECT_EQ(response->URL, server.Url());
  ASSERT_TRUE(response->IsMessagePack());
  EXPECT_EQ(response->MessagePackData->Type(), MessageType::GQL_DATA);

  const auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(seen[0].body), nlohmann::json({{"query", "query { me { id } }"},
                                                                   {"variables", nlohmann::json::object()}}));
  EXPECT_EQ(seen[0].Header("X-App-Access-Token"), "new");
  EXPECT_EQ(seen[0].Header("X-Tag"), "a, b");
  EXPECT_EQ(seen[0].Header("X-Extra"), "1");
  EXPECT_EQ(seen[0].Header("Accept"), "application/vnd.msgpack");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(response->HttpHeaders.size(), 4u);

  // Clearing the defaults leaves neither the old headers nor the Accept type.
  sender->ClearDefaultHeaderValue();
  sender->ClearDefaultAcceptHeader();
  auto second = sender->SendRequestAsync("query { me { id } }");
  engine.RunUntilComplete(second);
  const auto again = server.Seen();
  ASSERT_EQ(again.size(), 2u);
  // Counts the header itself, so one that is sent with an empty value would still fail.
  EXPECT_EQ(again[1].HeaderCount("X-App-Access-Token"), 0u);
  EXPECT_EQ(again[1].HeaderCount("Accept"), 0u);
}

TEST_F(GraphQLSenderTest, RequestsRunOneAtATime) {
  server.Script({Reply{200, kData}});
  // While the answer is held, the first request stays in progress for as long as the test needs.
  server.Hold(true);
  auto first = sender->SendRequestAsync("query { a }");
  auto second = sender->SendRequestAsync("query { b }");
  // Frames are stepped by hand while the server holds its answer: no real-time waits.
  engine.StepFrames(2);
  ASSERT_TRUE(server.WaitForRequests(1));
  // Ten frames give the second request ample opportunity to start too early.
  engine.StepFrames(10);
  EXPECT_EQ(server.Seen().size(), 1u) << "the second waits for the first";
  EXPECT_TRUE(sender->IsExecute());
  server.Hold(false);
  engine.RunUntilComplete(first);
  engine.RunUntilComplete(second);
  const auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 2u);
  // The bodies show that the requests also went out in the order of the calls.
  EXPECT_NE(seen[0].body.find("query { a }"), std::string::npos);
  EXPECT_NE(seen[1].body.find("query { b }"), std::string::npos);
  EXPECT_FALSE(sender->IsExecute());
}

TEST_F(GraphQLSenderTest, CancelledWhileWaitingForItsTurn) {
  server.Script({Reply{200, kData}});
  server.Hold(true);
  plat::CancellationTokenSource source;
  auto first = sender->SendRequestAsync("query { a }");
  // Only the second request has the token, so cancelling must leave the first one alone.
  auto second = sender->SendRequestAsync("query { b }", nullptr, {}, true, nullptr, source.Token());
  engine.StepFrames(3);
  source.Cancel();
  // The first request still holds the sender here, so the second has to give up while waiting and
  // not when its turn comes.
  engine.StepFrames(2);
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_THROW(second.Result(), plat::OperationCanceledException);
  server.Hold(false);
  engine.RunUntilComplete(first);
  EXPECT_FALSE(sender->IsExecute());
  // The cancelled request was dropped before it was sent, and the first finished as usual.
  EXPECT_EQ(server.Seen().size(), 1u);
}

TEST_F(GraphQLSenderTest, ReplyOfAnAbandonedAttemptIsNeverTakenForTheNextRequest) {
  // The two replies differ only in n, so the bytes received tell which request they were meant
  // for.
  server.Script({Reply{200, Mp::M({{"data", Mp::M({{"n", 1}})}}).Bytes()},
                 Reply{200, Mp::M({{"data", Mp::M({{"n", 2}})}}).Bytes()}});
  // Holding the answers keeps the first reply back until the second request is under way, the
  // moment at which the two could be mixed up.
  server.Hold(true);
  plat::CancellationTokenSource source;
  auto first = sender->SendRequestAsync("query { n }", nullptr, {}, true, nullptr, source.Token());
  engine.StepFrames(2);
  ASSERT_TRUE(server.WaitForRequests(1));
  source.Cancel();
  engine.StepFrames(2);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_FALSE(sender->IsExecute()) << "cleared by the cancellation";
  auto second = sender->SendRequestAsync("query { n }");
  engine.StepFrames(2);
  ASSERT_TRUE(server.WaitForRequests(2));
  // Both replies are let go together; the one for the cancelled attempt has to be dropped.
  server.Hold(false);
  const auto response = engine.RunUntilComplete(second);
  ASSERT_TRUE(response && response->MessagePackData);
  // The reply is compared byte by byte with the second script entry, so receiving n = 1 would
  // fail.
  const auto expected = Mp::M({{"data", Mp::M({{"n", 2}})}}).Bytes();
  EXPECT_EQ(response->MessagePackData->OrgData(), std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

TEST_F(GraphQLSenderTest, SilentServerClimbsTheLadderThenAsksAndCancelReportsF0002) {
  struct Case {
    std::optional<std::int32_t> overrideSec;
    std::vector<double> timeOuts;  // of the four attempts
  };
  // Each attempt waits one more base time-out than the one before: a base of 10 gives 10, 20, 30
  // and 40 seconds, and an override of 5 gives 5, 10, 15 and 20.
  const Case cases[] = {{std::nullopt, {10, 20, 30, 40}}, {5, {5, 10, 15, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrideSec.value_or(0));
    // The log and `timeOutTimes` are cleared together because the recording helper compares their
    // sizes.
    log.Clear();
    events.clear();
    timeOutTimes.clear();
    dialogTimes.clear();
    errorCodes.clear();
    test::SilentPeer silent;
    sender->SetEndPointUrl(silent.Url());
    answers = {Kiv::H("Cancel")};
    auto extra = std::make_shared<GraphQLExtraData>();
    extra->TimeOutSecOverride = c.overrideSec;
    // The engine's clock runs on from case to case, so times are measured from here.
    const double start = plat::Time::time();
    auto task = sender->SendRequestAsync("query { me }", nullptr, {}, true, extra);
    RunRecordingTimeOuts(task);
    ASSERT_EQ(timeOutTimes.size(), 4u);
    double expected = start;
    for (std::size_t i = 0; i < 4; ++i) {
      // A pause of 3 seconds comes before every attempt but the first. The time-outs are thus
      // expected at 10, 33, 66 and 109 seconds after the start, and at 5, 18, 36 and 59 with the
      // override.
      expected += c.timeOuts[i] + (i > 0 ? 3.0 : 0.0);
      EXPECT_NEAR(timeOutTimes[i], expected, 0.15) << "attempt " << i + 1;
    }
    ASSERT_EQ(dialogTimes.size(), 1u);
    // `expected` still holds the fourth time-out, so the dialog has to follow it directly.
    EXPECT_NEAR(dialogTimes[0], expected, 0.15) << "no pause before the dialog";
    // The overlay is forced shut before the dialog opens, and Cancel does not open it again.
    EXPECT_EQ(events, (std::vector<std::string>{"close-force", "dialog:NetWorkError"}));
    EXPECT_EQ(errorCodes, std::vector<std::string>{"F0002"});
    EXPECT_THROW(task.Result(), KivException);
    EXPECT_FALSE(sender->IsExecute());
  }
}

TEST_F(GraphQLSenderTest, DecisionStartsANewSeriesWithTheShortTimeOut) {
  test::SilentPeer silent;
  sender->SetEndPointUrl(silent.Url());
  // A time-out of 1 second, one retry and a pause of 2 seconds, which makes two attempts per
  // series.
  sender->SetRetryPolicy(1, 1, 2);
  answers = {Kiv::H("Decision"), Kiv::H("Cancel")};
  auto task = sender->SendRequestAsync("query { me }");
  RunRecordingTimeOuts(task);
  // Series: 1 s, pause 2 s, 2 s; dialog; again 1 s, pause, 2 s; dialog.
  ASSERT_EQ(timeOutTimes.size(), 4u);
  // The first time-out is put at 1, the second comes at 1 + 2 + 2 = 5. The new series starts at
  // the dialog with 1 second again, hence 6, and then 6 + 2 + 2 = 10. If the time-out had kept
  // growing, the third would come at 8.
  const double expected[] = {1, 5, 6, 10};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(timeOutTimes[i] - timeOutTimes[0] + 1, expected[i], 0.15) << i;
  // "open" after the first dialog shows that the overlay returns for the new series. The second
  // dialog closes it again, and Cancel ends there.
  EXPECT_EQ(events, (std::vector<std::string>{"close-force", "dialog:NetWorkError", "open", "close-force",
                                              "dialog:NetWorkError"}));
  // One code for two dialogs: a series that the player chooses to repeat is not reported, the
  // final Cancel is.
  EXPECT_EQ(errorCodes, std::vector<std::string>{"F0002"});
  EXPECT_EQ(errorMessages, std::vector<std::string>{"http network error."});
}

TEST_F(GraphQLSenderTest, ServerErrorsAreRetriedUntilAReplyComes) {
  server.Script({Reply{503, "busy"}, Reply{500, ""}, Reply{200, kData}});
  auto task = sender->SendRequestAsync("query { me }");
  const auto response = engine.RunUntilComplete(task);
  EXPECT_EQ(response->ResultType, GraphQLResultType::Success);
  EXPECT_EQ(server.Seen().size(), 3u);
  EXPECT_EQ(response->MessagePackData->Type(), MessageType::GQL_DATA);
  // The third attempt succeeds before the retries run out, so the player sees no dialog and no
  // change of the overlay.
  EXPECT_TRUE(events.empty());
  // The default time-out of 10 seconds times the attempt number, 3; the transport keeps the value
  // of the last attempt.
  EXPECT_EQ(http->TimeOutTime, 30) << "the third attempt had three times the time-out";
}

// Each failed attempt is logged in a line that names the operation and the address with
// the transport's words, and what comes next: a retry, the player's question, or nothing.
TEST_F(GraphQLSenderTest, EachFailureIsLoggedWithItsOperationAndAddress) {
  // Picks the lines that begin with the failure prefix, since rfind with position 0 can match only
  // at the start. Other log lines don't disturb the comparison.
  const auto lines = [this] {
    std::vector<std::string> out;
    for (const auto& m : log.OfType(plat::LogType::Log))
      if (m.condition.rfind("network failure: ", 0) == 0) out.push_back(m.condition);
    return out;
  };
  // Two retries make three attempts, one for each scripted failure, with a pause of 1 second.
  sender->SetRetryPolicy(10, 2, 1);
  answers = {Kiv::H("Cancel")};
  server.Script({Reply{503, ""}, Reply{500, ""}, Reply{404, ""}});
  // The operation has no name of its own, so the log uses its first field, pollGame, found across
  // the line breaks.
  auto task = sender->SendRequestAsync("mutation {\n  pollGame {\n    willEndAt\n  }\n}");
  ASSERT_TRUE(engine.RunUntil([&] { return task.IsCompleted(); }, 10000));
  EXPECT_THROW(task.Result(), KivException);
  const std::string at = "network failure: pollGame at " + server.Url() + ": ";
  EXPECT_EQ(lines(), (std::vector<std::string>{at + "Http returend 503; retry 1 of 2 in 1 s",
                                               at + "Http returend 500; retry 2 of 2 in 1 s",
                                               at + "Http returend 404; retries used up; asking the player (NetWorkError)"}));
  EXPECT_EQ(errorCodes, std::vector<std::string>{"F0002"});

  log.Clear();
  server.Script({Reply{500, ""}});
  // With retries switched off, a single line says so and no dialog follows, so this request needs
  // no entry in `answers`.
  auto once = sender->SendRequestAsync("query { me }", nullptr, {}, false);
  engine.RunUntilComplete(once);
  EXPECT_EQ(lines(), std::vector<std::string>{"network failure: me at " + server.Url() + ": Http returend 500; not retried"});
}

TEST_F(GraphQLSenderTest, RepliesFinishedOnAPoolThreadReachTheRequest) {
  http->UseThreadPool = true;
  // A failure and a success both have to get back from the pool thread: the first must start a
  // retry, the second must complete the request.
  server.Script({Reply{503, ""}, Reply{200, kData}});
  auto task = sender->SendRequestAsync("query { me }");
  const auto response = engine.RunUntilComplete(task);
  EXPECT_EQ(response->ResultType, GraphQLResultType::Success);
  ASSERT_TRUE(response->MessagePackData);
  EXPECT_EQ(response->MessagePackData->Type(), MessageType::GQL_DATA);
  EXPECT_EQ(server.Seen().size(), 2u);
}

TEST_F(GraphQLSenderTest, FailuresThatAreNotRetriedEndAsError) {
  struct Case {
    const char* name;
    bool isEnableRetry;
    bool disableFatal;
  };
  // In the second case retries are allowed, so the flag in the extra data is what prevents them.
  for (const Case c : {Case{"retries off", false, false}, Case{"fatal errors off", true, true}}) {
    SCOPED_TRACE(c.name);
    server.Script({Reply{500, "boom"}});
    const std::size_t before = server.Seen().size();
    auto extra = std::make_shared<GraphQLExtraData>();
    extra->IsDisableFatalError = c.disableFatal;
    auto task = sender->SendRequestAsync("mutation { x }", nullptr, {}, c.isEnableRetry, extra);
    const auto response = engine.RunUntilComplete(task);
    EXPECT_EQ(response->ResultType, GraphQLResultType::Error);
    EXPECT_EQ(server.Seen().size(), before + 1);
    EXPECT_FALSE(extra->IsSkipParse()) << "the caller's options are left alone";
    // With no dialog, no overlay call and no error event, the caller learns of the failure from
    // the result type alone.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(errorCodes.empty());
  }
}

TEST_F(GraphQLSenderTest, DialogWithoutAnAnswerIsNeverASuccess) {
  // No retries and no pause, so the first failure leads straight to the dialog.
  sender->SetRetryPolicy(10, 0, 0);
  server.Script({Reply{502, ""}});
  {
    SCOPED_TRACE("the wait is cancelled");
    plat::CancellationTokenSource source;
    auto task = sender->SendRequestAsync("query { me }", nullptr, {}, true, nullptr, source.Token());
    // `answers` is empty, so the dialog stays open; the cancellation has to come while it is
    // showing.
    ASSERT_TRUE(engine.RunUntil([&] { return !dialogTimes.empty(); }, 10000));
    source.Cancel();
    engine.StepFrames(3);
    ASSERT_TRUE(task.IsCompleted());
    // The dialog itself returned 0, yet the caller sees a cancellation and not an Error response.
    EXPECT_THROW(task.Result(), plat::OperationCanceledException);
  }
  {
    SCOPED_TRACE("no dialog could be shown");
    // Zero is neither Decision nor Cancel. The request ends as Error without an exception, because
    // the player made no choice.
    answers = {0};
    auto task = sender->SendRequestAsync("query { me }");
    const auto response = engine.RunUntilComplete(task);
    EXPECT_EQ(response->ResultType, GraphQLResultType::Error);
  }
  {
    SCOPED_TRACE("no dialog hook: Cancel");
    // With no hook to ask, the sender acts as if the player had chosen Cancel and reports it in
    // the same way.
    DataUiHook::openConfirmDialog = nullptr;
    auto task = sender->SendRequestAsync("query { me }");
    engine.RunUntil([&] { return task.IsCompleted(); }, 10000);
    EXPECT_THROW(task.Result(), KivException);
    // The list is not cleared between the blocks, so a single code also proves that the two blocks
    // above reported nothing.
    EXPECT_EQ(errorCodes, std::vector<std::string>{"F0002"});
  }
  EXPECT_FALSE(sender->IsExecute());
}

TEST_F(GraphQLSenderTest, RepliesWithErrorsAreClassifiedByTheGamesHook) {
  struct Case {
    const char* name;
    std::string body;
    // Empty means that no hook is installed; otherwise this is the answer it gives.
    std::optional<Check> hook;
    GraphQLResultType outcome;
    bool hookCalled;
    bool reported;
  };
  // The first two cases install a hook that would answer Error, so a needless call would change
  // the outcome. The third shows that errors without a hook count as a success.
  const Case cases[] = {
      {"no errors", kData, Check::Error, GraphQLResultType::Success, false, false},
      {"empty errors", ErrorsReply({}), Check::Error, GraphQLResultType::Success, false, false},
      {"no hook", ErrorsReply({"A", "B"}), std::nullopt, GraphQLResultType::Success, false, false},
      {"hook success", ErrorsReply({"A", "B"}), Check::Success, GraphQLResultType::Success, true, false},
      {"hook cancel", ErrorsReply({"A", "B"}), Check::Cancel, GraphQLResultType::Cancel, true, false},
      {"hook error", ErrorsReply({"A", "B"}), Check::Error, GraphQLResultType::Error, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errorCodes.clear();
    errorMessages.clear();
    int calls = 0;
    auto extra = std::make_shared<GraphQLExtraData>();
    std::shared_ptr<IDataApiExtraData> seenExtra;
    // The sender is shared by all cases, so the hook of the case before has to go first.
    sender->OnCheckProjectErrorFunc = nullptr;
    if (c.hook)
      sender->OnCheckProjectErrorFunc = [&, answer = *c.hook](const auto& record, bool skipAll, const auto& e) {
        ++calls;
        EXPECT_TRUE(record);
        EXPECT_FALSE(skipAll);
        seenExtra = e;
        return answer;
      };
    server.Script({Reply{200, c.body}});
    auto task = sender->SendRequestAsync("query { me }", nullptr, {}, true, extra);
    engine.RunUntil([&] { return task.IsCompleted(); }, 10000);
    EXPECT_EQ(calls, c.hookCalled ? 1 : 0);
    if (c.hookCalled) {
      // The hook receives the caller's own extra data object and can read its options.
      EXPECT_EQ(seenExtra, extra);
    }
    // A reported error reaches the caller as an exception, so there is no response for the checks
    // below.
    if (c.reported) {
      EXPECT_THROW(task.Result(), KivException);
      EXPECT_EQ(errorCodes, std::vector<std::string>{"F0003"});
      // The messages are joined without a separator and follow the fixed text directly.
      EXPECT_EQ(errorMessages, std::vector<std::string>{"graph ql syntax error.AB"});
      continue;
    }
    const auto response = task.Result();
    EXPECT_EQ(response->ResultType, c.outcome);
    // The joined messages are handed over only for Cancel, where the caller needs them for its
    // alert.
    EXPECT_EQ(response->CancelMessage, c.outcome == GraphQLResultType::Cancel ? "AB" : "");
    EXPECT_TRUE(errorCodes.empty());
  }
}

TEST_F(GraphQLSenderTest, PhaseTwoTakesItsSettingsFromConfiguration) {
  auto provider = std::make_shared<ConfigProvider>();
  // Entries are keyed by the numeric value of Kiv::H and not by the readable name, and their
  // values are strings, so "7" has to be converted on reading.
  provider->ParseFile(R"({"all":[)"
                      R"({"name":)" + std::to_string(Kiv::H("GraphQL.TimeOutSec")) + R"(,"value":"7"},)"
                      R"({"name":)" + std::to_string(Kiv::H("GraphQL.RetryMaxCount")) + R"(,"value":"1"},)"
                      R"({"name":)" + std::to_string(Kiv::H("GraphQL.EndPoint")) + R"(,"value":"https://game.test/gql"}]})");
  KivConfig config{provider};
  test_support::FrameworkScope framework;
  framework.AddService(sender);
  // The settings are taken over during start-up, so the provider must be bound before this call.
  framework.Start(engine);
  EXPECT_EQ(sender->TimeOutSec(), 7);
  EXPECT_EQ(sender->RetryMaxCount(), 1);
  // The configuration has no entry for the interval, so the default remains in force.
  EXPECT_EQ(sender->RetryIntervalSec(), GraphQLRequestSender::DefaultRetryIntervalSec);
  EXPECT_EQ(http->URL, "https://game.test/gql");
  // The transport receives the configured address and time-out as well, without a request having
  // been sent.
  EXPECT_EQ(http->TimeOutTime, 7);
}

// Values shown, as a developer build may ask; secrets stay masked even then.
struct ScopedLogValues {
  // The switch is static and affects every test. The destructor turns it off on any way out,
  // including an early return from a failed ASSERT.
  ScopedLogValues() { SecretRedactor::SetLogValues(true); }
  ~ScopedLogValues() { SecretRedactor::SetLogValues(false); }
  // A copy would switch the values off when it is destroyed, while the original is still in use.
  ScopedLogValues(const ScopedLogValues&) = delete;
  ScopedLogValues& operator=(const ScopedLogValues&) = delete;
};

TEST_F(GraphQLSenderTest, LogDumpMasksSecrets) {
  // Must still be alive when ToString builds the dump; with values off, the checks for readable
  // text would have nothing to find.
  const ScopedLogValues verbose;
  // One secret in each place where the dump shows values: a header, the variables and the reply.
  server.Script({Reply{200, Mp::M({{"data", Mp::M({{"accessToken", "srv-token-9"}, {"n", 3}})}}).Bytes()}});
  sender->AddDefaultHeaderValue("X-App-Access-Token", "tok-123456", true);
  sender->AddDefaultHeaderValue("X-App-Version", "1.0.0", true);
  // Next to the password stands a harmless name, which has to remain readable in the dump.
  auto task = sender->SendRequestAsync("mutation ($password: String!) { signIn(password: $password) { ok } }",
                                       nlohmann::ordered_json{{"password", "hunter2"}, {"name", "nerolu"}});
  const auto response = engine.RunUntilComplete(task);
  const std::string dump = response->ToString();
  EXPECT_EQ(dump.find("tok-123456"), std::string::npos);
  EXPECT_EQ(dump.find("hunter2"), std::string::npos);
  EXPECT_EQ(dump.find("srv-token-9"), std::string::npos);
  // The name of a secret header stays visible and its value becomes three asterisks, while the
  // version header below keeps its value.
  EXPECT_NE(dump.find("Key:X-App-Access-Token Value:*** \n"), std::string::npos);
  EXPECT_NE(dump.find("Key:X-App-Version Value:1.0.0 \n"), std::string::npos);
  EXPECT_NE(dump.find("nerolu"), std::string::npos);
  EXPECT_NE(dump.find("Status:Success \n"), std::string::npos);
  EXPECT_NE(dump.find("===< Connect URL >=================== \n" + server.Url() + "\n"), std::string::npos);
  // The field beside the token survives unmasked, so masking works on single values and not on the
  // reply as a whole.
  EXPECT_NE(dump.find("    String: \"n\"\n    Integer: 3\n"), std::string::npos) << dump;
}

TEST(GraphQLResponseTest, MessagePackDumpFormsEveryKind) {
  const ScopedLogValues verbose;
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> pk(buffer);
  // Map and array headers state how many elements follow, so the calls below must match them: one
  // key with one value, and six array elements.
  pk.pack_map(1);
  pk.pack(std::string("k"));
  pk.pack_array(6);
  pk.pack(-3);
  pk.pack_nil();
  pk.pack(true);
  pk.pack(1.5);
  pk.pack(std::string("s"));
  pk.pack_bin(2);
  pk.pack_bin_body("ab", 2);
  const std::vector<std::uint8_t> bytes(buffer.data(), buffer.data() + buffer.size());
  // Nesting shows as two spaces per level, and binary data appears as its length without its
  // content.
  EXPECT_EQ(GraphQLResponse::DumpMessagePack(bytes),
            "Map(1) {\n"
            "  String: \"k\"\n"
            "  Array(6) [\n"
            "    Integer: -3\n"
            "    Nil\n"
            "    Bool: True\n"
            "    Float: 1.5\n"
            "    String: \"s\"\n"
            "    Binary: 2 bytes"
            "  ]\n"
            "}\n");
  // Without a response there is no error list to read, and a fixed text is returned instead.
  EXPECT_EQ(KivGraphQL::GetErrorMessage(nullptr), "No error message");
}

}  // namespace
}  // namespace kiv
