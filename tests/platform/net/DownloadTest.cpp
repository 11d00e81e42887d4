// Downloads streamed into a file, against the loopback server.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/net/WebRequest.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/TemporaryFolder.h"

namespace plat {
namespace {

using test::LocalHttpServer;
using test_support::TemporaryFolder;

// The most frames a wait may run before it gives up, so that a transfer that never ends fails its
// test instead of hanging it.
constexpr int kFrames = 20;

// Binary mode keeps the bytes as they were written. A file that cannot be opened reads as an empty
// string, so callers check separately that it exists.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DownloadTest : public ::testing::Test {
 protected:
  Engine& engine() { return *engine_; }

  // A failed ASSERT leaves only this helper, not the test that called it, so the caller's checks
  // still run and then see an unfinished request.
  void Complete(const std::shared_ptr<WebRequest>& request) {
    request->SendWebRequest();
    ASSERT_TRUE(engine().RunUntil([&] { return request->isDone(); }, kFrames)) << request->url();
  }

  // Members are destroyed in reverse order, so the engine goes first, while the server and the
  // folder its transfers use still exist. It is an optional so that a test can end it early.
  LocalHttpServer server_;
  TemporaryFolder folder_;
  std::optional<Engine> engine_{std::in_place};
};

struct DownloadCase {
  const char* name;
  std::string path;
  WebRequestResult result;
  std::size_t fileBytes;          // the file's size on success
  std::int64_t expectedLength;    // Content-Length as announced; -1 for none
  // True for the replies with status 200, even if the body breaks off later; the 404 and the
  // refused redirect must not reach the callback.
  bool headersCalled;
};

TEST_F(DownloadTest, OnlyACompleteSuccessLeavesAFile) {
  // The truncated case announces 100 bytes and ends before they have come: the headers are
  // reported and the length stays 100, but the request fails and no file remains.
  const std::vector<DownloadCase> cases = {
      {"with length", "/large/300000", WebRequestResult::Success, 300000, 300000, true},
      {"chunked without length", "/chunked/5000", WebRequestResult::Success, 5000, -1, true},
      {"empty body", "/large/0", WebRequestResult::Success, 0, 0, true},
      {"shorter than its length", "/truncated", WebRequestResult::ConnectionError, 0, 100, true},
      {"error status", "/status/404", WebRequestResult::ProtocolError, 0, -1, false},
      {"refused redirect", "/redirect", WebRequestResult::ProtocolError, 0, -1, false},
  };
  for (const DownloadCase& c : cases) {
    // Each case uses the same file, filled beforehand. A success must replace the old text (the
    // empty body leaves 0 bytes, not the leftover), and a failure must remove it. The inner block
    // closes the stream before the download opens the file.
    const auto file = folder_.File("video.tmp");
    { std::ofstream(file) << "left over from before"; }
    const auto request = WebRequest::Download(server_.Url(c.path), file.string());
    EXPECT_EQ(request->timeout(), WebRequest::kDownloadTimeoutSeconds) << c.name;
    EXPECT_EQ(request->downloadPath(), file.string()) << c.name;
    // A list rather than a flag, so that a second call for one response would show in its size.
    // The length is nullopt where the reply carried no Content-Length.
    std::vector<std::pair<std::int64_t, std::optional<std::string>>> headerCalls;
    bool calledBeforeDone = false;
    bool calledOnMain = false;
    request->set_onResponseHeaders([&](std::int64_t status, const std::vector<WebRequestHeader>& headers) {
      std::optional<std::string> length;
      for (const auto& h : headers) {
        if (h.name == "Content-Length") length = h.value;
      }
      headerCalls.emplace_back(status, length);
      calledBeforeDone = !request->isDone();
      calledOnMain = engine().loop().IsMainThread();
    });
    Complete(request);
    EXPECT_EQ(request->result(), c.result) << c.name << ": " << request->error();
    EXPECT_EQ(std::filesystem::exists(file), c.result == WebRequestResult::Success) << c.name;
    if (c.result == WebRequestResult::Success) {
      const std::string body = ReadFile(file);
      EXPECT_EQ(body, std::string(c.fileBytes, 'x')) << c.name;
      EXPECT_EQ(request->downloadedBytes(), c.fileBytes) << c.name;
      EXPECT_TRUE(request->text().empty()) << c.name << ": the body went to the file only";
    }
    // The failed download has no file to hold its body, so the server's explanation is read from
    // the request itself.
    if (c.result == WebRequestResult::ProtocolError && c.path.starts_with("/status")) {
      EXPECT_EQ(request->text(), "status 404 body") << c.name << ": an error body stays readable";
    }
    EXPECT_EQ(request->expectedContentLength(), c.expectedLength) << c.name;
    ASSERT_EQ(headerCalls.size(), c.headersCalled ? 1u : 0u) << c.name;
    if (c.headersCalled) {
      EXPECT_EQ(headerCalls[0].first, 200) << c.name;
      EXPECT_TRUE(calledBeforeDone) << c.name;
      EXPECT_TRUE(calledOnMain) << c.name;
      // The chunked reply has -1 here and no such header, so there is no text to compare.
      if (c.expectedLength >= 0) {
        EXPECT_EQ(headerCalls[0].second, std::to_string(c.expectedLength)) << c.name;
      }
    }
  }
}

TEST_F(DownloadTest, ProgressAndLengthAreVisibleWhileTheBodyIsStillComing) {
  const auto file = folder_.File("gated.tmp");
  const auto request = WebRequest::Download(server_.Url("/gated/200000"), file.string());
  bool headersSeen = false;
  request->set_onResponseHeaders([&](std::int64_t, const std::vector<WebRequestHeader>&) { headersSeen = true; });
  request->SendWebRequest();
  // The first half arrives while the server holds the rest back.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // No frame runs in this loop, so the byte count has to grow from the worker's side alone. The
  // deadline ends the loop if the bytes never come.
  while (request->downloadedBytes() < 100000 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  EXPECT_EQ(request->downloadedBytes(), 100000u);
  EXPECT_EQ(request->expectedContentLength(), 200000);
  // The callback needs a frame to run on the main thread, unlike the counters read above.
  ASSERT_TRUE(engine().RunUntil([&] { return headersSeen; }, kFrames)) << "headers arrive before the body ends";
  EXPECT_FALSE(request->isDone());
  // Until here the second 100000 bytes could not arrive, which is what makes the check that the
  // request is not done dependable.
  server_.OpenGate();
  ASSERT_TRUE(engine().RunUntil([&] { return request->isDone(); }, kFrames));
  EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
  EXPECT_EQ(ReadFile(file).size(), 200000u);
}

TEST_F(DownloadTest, AbortedOrShutDownDownloadsLeaveNoFile) {
  const auto aborted = folder_.File("aborted.tmp");
  const auto shutDown = folder_.File("shutdown.tmp");
  const auto first = WebRequest::Download(server_.Url("/gated/100000"), aborted.string());
  first->SendWebRequest();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (first->downloadedBytes() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // Bytes must have arrived before the abort; otherwise the file might not exist yet and its
  // absence would prove nothing.
  ASSERT_GT(first->downloadedBytes(), 0u);
  // The outcome changes within this call, but the file goes later, when the worker gives up the
  // transfer. That is why the test then runs frames.
  first->Abort();
  EXPECT_EQ(first->error(), "Request aborted");
  // The worker drops the transfer and deletes its file.
  ASSERT_TRUE(engine().RunUntil([&] { return !std::filesystem::exists(aborted); }, kFrames));

  const auto second = WebRequest::Download(server_.Url("/gated/100000"), shutDown.string());
  second->SendWebRequest();
  // The count is 2 because the server has already seen the aborted request.
  ASSERT_TRUE(server_.WaitForRequests(2));
  // No frames can run after this, so the engine's shutdown itself has to end the transfer and
  // delete the file before it returns.
  engine_.reset();
  EXPECT_EQ(second->error(), "Request aborted");
  EXPECT_FALSE(std::filesystem::exists(shutDown));
}

TEST_F(DownloadTest, AFileThatCannotBeOpenedFailsWithoutARequest) {
  // The parent folder does not exist. Building the request still succeeds; the failure comes as
  // its result after sending, whereas an empty path throws at once.
  const auto request =
      WebRequest::Download(server_.Url("/large/10"), (folder_.path() / "missing-folder" / "x.tmp").string());
  Complete(request);
  EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
  EXPECT_TRUE(server_.Seen().empty());
  EXPECT_THROW((void)WebRequest::Download(server_.Url("/large/10"), ""), std::invalid_argument);
}

TEST_F(DownloadTest, AnHttpsServerOfNoTrustedAuthorityGetsNoRequestAndLeavesNoFile) {
  test::SelfSignedTlsServer tls;
  const auto file = folder_.File("secret.tmp");
  const auto request = WebRequest::Download(tls.Url("/secret"), file.string());
  Complete(request);
  EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
  EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
  EXPECT_EQ(request->downloadedBytes(), 0u);
  EXPECT_FALSE(std::filesystem::exists(file));
  // The handshake fails before any request is written, so the server has served nothing and no
  // file may appear.
  EXPECT_EQ(tls.Served(), 0);
}

TEST_F(DownloadTest, SendsItsHeadersAndAwaitsLikeAnyRequest) {
  const auto file = folder_.File("echo.tmp");
  const auto request = WebRequest::Download(server_.Url("/echo/file"), file.string());
  request->SetRequestHeader("X-Token", "abc");
  request->SetRequestHeader("Accept-Encoding", "");  // an empty value sends no header
  Task<> task = request->SendAsync();
  // Runs frames until the task ends, within the same bound as the other waits.
  engine().RunUntilComplete(task, kFrames);
  const auto all = server_.Seen();
  ASSERT_EQ(all.size(), 1u);
  const auto& seen = all[0];
  EXPECT_EQ(seen.HeaderCount("X-Token"), 1u);
  EXPECT_EQ(seen.HeaderCount("Accept-Encoding"), 0u);
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace plat
