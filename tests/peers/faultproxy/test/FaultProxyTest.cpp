/*
 * Drives a client engine through a fault-injecting proxy to a local HTTP server, and compares what
 * the client got, what the server saw and what the proxy recorded. A test fills in options, starts
 * the proxy, sends its requests one at a time and then reads the three sides. The server's record
 * grows through a whole test, while each new proxy starts its fault list and request numbers
 * afresh, so the two are counted differently. A test that needs a second proxy calls Restart in
 * between, which also replaces the engine.
 */
#include "tests/peers/faultproxy/FaultProxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/net/WebRequest.h"
#include "tests/peers/web/NetTestPeers.h"

namespace kiv::test {
namespace {

using namespace std::chrono_literals;
using plat::WebRequest;
using plat::WebRequestResult;
using plat::test::LocalHttpServer;

// A game start with a long field of multi-byte text.
std::string GameStart() {
  // The backslash and quote added each turn form one JSON escape, so the quote stays inside the
  // string instead of ending it. With UTF-8 literals a turn adds 9 bytes (2 + 3 + 4 of ASCII), so
  // the field is about 18,000 bytes long.
  std::string pad;
  for (int i = 0; i < 2000; ++i) pad += "\u00e9\u6f22 \\\" ";
  return R"({"query":"mutation { startGame { id } }","pad":")" + pad + R"("})";
}

// The other rates go to zero first because the schedule refuses rates that add up past one. With a
// single rate at 1, every armed request draws this kind.
FaultRates Only(FaultKind kind) {
  FaultRates rates = FaultRates::All(0);
  rates.Set(kind, 1);
  return rates;
}

// The upstream server outlives the engine (whose shutdown closes the client's
// connections), and the proxy sits between them.
class FaultProxyTest : public ::testing::Test {
 protected:
  // Overwrites any upstream port the test set. A proxy still held is destroyed by emplace before
  // the new one is built.
  FaultProxy& Start(FaultProxyOptions options) {
    options.upstreamPort = UpstreamPort();
    proxy_.emplace(std::move(options), [this](const std::string& line) { log_.push_back(line); });
    return *proxy_;
  }

  // Ends the proxy. The client's engine goes first: its shutdown closes the connections
  // the client keeps open, which the proxy would otherwise wait out.
  void Restart() {
    engine_.reset();
    proxy_.reset();
    engine_.emplace();
  }

  // The last colon stands before the port, since the scheme's colon comes earlier. stoi stops at
  // the first character that is not a digit.
  int UpstreamPort() const {
    const std::string url = upstream_.Url("");
    return std::stoi(url.substr(url.rfind(':') + 1));
  }

  // Needs a started proxy. Runs the engine until the request is done, so requests go out strictly
  // one after another. The 20 s limit lies above the default time-out of 10 s, so a stuck request
  // should end by its own time-out first; if not, the test is marked failed and the unfinished
  // request is still returned.
  std::shared_ptr<WebRequest> Send(const std::string& path, const std::string& body, int timeoutSeconds = 10) {
    auto request = WebRequest::Post(proxy_->Url(path), body, "application/json");
    request->SetRequestHeader("X-Trace", "kept");
    request->set_timeout(timeoutSeconds);
    request->SendWebRequest();
    EXPECT_TRUE(engine_->RunUntil([&] { return request->isDone(); }, 100000, 20s)) << path;
    return request;
  }

  LocalHttpServer upstream_;
  // Declared before the proxy, whose callback writes here, so that it is destroyed after it.
  std::vector<std::string> log_;
  std::optional<FaultProxy> proxy_;
  // Built with the fixture, so a test can send without calling Restart first.
  std::optional<plat::Engine> engine_{std::in_place};
};

struct KindCase {
  FaultKind kind;
  WebRequestResult result;  // as the client's request ends
  std::size_t upstreamSeen;  // whether the server did the work
};

TEST_F(FaultProxyTest, EachKindReachesTheClientAsItsFailureAndTheServerOnlyWhenForwarded) {
  const KindCase cases[] = {
      {FaultKind::None, WebRequestResult::Success, 1},
      {FaultKind::ResetBeforeForwarding, WebRequestResult::ConnectionError, 0},
      {FaultKind::ResetAfterReply, WebRequestResult::ConnectionError, 1},
      {FaultKind::ErrorStatus, WebRequestResult::ProtocolError, 0},
      {FaultKind::Silence, WebRequestResult::ConnectionError, 0},
      {FaultKind::Hold, WebRequestResult::Success, 1},
  };
  const std::string body = GameStart();
  // The server's record is not cleared between cases, so each case is checked by its growth: the
  // total runs 1, 1, 2, 2, 2, 3 down the table.
  std::size_t seenBefore = 0;
  for (const KindCase& c : cases) {
    SCOPED_TRACE(std::string(FaultKindName(c.kind)));
    FaultProxyOptions options;
    options.rates = c.kind == FaultKind::None ? FaultRates::All(0) : Only(c.kind);
    options.hold = 300ms;
    Start(options);
    // The silent request ends by the client's own time-out.
    const auto request = Send("/echo/a?b=c%20d", body, c.kind == FaultKind::Silence ? 1 : 10);
    EXPECT_EQ(request->result(), c.result) << request->error();
    if (c.result == WebRequestResult::Success) EXPECT_EQ(request->text(), body) << "the body passes unchanged";
    if (c.kind == FaultKind::ErrorStatus) {
      // The status is drawn from two values, so either one is right here.
      EXPECT_TRUE(request->responseCode() == 502 || request->responseCode() == 503) << request->responseCode();
      EXPECT_EQ(request->text(), "");
    }
    const auto seen = upstream_.Seen();
    // Stops the test on a wrong count, since the lines below read the last entry as this case's
    // request.
    ASSERT_EQ(seen.size(), seenBefore + c.upstreamSeen);
    if (c.upstreamSeen == 1) {
      EXPECT_EQ(seen.back().body, body);
      EXPECT_EQ(seen.back().path, "/echo/a");
      EXPECT_EQ(seen.back().params.find("b")->second, "c d");
      EXPECT_EQ(seen.back().HeaderCount("X-Trace"), 1u);
    }
    seenBefore = seen.size();
    // This proxy has served one request, so the list holds this case's fault alone and not a
    // running total.
    const auto faults = proxy_->Faults();
    if (c.kind == FaultKind::None) {
      EXPECT_TRUE(faults.empty());
    } else {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults[0].kind, c.kind);
      EXPECT_EQ(faults[0].label, "startGame");
    }
    Restart();
  }
}

// The soak's lost finish: the reply lost on a connection the client kept alive from an
// earlier request. The client's transport does not send the mutation again by itself, so
// the server did the work once and the client sees a connection error (which its data
// layer may retry, counted and logged).
TEST_F(FaultProxyTest, AReplyLostOnAKeptAliveConnectionLeavesTheWorkDoneOnce) {
  FaultProxyOptions options;
  options.rates = Only(FaultKind::ResetAfterReply);
  // The rate is already 1, so the proxy must start disarmed for the first request to get through
  // and leave an open connection behind.
  options.armed = false;
  FaultProxy& proxy = Start(options);
  const auto first = Send("/echo/first", R"({"query":"{ me { id } }"})");
  ASSERT_EQ(first->result(), WebRequestResult::Success) << first->error();
  proxy.SetArmed(true);
  const std::string finish = R"({"query":"mutation { finishGame(id: 7) { id } }"})";
  const auto lost = Send("/echo/finish", finish);
  EXPECT_EQ(lost->result(), WebRequestResult::ConnectionError) << lost->error();
  const auto seen = upstream_.Seen();
  ASSERT_EQ(seen.size(), 2u) << "the finish reached the server more than once";
  EXPECT_EQ(seen.back().body, finish);
  const auto faults = proxy.Faults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].kind, FaultKind::ResetAfterReply);
  EXPECT_EQ(faults[0].label, "finishGame");
}

TEST_F(FaultProxyTest, NoFaultUntilTheQuietGamesHavePassedOrWhileDisarmed) {
  FaultProxyOptions options;
  options.rates = Only(FaultKind::ErrorStatus);
  options.quietGames = 2;
  FaultProxy& proxy = Start(options);
  const std::string other = R"({"query":"{ me { id } }"})";
  const std::string game = R"({"query":"mutation { startGame { id } }"})";
  // Two quiet games cover requests 1 to 4, which hold two game starts. The third start, request 5,
  // ends the quiet and is itself failed; from then on other requests fail as well.
  EXPECT_EQ(Send("/echo/1", other)->result(), WebRequestResult::Success);
  EXPECT_EQ(Send("/echo/2", game)->result(), WebRequestResult::Success);
  EXPECT_EQ(Send("/echo/3", other)->result(), WebRequestResult::Success);
  EXPECT_EQ(Send("/echo/4", game)->result(), WebRequestResult::Success);
  EXPECT_EQ(Send("/echo/5", game)->result(), WebRequestResult::ProtocolError) << "the third game";
  EXPECT_EQ(Send("/echo/6", other)->result(), WebRequestResult::ProtocolError);
  proxy.SetArmed(false);
  EXPECT_EQ(Send("/echo/7", other)->result(), WebRequestResult::Success);
  proxy.SetArmed(true);
  EXPECT_EQ(Send("/echo/8", other)->result(), WebRequestResult::ProtocolError);

  EXPECT_EQ(proxy.Games(), 3);
  // Requests passed while disarmed are counted too, so the fault numbers have a gap: 5, 6, 8.
  EXPECT_EQ(proxy.Requests(), 8u);
  const auto faults = proxy.Faults();
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0].request, 5u);
  EXPECT_EQ(faults[1].request, 6u);
  EXPECT_EQ(faults[2].request, 8u);
  ASSERT_EQ(log_.size(), 3u);
  EXPECT_EQ(log_[0], "fault #5 error-status " + std::to_string(faults[0].status) + " startGame");
  EXPECT_EQ(log_[1], "fault #6 error-status " + std::to_string(faults[1].status) + " me");
}

TEST_F(FaultProxyTest, EqualSeedsFailTheSameRequests) {
  // Each run needs its own proxy, so that the request numbers start again at 1 and the lists can
  // be compared. The faults are copied out before Restart destroys the proxy that holds them.
  const auto run = [this](std::uint64_t seed) {
    FaultProxyOptions options;
    options.seed = seed;
    options.rates = FaultRates::All(0.1);
    options.rates.silence = 0;  // each silence would wait for the client's time-out
    options.hold = 10ms;
    Start(options);
    // The results are ignored, as many of these requests are meant to fail. Four kinds at 0.1 over
    // 40 requests give about 16 faults.
    for (int i = 0; i < 40; ++i) Send("/echo/" + std::to_string(i), R"({"method":"eth_blockNumber"})");
    std::vector<std::pair<std::uint64_t, FaultKind>> faults;
    for (const FaultRecord& f : proxy_->Faults()) faults.emplace_back(f.request, f.kind);
    Restart();
    return faults;
  };
  const auto first = run(11);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(run(11), first);
  EXPECT_NE(run(12), first);
}

TEST_F(FaultProxyTest, AnUpstreamThatIsGoneIsABadGatewayAndLogged) {
  FaultProxyOptions options;
  // With no faults drawn, the 502 below can come from the failed forwarding alone.
  options.rates = FaultRates::All(0);
  plat::test::ClosedPort closed;
  const std::string url = closed.Url("");
  options.upstreamPort = std::stoi(url.substr(url.rfind(':') + 1));
  // Built here and not through Start, which would put the live server's port in place of the
  // closed one.
  proxy_.emplace(options, [this](const std::string& line) { log_.push_back(line); });
  const auto request = Send("/echo/x", R"({"method":"eth_chainId"})");
  EXPECT_EQ(request->result(), WebRequestResult::ProtocolError);
  EXPECT_EQ(request->responseCode(), 502);
  ASSERT_EQ(log_.size(), 1u);
  // Searching backwards from position 0 can match at the start alone, so this tests a prefix. The
  // error text after it is left open.
  EXPECT_EQ(log_[0].rfind("forward #1 failed: ", 0), 0u) << log_[0];
  EXPECT_NE(log_[0].find("eth_chainId"), std::string::npos);
}

}  // namespace
}  // namespace kiv::test
