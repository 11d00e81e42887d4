// The content source over HTTP, against a local content server on the loopback address.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/AssetExceptions.h"
#include "platform/assets/HttpContentSource.h"
#include "platform/engine/Engine.h"
#include "tests/peers/web/NetTestPeers.h"

namespace plat {
namespace {

using test::LocalHttpServer;

class HttpContentSourceTest : public ::testing::Test {
 protected:
  LocalHttpServer server;
  Engine engine;
  HttpContentSource source;
  std::vector<std::int64_t> progress;

  // Steps single frames while a transfer is held back by the server: the stepped runners
  // would wait for the transfer itself, which does not end until the gate opens.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.StepFrame();
      std::this_thread::yield();
    }
    return true;
  }

  Task<std::vector<std::uint8_t>> Fetch(const std::string& path, CancellationToken token = {}) {
    return source.FetchAsync(server.Url(path), [this](std::int64_t bytes) { progress.push_back(bytes); },
                             std::move(token));
  }
};

TEST_F(HttpContentSourceTest, BodiesArriveWholeWithRisingProgress) {
  std::string catalogue(200'000, '\0');
  for (std::size_t i = 0; i < catalogue.size(); ++i) catalogue[i] = static_cast<char>(i * 7);
  server.ServeFile("catalog_1.0.bin", catalogue);
  auto task = Fetch("/file/catalog_1.0.bin");
  const auto& body = engine.RunUntilComplete(task);
  EXPECT_EQ(std::string(body.begin(), body.end()), catalogue);
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 200'000);

  // A body held back half-way shows its first half before it completes.
  progress.clear();
  auto gated = Fetch("/gated/1000");
  ASSERT_TRUE(StepUntil([&] { return !progress.empty() && progress.back() == 500; }));
  EXPECT_FALSE(gated.IsCompleted());
  server.OpenGate();
  EXPECT_EQ(engine.RunUntilComplete(gated).size(), 1000u);
  EXPECT_EQ(progress.back(), 1000);
}

TEST_F(HttpContentSourceTest, FailuresNameTheUrl) {
  struct Case {
    const char* path;
    const char* reason;
  };
  source.set_timeout(std::chrono::milliseconds(300));
  for (const Case& c : {Case{"/file/missing.bin", "404"}, Case{"/status/503", "503"},
                        Case{"/truncated", ""}, Case{"/silent", "timeout"}}) {
    auto task = Fetch(c.path);
    engine.RunUntil([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsCompleted()) << c.path;
    try {
      (void)task.Result();
      ADD_FAILURE() << c.path << " succeeded";
    } catch (const ContentDownloadException& e) {
      EXPECT_EQ(e.url(), server.Url(c.path));
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // Not an http(s) address at all.
  auto task = source.FetchAsync("file:///etc/passwd", {}, {});
  engine.RunUntil([&] { return task.IsCompleted(); });
  EXPECT_THROW((void)task.Result(), ContentDownloadException);
}

TEST_F(HttpContentSourceTest, CancellingAbortsTheTransfer) {
  CancellationTokenSource cancel;
  auto task = Fetch("/gated/1000", cancel.Token());
  ASSERT_TRUE(StepUntil([&] { return !progress.empty(); }));
  cancel.Cancel();
  ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
  EXPECT_TRUE(task.IsCanceled());
  // The source may go before a fetch it started ends.
  auto orphan = HttpContentSource().FetchAsync(server.Url("/hello"), {}, {});
  EXPECT_EQ(engine.RunUntilComplete(orphan).size(), std::string("hello body").size());
}

}  // namespace
}  // namespace plat
