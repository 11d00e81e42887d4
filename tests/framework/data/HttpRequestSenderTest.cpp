// The HTTP sender and the HTTP data APIs against a scripted HTTP server on the loopback
// address: exact URLs, headers and bodies, the retry ladder on the stepped clock, the
// "NetWorkError" dialog outcomes, one request at a time, cancellation.

#include <gtest/gtest.h>

#include <httplib.h>

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/serialize/JsonField.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/model/DataModelBase.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/DataModelUseJsonNodeBase.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/http/HttpGetRequestDataApi.h"
#include "framework/data/http/HttpGetRequestUseJsonNodeDataApi.h"
#include "framework/data/http/HttpPostJsonRequestDataApi.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/http/KivHttp.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"
#include "tests/support/FrameworkScope.h"

namespace kiv {
namespace {

/// What the server saw of one request.
struct Seen {
  // Plain copy of the request data, so tests can inspect it after the connection is closed and
  // without touching the server's own objects.
  std::string method;
  std::string target;  // path and query as sent
  std::string body;
  httplib::Headers headers;
  // httplib::Headers is a multimap that ignores case in names, so asking for "AUTHORIZATION" also
  // finds "Authorization". With repeated names this yields one of the values; Count tells whether
  // there are several.
  [[nodiscard]] std::string Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string("<none>") : found->second;
  }
  // Tells an absent header (0) from one sent with an empty value (1), which comparing Header's
  // text with "" would not spell out.
  [[nodiscard]] std::size_t Count(const std::string& name) const { return headers.count(name); }
};

/// An HTTP server on 127.0.0.1 that answers every request with the next scripted reply
/// (200 "{}" once the script is used up) and records what it saw.
class ScriptedServer {
 public:
  // The defaults let a script give just a status: {500} is a reply of status 500 whose body is
  // "{}".
  struct Reply {
    int status = 200;
    std::string body = "{}";
  };

  // Registers the handler, binds, then listens on a thread of its own. The constructor returns
  // once the server runs, so Base() can be used and the destructor's stop() takes effect at once.
  ScriptedServer() {
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on httplib's threads while the test thread calls Script and SeenRequests,
      // so script_ and seen_ are touched only under this lock.
      std::lock_guard lock(mutex_);
      std::string target = req.path;
      // With query parameters present the undecoded target is recorded, so a test can see
      // "sea%201" where the parsed parameters would hold a plain space.
      if (!req.params.empty() || req.target.find('?') != std::string::npos) target = req.target;
      seen_.push_back({req.method, target, req.body, req.headers});
      Reply reply;
      if (!script_.empty()) {
        reply = script_.front();
        script_.pop_front();
      }
      res.status = reply.status;
      // Closing after each reply leaves no idle keep-alive connection for the server thread to
      // wait on when it is stopped and joined.
      res.set_header("Connection", "close");
      res.set_content(reply.body, "application/json");
    };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    // The system picks a free port, so parallel test runs do not collide. Binding happens before
    // the thread starts, so port_ is written once and read without the lock.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop() is called, hence the separate thread.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();  // stop() is a no-op before this
  }
  ~ScriptedServer() {
    // stop() makes the listening call return and must come before join(), which would otherwise
    // wait forever. The join cannot be dropped: destroying a joinable std::thread terminates the
    // program.
    server_.stop();
    thread_.join();
  }
  // The handler and the thread both capture this, so the object has to stay at one address.
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // Replaces whatever is left of the previous script rather than adding to it. The list of seen
  // requests is not cleared, so its indices count from the start of the test.
  void Script(std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    script_.assign(replies.begin(), replies.end());
  }
  // Returns a copy made under the lock, so the caller can index it freely while the server keeps
  // recording.
  [[nodiscard]] std::vector<Seen> SeenRequests() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  mutable std::mutex mutex_;
  std::deque<Reply> script_;
  std::vector<Seen> seen_;
  int port_ = 0;
  std::thread thread_;
};

// Typed model for the decoding tests. Its defaults, "none" and 1, differ from the values the
// scripted bodies carry, so a test can tell a decoded field from an untouched one.
struct Catch : JsonDataModel<Catch, DataModelBase> {
  std::string fish = "none";
  int size = 1;
  friend void to_json(nlohmann::json& j, const Catch& c) { j = {{"fish", c.fish}, {"size", c.size}}; }
  // Reads both fields as optional: {"fish":"tai","extra":1} gives fish "tai", leaves size at 1 and
  // ignores "extra".
  friend void from_json(const nlohmann::json& j, Catch& c) {
    ReadOptional(j, "fish", c.fish);
    ReadOptional(j, "size", c.size);
  }
};

// Model that keeps the JSON tree instead of typed fields. The constructor taking a node is what
// the tree API needs to build it; Catch has none, and the last test relies on that difference.
struct SenderRawReply : DataModelUseJsonNodeBase {
  SenderRawReply() = default;
  explicit SenderRawReply(nlohmann::json node) : DataModelUseJsonNodeBase(std::move(node)) {}
};

// Hashed answers the confirm dialog can give. 0 is neither of them and stands for a dialog that
// closed without an answer.
constexpr std::int64_t kDecision = Kiv::H("Decision");
constexpr std::int64_t kCancel = Kiv::H("Cancel");

// Drives one sender against the scripted server on a stepped engine. The hooks installed in SetUp
// write into the vectors below, so a test starts requests, runs the engine, then compares those
// records with what the server saw.
class HttpSenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // DataUiHook's hooks are static and the lambdas set here capture this fixture. They are reset
    // before and after each test so that no later test calls into a destroyed fixture.
    DataUiHook::Reset();
    DataUiHook::openLoading = [this] { overlay.push_back("open"); };
    // A forced close is recorded as "close!" so that tests can tell it from an ordinary "close".
    DataUiHook::closeLoading = [this](bool isForce) { overlay.push_back(isForce ? "close!" : "close"); };
    DataUiHook::openConfirmDialog = [this](std::string key, plat::CancellationToken token) {
      return Dialog(std::move(key), std::move(token));
    };
    // The callback sees the framework events subscribed here and keeps only the codes of
    // ErrorOccurred. The returned handle is held in errors_ for the life of the fixture.
    errors_ = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          if (ep.Id == KivFrameworkEvent::ErrorOccurred) {
            errorCodes.push_back(ep.S(KivFrameworkEventParameterId::ErrorCode));
          }
        },
        KivFrameworkEvent::EventAtt);
    // Runs once per attempt, retries included, so the two vectors have one entry for each send and
    // share their indices. A test that assigns its own onRequestPrepared turns this recording off.
    sender->onRequestPrepared = [this](const plat::WebRequest& request) {
      timeouts.push_back(request.timeout());
      sendTimes.push_back(plat::Time::time());
    };
  }
  void TearDown() override { DataUiHook::Reset(); }

  /// Configures the sender through the config facade, as the start sequence does.
  void Configure(const std::string& baseUrl, int timeOutSec = 10, int retries = 3, int intervalSec = 3) {
    auto provider = std::make_shared<ConfigProvider>();
    // The provider takes JSON text of the form {"all":[{"name":hash,"value":"text"}, ...]}: names
    // are Kiv::H hashes and numbers travel as strings.
    provider->ParseFile(nlohmann::json{{"all",
                                        {{{"name", Kiv::H("HttpBaseUrl")}, {"value", baseUrl}},
                                         {{"name", Kiv::H("HttpTimeOutSec")}, {"value", std::to_string(timeOutSec)}},
                                         {{"name", Kiv::H("HttpRetryMaxCount")}, {"value", std::to_string(retries)}},
                                         {{"name", Kiv::H("HttpRetryIntervalSec")},
                                          {"value", std::to_string(intervalSec)}}}}}
                            .dump());
    KivConfig config{provider};
    // Each configuration is a start of its own.
    framework.reset();
    framework.emplace("HttpRequestSender");
    // The same sender object joins each new scope, so hooks and default headers set on it survive
    // a second Configure call.
    framework->AddService(sender);
    framework->Start(engine);
  }

  // Stands in for the confirm dialog. Key and token are taken by value because the coroutine can
  // suspend after its caller's arguments are gone.
  plat::Task<std::int64_t> Dialog(std::string key, plat::CancellationToken token) {
    dialogKeys.push_back(key);
    // The condition is never true, so a held dialog can end only through its token, and the
    // cancellation then leaves through co_await instead of an answer.
    if (holdDialog) {
      auto wait = plat::WaitUntil([] { return false; }, plat::PlayerLoopTiming::Update, token);
      co_await wait;
    }
    // Answers are used in order, one per dialog. When none is queued the dialog answers 0.
    std::int64_t answer = 0;
    if (!dialogAnswers.empty()) {
      answer = dialogAnswers.front();
      dialogAnswers.pop_front();
    }
    co_return answer;
  }

  // Steps the engine until the task ends, then hands back its result or throws what it threw. The
  // task is taken by reference so it stays alive in the test, and decltype(auto) also covers tasks
  // without a value.
  template <class T>
  decltype(auto) Run(plat::Task<T>& task) {
    return engine.RunUntilComplete(task);
  }

  // Members are destroyed in reverse order: errors_ goes before the dispatcher it subscribed to,
  // the framework scope before the sender it holds, and the engine last.
  plat::Engine engine;
  ScriptedServer server;
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<HttpRequestSender> sender = std::make_shared<HttpRequestSender>();
  std::vector<std::string> overlay;
  std::vector<std::string> dialogKeys;
  std::deque<std::int64_t> dialogAnswers;
  bool holdDialog = false;
  std::vector<std::string> errorCodes;
  // Time-outs in seconds, as set on each attempt's request.
  std::vector<int> timeouts;
  // Engine clock, not wall clock, so pauses of several seconds can be measured without the test
  // really waiting for them.
  std::vector<double> sendTimes;
  std::optional<test_support::FrameworkScope> framework;

 private:
  Handle errors_;
};

TEST(HttpSendUrlTest, JoinsTheBaseUrlWithExactlyOneSlash) {
  struct Case {
    const char* base;
    const char* url;
    bool useBase;
    const char* expected;
  };
  // The rows cover the four slash combinations: with one on neither side it is added, with one on
  // both sides they collapse. An empty base leaves the URL alone, a base without a scheme is
  // joined as it is, and useBase false ignores the base.
  const Case cases[] = {
      {"", "a/b", true, "a/b"},
      {"host", "a/b", true, "host/a/b"},
      {"http://h/api", "a/b", true, "http://h/api/a/b"},
      {"http://h/api/", "a/b", true, "http://h/api/a/b"},
      {"http://h/api/", "/a/b", true, "http://h/api/a/b"},
      {"http://h/api", "/a/b", true, "http://h/api/a/b"},
      {"http://h/api", "https://other/x", false, "https://other/x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " + " + c.url);
    // Each row gets its own engine, config and framework scope, so no base URL carries over. No
    // request is sent; only the URL is built.
    plat::Engine engine;
    auto provider = std::make_shared<ConfigProvider>();
    provider->ParseFile(nlohmann::json{{"all", {{{"name", Kiv::H("HttpBaseUrl")}, {"value", c.base}}}}}.dump());
    KivConfig config{provider};
    test_support::FrameworkScope framework;
    auto sender = framework.AddService(std::make_shared<HttpRequestSender>());
    framework.Start(engine);
    EXPECT_EQ(sender->CreateSendUrl(c.url, c.useBase), c.expected);
  }
}

TEST(HttpAuthenticateHeaderTest, EncodesLatin1AndReplacesOtherCharacters) {
  // The header is the word Basic followed by the Base64 of "user:password". The short cases can be
  // traced by hand: é and x give the bytes E9 3A 78, which encode to "6Tp4".
  EXPECT_EQ(HttpRequestSender::CreateAuthenticateHeader("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  // "é" is one ISO-8859-1 byte (0xE9); "魚" and "🐟" are outside it and become "?".
  EXPECT_EQ(HttpRequestSender::CreateAuthenticateHeader("\xC3\xA9", "x"), "Basic 6Tp4");
  // The replacement is per character, not per UTF-8 byte: three bytes and four bytes each become a
  // single "?", giving "?:?", the bytes 3F 3A 3F, which encode to "Pzo/".
  EXPECT_EQ(HttpRequestSender::CreateAuthenticateHeader("\xE9\xAD\x9A", "\xF0\x9F\x90\x9F"), "Basic Pzo/");
  EXPECT_EQ(KivHttp::CreateAuthenticateHeader("u", "p"), HttpRequestSender::CreateAuthenticateHeader("u", "p"));
}

TEST_F(HttpSenderTest, SendsDefaultHeadersAuthorisationAndCookie) {
  Configure(server.Base() + "/api");
  // The same name is added twice with the last argument false, and the later value still wins.
  // X-Over below does it with true and ends the same way.
  sender->AddDefaultHeaderValue("X-App", "first", false);
  sender->AddDefaultHeaderValue("X-App", "second", false);
  sender->AddDefaultHeaderValue("X-Empty", "", false);
  sender->AddDefaultHeaderValue("Cookie", "default=1", false);
  sender->AddDefaultHeaderValue("X-Over", "old", false);
  sender->AddDefaultHeaderValue("X-Over", "new", true);
  // One scripted reply for two requests: the second is answered with the server's default "{}".
  server.Script({{200, R"({"ok":true})"}});

  // After the token come isCancelReturnNull, the cookie, and the user name and password for basic
  // authorisation.
  auto get = sender->GetAsync("fish/list?area=1", true, {}, false, std::string("session=abc"), "user", "pass");
  EXPECT_EQ(Run(get), std::optional<std::string>(R"({"ok":true})"));
  // std::nullopt as the cookie means no replacement, so the default Cookie header goes out. A user
  // name alone is not enough for an Authorization header.
  auto noAuth = sender->GetAsync("fish", true, {}, false, std::nullopt, "user", "");
  EXPECT_EQ(Run(noAuth), std::optional<std::string>("{}"));

  const auto seen = server.SeenRequests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].target, "/api/fish/list?area=1");
  EXPECT_EQ(seen[0].Header("X-App"), "second") << "a header set twice keeps the later value";
  EXPECT_EQ(seen[0].Count("X-Empty"), 0u) << "an empty default is not sent";
  EXPECT_EQ(seen[0].Header("Cookie"), "session=abc") << "the cookie argument replaces the default";
  EXPECT_EQ(seen[0].Header("X-Over"), "new");
  EXPECT_EQ(seen[0].Header("AUTHORIZATION"), HttpRequestSender::CreateAuthenticateHeader("user", "pass"));
  EXPECT_EQ(seen[1].Count("AUTHORIZATION"), 0u) << "no basic authorisation with an empty password";
  EXPECT_EQ(seen[1].Header("Cookie"), "default=1");
  // Both requests start at the configured 10 s: the growth of the time-out belongs to one
  // request's retries and does not carry over to the next.
  EXPECT_EQ(timeouts, (std::vector<int>{10, 10}));

  sender->ClearDefaultHeaderValue();
  EXPECT_TRUE(sender->DefaultHeaders().empty());
}

TEST_F(HttpSenderTest, PostsJsonAndFormBodies) {
  Configure(server.Base());
  auto json = sender->PostJsonAsync("catch", R"({"fish":"aji"})", true, std::nullopt);
  EXPECT_EQ(Run(json), std::optional<std::string>("{}"));
  auto form = sender->PostAsync("form", "name=a b&x=ü", true, std::nullopt);
  EXPECT_EQ(Run(form), std::optional<std::string>("{}"));
  const auto seen = server.SeenRequests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "POST");
  // The JSON text is sent unchanged.
  EXPECT_EQ(seen[0].body, R"({"fish":"aji"})");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  // The form string is escaped as one piece, separators included: "=" becomes %3D, the space %20,
  // "&" %26, and ü its two UTF-8 bytes %C3%BC.
  EXPECT_EQ(seen[1].body, "name%3Da%20b%26x%3D%C3%BC");
  EXPECT_EQ(seen[1].Header("Content-Type"), "application/x-www-form-urlencoded");
}

// Three retries mean up to four attempts. Attempt n gets n times the configured time-out, here 10,
// 20, 30 and 40 s, and a 404 is retried just like a 5xx.
TEST_F(HttpSenderTest, RetriesWithGrowingTimeOutsAfterGameTimePauses) {
  Configure(server.Base(), 10, 3, 3);
  server.Script({{500, "busy"}, {404, "missing"}, {503, "busy"}, {200, "done"}});
  auto get = sender->GetAsync("x");
  EXPECT_EQ(Run(get), std::optional<std::string>("done"));
  EXPECT_EQ(timeouts, (std::vector<int>{10, 20, 30, 40}));
  ASSERT_EQ(sendTimes.size(), 4u);
  for (std::size_t i = 1; i < sendTimes.size(); ++i) {
    // The server answers at once, so the gap between two sends is the 3 s pause plus a few frames.
    // The upper bound leaves half a second for those.
    EXPECT_GE(sendTimes[i] - sendTimes[i - 1], 3.0) << "attempt " << i + 1;
    EXPECT_LT(sendTimes[i] - sendTimes[i - 1], 3.5) << "attempt " << i + 1;
  }
  // A request that succeeds within its retries shows no dialog and leaves the loading overlay
  // alone.
  EXPECT_TRUE(dialogKeys.empty());
  EXPECT_TRUE(overlay.empty());
  EXPECT_EQ(sender->LoadExecProcNum(), 0);
}

// The ladder against peers that never answer or break the connection: each attempt ends
// (at its time-out, or at once), pauses follow on the game clock, and the dialog comes
// after the last retry.
TEST_F(HttpSenderTest, SilentAndResettingPeersClimbTheLadderToTheDialog) {
  struct Case {
    const char* name;
    bool silent;
  };
  for (const Case& c : {Case{"silent", true}, Case{"resetting", false}}) {
    SCOPED_TRACE(c.name);
    // The records belong to the fixture and would otherwise mix the two cases; the checks below
    // compare whole vectors.
    timeouts.clear();
    sendTimes.clear();
    dialogKeys.clear();
    errorCodes.clear();
    // Only the peer this case needs is created. Both live inside the loop body, so the peer
    // outlasts the request and is gone before the next case.
    std::optional<test::SilentPeer> silent;
    std::optional<plat::test::ResettingPeer> resetting;
    if (c.silent)
      silent.emplace();
    else
      resetting.emplace();
    Configure(c.silent ? silent->Url() : resetting->Url("/"), 2, 3, 3);
    dialogAnswers = {kCancel};
    auto get = sender->GetAsync("x");
    if (c.silent) {
      // Frames only: RunUntil would wait for the transfer, which ends at the frame clock's time-out.
      for (int i = 0; i < 20000 && !get.IsCompleted(); ++i) engine.StepFrame();
    } else {
      engine.RunUntil([&] { return get.IsCompleted(); });  // waits for each reset to come back
    }
    // Catches a frame loop that used up its 20000 steps, before Result() is read from a task that
    // has not ended.
    ASSERT_TRUE(get.IsCompleted());
    EXPECT_THROW(get.Result(), KivException) << "Cancel reports the framework error";
    EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0008"}));
    EXPECT_EQ(dialogKeys, (std::vector<std::string>{"NetWorkError"}));
    // Multiples of the configured 2 s, the same for both peers: how an attempt fails does not
    // change the ladder.
    EXPECT_EQ(timeouts, (std::vector<int>{2, 4, 6, 8}));
    ASSERT_EQ(sendTimes.size(), 4u);
    for (std::size_t i = 1; i < sendTimes.size(); ++i) {
      // A silent attempt ends at its time-out; a reset one at once; then the 3 s pause.
      const double ended = c.silent ? timeouts[i - 1] : 0.0;
      // Silent gaps are therefore 2+3, 4+3 and 6+3, that is 5, 7 and 9 s, while reset gaps are 3 s
      // each.
      EXPECT_GE(sendTimes[i] - sendTimes[i - 1], ended + 3.0) << "attempt " << i + 1;
      EXPECT_LT(sendTimes[i] - sendTimes[i - 1], ended + 3.5) << "attempt " << i + 1;
    }
    EXPECT_EQ(sender->LoadExecProcNum(), 0);
  }
}

TEST_F(HttpSenderTest, DecisionStartsANewSeriesWithTheFirstTimeOut) {
  // One retry makes a series of two attempts. Two 500s end the first series and open the dialog;
  // after Decision the third 500 and the 200 make up the second, hence the time-outs 5, 10, 5, 10.
  Configure(server.Base(), 5, 1, 1);
  server.Script({{500}, {500}, {500}, {200, "second series"}});
  dialogAnswers = {kDecision};
  auto get = sender->GetAsync("x");
  EXPECT_EQ(Run(get), std::optional<std::string>("second series"));
  EXPECT_EQ(timeouts, (std::vector<int>{5, 10, 5, 10}));
  EXPECT_EQ(dialogKeys, (std::vector<std::string>{"NetWorkError"}));
  EXPECT_EQ(overlay, (std::vector<std::string>{"close!", "open"})) << "closed for the dialog, reopened after";
}

TEST_F(HttpSenderTest, DialogOutcomesWhenTheRetriesAreUsedUp) {
  // No retries, so a single failed attempt leads straight to the dialog and each case below needs
  // just one scripted 500.
  Configure(server.Base(), 10, 0, 1);

  server.Script({{500, "error page"}});
  dialogAnswers = {kCancel};
  auto cancelled = sender->GetAsync("x");
  EXPECT_THROW(Run(cancelled), KivException);
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0008"}));

  server.Script({{500, "error page"}});
  dialogAnswers = {0};  // the dialog gives no answer
  auto unanswered = sender->GetAsync("x");
  EXPECT_EQ(Run(unanswered), std::nullopt) << "a failed request's body is never answered as a success";

  DataUiHook::openConfirmDialog = nullptr;  // no dialog can be shown: treated as "Cancel"
  server.Script({{500}});
  auto noDialog = sender->GetAsync("x");
  EXPECT_THROW(Run(noDialog), KivException);
  // One code from the cancelled request and one from the missing dialog; the unanswered dialog in
  // between reported nothing.
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0008", "F0008"}));
  EXPECT_EQ(sender->LoadExecProcNum(), 0) << "every ending gives the turn back";

  // The script is used up, so this gets the default 200 and shows the sender still works after
  // three failed requests.
  auto next = sender->GetAsync("x");
  EXPECT_EQ(Run(next), std::optional<std::string>("{}"));
}

TEST_F(HttpSenderTest, RetryDisabledAnswersNoneAfterOneAttemptWithoutDialog) {
  // The configuration allows three retries, so it is the last argument of GetAsync that limits the
  // request to one attempt.
  Configure(server.Base());
  server.Script({{500}});
  auto get = sender->GetAsync("x", true, {}, false, std::nullopt, "", "", true);
  EXPECT_EQ(Run(get), std::nullopt);
  // A second attempt would have met the empty script and succeeded with "{}", so both this count
  // and the missing result show that none was made.
  EXPECT_EQ(server.SeenRequests().size(), 1u);
  EXPECT_TRUE(dialogKeys.empty());
  EXPECT_TRUE(overlay.empty());
  EXPECT_TRUE(errorCodes.empty());
}

TEST_F(HttpSenderTest, RequestsOfOneSenderRunOneAfterAnother) {
  Configure(server.Base(), 10, 1, 1);
  server.Script({{500}, {200, "first"}, {200, "second"}});
  std::vector<std::int32_t> runningAtSend;
  // Samples the counter at the moment of each send. It stays at 1 while the second request waits,
  // so waiting requests are not counted.
  sender->onRequestPrepared = [&](const plat::WebRequest&) { runningAtSend.push_back(sender->LoadExecProcNum()); };
  auto first = sender->GetAsync("one");
  auto second = sender->GetAsync("two");
  // Running the second task also carries the first to its end, because the second cannot send
  // before that. Run(first) then just collects a finished result.
  EXPECT_EQ(Run(second), std::optional<std::string>("second"));
  EXPECT_EQ(Run(first), std::optional<std::string>("first"));
  const auto seen = server.SeenRequests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].target, "/one");
  EXPECT_EQ(seen[1].target, "/one") << "the retry of the first comes before the second";
  EXPECT_EQ(seen[2].target, "/two");
  EXPECT_EQ(runningAtSend, (std::vector<std::int32_t>{1, 1, 1}));
}

TEST_F(HttpSenderTest, CancellationOutcomes) {
  Configure(server.Base(), 10, 2, 3);
  {
    // Waiting for the turn behind a request that is pausing between attempts.
    server.Script({{500}, {200, "late"}});
    // This request has no token, so the cancellation below cannot touch it. It also takes the
    // "late" reply, which shows that neither waiting request was sent.
    auto busy = sender->GetAsync("busy");
    plat::CancellationTokenSource source;
    // The two waiting requests share one token and differ only in isCancelReturnNull: true turns
    // the cancellation into an empty result, false lets the exception through.
    auto quiet = sender->GetAsync("quiet", true, source.Token(), /*isCancelReturnNull=*/true);
    auto loud = sender->GetAsync("loud", true, source.Token(), false);
    engine.StepFrames(3);
    source.Cancel();
    EXPECT_EQ(Run(quiet), std::nullopt);
    EXPECT_THROW(Run(loud), plat::OperationCanceledException);
    EXPECT_EQ(Run(busy), std::optional<std::string>("late"));
  }
  {
    // Cancelled during the retry pause: a failure, whatever isCancelReturnNull says.
    server.Script({{500}});
    plat::CancellationTokenSource source;
    const plat::WebRequest* attempt = nullptr;
    sender->onRequestPrepared = [&](const plat::WebRequest& request) { attempt = &request; };
    auto get = sender->GetAsync("pause", true, source.Token(), true);
    // Waits until the attempt's transfer has finished; the few frames after it bring the request
    // into its 3 s pause, so the cancellation hits the pause and not the transfer.
    engine.RunUntil([&] { return attempt != nullptr && attempt->isDone(); });
    engine.StepFrames(5);
    source.Cancel();
    EXPECT_THROW(Run(get), plat::OperationCanceledException);
    // The hook captures locals of this block by reference and would be called again by the next
    // block's request.
    sender->onRequestPrepared = nullptr;
  }
  {
    // Cancelled while the dialog is open.
    server.Script({{500}, {500}, {500}});
    holdDialog = true;
    plat::CancellationTokenSource source;
    auto get = sender->GetAsync("dialog", true, source.Token(), true);
    // A recorded key shows the dialog is open. It is held there until the token ends it.
    engine.RunUntil([&] { return !dialogKeys.empty(); });
    source.Cancel();
    EXPECT_THROW(Run(get), plat::OperationCanceledException);
    // Cancelling through the token is not reported as a framework error, unlike answering the
    // dialog with Cancel.
    EXPECT_TRUE(errorCodes.empty());
  }
  EXPECT_EQ(sender->LoadExecProcNum(), 0);
}

// Runs the data APIs on top of the sender fixture. Without retries and with one queued 0 answer, a
// failing request ends after one attempt and one dialog, with no result.
class HttpDataApiTest : public HttpSenderTest {
 protected:
  void SetUp() override {
    HttpSenderTest::SetUp();
    Configure(server.Base() + "/v1", 10, 0, 1);
    dialogAnswers = {0};
  }
  std::shared_ptr<DataModelContainer> store = std::make_shared<DataModelContainer>();
  // The APIs are constructed without a store or a sender, and the tests query the store through
  // KivDataModel's static calls, so these facade objects are kept for the whole test.
  KivDataModel dataModel{store};
  KivHttp http{sender};
};

TEST_F(HttpDataApiTest, GetDecodesTheBodyIntoTheStore) {
  EXPECT_EQ(HttpGetRequestDataApi<Catch>().GetResult()->fish, "none") << "a fresh default before any run";
  server.Script({{200, R"({"fish":"tai","extra":1})"}});
  HttpGetRequestDataApi<Catch> api;
  api.Path = "catch/latest";
  api.QueryString.Add("area", "sea 1");
  api.QueryString.Add("n", "2");
  auto run = api.ExecuteDoNotRetryAsync({});
  Run(run);
  EXPECT_EQ(api.ResultType(), DataApiResultType::Success);
  EXPECT_EQ(api.GetResult()->fish, "tai");
  EXPECT_EQ(api.GetResult()->size, 1) << "a field the body lacks keeps its default";

  HttpGetRequestDataApi<Catch> bare;
  bare.Path = "a/b";
  auto second = bare.ExecuteAsync({});
  Run(second);
  const auto seen = server.SeenRequests();
  ASSERT_EQ(seen.size(), 2u);
  // Entries are sent in the order they were added, and the space in the value is escaped as %20.
  EXPECT_EQ(seen[0].target, "/v1/catch/latest?area=sea%201&n=2");
  EXPECT_EQ(seen[1].target, "/v1/a/b?");
}

TEST_F(HttpDataApiTest, NullBodiesFailuresAndGivingUp) {
  // A body of null is valid JSON, so the call counts as a success although there is no model to
  // store.
  server.Script({{200, "null"}});
  HttpGetRequestDataApi<Catch> nullBody;
  nullBody.Path = "x";
  auto run = nullBody.ExecuteAsync({});
  Run(run);
  EXPECT_EQ(nullBody.ResultType(), DataApiResultType::Success);
  EXPECT_FALSE(KivDataModel::Contains<Catch>()) << "a JSON null stores nothing";

  server.Script({{200, "not json"}});
  HttpGetRequestDataApi<Catch> broken;
  broken.Path = "x";
  auto failing = broken.ExecuteAsync({});
  EXPECT_THROW(Run(failing), nlohmann::json::exception);
  // The parse error leaves through the task before a result type is set, so the API keeps the
  // Executing state it took on at the start.
  EXPECT_EQ(broken.ResultType(), DataApiResultType::Executing);
  EXPECT_FALSE(KivDataModel::Contains<Catch>());

  // This body would decode into a Catch, so the empty store below shows that the body of a failed
  // request is not decoded at all.
  server.Script({{500, R"({"fish":"error page"})"}});
  HttpGetRequestDataApi<Catch> givenUp;
  givenUp.Path = "x";
  auto unanswered = givenUp.ExecuteAsync({});
  Run(unanswered);
  EXPECT_EQ(givenUp.ResultType(), DataApiResultType::Error) << "the dialog gave no answer";
  EXPECT_EQ(dialogKeys, (std::vector<std::string>{"NetWorkError"}));
  EXPECT_FALSE(KivDataModel::Contains<Catch>());
}

TEST_F(HttpDataApiTest, JsonTreeAndJsonPostVariants) {
  server.Script({{200, R"({"rows":[1,2]})"}, {200, R"({"fish":"saba","size":4})"}});
  HttpGetRequestUseJsonNodeDataApi<SenderRawReply> tree;
  tree.Path = "https://ignored.invalid/";
  tree.IsFullPath = false;
  // The last assignment before ExecuteAsync counts. With IsFullPath false it is joined to the
  // configured base URL.
  tree.Path = "raw";
  auto run = tree.ExecuteAsync({});
  Run(run);
  EXPECT_EQ(tree.ResultType(), DataApiResultType::Success);
  EXPECT_EQ(tree.GetResult()->JsonNode()["rows"], nlohmann::json::array({1, 2}));
  // Asking for a type that cannot be built from a tree still compiles and gives a null pointer, so
  // callers have to check the result.
  EXPECT_EQ((HttpGetRequestUseJsonNodeDataApi<Catch>::Construct<Catch>(nlohmann::json::object())), nullptr)
      << "a model without a tree constructor is not made";

  HttpPostJsonRequestDataApi<Catch> post;
  post.Path = server.Base() + "/full/path";
  // A full path bypasses the base URL, so the server sees "/full/path" without the "/v1" prefix
  // from SetUp.
  post.IsFullPath = true;
  post.ParameterJson = R"({"area":3})";
  post.Cookie = "s=1";
  auto posting = post.ExecuteAsync({});
  Run(posting);
  // The reply to a POST is decoded into the model just as a GET reply is.
  EXPECT_EQ(post.GetResult()->fish, "saba");
  const auto seen = server.SeenRequests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].target, "/full/path");
  EXPECT_EQ(seen[1].body, R"({"area":3})");
  EXPECT_EQ(seen[1].Header("Cookie"), "s=1");
}

}  // namespace
}  // namespace kiv
