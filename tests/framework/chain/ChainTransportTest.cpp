// The chain client without a chain: request pacing on the stepped clock, the transport's
// headers, authentication and failure texts against a scripted endpoint, fee arithmetic,
// the failure convention of the operations, and amount and hex conversions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/accounts/Mnemonic.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/rpc/TransactionInput.h"
#include "framework/chain/accounts/EvmAccount.h"
#include "framework/chain/crypto/Hex.h"
#include "framework/chain/crypto/Keccak.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "framework/chain/rpc/RpcExceptions.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Application.h"
#include "platform/crypto/ByteText.h"
#include "platform/numeric/Exceptions.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/peers/chain/ScriptedRpcServer.h"
#include "tests/peers/web/NetTestPeers.h"

namespace kiv::test {
namespace {

// These twelve words and kKey belong together: PhrasesKeysAndTheirFailures derives the one from
// the other, and also expects the phrase's checksum to be valid. Replace both, and the address
// expected there, or neither.
constexpr const char* kPhrase = "test test test test test test test test test test test junk";
// AFailedEstimateIsReportedAndItsSendIsNotSent searches the requests for these digits written out
// again without the 0x. A new key has to be changed there as well, or that search looks for a key
// that is no longer in use.
constexpr const char* kKey = "0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80";

// --- pacing ---------------------------------------------------------------------------------

struct PacingCase {
  const char* name;
  // Requests that pass freely between two paced ones; with 0 each request is paced.
  int countMax;
  // The least time between two paced requests. Zero or a negative value means that a paced request
  // does not wait either.
  int intervalMs;
  // These are earliest times: a request whose time went by while the one before it waited is made
  // at once. In {0, 300, 300} the second passes at 1000, so the third is made at 1000 and passes
  // at 2000.
  std::vector<int> requestAtMs;  // when each request is made (after the previous one passed)
  std::vector<int> passAtMs;     // when each passes
};

// Traces the first case with three free requests and 500 ms: requests 1 to 3 are free, 4 is the
// first paced one and has nothing to wait for, 5 to 7 are free again, and 8 is paced and has to
// wait until 500 ms after request 4.
TEST(ChainPacingTest, BurstsIntervalsAndTheFirstPacedRequest) {
  const PacingCase cases[] = {
      {"three free, a paced one that does not wait, three free, then a wait", 3, 500,
       {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 500}},
      {"a burst of five at 10 ms steps", 3, 1000, {0, 10, 20, 30, 40}, {0, 10, 20, 30, 40}},
      {"every request paced, 1.2 s apart", 0, 1000, {0, 1200}, {0, 1200}},
      {"every request paced, 300 ms apart", 0, 1000, {0, 300, 300}, {0, 1000, 2000}},
      {"a longer interval, 2.3 s apart", 0, 1500, {0, 2300}, {0, 2300}},
      {"no interval", 0, 0, {0, 0, 0}, {0, 0, 0}},
      {"a negative interval", 0, -100, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EvmChainSettings chain = LocalChain("http://127.0.0.1:1/");
    chain.continuousRequesterCountMax = c.countMax;
    chain.chainRequestIntervalMilliSeconds = c.intervalMs;
    // Frames of 1 ms, because time moves in whole frames: the default frame of about 33 ms could
    // hit neither the 10 ms steps of the burst nor the tolerance of 2 ms. A fixture for each case
    // also resets the process-wide pacing, so no case inherits the count or the last paced time of
    // the one before.
    ChainFixture f(chain, 0.001f);
    // Taken after the fixture is built, since its clock member is what ties UtcNow to the engine's
    // time. The times in the table count from here and not from the engine's start.
    const auto start = plat::DateTime::UtcNow();
    const auto now = [&] { return static_cast<int>(std::lround((plat::DateTime::UtcNow() - start).TotalMilliseconds())); };
    for (std::size_t i = 0; i < c.requestAtMs.size(); ++i) {
      // Steps frames up to the request's time and does nothing if that time has gone by. The pass
      // is then run to its end before the next request, so the requests of a case do not overlap.
      f.engine.RunUntil([&] { return now() >= c.requestAtMs[i]; });
      auto pass = f.controller->WaitChainRequestIntervalAsync({});
      f.Run(pass);
      EXPECT_NEAR(now(), c.passAtMs[i], 2) << "request " << i + 1;
    }
  }
}

// Without a current chain the failure comes before anything is sent, even for a facade that was
// given a working URL of its own. The three calls show its forms: the facade and the balance read
// by key throw, while the status query turns it into an Error status.
TEST(ChainPacingTest, EveryRequestFailsWithoutAChain) {
  ScriptedRpcServer server;
  server.Result("eth_gasPrice", "0x1");
  ChainFixture f(LocalChain(server.Url()));
  // The fixture's constructor has already selected "local", so the selection has to be taken away
  // again here.
  f.controller->CurrentChainSettings = nullptr;
  KivWeb3 web3(nullptr, server.Url());
  auto price = web3.GasPriceAsync();
  try {
    f.Run(price);
    ADD_FAILURE() << "sent without a chain";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(e.what(), EvmChainController::NoChainSelectedMessage());
  }
  // The server has a reply ready for eth_gasPrice, so an empty list shows that the request was
  // stopped on the client's side and did not merely go unanswered.
  EXPECT_TRUE(server.SeenRequests().empty());
  auto balance = f.controller->GetNativeTokenUsePkAsync(kKey);
  EXPECT_THROW(f.Run(balance), std::logic_error) << "the key form derives for the current chain";
  auto status = f.controller->GetTransactionStatusAsync("0x01", nullptr);
  EXPECT_EQ(f.Run(status).Status, WalletTransactionStatus::Error);
}

// --- headers and authentication -------------------------------------------------------------

std::vector<std::string> HeaderValues(const httplib::Headers& headers, const std::string& name) {
  // httplib keeps headers in a multimap that ignores the case of names, so a field sent twice
  // gives two values here, and a missing one an empty vector. That lets a test tell one joined
  // field from two separate ones.
  std::vector<std::string> values;
  const auto range = headers.equal_range(name);
  for (auto it = range.first; it != range.second; ++it) values.push_back(it->second);
  return values;
}

// Gives the header tests one scripted server and a controller whose chain entry points at it. Send
// is the common path: a request goes out, its reply is checked, and the headers are read from the
// server's record, so the tests judge what arrived and not what the client meant to send.
class ChainHeadersTest : public ::testing::Test {
 protected:
  ChainHeadersTest() : f(LocalChain(server.Url())) { server.Result("eth_gasPrice", "0x64"); }
  // Sends eth_gasPrice through `web3` and gives the headers the server saw.
  httplib::Headers Send(KivWeb3& web3) {
    // The request is run to its end before the record is read, which makes the last entry this
    // one. The check for 100 (0x64) also shows that the changed headers did not disturb the
    // reply's way back.
    auto price = web3.GasPriceAsync();
    EXPECT_EQ(f.Run(price), BigInteger(100));
    return server.SeenRequests().back().headers;
  }
  // Has to stay declared before `f`: members are built in this order, and the constructor takes
  // server.Url() for the fixture's chain. In reverse order at the end, the controller goes before
  // the server it talks to.
  ScriptedRpcServer server;
  ChainFixture f;
};

TEST_F(ChainHeadersTest, BasicAuthenticationComesFromTheUrlsUserInformation) {
  KivWeb3 plain(nullptr, server.Url());
  EXPECT_TRUE(HeaderValues(Send(plain), "Authorization").empty());
  // User and password are percent-encoded in the URL and decoded before they are joined for
  // Base64: %20 becomes a blank and %40 an @. The password holds a colon of its own, so only the
  // first colon parts the two.
  KivWeb3 withUser(nullptr, server.Url("node%20user:p%40ss:word@"));
  EXPECT_EQ(HeaderValues(Send(withUser), "Authorization"),
            std::vector<std::string>{"Basic " + plat::Base64Encode(plat::AsBytes("node user:p@ss:word"))});
  EXPECT_EQ(withUser.Client().Url(), server.Url()) << "the credentials never go into the URL itself";
  const auto body = server.SeenRequests().back().body;
  EXPECT_EQ(body["jsonrpc"], "2.0");
  EXPECT_EQ(body["method"], "eth_gasPrice");
  // A call without arguments still carries an empty params array instead of leaving the member
  // out.
  EXPECT_EQ(body["params"], nlohmann::json::array());
  // 36 characters are the 32 hex digits and 4 hyphens of a GUID.
  EXPECT_EQ(body["id"].get<std::string>().size(), 36u) << "a GUID text";
  EXPECT_EQ(HeaderValues(server.SeenRequests().back().headers, "Content-Type"),
            std::vector<std::string>{"application/json; charset=utf-8"});
}

TEST_F(ChainHeadersTest, DefaultHeadersOverrideAppendAndClear) {
  // Set before the headers are added: CreateWeb3 empties the default list when it builds for the
  // chain's own endpoint, so without a custom URL the values below would be gone before the first
  // request.
  EvmChainController::CustomRpcUrl = server.Url();
  EvmChainController::AddDefaultHeaderValue("X-App-Access-Token", "a", true);
  // With override the new value replaces "a", so the server sees "b" alone.
  EvmChainController::AddDefaultHeaderValue("X-App-Access-Token", "b", true);
  EXPECT_EQ(HeaderValues(Send(*f.controller->CreateWeb3(nullptr)), "X-App-Access-Token"), std::vector<std::string>{"b"});
  EvmChainController::AddDefaultHeaderValue("X-App-Access-Token", "c", false);
  // Without override both values are sent, as one field with the values in order.
  EXPECT_EQ(HeaderValues(Send(*f.controller->CreateWeb3(nullptr)), "X-App-Access-Token"),
            std::vector<std::string>{"b, c"});

  // The chain's own endpoint: the list is emptied, and stays so.
  EvmChainController::CustomRpcUrl.reset();
  // Building a facade for the chain's own endpoint drops the default headers from the process-wide
  // list itself, not just from this client. A caller who goes back to a custom URL has to add them
  // again.
  EXPECT_TRUE(HeaderValues(Send(*f.controller->CreateWeb3(nullptr)), "X-App-Access-Token").empty());
  EXPECT_TRUE(KivRpcClient::DefaultHeaderList.empty());

  // With the list already emptied above, one header is added first so that the explicit clear has
  // something to remove.
  EvmChainController::AddDefaultHeaderValue("X-Other", "1", false);
  EvmChainController::ClearDefaultHeaderValue();
  EXPECT_TRUE(KivRpcClient::DefaultHeaderList.empty());
}

TEST_F(ChainHeadersTest, ProductInformationIsTheUserAgent) {
  EvmChainController::SetProductInfoHeaderValue("Nerolu", "1.2.3");
  // A blank in the name and a slash in the version would break the name/version form of the
  // header, so both are refused. A refused call leaves the earlier value in place, which the
  // requests below still send.
  EXPECT_THROW(EvmChainController::SetProductInfoHeaderValue("Ne rolu", "1"), plat::FormatException);
  EXPECT_THROW(EvmChainController::SetProductInfoHeaderValue("Nerolu", "1/2"), plat::FormatException);
  EvmChainController::CustomRpcUrl = server.Url();
  // Present so that its absence from the second facade's request means something: the list holds a
  // header at that moment, and CreateWeb3WithChainSettings does not use it.
  EvmChainController::AddDefaultHeaderValue("X-App-Access-Token", "secret", true);
  EXPECT_EQ(HeaderValues(Send(*f.controller->CreateWeb3(nullptr)), "User-Agent"), std::vector<std::string>{"Nerolu/1.2.3"});
  // A facade on a given chain entry: the product, none of the default headers.
  const auto headers = Send(*f.controller->CreateWeb3WithChainSettings(nullptr, LocalChain(server.Url())));
  EXPECT_EQ(HeaderValues(headers, "User-Agent"), std::vector<std::string>{"Nerolu/1.2.3"});
  EXPECT_TRUE(HeaderValues(headers, "X-App-Access-Token").empty());
  EvmChainController::ClearProductInfoHeaderValue();
  // Tests for "not the product" and not for an empty field, because the HTTP library may send a
  // user agent of its own.
  EXPECT_NE(HeaderValues(Send(*f.controller->CreateWeb3(nullptr)), "User-Agent"), std::vector<std::string>{"Nerolu/1.2.3"});
}

// A facade keeps its client, with the headers that client was made with, for about a minute and
// then makes a new one that reads the process-wide settings again. A header added later therefore
// reaches a living facade with a delay.
TEST_F(ChainHeadersTest, HeadersAreTakenWhenAClientIsMadeAndAgainAtRotation) {
  EvmChainController::CustomRpcUrl = server.Url();
  KivWeb3 web3(nullptr, server.Url());
  EvmChainController::AddDefaultHeaderValue("X-Late", "1", true);
  EXPECT_TRUE(HeaderValues(Send(web3), "X-Late").empty()) << "the client was made before the header";
  // The manual clock is moved by hand and also follows the engine's frames, so each Send adds a
  // little to the 59 s. The second left before the minute is room for those frames.
  f.clock.Advance(plat::TimeSpan::FromSeconds(59));
  EXPECT_TRUE(HeaderValues(Send(web3), "X-Late").empty()) << "59 s: the same client";
  f.clock.Advance(plat::TimeSpan::FromSeconds(2));
  EXPECT_EQ(HeaderValues(Send(web3), "X-Late"), std::vector<std::string>{"1"}) << "61 s: a new client";
}

// --- failures -------------------------------------------------------------------------------

template <class E>
std::string FailureOf(ChainFixture& f, plat::Task<BigInteger>& task) {
  // Runs the task and gives the text of the expected exception type. Another exception or none
  // gives a text that cannot equal an expected one, so a single string comparison checks type and
  // message and shows what came instead. The handler for E has to stand first, as std::exception
  // would catch it too.
  try {
    f.Run(task);
  } catch (const E& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("other failure: ") + e.what();
  }
  return "no failure";
}

TEST(ChainFailuresTest, TransportAndReplyFailuresGiveTheirTexts) {
  ScriptedRpcServer server;
  ChainFixture f(LocalChain(server.Url()));
  KivWeb3 web3(nullptr, server.Url());

  // An HTTP error status, an unreadable body and a refused connection all end in the same
  // exception and text, which names the method and not the cause. The cause is found in the log
  // line that the next test checks.
  server.Answer("eth_gasPrice", ScriptedRpcServer::Reply::WithStatus(503));
  auto unavailable = web3.GasPriceAsync();
  EXPECT_EQ(FailureOf<RpcClientUnknownException>(f, unavailable),
            "Error occurred when trying to send rpc requests(s): eth_gasPrice");

  ScriptedRpcServer::Reply garbage;
  garbage.rawBody = "<html>not json</html>";
  server.Answer("eth_gasPrice", garbage);
  auto unreadable = web3.GasPriceAsync();
  EXPECT_EQ(FailureOf<RpcClientUnknownException>(f, unreadable),
            "Error occurred when trying to send rpc requests(s): eth_gasPrice");

  ScriptedRpcServer::Reply refused;
  // An error object from the node is a type of its own, so callers can tell a refusal from a lost
  // reply. Its text is the node's message, a colon and the method; the code stays a number and the
  // data is kept as compact JSON text.
  refused.error = nlohmann::json{{"code", -32000}, {"message", "nonce too low"}, {"data", {{"hash", "0x01"}}}};
  server.Answer("eth_sendRawTransaction", refused);
  // One byte is enough as the payload: the scripted server picks its reply by the method name and
  // does not read the transaction.
  auto send = web3.SendRawTransactionAsync({0x02});
  try {
    f.Run(send);
    ADD_FAILURE() << "no error";
  } catch (const RpcResponseException& e) {
    EXPECT_STREQ(e.what(), "nonce too low: eth_sendRawTransaction");
    EXPECT_EQ(e.code(), -32000);
    EXPECT_EQ(e.data(), R"({"hash":"0x01"})");
  }

  plat::test::ClosedPort closed;
  KivWeb3 nowhere(nullptr, closed.Url("/"));
  auto unreachable = nowhere.GasPriceAsync();
  EXPECT_EQ(FailureOf<RpcClientUnknownException>(f, unreachable),
            "Error occurred when trying to send rpc requests(s): eth_gasPrice");
}

// The operations turn these failures into results that may only be shown in place, so the
// transport leaves a line for each request that got no usable reply; the node's own
// refusal is an answer, not a failure of the way there.
TEST(ChainFailuresTest, EachRequestWithoutAUsableReplyLeavesOneLineAndARefusalNone) {
  ScriptedRpcServer server;
  ChainFixture f(LocalChain(server.Url()));
  plat::test::ClosedPort closed;
  const std::string user = "http://user:secret@" + server.Url().substr(std::string("http://").size());
  struct Case {
    const char* name;
    std::string url;                     // of the facade
    std::optional<ScriptedRpcServer::Reply> reply;  // eth_gasPrice's
    std::string what;                    // the line's cause ("" : no line)
  };
  ScriptedRpcServer::Reply garbage;
  garbage.rawBody = "<html>not json</html>";
  ScriptedRpcServer::Reply refused;
  refused.error = nlohmann::json{{"code", -32000}, {"message", "busy"}};
  // The cause is matched as a part of the line. "onnect" leaves out the first letter so that both
  // "Connect" and "connect" fit. The empty text of the last case asks for no line at all.
  const std::vector<Case> cases = {
      {"502 without a body", server.Url(), ScriptedRpcServer::Reply::WithStatus(502), "502"},
      {"unreadable", server.Url(), garbage, "unreadable reply"},
      {"unreachable", closed.Url("/"), std::nullopt, "onnect"},
      {"credentials in the address", user, ScriptedRpcServer::Reply::WithStatus(503), "503"},
      {"refused by the node", server.Url(), refused, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server is shared by the cases, so each reply set here takes the place of the last one.
    // The unreachable case sets none, since its request goes to the closed port.
    if (c.reply) server.Answer("eth_gasPrice", *c.reply);
    // Made anew in each round, and before the request, so that it holds the messages of this case
    // and not those of an earlier one.
    plat::MemoryLogSink log;
    KivWeb3 web3(nullptr, c.url);
    auto price = web3.GasPriceAsync();
    EXPECT_THROW(f.Run(price), std::exception);
    // Other parts of the program may log as well; the prefix picks out the transport's lines, and
    // the count below is of those.
    std::vector<std::string> lines;
    for (const auto& message : log.messages())
      if (message.condition.starts_with("network failure: ")) lines.push_back(message.condition);
    if (c.what.empty()) {
      // The streamed text is evaluated only when the check fails, and then the list is not empty,
      // so front() has an element to give.
      EXPECT_TRUE(lines.empty()) << lines.front();
      continue;
    }
    // An assertion that ends the test, because the checks below index the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("network failure: eth_gasPrice at http://")) << lines[0];
    EXPECT_NE(lines[0].find(c.what), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("; not retried")) << lines[0];
    EXPECT_EQ(lines[0].find("secret"), std::string::npos) << "no credentials in the log: " << lines[0];
  }
}

TEST(ChainFailuresTest, ASilentEndpointTimesOutAfterTwentySecondsOfFrames) {
  ScriptedRpcServer server;
  ChainFixture f(LocalChain(server.Url()));
  ScriptedRpcServer::Reply silent;
  silent.silent = true;
  server.Answer("eth_gasPrice", silent);
  KivWeb3 web3(nullptr, server.Url());
  auto price = web3.GasPriceAsync();
  // The request starts with the call above, and its time-out counts frame time, so 19.5 s pass
  // without a real wait. The limit is the 20000 ms that ResetProcessState sets: 19.5 s is short of
  // it, and 0.6 s more makes 20.1 s.
  f.engine.FastForward(19.5);
  EXPECT_FALSE(price.IsCompleted());
  f.engine.FastForward(0.6);
  // Completion is asserted before the task is run: Run would go on stepping frames and hide a
  // time-out that comes too late.
  ASSERT_TRUE(price.IsCompleted());
  EXPECT_EQ(FailureOf<RpcClientTimeoutException>(f, price), "Rpc timeout after 20000 milliseconds");
}

// A send whose reply is lost after the node took the transaction: the transaction manager
// asks the node for the signed transaction's hash, and only a transaction the node knows
// counts as sent. A refusal is the node's answer and is not looked up.
TEST(ChainFailuresTest, ASendWithoutAReplyIsSentOnlyWhenTheNodeKnowsItsHash) {
  ScriptedRpcServer::Reply refused;
  refused.error = nlohmann::json{{"code", -32000}, {"message", "nonce too low"}};
  ScriptedRpcServer::Reply silent;
  silent.silent = true;
  const nlohmann::json known = {{"blockNumber", nullptr}};  // pending: known, not mined yet
  struct Case {
    const char* name;
    ScriptedRpcServer::Reply send;                  // eth_sendRawTransaction's
    // eth_getTransactionByHash's replies, in turn (none: not asked)
    std::optional<std::vector<ScriptedRpcServer::Reply>> lookup;
    std::string failure;                                          // "" : sent, its hash returned
    int lookups = 1;                                              // how many times the hash is asked for
  };
  // A null result is an answer, "not known", and ends the search after one lookup. A 503 is no
  // answer, so the lookup is repeated, three times in all; the single reply listed for that case
  // serves all three. When the search finds nothing, the caller gets the failure of the send and
  // not that of the lookup.
  const std::vector<Case> cases = {
      {"502, then known", ScriptedRpcServer::Reply::WithStatus(502), {{ScriptedRpcServer::Reply::WithResult(known)}}, ""},
      {"time-out, then known", silent, {{ScriptedRpcServer::Reply::WithResult(known)}}, ""},
      {"502, then unknown", ScriptedRpcServer::Reply::WithStatus(502), {{ScriptedRpcServer::Reply::WithResult(nullptr)}},
       "Error occurred when trying to send rpc requests(s): eth_sendRawTransaction"},
      {"502, then every lookup fails too", ScriptedRpcServer::Reply::WithStatus(502),
       {{ScriptedRpcServer::Reply::WithStatus(503)}},
       "Error occurred when trying to send rpc requests(s): eth_sendRawTransaction", 3},
      {"502, a lost lookup, then known", ScriptedRpcServer::Reply::WithStatus(502),
       {{ScriptedRpcServer::Reply::WithStatus(503), ScriptedRpcServer::Reply::WithResult(known)}}, "", 2},
      {"refused by the node", refused, std::nullopt, "nonce too low: eth_sendRawTransaction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRpcServer server;
    ChainFixture f(LocalChain(server.Url()));
    server.Answer("eth_sendRawTransaction", c.send);
    if (c.lookup) server.AnswerInTurn("eth_getTransactionByHash", *c.lookup);
    // The account signs for chain 1337, the id that LocalChain gives the fixture's entry.
    KivWeb3 web3(EvmAccount::FromPrivateKeyText(kKey, 1337), server.Url());
    TransactionInput input;
    input.To = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
    // Gas, price and nonce are given, so the transaction manager has nothing to ask the node
    // before it signs. The refusal case depends on this: it expects eth_sendRawTransaction to be
    // the one method on the server's list.
    input.Value = BigInteger(1000);
    input.Gas = BigInteger(21000);
    input.GasPrice = BigInteger(1000000000);
    input.Nonce = BigInteger(7);
    auto send = web3.SendTransactionAsync(input);
    std::string hash;
    std::string failure;
    // 20.5 s of frames take the send past its 20 s time-out, after which the lookup can start. The
    // other cases get their reply without this step.
    if (c.send.silent) f.engine.FastForward(20.5);  // the client's time-out, on frame time
    try {
      hash = f.Run(send);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    EXPECT_EQ(failure, c.failure);
    const auto seen = server.SeenRequests();
    std::vector<std::string> methods;
    for (const auto& request : seen) methods.push_back(request.method);
    if (!c.lookup) {
      EXPECT_EQ(methods, std::vector<std::string>{"eth_sendRawTransaction"}) << "a refusal is not looked up";
      continue;
    }
    // The send is never made twice; the silent one is on the server's list only once its
    // handler has seen it, which races the lookup.
    const auto count = [&](const char* method) { return std::count(methods.begin(), methods.end(), method); };
    EXPECT_EQ(count("eth_getTransactionByHash"), c.lookups);
    EXPECT_LE(count("eth_sendRawTransaction"), 1);
    if (!c.send.silent) EXPECT_EQ(count("eth_sendRawTransaction"), 1);
    std::string raw;
    std::string asked;
    for (const auto& request : seen) {
      // The first parameter is the signed transaction as hex text for the send and the hash for
      // the lookup. With repeated lookups the last one is kept.
      if (request.method == "eth_sendRawTransaction") raw = request.body["params"][0].get<std::string>();
      if (request.method == "eth_getTransactionByHash") asked = request.body["params"][0].get<std::string>();
    }
    // The hash asked for is the signed transaction's own: Keccak-256 of the raw bytes sent.
    if (!raw.empty()) EXPECT_EQ(asked, chain::ToHexData(chain::Keccak256(chain::ParseHexData(raw))));
    // After a lost reply the hash cannot come from the node's answer, so the one returned has to
    // be the one that was looked up.
    if (c.failure.empty()) EXPECT_EQ(hash, asked);
  }
}

TEST(ChainFailuresTest, AReadCancelledBeforeTheReplyReportsTheCancellationOnce) {
  ScriptedRpcServer server;
  server.Result("eth_getBalance", "0xde0b6b3a7640000");
  ChainFixture f(LocalChain(server.Url()));
  plat::CancellationTokenSource cancel;
  auto balance = f.controller->GetNativeTokenUsePkAsync(kKey, cancel.Token());
  // Cancelled before a frame is run for the reply, so the result is settled by the token although
  // the server has a good balance ready. The read gives -1 and the message in its result and does
  // not throw.
  cancel.Cancel();
  const TokenBalanceReply reply = f.Run(balance);
  EXPECT_EQ(reply.Balance, plat::Decimal::MinusOne);
  EXPECT_EQ(reply.ErrorMessage, "The operation was canceled.");
  EXPECT_EQ(server.SeenRequests().size(), 1u) << "the request itself is not aborted";
  // The load actions have to fire in pairs on the cancelled path too, or whatever an application
  // shows at the begin would not be taken down.
  EXPECT_EQ(f.begun, 1);
  EXPECT_EQ(f.ended, 1);
  // The same read without a token: 0xde0b6b3a7640000 is 10^18 units, which 18 decimals make 1. It
  // shows that the cancellation left nothing behind in the controller.
  auto uncancelled = f.controller->GetNativeTokenUsePkAsync(kKey);
  EXPECT_EQ(f.Run(uncancelled).Balance, plat::Decimal(1));
}

// --- fees -----------------------------------------------------------------------------------

TEST(ChainFeesTest, SafeGasPriceAndFeeAreExact) {
  ScriptedRpcServer server;
  server.Result("eth_gasPrice", "0x3b9aca07");  // 1,000,000,007 wei
  server.Result("eth_estimateGas", "0x5208");   // 21,000
  ChainFixture f(LocalChain(server.Url()));
  const auto account = f.controller->PkToAccount(kKey);
  TransactionInput input;
  input.To = account->Address();
  auto fee = f.controller->GetTransactionSafeFeeAsync(account, input, true);
  const TransactionSafeFee safe = f.Run(fee);
  // The chain's safetyMargin of 120 is a percentage and the result is cut to whole wei:
  // 1,000,000,007 * 120 / 100 = 1,200,000,008.4, which gives 1,200,000,008.
  EXPECT_EQ(safe.GasPrice, BigInteger::Parse("1200000008"));
  EXPECT_EQ(safe.EstimatedGas, BigInteger(21000));
  // 1,200,000,008 * 21,000 = 25,200,000,168,000 wei, moved by 18 places. The fee uses the price
  // with its margin, and no digit is lost.
  EXPECT_EQ(safe.TransactionFee.ToString(), "0.000025200000168");
  // With false the fee is left at zero, while the price is still fetched and raised by the margin.
  auto uncalculated = f.controller->GetTransactionSafeFeeAsync(account, input, false);
  const TransactionSafeFee plain = f.Run(uncalculated);
  EXPECT_TRUE(plain.TransactionFee.IsZero());
  EXPECT_EQ(plain.GasPrice, BigInteger::Parse("1200000008"));

  server.Result("eth_gasPrice", "0x3ef");  // 1007
  auto small = f.controller->GetTransactionSafeFeeAsync(account, input, true);
  EXPECT_EQ(f.Run(small).GasPrice, BigInteger(1208));
  // Small prices show the order of the arithmetic: 107 * 120 / 100 = 128.4 gives 128, while
  // dividing first would give 1 * 120 = 120.
  server.Result("eth_gasPrice", "0x6b");  // 107
  auto tiny = f.controller->GetTransactionSafeFeeAsync(account, input, true);
  EXPECT_EQ(f.Run(tiny).GasPrice, BigInteger(128));
}

TEST(ChainFeesTest, AFailedEstimateIsReportedAndItsSendIsNotSent) {
  ScriptedRpcServer server;
  server.Result("eth_gasPrice", "0x64");
  ScriptedRpcServer::Reply reverts;
  reverts.error = nlohmann::json{{"code", 3}, {"message", "execution reverted"}};
  server.Answer("eth_estimateGas", reverts);
  ChainFixture f(LocalChain(server.Url()));
  const auto account = f.controller->PkToAccount(kKey);
  auto estimate = f.controller->GetSendNativeTokenTransactionFeeAsync("0.5", account->Address(), account);
  const TransactionFeeReply fee = f.Run(estimate);
  EXPECT_EQ(fee.Result, GetGasResult::Failed);
  // -1 marks a fee that could not be found, as 0 would read as a free transaction. Price and gas
  // stay empty even though eth_gasPrice has a reply.
  EXPECT_EQ(fee.TransactionFee, plat::Decimal::MinusOne);
  EXPECT_FALSE(fee.GasPrice);
  EXPECT_FALSE(fee.EstimatedGas);
  EXPECT_EQ(fee.ErrorMessage, "execution reverted: eth_estimateGas");
  EXPECT_EQ(f.begun, 1);
  EXPECT_EQ(f.ended, 1);

  // A gas limit is passed in, yet the send still asks for an estimate and stops when that fails.
  // This keeps a transaction that the node expects to revert from being signed and paid for.
  auto send = f.controller->SendNativeTokenAsync("0.5", account->Address(), BigInteger(21000), account);
  const SendTokenReply sent = f.Run(send);
  EXPECT_EQ(sent.Result, SendTokenResult::Failed);
  EXPECT_EQ(sent.TransactionHash, "-1");
  EXPECT_EQ(sent.ErrorMessage, "execution reverted: eth_estimateGas");
  for (const auto& seen : server.SeenRequests()) {
    EXPECT_NE(seen.method, "eth_sendRawTransaction");
    // The digits are searched for without 0x, so the key would be found with or without its
    // prefix, anywhere in the body.
    EXPECT_EQ(seen.body.dump().find("ac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80"), std::string::npos)
        << "the key never reaches a request";
  }

  // A comma is no decimal separator here. The text fails to parse and the error comes back in the
  // reply like one from the node.
  auto unreadable = f.controller->GetSendNativeTokenTransactionFeeAsync("1,5", account->Address(), account);
  const TransactionFeeReply bad = f.Run(unreadable);
  EXPECT_EQ(bad.Result, GetGasResult::Failed);
  EXPECT_EQ(bad.ErrorMessage, "The amount \"1,5\" is not a number.");
}

// --- conversions ----------------------------------------------------------------------------

TEST(ChainConversionsTest, AmountsScaleExactlyAndRoundDown) {
  struct Case {
    const char* amount;
    int decimals;
    const char* units;
  };
  // Digits beyond the token's places are cut and not rounded: 0.019 with 2 places is 1.9 units and
  // gives 1, and 0.9999999 with 6 gives 999999. The value of 29 digits goes past what 64-bit
  // integers or floating point could carry.
  const Case cases[] = {
      {"1.5", 2, "150"},     {"0.019", 2, "1"},   {"1.1", 18, "1100000000000000000"}, {"0.01", 18, "10000000000000000"},
      {"1.5", 6, "1500000"}, {"0", 18, "0"},      {"12345678901234567890.123456789", 9, "12345678901234567890123456789"},
      {"+2", 0, "2"},        {"0.9999999", 6, "999999"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chain::ScaleUp(chain::ParseAmountText(c.amount), c.decimals).str(), c.units) << c.amount;
  // The parser takes plain digits with one point and a leading sign. Grouping commas, outer
  // blanks, exponents and hex are refused, so callers that accept "1,000" have to remove the
  // commas first.
  for (const char* bad : {"", ".", "1,000", " 1", "1 ", "1e5", "0x10", "1.2.3", "-"})
    EXPECT_THROW((void)chain::ParseAmountText(bad), plat::FormatException) << bad;
  // The minus sign itself parses; it is the scaling that refuses a negative amount.
  EXPECT_THROW((void)chain::ScaleUp(chain::ParseAmountText("-1"), 18), std::invalid_argument);

  struct Down {
    const char* units;
    int decimals;
    const char* amount;
  };
  // Trailing zeros are dropped from the text. The last value has 33 digits, more than the decimal
  // type holds: 29 of them stay, and the final places 0123 are lost. Going down is therefore exact
  // only for values that fit.
  const Down downs[] = {{"1500000", 6, "1.5"},
                        {"0", 6, "0"},
                        {"1", 18, "0.000000000000000001"},
                        {"1000000000000000000000", 18, "1000"},
                        {"123456789012345678901234567890123", 18, "123456789012345.67890123456789"}};
  for (const auto& d : downs) EXPECT_EQ(chain::ScaleDown(chain::BigInt(d.units), d.decimals).ToString(), d.amount) << d.units;
}

// A sent amount is the typed amount exactly: places beyond the token's are refused, not cut.
TEST(ChainConversionsTest, SentAmountsRefuseMorePlacesThanTheTokenHas) {
  struct Case {
    const char* amount;
    int decimals;
    const char* units;  // nullptr: refused
  };
  // The counterpart of ScaleUp for amounts that are sent. 0.019 with 2 places gives 1 there and is
  // refused here. 16777217 is 2^24 + 1, the first whole number a float cannot hold, so a detour
  // through float would show.
  const Case cases[] = {
      {"1.123456", 6, "1123456"},
      {"0.000000000000000001", 18, "1"},
      {"1.500000000", 6, "1500000"},  // trailing zeros hold nothing
      {"16777217", 18, "16777217000000000000000000"},
      {"12345678901.123456789012345678", 18, "12345678901123456789012345678"},
      {"1.1234567", 6, nullptr},
      {"0.0000000000000000001", 18, nullptr},
      {"0.019", 2, nullptr},
  };
  for (const auto& c : cases) {
    const plat::Decimal amount = chain::ParseAmountText(c.amount);
    if (c.units) {
      EXPECT_EQ(chain::ScaleUpExact(amount, c.decimals).str(), c.units) << c.amount;
    } else {
      EXPECT_THROW((void)chain::ScaleUpExact(amount, c.decimals), std::invalid_argument) << c.amount;
    }
  }
}

TEST(ChainConversionsTest, DecimalPlacesAndHexBytes) {
  EXPECT_EQ(EvmChainController::GetDecimalAmount(1.25f), 2);
  EXPECT_EQ(EvmChainController::GetDecimalAmount(3.0f), 0);
  EXPECT_EQ(EvmChainController::GetDecimalAmount(1e-05f), 0);
  EXPECT_EQ(EvmChainController::HexStringToByteArray("0x0aFf"), (std::vector<std::uint8_t>{10, 255}));
  // The 0x is optional, and a last digit without a partner is dropped: "abc" gives the one byte
  // 0xab, which is 171.
  EXPECT_EQ(EvmChainController::HexStringToByteArray("abc"), (std::vector<std::uint8_t>{171}));
  EXPECT_THROW((void)EvmChainController::HexStringToByteArray("0xzz"), plat::FormatException);
  EXPECT_EQ(BigInteger::FromHex("0x0").ToHex(), "0x0");
  EXPECT_EQ(BigInteger::FromHex("0xDE0B6B3A7640000").ToString(), "1000000000000000000");
  // At least one hex digit is needed: a bare "0x" is refused and not read as zero.
  for (const char* bad : {"", "0x", "0xg1"}) EXPECT_THROW((void)BigInteger::FromHex(bad), std::invalid_argument) << bad;
}

TEST(ChainConversionsTest, TokenAmountTextUsesTheContractsDecimals) {
  ScriptedRpcServer server;
  // The contract's reply to the decimals read, one 32-byte word with the value 2.
  server.Result("eth_call", "0x0000000000000000000000000000000000000000000000000000000000000002");
  ChainFixture f(LocalChain(server.Url()));
  const auto account = f.controller->PkToAccount(kKey);
  // Grouping commas are accepted here, unlike in ParseAmountText. 1000.019 with 2 places is
  // 100001.9 units, cut to 100001.
  auto units = f.controller->GetStringToDecimalAmountAsync("0x5FbDB2315678afecb367f032d93F642f64180aa3", "1,000.019", account);
  EXPECT_EQ(f.Run(units), BigInteger(100001));
  EXPECT_EQ(f.begun, 2) << "the conversion and its decimals read each bracket themselves";
  EXPECT_EQ(f.ended, 2);
  server.Answer("eth_call", ScriptedRpcServer::Reply::WithStatus(503));
  auto failing = f.controller->GetStringToDecimalAmountAsync("0x5FbDB2315678afecb367f032d93F642f64180aa3", "1", account);
  // This conversion has no result type to carry an error, so the failure is thrown to the caller.
  // It also shows that the decimals are read from the contract again and not kept from the first
  // call.
  EXPECT_THROW(f.Run(failing), RpcClientUnknownException);
  EXPECT_EQ(f.begun, f.ended);
}

// The conversion of an amount that is sent: every place the token has, and a place more is
// refused rather than cut.
TEST(ChainConversionsTest, AnAmountThatIsSentKeepsItsPlacesOrIsRefused) {
  ScriptedRpcServer server;
  // 0x12 is 18 decimals.
  server.Result("eth_call", "0x0000000000000000000000000000000000000000000000000000000000000012");
  ChainFixture f(LocalChain(server.Url()));
  const auto account = f.controller->PkToAccount(kKey);
  const char* contract = "0x5FbDB2315678afecb367f032d93F642f64180aa3";
  auto wei = f.controller->GetStringToExactAmountAsync(contract, "0.000000000000000001", account);
  EXPECT_EQ(f.Run(wei), BigInteger(1));
  // 16,777,217 * 10^18 + 1: the last unit survives beside a large whole part, which a
  // floating-point step would lose.
  auto large = f.controller->GetStringToExactAmountAsync(contract, "16,777,217.000000000000000001", account);
  EXPECT_EQ(f.Run(large).ToString(), "16777217000000000000000001");
  // 19 places for a token with 18. GetStringToDecimalAmountAsync would cut such an amount; this
  // conversion throws, and the load actions still end in pairs.
  auto finer = f.controller->GetStringToExactAmountAsync(contract, "0.0000000000000000019", account);
  EXPECT_THROW(f.Run(finer), std::invalid_argument);
  EXPECT_EQ(f.begun, f.ended);
}

// --- accounts -------------------------------------------------------------------------------

TEST(ChainAccountsTest, PhrasesKeysAndTheirFailures) {
  // Phrases and keys are turned into accounts on the client, so nothing has to listen at this
  // address.
  ChainFixture f(LocalChain("http://127.0.0.1:1/"));
  const auto account = f.controller->SpToAccount(kPhrase);
  EXPECT_EQ(account->Address(), "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266");
  EXPECT_EQ(account->PrivateKey(), kKey);
  EXPECT_EQ(account->ChainId(), BigInteger(1337));
  // Blanks around the phrase are ignored. The chain id is decimal text and goes into the account
  // for signing; it has no part in deriving the key.
  const auto other = f.controller->SpToAccountWithChainId(std::string("  ") + kPhrase + " ", "8453");
  EXPECT_EQ(other->Address(), account->Address()) << "the address does not depend on the chain";
  EXPECT_EQ(other->ChainId(), BigInteger(8453));
  EXPECT_EQ(f.controller->ConvertPrivateKeyToWalletAddress(kKey), account->Address());
  EXPECT_EQ(f.controller->ConvertSecretRecoveryPhraseToPrivateKey(kPhrase).PrivateKey, kKey);

  // Eleven words, a count that no phrase can have. The Convert calls report this in their result
  // with an empty address or a message, while the calls below that return an account throw.
  const std::string eleven = "test test test test test test test test test test test";
  const auto address = f.controller->ConvertSecretRecoveryPhraseToWalletAddress(eleven);
  EXPECT_EQ(address.Result, ConvertSecretRecoveryPhraseToWalletAddressResult::Failed);
  EXPECT_TRUE(address.WalletAddress.empty());
  const auto key = f.controller->ConvertSecretRecoveryPhraseToPrivateKey(eleven);
  EXPECT_EQ(key.Result, ConvertSecretRecoveryPhraseToPrivateKeyResult::Failed);
  EXPECT_EQ(key.ErrorMessage, "The recovery phrase must have 12, 15, 18, 21 or 24 words.");
  // 0x539 is 1337 in hex, a valid number in the wrong notation, and is refused instead of being
  // read as another id.
  EXPECT_THROW((void)f.controller->SpToAccountWithChainId(kPhrase, "0x539"), std::invalid_argument);
  EXPECT_THROW((void)f.controller->PkToAccount("0x1234"), std::invalid_argument);

  // A typed-in phrase whose checksum does not match is refused; stored ones still load.
  const std::string typo = "test test test test test test test test test test test test";
  // Twelve words from the list, so count and spelling pass and the checksum alone fails.
  EXPECT_EQ(f.controller->CheckSecretRecoveryPhrase(typo).Result, CreateSecretRecoveryPhraseResult::Failed);
  EXPECT_EQ(f.controller->CheckSecretRecoveryPhrase(kPhrase).Result, CreateSecretRecoveryPhraseResult::Success);
  EXPECT_NO_THROW((void)f.controller->SpToAccount(typo));
}

TEST(ChainAccountsTest, CreatedPhrasesAreFreshValidAndRoundTrip) {
  ChainFixture f(LocalChain("http://127.0.0.1:1/"));
  const auto first = f.controller->CreateSecretRecoveryPhrase();
  const auto second = f.controller->CreateSecretRecoveryPhrase();
  ASSERT_EQ(first.Result, CreateSecretRecoveryPhraseResult::Success);
  EXPECT_FALSE(first.ErrorMessage);
  // Two phrases of twelve words agree by chance with a negligible probability, so equal ones would
  // mean that the random source repeats.
  EXPECT_NE(first.SecretRecoveryPhrase, second.SecretRecoveryPhrase);
  EXPECT_EQ(chain::PhraseWords(first.SecretRecoveryPhrase).size(), 12u);
  EXPECT_EQ(f.controller->CheckSecretRecoveryPhrase(first.SecretRecoveryPhrase).Result,
            CreateSecretRecoveryPhraseResult::Success);
  EXPECT_EQ(f.controller->ConvertSecretRecoveryPhraseToWalletAddress(first.SecretRecoveryPhrase).Result,
            ConvertSecretRecoveryPhraseToWalletAddressResult::Success);
  // 13 is not one of the permitted word counts. The failure comes as a result with an empty
  // phrase, and an empty phrase must not be shown to a user as a new wallet.
  const auto wrongCount = f.controller->CreateSecretRecoveryPhrase(chain::EnglishWordList(), 13);
  EXPECT_EQ(wrongCount.Result, CreateSecretRecoveryPhraseResult::Failed);
  EXPECT_TRUE(wrongCount.SecretRecoveryPhrase.empty());
  EXPECT_EQ(chain::PhraseWords(f.controller->CreateSecretRecoveryPhrase(chain::EnglishWordList(), 24).SecretRecoveryPhrase)
                .size(),
            24u);
}

}  // namespace
}  // namespace kiv::test

namespace kiv::test {
namespace {

// A cancelled read reports the cancellation, but a send whose transaction the node has accepted
// must give its hash: a caller told "cancelled" might send the same amount a second time.
TEST(ChainSendsTest, AnAcceptedTransactionsHashSurvivesALaterCancellation) {
  ScriptedRpcServer server;
  server.Result("eth_gasPrice", "0x64");
  server.Result("eth_estimateGas", "0x5208");
  server.Result("eth_getTransactionCount", "0x7");
  const std::string hash = "0x" + std::string(64, 'a');
  auto accepted = ScriptedRpcServer::Reply::WithResult(hash);
  // A gated reply is held back by the server until OpenGate, which fixes the moment of the
  // cancellation between the arrival of the request and its answer.
  accepted.gated = true;
  server.Answer("eth_sendRawTransaction", accepted);
  ChainFixture f(LocalChain(server.Url()));
  plat::CancellationTokenSource cancel;
  auto send = f.controller->SendNativeTokenUsePkAsync("0.01", "0x70997970C51812dc3A010C7d01b50e0d17dc79C8", std::nullopt,
                                                      kKey, cancel.Token());
  // Frames run the send's requests; the last one is held by the server until the token is
  // cancelled.
  for (int frame = 0; frame < 1000 && !server.WaitUntilSeen("eth_sendRawTransaction", std::chrono::milliseconds(20)); ++frame)
    f.engine.StepFrame();
  // Without this check the token might be cancelled before the transaction was sent, which is a
  // different case with a different result.
  ASSERT_TRUE(server.HasSeen("eth_sendRawTransaction"));
  // The order matters: the token is already cancelled when the reply is let through.
  cancel.Cancel();
  server.OpenGate();
  const SendTokenReply reply = f.Run(send);
  EXPECT_EQ(reply.Result, SendTokenResult::Success);
  EXPECT_EQ(reply.TransactionHash, hash);
  EXPECT_FALSE(reply.ErrorMessage);
  EXPECT_EQ(f.begun, f.ended);
}

// A receipt poll that gets no usable reply says nothing of the transaction, which may be
// mined already: the wait goes on, bounded by its time-out. The node's error object ends it.
TEST(ChainSendsTest, AReceiptWaitOutlastsLostPollsAndEndsOnTheNodesError) {
  ScriptedRpcServer::Reply nodeError;
  nodeError.error = nlohmann::json{{"code", -32000}, {"message", "header not found"}};
  const auto mined = ScriptedRpcServer::Reply::WithResult({{"status", "0x1"}, {"logs", nlohmann::json::array()}});
  const auto none = ScriptedRpcServer::Reply::WithResult(nullptr);
  const auto lost = ScriptedRpcServer::Reply::WithStatus(502);
  struct Case {
    const char* name;
    std::vector<ScriptedRpcServer::Reply> receipts;
    ApproveResult result;
    std::string failure;  // a part of the error text
    int minPolls, maxPolls;
  };
  // The first case takes one reply for each poll, so exactly five polls reach the mined receipt.
  // In the second the one reply repeats: a poll a second for 10 s gives about ten, and 9 to 12
  // leaves room for frames and replies. The node's error ends the wait at the first poll.
  const std::vector<Case> cases = {
      {"lost polls, then mined", {lost, ScriptedRpcServer::Reply::WithStatus(503), none, lost, mined},
       ApproveResult::Success, "", 5, 5},
      {"no usable reply ever", {lost}, ApproveResult::Failed, "within the wait", 9, 12},
      {"the node's error", {nodeError}, ApproveResult::Failed, "header not found", 1, 1},
  };
  // Shortened from minutes to seconds so that the case without a usable reply ends after few
  // polls. Both are process-wide and are read by the controllers made in the loop.
  EvmChainController::ReceiptWaitTimeout = std::chrono::seconds(10);
  EvmChainController::ReceiptPollInterval = std::chrono::seconds(1);
  const std::string hash = "0x" + std::string(64, 'b');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRpcServer server;
    server.Result("eth_gasPrice", "0x64");
    server.Result("eth_estimateGas", "0xb411");
    server.Result("eth_getTransactionCount", "0x7");
    server.Result("eth_sendRawTransaction", hash);
    server.AnswerInTurn("eth_getTransactionReceipt", c.receipts);
    EvmChainSettings chain = LocalChain(server.Url());
    // LocalChain leaves the router unset, so it is filled in before the fixture takes its copy of
    // the entry.
    chain.uniSwapV2RouterAddress = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
    ChainFixture f(chain);
    const double start = plat::Time::realtimeSinceStartup();
    auto approve = f.controller->ApproveTokenUniSwapV2Async("0x5FbDB2315678afecb367f032d93F642f64180aa3", BigInteger(5),
                                                            f.controller->PkToAccount(kKey));
    const ApproveReply reply = f.Run(approve);
    EXPECT_EQ(reply.Result, c.result);
    // Checked for the failed cases too: the approval was sent before the wait began, so a caller
    // needs the hash to look it up later.
    EXPECT_EQ(reply.ApproveTransactionHash, hash) << "the hash of the sent transaction stays";
    // For the success case the part looked for is empty, and an empty text is found in any string,
    // so this check says something only about the failures.
    EXPECT_NE(reply.ErrorMessage.find(c.failure), std::string::npos) << reply.ErrorMessage;
    int polls = 0;
    for (const auto& seen : server.SeenRequests()) polls += seen.method == "eth_getTransactionReceipt";
    EXPECT_GE(polls, c.minPolls);
    EXPECT_LE(polls, c.maxPolls);
    // Measured on the engine's time: the 10 s of the wait and 2 s for the requests before it and
    // the last poll.
    EXPECT_LE(plat::Time::realtimeSinceStartup() - start, 12.0) << "bounded by the wait's time-out";
    EXPECT_EQ(f.begun, f.ended);
  }
  // ResetProcessState does not set this time-out, so the test itself sets 120 s for the tests that
  // run after it.
  EvmChainController::ReceiptWaitTimeout = std::chrono::seconds(120);
}

}  // namespace
}  // namespace kiv::test
