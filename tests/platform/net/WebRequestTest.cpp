/*
 * Checks web requests end to end against loopback peers that answer, stay silent, break off, or
 * show a certificate nobody vouches for. A test usually builds a request, sends it from the main
 * thread and runs engine frames until it is done, then compares its result, status, text and error
 * with what was expected, and often the server's record with what was built. The worker carries
 * the transfer, but the outcome is applied on the main thread, so the tests of aborts, waits and
 * shutdown turn on which side has acted so far. Three tables drive parameterised suites over the
 * shared fixture: the request sent, the way a response ends, and broken replies. The rules for
 * custom methods and redirects are checked without server or engine.
 */
#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "platform/net/WebWorker.h"
#include "tests/peers/web/NetTestPeers.h"

namespace plat {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;
using test::SeenRequest;

// The most frames an ordinary wait may run before the test fails rather than hangs.
constexpr int kWebFrames = 10;

// The server is declared first so that it outlives the engine: the engine's shutdown
// closes the client's connections before the server stops.
class WebRequestTest : public ::testing::Test {
 protected:
  // Needs a living engine: a test that resets the optional must not call this afterwards.
  Engine& engine() { return *engine_; }

  // Sends the request and runs frames until it is done.
  void Complete(const std::shared_ptr<WebRequest>& request) {
    // Sending throws if the request was sent before, so each request passes through here once at
    // most. A failed ASSERT returns from this helper only, and the calling test goes on.
    request->SendWebRequest();
    ASSERT_TRUE(engine().RunUntil([&] { return request->isDone(); }, kWebFrames)) << request->url();
  }

  // Runs frames until no transfer is left on the worker.
  bool Drain() {
    // An aborted request is done before its transfer has left the worker, so isDone() cannot stand
    // in for this count. False means that a job was still pending after 3 frames.
    return engine().RunUntil([&] { return engine().loop().PendingPoolJobs() == 0; }, 3);
  }

  LocalHttpServer server_;
  // An optional so that the shutdown test can destroy the engine while it still holds its
  // requests.
  std::optional<Engine> engine_{std::in_place};
};

// --- what goes on the wire -----------------------------------------------------------------------

struct ShapeCase {
  const char* name;
  // A function rather than a finished request, because the table exists before the fixture's
  // server does and the URL needs that server's port.
  std::function<std::shared_ptr<WebRequest>(const LocalHttpServer&)> make;
  std::string method;
  std::string path;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // each arrives exactly once with this value
  std::vector<std::string> absent;                           // headers that must not arrive
  std::vector<std::pair<std::string, std::string>> params;   // as the server decoded them
};

// GoogleTest finds this by its name and the argument's type, and shows the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class WebRequestShape : public WebRequestTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(WebRequestShape, ServerSeesExactlyTheRequestBuilt) {
  const ShapeCase& c = GetParam();
  const auto request = c.make(server_);
  Complete(request);
  ASSERT_EQ(request->result(), WebRequestResult::Success) << request->error();

  const std::vector<SeenRequest> seen = server_.Seen();
  // ASSERT, since the next line reads the first element. Exactly one also shows that nothing was
  // sent twice.
  ASSERT_EQ(seen.size(), 1u);
  const SeenRequest& s = seen[0];
  EXPECT_EQ(s.method, c.method);
  EXPECT_EQ(s.path, c.path);
  EXPECT_EQ(s.body, c.body);
  EXPECT_EQ(request->text(), c.body) << "the echo route answers with the request body";
  for (const auto& [name, value] : c.headers) {
    // The count catches a header sent twice, which the value found below would not reveal. A
    // missing header fails here, and the check of the iterator then keeps it from being
    // dereferenced.
    EXPECT_EQ(s.HeaderCount(name), 1u) << name;
    auto it = s.headers.find(name);
    if (it != s.headers.end()) {
      EXPECT_EQ(it->second, value) << name;
    }
  }
  for (const std::string& name : c.absent) EXPECT_EQ(s.HeaderCount(name), 0u) << name;
  for (const auto& [name, value] : c.params) {
    auto it = s.params.find(name);
    ASSERT_NE(it, s.params.end()) << name;
    EXPECT_EQ(it->second, value) << name;
  }
}

// The length 6 is given because the literal starts with a zero byte, at which a plain C string
// would end. With "tail" that makes 6 + 4 = 10 bytes, the Content-Length the binary case expects.
const std::string kBinary = std::string("\0\x01\xff\r\n\x7f", 6) + "tail";

INSTANTIATE_TEST_SUITE_P(
    Requests, WebRequestShape,
    ::testing::Values(
        ShapeCase{"GetWithHeaders",
                  [](const LocalHttpServer& s) {
                    // The server reports the path without its query, so "/echo/get" is expected
                    // there, and "two%20words" comes back decoded as "two words" among the
                    // parameters.
                    auto r = WebRequest::Get(s.Url("/echo/get?q=1&r=two%20words"));
                    r->SetRequestHeader("X-Token", "first");
                    r->SetRequestHeader("x-token", "second");  // same name: replaces
                    r->SetRequestHeader("Accept", "application/vnd.msgpack");
                    return r;
                  },
                  "GET",
                  "/echo/get",
                  "",
                  {{"X-Token", "second"}, {"Accept", "application/vnd.msgpack"}},
                  {"Content-Type", "Content-Length"},
                  {{"q", "1"}, {"r", "two words"}}},
        ShapeCase{"PostJson",
                  [](const LocalHttpServer& s) {
                    // The body is 32 bytes long, as the expected Content-Length says. Expect must
                    // be absent: libcurl can add it to a request with a body by itself, and would
                    // then wait for the server's go-ahead before sending that body.
                    auto r = WebRequest::Post(s.Url("/echo/json"), R"({"query":"{ a }","variables":{}})",
                                              "application/json");
                    r->SetRequestHeader("Accept", "application/vnd.msgpack");
                    return r;
                  },
                  "POST",
                  "/echo/json",
                  R"({"query":"{ a }","variables":{}})",
                  {{"Content-Type", "application/json"},
                   {"Accept", "application/vnd.msgpack"},
                   {"Content-Length", "32"}},
                  {"Expect"},
                  {}},
        ShapeCase{"PostBinaryBytesExactly",
                  [](const LocalHttpServer& s) {
                    // Carries a zero byte, a line break and a byte above 127, so a body handled as
                    // a C string or as text would arrive changed.
                    return WebRequest::Post(s.Url("/echo/bin"), kBinary, "application/octet-stream");
                  },
                  "POST",
                  "/echo/bin",
                  kBinary,
                  {{"Content-Type", "application/octet-stream"}, {"Content-Length", "10"}},
                  {},
                  {}},
        ShapeCase{"PostWithoutContentType",
                  [](const LocalHttpServer& s) { return WebRequest::Post(s.Url("/echo/raw"), "raw", ""); },
                  "POST",
                  "/echo/raw",
                  "raw",
                  {},
                  {"Content-Type"},
                  {}},
        ShapeCase{"PostFormEncodesEachField",
                  [](const LocalHttpServer& s) {
                    // A space becomes %20 and not a plus, a real plus becomes %2B, and "&" and "="
                    // inside a value become %26 and %3D so that they do not split the fields. The
                    // two bytes \xC3\xA9 are encoded one by one, "~" stays, and an empty value
                    // keeps its name, as "empty=". The server's decoded parameters prove the way
                    // back.
                    return WebRequest::PostForm(s.Url("/echo/form"),
                                                {{"name", "a b&c=d"}, {"text", "\xC3\xA9+~"}, {"empty", ""}});
                  },
                  "POST",
                  "/echo/form",
                  "name=a%20b%26c%3Dd&text=%C3%A9%2B~&empty=",
                  {{"Content-Type", "application/x-www-form-urlencoded"}},
                  {},
                  {{"name", "a b&c=d"}, {"text", "\xC3\xA9+~"}, {"empty", ""}}},
        ShapeCase{"EmptyHeaderValueSendsNoHeader",
                  [](const LocalHttpServer& s) {
                    auto r = WebRequest::Get(s.Url("/echo/none"));
                    r->SetRequestHeader("Accept", "");  // also drops libcurl's own "*/*"
                    return r;
                  },
                  "GET",
                  "/echo/none",
                  "",
                  {},
                  {"Accept"},
                  {}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// --- how a response ends -------------------------------------------------------------------------

struct OutcomeCase {
  const char* name;
  std::string path;
  std::size_t maxBytes;  // 0: the default bound
  WebRequestResult result;
  // The status of a reply that came whole, error replies included; 0 where the transfer failed or
  // was cut off by the bound.
  std::int64_t status;
  std::string body;
  std::string errorHas;  // empty: no error text at all
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class WebRequestOutcome : public WebRequestTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(WebRequestOutcome, ResultStatusBodyAndError) {
  const OutcomeCase& c = GetParam();
  const auto request = WebRequest::Get(server_.Url(c.path));
  // The bound has to be set before sending, since a sent request refuses changes. With 0 the
  // setter is not called, which leaves the default in force.
  if (c.maxBytes > 0) request->set_maxResponseBytes(c.maxBytes);
  // A request that has not been sent yet already reads as InProgress.
  EXPECT_EQ(request->result(), WebRequestResult::InProgress);
  Complete(request);
  EXPECT_EQ(request->result(), c.result) << request->error();
  EXPECT_EQ(request->responseCode(), c.status);
  EXPECT_EQ(request->text(), c.body);
  // The same body through the byte view: built with an explicit size, so it would also show a
  // length that differs from text().
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(request->data().data()), request->data().size()), c.body);
  if (c.errorHas.empty()) {
    EXPECT_EQ(request->error(), "");
  } else {
    EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << request->error();
  }
}

// The bound of 1000 is tested in two ways: /large/5000 announces its length, while /chunked/5000
// announces none, so the excess shows only as the bytes come in. In the last case the body "hello
// body" has 10 bytes and would fit into 20; the headers push it over. A response cut off in any of
// these ways keeps neither status nor body, whereas an error status keeps both.
INSTANTIATE_TEST_SUITE_P(
    Responses, WebRequestOutcome,
    ::testing::Values(
        OutcomeCase{"Ok", "/hello", 0, WebRequestResult::Success, 200, "hello body", ""},
        OutcomeCase{"NoContent", "/status/204", 0, WebRequestResult::Success, 204, "", ""},
        OutcomeCase{"NotFound", "/status/404", 0, WebRequestResult::ProtocolError, 404, "status 404 body",
                    "404 Not Found"},
        OutcomeCase{"ServerError", "/status/500", 0, WebRequestResult::ProtocolError, 500, "status 500 body", "500"},
        OutcomeCase{"Unavailable", "/status/503", 0, WebRequestResult::ProtocolError, 503, "status 503 body", "503"},
        OutcomeCase{"PlainHttpRedirectIsRefused", "/redirect", 0, WebRequestResult::ProtocolError, 302, "",
                    "Redirect refused"},
        OutcomeCase{"TruncatedBodyIsNoSuccess", "/truncated", 0, WebRequestResult::ConnectionError, 0, "", "partial"},
        OutcomeCase{"ChunkedUnderTheBound", "/chunked/5000", 65536, WebRequestResult::Success, 200,
                    std::string(5000, 'x'), ""},
        OutcomeCase{"AnnouncedLengthOverTheBound", "/large/5000", 1000, WebRequestResult::DataProcessingError, 0, "",
                    "limit of 1000 bytes"},
        OutcomeCase{"ChunkedBodyOverTheBound", "/chunked/5000", 1000, WebRequestResult::DataProcessingError, 0, "",
                    "limit of 1000 bytes"},
        OutcomeCase{"HeadersCountTowardsTheBound", "/hello", 20, WebRequestResult::DataProcessingError, 0, "",
                    "limit of 20 bytes"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, ResponseHeadersAreThoseOfTheResponse) {
  for (const std::string path : {"/hello"}) {
    const auto request = WebRequest::Get(server_.Url(path));
    Complete(request);
    ASSERT_EQ(request->result(), WebRequestResult::Success) << path;
    // Names are looked up without regard to case, here all in small letters and on the next line
    // all in capitals.
    EXPECT_EQ(request->GetResponseHeader("x-reply"), "one") << path;
    // A header sent twice is joined with a comma in this lookup, while the full list below keeps
    // "a" and "b" as two entries in the order they came.
    EXPECT_EQ(request->GetResponseHeader("X-MULTI"), "a, b") << path;
    EXPECT_EQ(request->GetResponseHeader("Content-Length"), "10") << path;
    // An absent header is nullopt, which a caller can tell from one sent with an empty value.
    EXPECT_EQ(request->GetResponseHeader("X-Absent"), std::nullopt);
    std::vector<std::string> multi;
    for (const WebRequestHeader& h : request->GetResponseHeaders())
      if (h.name == "X-Multi") multi.push_back(h.value);
    EXPECT_EQ(multi, (std::vector<std::string>{"a", "b"})) << path;
  }
}

// The access token must never reach a host that a redirect names.
TEST_F(WebRequestTest, RedirectsToAnotherOriginOrOfAPostAreRefusedAndSendNothingThere) {
  // A second server on the same host: its port alone makes it another origin.
  LocalHttpServer other;
  struct Case {
    const char* name;
    bool post;
    std::string to;
  };
  // The two targets on the first server show that the same origin is not enough: a POST is refused
  // there, and so is a GET over plain http.
  const std::vector<Case> cases = {
      {"POST to another port", true, other.Url("/echo/stolen")},
      {"POST to the same origin", true, server_.Url("/echo/same")},
      {"GET to another port", false, other.Url("/hello")},
      {"GET over plain http to the same origin", false, server_.Url("/hello")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string url = server_.Url("/redirect-to?to=" + c.to);
    const auto request = c.post ? WebRequest::Post(url, R"({"query":"{ me }"})", "application/json")
                                : WebRequest::Get(url);
    // Stands for the credentials a followed redirect would carry along to its target.
    request->SetRequestHeader("X-App-Access-Token", "token-that-stays-home");
    Complete(request);
    EXPECT_EQ(request->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request->responseCode(), 302);
    EXPECT_NE(request->error().find("Redirect refused"), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "redirect body") << "the redirect's own reply, never the other host's";
  }
  const auto seen = server_.Seen();
  // Four cases make four requests. Had a redirect to the same origin been followed, its target
  // would have been recorded here as a fifth.
  ASSERT_EQ(seen.size(), cases.size()) << "each request reached the first server once, and was not sent again";
  EXPECT_TRUE(other.Seen().empty()) << "nothing reached the other server";
}

TEST(WebRequestCustom, OnlyOtherMethodsInCapitalsAreAccepted) {
  // GET and POST have functions of their own and are turned away here. Small letters are refused
  // too, as are a space or a line break, which would let the method write further parts of the
  // request head.
  for (const char* bad : {"", "GET", "POST", "patch", "PATCH /x", "DEL\r\nX"}) {
    EXPECT_THROW((void)WebRequest::Custom(bad, "http://127.0.0.1/"), std::invalid_argument) << bad;
  }
  // Building a request sends nothing, so this test does without a server and an engine.
  const auto request = WebRequest::Custom("PATCH", "http://127.0.0.1/", "{}", "application/json");
  EXPECT_EQ(request->method(), "PATCH");
  EXPECT_EQ(request->GetRequestHeader("Content-Type"), "application/json");
}

TEST(WebRedirectPolicy, OnlyGetsFromHttpsToTheSameOriginAreFollowed) {
  struct Case {
    const char* method;
    const char* from;
    const char* to;
    bool allowed;
  };
  for (const Case& c : {
           Case{"GET", "https://api.example/a", "https://api.example/b?x=1", true},
           Case{"GET", "https://api.example/a", "https://API.Example:443/b", true},
           Case{"GET", "https://api.example:8443/a", "https://api.example:8443/b", true},
           Case{"GET", "https://api.example/a", "http://api.example/b", false},
           Case{"GET", "https://api.example/a", "https://api.example:8443/b", false},
           Case{"GET", "https://api.example/a", "https://evil.example/b", false},
           Case{"GET", "https://api.example/a", "https://api.example.evil.example/b", false},
           Case{"GET", "https://api.example/a", "https://api.example@evil.example/b", false},
           Case{"GET", "http://api.example/a", "http://api.example/b", false},
           Case{"GET", "https://api.example/a", "ftp://api.example/b", false},
           Case{"GET", "https://api.example/a", "not a url", false},
           Case{"POST", "https://api.example/a", "https://api.example/b", false},
       }) {
    // The rule is called directly because the loopback server speaks plain http, where the policy
    // refuses every redirect; the allowed cases could not be reached through it.
    EXPECT_EQ(detail::IsRedirectAllowed(c.method, c.from, c.to), c.allowed) << c.method << " " << c.from << " -> " << c.to;
  }
}

TEST_F(WebRequestTest, ConcurrentRequestsEachGetTheirOwnResponse) {
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < 6; ++i) {
    // All six are sent before a frame runs, so they are under way together. Path and body carry
    // the number, which makes a reply handed to the wrong request visible.
    requests.push_back(WebRequest::Post(server_.Url("/echo/" + std::to_string(i)), "body " + std::to_string(i),
                                        "text/plain"));
    requests.back()->SendWebRequest();
  }
  ASSERT_TRUE(engine().RunUntil(
      [&] {
        for (const auto& r : requests)
          if (!r->isDone()) return false;
        return true;
      },
      kWebFrames));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(requests[i]->result(), WebRequestResult::Success) << i;
    EXPECT_EQ(requests[i]->text(), "body " + std::to_string(i));
  }
}

// --- peers that fail -----------------------------------------------------------------------------

TEST_F(WebRequestTest, UnreachableOrRefusedUrlsAreConnectionErrors) {
  test::ClosedPort closed;
  // The second text only labels a failure in the test's output; the request's own error text is
  // merely required not to be empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {closed.Url("/x"), "refused"},
      {"ftp://127.0.0.1/file", "ftp is not fetched"},
      {"file:///etc/hostname", "local files are not fetched"},
      {"http://[::1/", "malformed URL"},
  };
  for (const auto& [url, why] : cases) {
    // Even a malformed URL is accepted when the request is built. The refusal comes as a result
    // after sending, so callers have one place to handle it.
    const auto request = WebRequest::Get(url);
    Complete(request);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError) << why;
    EXPECT_EQ(request->responseCode(), 0) << why;
    EXPECT_EQ(request->text(), "") << why;
    EXPECT_FALSE(request->error().empty()) << why;
  }
}

struct RawCase {
  const char* name;
  // Sent as it stands, so it can be cut short or not be HTTP at all. Empty means that the
  // connection ends without a reply.
  std::string reply;
  // How the connection ends after the reply: true for a reset, false for an ordinary close.
  // Neither may pass for the end of a body that is still incomplete.
  bool reset;
  WebRequestResult result;
  std::string body;
};

void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }

class WebRequestRawPeer : public WebRequestTest, public ::testing::WithParamInterface<RawCase> {};

TEST_P(WebRequestRawPeer, BrokenRepliesAreNeverSuccess) {
  const RawCase& c = GetParam();
  test::RawPeer peer(c.reply, c.reset);
  const auto request = WebRequest::Get(peer.Url("/raw"));
  Complete(request);
  EXPECT_EQ(request->result(), c.result) << request->error();
  // Bytes that arrived before the break are dropped: the cases that deliver "0123456789" or
  // "hello" and then fail expect an empty text.
  EXPECT_EQ(request->text(), c.body);
  if (c.result != WebRequestResult::Success) {
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
  }
}

// Promises 100 bytes; the cases that use it send 10, so 90 are missing when the connection ends.
const std::string kHead100 = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n";

// The first case is the control: it shows that the peer can produce a success, so that the
// failures below come from the broken replies. The chunked case sends one whole chunk of 5 bytes
// but never the closing chunk of size 0, without which the body has not ended.
INSTANTIATE_TEST_SUITE_P(
    Replies, WebRequestRawPeer,
    ::testing::Values(
        RawCase{"CompleteReplyForComparison", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false,
                WebRequestResult::Success, "hello"},
        RawCase{"ResetBeforeAnyReply", "", true, WebRequestResult::ConnectionError, ""},
        RawCase{"ResetInTheBody", kHead100 + "0123456789", true, WebRequestResult::ConnectionError, ""},
        RawCase{"ClosedInTheBody", kHead100 + "0123456789", false, WebRequestResult::ConnectionError, ""},
        RawCase{"ClosedInAChunkedBody", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", false,
                WebRequestResult::ConnectionError, ""},
        RawCase{"ClosedWithoutReply", "", false, WebRequestResult::ConnectionError, ""},
        RawCase{"NotHttp", "SSH-2.0-peer\r\n\r\n", false, WebRequestResult::ConnectionError, ""}),
    [](const ::testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, CertificateOfNoTrustedAuthorityIsRefused) {
  test::SelfSignedTlsServer tls;
  const auto request = WebRequest::Get(tls.Url("/secret"));
  Complete(request);
  EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
  EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
  EXPECT_EQ(request->text(), "");
  EXPECT_EQ(tls.Served(), 0) << "nothing may be sent over an unverified connection";
}

TEST_F(WebRequestTest, AnAddedCertificateIsTrustedAloneAndUntilCleared) {
  test::SelfSignedTlsServer added;
  test::SelfSignedTlsServer other;  // a certificate of its own, never added
  // The setting belongs to the class and not to one request, so it applies to whatever is sent
  // next. While it holds, the added certificate replaces the system's store instead of extending
  // it.
  WebRequest::SetTestTrustedCertificates(added.CertificatePem());
  const auto trusted = WebRequest::Get(added.Url("/page/one"));
  trusted->SetRequestHeader("X-Probe", "1");
  Complete(trusted);
  const auto refused = WebRequest::Get(other.Url("/page/one"));
  Complete(refused);
  // Clearing comes before the checks, because a failed ASSERT would leave the test and carry the
  // setting over into later tests.
  WebRequest::SetTestTrustedCertificates("");
  // Goes to the server that was trusted a moment ago, so a success here would mean that a
  // connection or decision from the earlier trust was still in use.
  const auto cleared = WebRequest::Get(added.Url("/page/two"));
  Complete(cleared);

  EXPECT_EQ(trusted->result(), WebRequestResult::Success) << trusted->error();
  EXPECT_EQ(trusted->text(), "page");
  ASSERT_EQ(added.Seen().size(), 1U);
  EXPECT_EQ(added.Seen()[0].headers.find("X-Probe")->second, "1");
  EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError) << "only the added certificate is trusted";
  EXPECT_EQ(other.Served(), 0);
  EXPECT_EQ(cleared->result(), WebRequestResult::ConnectionError) << "cleared: the system's store again";
  // Still 1: the request after the clearing reached the same server but was given no page.
  EXPECT_EQ(added.Served(), 1);
}

// --- time-outs and aborts ------------------------------------------------------------------------

TEST_F(WebRequestTest, SilentServerTimesOut) {
  // A few frames suffice: the stepped clock waits for the worker instead of spinning.
  struct TimeoutCase {
    const char* name;
    // The two ways to set the same limit, one in milliseconds and one in whole seconds.
    std::function<void(WebRequest&)> set;
  };
  const std::vector<TimeoutCase> cases = {
      {"fine", [](WebRequest& r) { r.set_timeoutMilliseconds(300ms); }},
      {"whole seconds", [](WebRequest& r) { r.set_timeout(1); }},
  };
  // Grows with each case, as the server's record covers the whole test: 1 request after the first
  // case and 2 after the second.
  std::size_t served = 0;
  for (const TimeoutCase& c : cases) {
    const auto request = WebRequest::Get(server_.Url("/silent"));
    // Set before sending; afterwards the setters throw.
    c.set(*request);
    request->SendWebRequest();
    ASSERT_TRUE(engine().RunUntil([&] { return request->isDone(); }, 10)) << c.name;
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError) << c.name;
    EXPECT_EQ(request->error(), "Request timeout") << c.name;
    EXPECT_EQ(request->responseCode(), 0) << c.name;
    EXPECT_EQ(server_.Seen().size(), ++served) << c.name << ": the request reached the server";
  }
}

TEST_F(WebRequestTest, AbortOnTheMainThreadEndsTheRequestAtOnce) {
  const auto request = WebRequest::Get(server_.Url("/silent"));
  request->SendWebRequest();
  // Waits until the server holds the request, so that the abort meets a transfer under way and not
  // one still queued.
  ASSERT_TRUE(server_.WaitForRequests(1));
  EXPECT_FALSE(request->isDone());
  request->Abort();
  // No frame has run since the abort, so the outcome was set inside the call itself.
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->error(), "Request aborted");
  // The worker drops the transfer; its late completion changes nothing.
  ASSERT_TRUE(Drain());
  // Gives a completion that the worker may have posted late the frames to run, so that the check
  // below would catch it overwriting the outcome.
  engine().StepFrames(2);
  EXPECT_EQ(request->error(), "Request aborted");
  request->Abort();  // already done: nothing happens
  EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequestTest, AnAbortOnceTheReplyHasComeKeepsTheReply) {
  // A time-out that runs out in the frame before an ended transfer is taken in must not
  // throw away the answer the server gave.
  const auto request = WebRequest::Get(server_.Url("/hello"));
  request->SendWebRequest();
  // Waits until the worker has queued its completion for the main thread, without running a frame.
  // The reply is then there but not yet applied, the one moment this test is about.
  ASSERT_TRUE(engine().loop().WaitForPosted(std::chrono::milliseconds(10000))) << "the transfer did not end";
  EXPECT_FALSE(request->isDone()) << "outcomes change only on the main thread";
  // The abort finds the ended transfer and applies its outcome instead of its own, so the request
  // is done at once, and with success.
  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), WebRequestResult::Success);
  const std::string body = request->text();
  EXPECT_FALSE(body.empty());
  // The queued completion still gets its turn in these frames, and must not alter or empty an
  // outcome already applied.
  ASSERT_TRUE(Drain());
  engine().StepFrames(2);
  EXPECT_EQ(request->result(), WebRequestResult::Success);
  EXPECT_EQ(request->text(), body);
}

TEST_F(WebRequestTest, AbortFromAnotherThreadIsAppliedOnTheMainThread) {
  const auto request = WebRequest::Get(server_.Url("/silent"));
  request->SendWebRequest();
  ASSERT_TRUE(server_.WaitForRequests(1));
  std::thread other([&] { request->Abort(); });
  // After the join the abort has surely been called, so the check that follows sees its effect and
  // not a thread that has yet to start.
  other.join();
  EXPECT_FALSE(request->isDone()) << "outcomes change only on the main thread";
  ASSERT_TRUE(engine().RunUntil([&] { return request->isDone(); }, kWebFrames));
  EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, AbortBeforeSendingSendsNothing) {
  const auto request = WebRequest::Get(server_.Url("/echo/never"));
  request->Abort();
  EXPECT_TRUE(request->isDone());
  // Does not throw, although sending a request a second time does: the abort has settled the
  // outcome, and the call leaves it alone.
  request->SendWebRequest();
  // Shows at once that no job was queued; the server's empty record after 3 frames confirms it.
  EXPECT_EQ(engine().loop().PendingPoolJobs(), 0);
  engine().StepFrames(3);
  EXPECT_EQ(request->error(), "Request aborted");
  EXPECT_TRUE(server_.Seen().empty());
}

TEST_F(WebRequestTest, RequestDestroyedInFlightIsAbortedSafely) {
  auto request = WebRequest::Get(server_.Url("/silent"));
  request->SendWebRequest();
  ASSERT_TRUE(server_.WaitForRequests(1));
  // Gives up the test's only handle while the worker is still busy with the transfer.
  request.reset();
  // The silent server never answers, so the job count can fall to 0 in time only if dropping the
  // request ended its transfer.
  EXPECT_TRUE(Drain());
  // The worker goes on serving other requests.
  const auto next = WebRequest::Get(server_.Url("/hello"));
  Complete(next);
  EXPECT_EQ(next->result(), WebRequestResult::Success);
}

TEST_F(WebRequestTest, ShutdownAbortsTransfersAndCancelsTheirWaiters) {
  const auto first = WebRequest::Get(server_.Url("/silent"));
  // One request is sent plainly and the other awaited, as shutdown has to settle both the requests
  // and the task waiting on one.
  const auto second = WebRequest::Get(server_.Url("/silent"));
  first->SendWebRequest();
  Task<> waiting = second->SendAsync();
  ASSERT_TRUE(server_.WaitForRequests(2));
  engine_.reset();  // must neither hang nor leak
  EXPECT_TRUE(first->isDone());
  EXPECT_EQ(first->error(), "Request aborted");
  EXPECT_TRUE(second->isDone());
  // ASSERT before asking how the task ended. It ends as cancelled, not as failed, and can still be
  // read after its engine is gone.
  ASSERT_TRUE(waiting.IsCompleted());
  EXPECT_TRUE(waiting.IsCanceled());
}

// --- the awaitable form --------------------------------------------------------------------------

TEST_F(WebRequestTest, SendAsyncCompletesOnSuccessAndThrowsForEveryOtherEnding) {
  test::ClosedPort closed;
  struct AsyncCase {
    std::string url;
    // The failure expected in the exception; nullopt where the task should complete normally.
    std::optional<WebRequestResult> failure;
    std::int64_t status;
    std::string body;
  };
  const std::vector<AsyncCase> cases = {
      {server_.Url("/hello"), std::nullopt, 200, "hello body"},
      {server_.Url("/status/404"), WebRequestResult::ProtocolError, 404, "status 404 body"},
      {server_.Url("/status/500"), WebRequestResult::ProtocolError, 500, "status 500 body"},
      {closed.Url("/x"), WebRequestResult::ConnectionError, 0, ""},
  };
  for (const AsyncCase& c : cases) {
    const auto request = WebRequest::Get(c.url);
    Task<> task = request->SendAsync();
    // Waits for the task rather than the request, since the waiter may resume only after the
    // request is done.
    ASSERT_TRUE(engine().RunUntil([&] { return task.IsCompleted(); }, kWebFrames)) << c.url;
    EXPECT_TRUE(request->isDone());
    if (!c.failure) {
      EXPECT_TRUE(task.IsCompletedSuccessfully()) << c.url;
      EXPECT_EQ(request->text(), c.body);
      continue;
    }
    try {
      // Throws the failure stored in the task; getting past this line means that an unsuccessful
      // ending went unreported.
      task.Result();
      ADD_FAILURE() << c.url << ": no failure";
    } catch (const WebRequestException& e) {
      // The exception carries result, status, body and error text itself, so a caller who catches
      // it does not need the request.
      EXPECT_EQ(e.result(), *c.failure) << c.url;
      EXPECT_EQ(e.responseCode(), c.status) << c.url;
      EXPECT_EQ(e.text(), c.body) << c.url;
      EXPECT_EQ(std::string(e.what()), request->error()) << c.url;
    }
  }
}

TEST_F(WebRequestTest, CancellingTheTokenAbortsTheTransfer) {
  CancellationTokenSource cts;
  const auto request = WebRequest::Get(server_.Url("/silent"));
  Task<> task = request->SendAsync(cts.Token());
  // The transfer must be under way; a token cancelled before sending takes another path, tested
  // next.
  ASSERT_TRUE(server_.WaitForRequests(1));
  cts.Cancel();
  EXPECT_FALSE(task.IsCompleted()) << "the waiter resumes in a later frame, not inside Cancel";
  ASSERT_TRUE(engine().RunUntil([&] { return task.IsCompleted(); }, kWebFrames));
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(request->error(), "Request aborted");
  EXPECT_TRUE(Drain());
}

TEST_F(WebRequestTest, CancelledTokenSendsNothing) {
  const auto request = WebRequest::Get(server_.Url("/echo/never"));
  // The task is cancelled before any frame runs and nothing is sent. The request stays not done,
  // unlike one aborted before sending, which counts as ended.
  Task<> task = request->SendAsync(CancellationToken::Canceled());
  EXPECT_TRUE(task.IsCanceled());
  engine().StepFrames(3);
  EXPECT_FALSE(request->isDone());
  EXPECT_TRUE(server_.Seen().empty());
}

// --- blocking wait -------------------------------------------------------------------------------

TEST_F(WebRequestTest, WaitOnTheMainThreadAppliesTheOutcomeWithoutFrames) {
  const auto request = WebRequest::Get(server_.Url("/hello"));
  request->SendWebRequest();
  // Noted so that the check after the wait can show that no frame was stepped to get the outcome.
  const auto frame = engine().loop().FrameCount();
  ASSERT_TRUE(request->Wait(10s));
  EXPECT_EQ(engine().loop().FrameCount(), frame);
  EXPECT_EQ(request->result(), WebRequestResult::Success);
  EXPECT_EQ(request->text(), "hello body");
  // The worker's queued completion is worked off here; the outcome the wait applied has to survive
  // it.
  ASSERT_TRUE(Drain());
  EXPECT_EQ(request->text(), "hello body");

  const auto silent = WebRequest::Get(server_.Url("/silent"));
  silent->SendWebRequest();
  // Running out of time returns false and neither aborts nor ends the request. It is still in
  // flight when the test ends, and the engine's shutdown clears it away.
  EXPECT_FALSE(silent->Wait(100ms));
  EXPECT_FALSE(silent->isDone());
}

// --- building rules ------------------------------------------------------------------------------

TEST_F(WebRequestTest, HeadersThatCouldSmuggleLinesAreRejected) {
  const auto request = WebRequest::Get(server_.Url("/echo/h"));
  // A name may not be empty or hold a space, a colon or a line break, and a value may not hold a
  // line break or a zero byte. "a\r\nInjected: 1" would otherwise arrive as two headers. The last
  // value gives its length 3, as the literal would end at the zero byte.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"", "v"},
      {"Bad Name", "v"},
      {"X:Y", "v"},
      {"X-Line\r\n", "v"},
      {"X-Value", "a\r\nInjected: 1"},
      {"X-Value", "a\nb"},
      {"X-Value", std::string("a\0b", 3)},
  };
  for (const auto& [name, value] : bad) {
    EXPECT_THROW(request->SetRequestHeader(name, value), std::invalid_argument) << name << " / " << value;
  }
  // A refused header leaves nothing behind, not even an entry with an empty value.
  EXPECT_TRUE(request->requestHeaders().empty());
  // The other side of the rule: digits, "_", "." and "~" are fine in a name, and quotes, colons
  // and tabs in a value.
  request->SetRequestHeader("X-Fine_1.0~", "any text: \"quoted\"\tand tabs");
  EXPECT_EQ(request->GetRequestHeader("x-fine_1.0~"), "any text: \"quoted\"\tand tabs");
}

TEST_F(WebRequestTest, ARequestIsFixedOnceSent) {
  const auto request = WebRequest::Get(server_.Url("/hello"));
  request->SendWebRequest();
  // A logic_error, as the call comes at the wrong time; a bad name or value gives invalid_argument
  // instead.
  EXPECT_THROW(request->SetRequestHeader("X-Late", "1"), std::logic_error);
  EXPECT_THROW(request->set_timeout(5), std::logic_error);
  EXPECT_THROW(request->set_maxResponseBytes(5), std::logic_error);
  EXPECT_THROW(request->SendWebRequest(), std::logic_error);
  ASSERT_TRUE(engine().RunUntil([&] { return request->isDone(); }, kWebFrames));
  EXPECT_EQ(request->result(), WebRequestResult::Success);
  // The refused calls have not disturbed the transfer: it succeeds, and the second send has not
  // produced another request.
  EXPECT_EQ(server_.Seen().size(), 1u);
}

TEST_F(WebRequestTest, SendingOffTheMainThreadIsRefused) {
  const auto request = WebRequest::Get(server_.Url("/hello"));
  bool refused = false;
  std::thread other([&] {
    // Caught inside the thread, because an exception that leaves a thread's function ends the
    // whole program.
    try {
      request->SendWebRequest();
    } catch (const std::logic_error&) {
      refused = true;
    }
  });
  // The join orders the thread's write before the read below, so a plain bool is enough.
  other.join();
  EXPECT_TRUE(refused);
  EXPECT_FALSE(request->isDone());
}

}  // namespace
}  // namespace plat
