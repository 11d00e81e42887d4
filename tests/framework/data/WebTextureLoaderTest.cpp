// Web textures against a loopback HTTP server, on the stepped clock: one download per
// URL, the image cache, the retry ladder and the dialog, lifetimes and deletion.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <turbojpeg.h>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"
#include "platform/net/WebRequest.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

constexpr std::int64_t kTextureDecision = Kiv::H("Decision");
constexpr std::int64_t kTextureCancel = Kiv::H("Cancel");

// A PNG of `width` × `height` whose pixels follow `seed`.
std::string Png(int width, int height, std::uint8_t seed) {
  // Four bytes per pixel, in the order red, green, blue, alpha.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  // The cast wraps modulo 256: seed 1 gives 1, 8, 15, 22 and so on. Alpha follows the same
  // pattern, so these pictures are not opaque.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(seed + i * 7);
  const auto png = plat::EncodePng(width, height, rgba);
  return {png.begin(), png.end()};
}

std::shared_ptr<ILifeTimeHandle> Life(std::int64_t id) { return std::make_shared<LifeTimeHandle>(id); }

// SetUp prepares the hooks and the image cache, but each test calls StartLoader itself, so that it
// can choose the retry settings first. Tests then start loads with Create and drive frames until
// they end.
class WebTextureLoaderTest : public ::testing::Test {
 protected:
  WebTextureLoaderTest()
      : engine_(test_support::PersistentDataIn(folder_)),
        store_(std::make_shared<DataModelContainer>()),
        model_(store_),
        executor_(std::make_shared<DataApiExecutor>()),
        dataApi_(executor_) {}

  void SetUp() override {
    // The hooks are static and outlast a test. The one set below captures this fixture, so
    // TearDown resets them again before the fixture is destroyed.
    DataUiHook::Reset();
    DataUiHook::openConfirmDialog = [this](std::string key, plat::CancellationToken token) {
      return Dialog(std::move(key), std::move(token));
    };
    errors_ = KivEvent::Subscribe(
        dispatcher_.get(),
        [this](const EventParameter& ep) {
          if (ep.Id == KivFrameworkEvent::ErrorOccurred)
            errorCodes_.push_back(ep.S(KivFrameworkEventParameterId::ErrorCode));
        },
        KivFrameworkEvent::EventAtt);
    object_ = plat::GameObject::Create("Cache");
    cache_ = object_->AddComponent<CacheContainer>();
    cache_->set_CacheSettings({"ImageCache", 600});
    auto cacheStart = cache_->OnAllServiceInitializedAsync({});
    // The loader is handed this cache later, so its start-up is run to the end first.
    engine_.RunUntilComplete(cacheStart);
  }
  void TearDown() override { DataUiHook::Reset(); }

  // Starts the loader, with the three settings when given.
  void StartLoader(std::optional<std::array<int, 3>> settings = std::nullopt) {
    // The configuration stays alive while the loader below starts up and ends with this function.
    // Without settings none is created, and the loader uses its defaults.
    std::optional<KivConfig> config;
    if (settings) {
      auto provider = std::make_shared<ConfigProvider>();
      // The three numbers are, in order, the first time-out, the number of retries and the pause
      // between attempts: {5, 1, 1} means 5 s, one retry, 1 s apart. The values are passed as
      // text.
      provider->ParseFile(
          nlohmann::json{{"all",
                          {{{"name", Kiv::H("WebTextureTimeOutSec")}, {"value", std::to_string((*settings)[0])}},
                           {{"name", Kiv::H("WebTextureRetryMaxCount")}, {"value", std::to_string((*settings)[1])}},
                           {{"name", Kiv::H("WebTextureRetryIntervalSec")},
                            {"value", std::to_string((*settings)[2])}}}}}
              .dump());
      config.emplace(provider);
    }
    loader_ = std::make_shared<WebTextureLoader>(cache_);
    // Runs for each prepared request, so an empty timeouts_ shows that none was made. The times
    // come from the engine's stepped clock, not from the wall clock.
    loader_->onRequestPrepared = [this](const plat::WebRequest& request) {
      timeouts_.push_back(request.timeout());
      sendTimes_.push_back(plat::Time::unscaledTime());
    };
    auto start = loader_->OnAllServiceInitializedAsync({});
    engine_.RunUntilComplete(start);
    // The static KivWebTexture calls reach the loader through this object; a test that resets it
    // sees how they answer without one.
    facade_.emplace(loader_);
  }

  // The key is taken by value because a coroutine keeps its own copy of such parameters. Answers
  // are used up in order, and once the queue is empty the dialog returns 0, which is neither
  // button.
  plat::Task<std::int64_t> Dialog(std::string key, plat::CancellationToken) {
    dialogKeys_.push_back(std::move(key));
    std::int64_t answer = 0;
    if (!dialogAnswers_.empty()) {
      answer = dialogAnswers_.front();
      dialogAnswers_.pop_front();
    }
    co_return answer;
  }

  plat::Task<std::int64_t> Create(const std::string& url, std::int64_t lifeTime = LifeTime::Page,
                                  bool isCancelReturnValue = true, bool isRetryUIDisplay = false,
                                  plat::CancellationToken token = {}) {
    return KivWebTexture::CreateAsync(url, Life(lifeTime), isCancelReturnValue, isRetryUIDisplay, "LandImageTag",
                                      token);
  }

  // Steps frames (not RunUntil, which would wait for a silent transfer) until done.
  template <class T>
  void Step(plat::Task<T>& task, int maxFrames = 20000) {
    // The frame limit turns a load that never ends into a failure instead of a hang. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) engine_.StepFrame();
    ASSERT_TRUE(task.IsCompleted());
  }

  void EndLifeTime(std::int64_t id) { loader_->OnLifeTimeEnd(CommonParameter(id)); }

  // Declared before the engine, whose constructor argument needs it, and so destroyed after it.
  test_support::TemporaryFolder folder_;
  plat::test::LocalHttpServer server_;
  plat::Engine engine_;
  std::shared_ptr<DataModelContainer> store_;
  KivDataModel model_;
  std::shared_ptr<DataApiExecutor> executor_;
  KivDataApi dataApi_;
  test_support::ScopedEncryptKey key_{"WebTextureKey32LettersAndDigit01"};
  std::shared_ptr<EventDispatcher> dispatcher_ = std::make_shared<EventDispatcher>();
  std::shared_ptr<plat::GameObject> object_;
  std::shared_ptr<CacheContainer> cache_;
  std::shared_ptr<WebTextureLoader> loader_;
  std::optional<KivWebTexture> facade_;
  std::vector<std::string> dialogKeys_;
  std::deque<std::int64_t> dialogAnswers_;
  std::vector<std::string> errorCodes_;
  // Filled together with sendTimes_: the same index in both lists is the same attempt.
  std::vector<int> timeouts_;
  std::vector<double> sendTimes_;

 private:
  // Declared last and so destroyed first, while the dispatcher and the list its callback writes to
  // still exist.
  Handle errors_;
};

TEST_F(WebTextureLoaderTest, CallersOfOneUrlShareOneDownloadAndOtherUrlsWaitTheirTurn) {
  StartLoader();
  server_.ServeFile("a.png", Png(4, 3, 1), "image/png");
  server_.ServeFile("b.png", Png(2, 2, 9), "image/png");
  const std::string a = server_.Url("/file/a.png");
  const std::string b = server_.Url("/file/b.png");
  // All three calls are made before any frame is stepped, so the second one meets the first one's
  // load still under way.
  auto first = Create(a);
  auto second = Create(a);
  auto other = Create(b);
  EXPECT_TRUE(KivWebTexture::IsLoading(a));
  EXPECT_LE(loader_->LoadExecProcNum(), 1);
  ASSERT_TRUE(engine_.RunUntil([&] {
    // Checked inside the condition, so the limit is tested repeatedly during the run and not just
    // at its end.
    EXPECT_LE(loader_->LoadExecProcNum(), 1) << "one download at a time";
    return first.IsCompleted() && second.IsCompleted() && other.IsCompleted();
  }));
  EXPECT_EQ(first.Result(), Kiv::H(a));
  EXPECT_EQ(second.Result(), Kiv::H(a));
  EXPECT_EQ(other.Result(), Kiv::H(b));
  const auto seen = server_.Seen();
  // Three calls, two requests: the shared URL is fetched once, and the order of the calls is kept.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, "/file/a.png");
  EXPECT_EQ(seen[1].path, "/file/b.png");

  const auto texture = KivWebTexture::Get(Kiv::H(a));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->height(), 3);
  EXPECT_FALSE(KivWebTexture::IsCanceled(Kiv::H(a)));
  EXPECT_FALSE(KivWebTexture::IsFailed(Kiv::H(a)));
  // Two entries and their size in bytes at four per pixel: 48 + 16 = 64.
  EXPECT_EQ(KivWebTexture::GetCacheInfo(), (std::pair<std::int32_t, std::int32_t>{2, 4 * 3 * 4 + 2 * 2 * 4}));
  EXPECT_TRUE(cache_->IsCached(a)) << "saved in the image cache";
  EXPECT_TRUE(cache_->IsCached(b));

  // A later call answers from the entry; after Delete the URL is fetched again.
  auto again = Create(a);
  engine_.RunUntilComplete(again);
  EXPECT_EQ(server_.Seen().size(), 2u);
  EXPECT_EQ(KivWebTexture::Get(Kiv::H(a)), texture);
  KivWebTexture::Delete(a);
  EXPECT_EQ(KivWebTexture::Get(Kiv::H(a)), nullptr);
  // No frame has run since Delete, so the destruction is expected to be pending, not finished.
  EXPECT_TRUE(texture->IsDestroyPending());
}

TEST_F(WebTextureLoaderTest, CachedUrlIsServedWithoutAnyRequestWhileTheNetworkIsDown) {
  StartLoader();
  // Nothing listens on this port, so a load can succeed only from the cache.
  plat::test::ClosedPort down;
  const std::string url = down.Url("/fish.png");
  auto picture = plat::MakeObject<plat::Texture2D>(5, 2);
  // The picture is stored under the URL itself, the key by which the loader looks it up. Its width
  // of 5 identifies it below.
  auto save = cache_->SaveCacheAsync(url, *picture, std::nullopt, {});
  engine_.RunUntilComplete(save);

  auto load = Create(url);
  EXPECT_EQ(engine_.RunUntilComplete(load), Kiv::H(url));
  ASSERT_NE(KivWebTexture::Get(Kiv::H(url)), nullptr);
  EXPECT_EQ(KivWebTexture::Get(Kiv::H(url))->width(), 5);
  EXPECT_TRUE(timeouts_.empty()) << "no request was made";
}

TEST_F(WebTextureLoaderTest, SilentServerClimbsTheLadderAndFailsWithoutTheDialog) {
  StartLoader();  // the defaults: 10 s, 3 retries, 3 s apart
  const std::string url = server_.Url("/silent");
  const double start = plat::Time::unscaledTime();
  auto load = Create(url, LifeTime::Page, true, false);
  Step(load, 5000);
  const double elapsed = plat::Time::unscaledTime() - start;
  // A failed load still completes with its handle; the caller learns of the failure from IsFailed.
  EXPECT_EQ(load.Result(), Kiv::H(url));
  // One attempt and three retries, each time-out longer than the last by the first one: 10, 20,
  // 30, 40.
  EXPECT_EQ(timeouts_, (std::vector<int>{10, 20, 30, 40}));
  ASSERT_EQ(sendTimes_.size(), 4u);
  for (std::size_t i = 1; i < sendTimes_.size(); ++i) {
    // An attempt starts after the previous time-out and the pause, so the gaps are 13, 23 and 33
    // seconds.
    EXPECT_NEAR(sendTimes_[i] - sendTimes_[i - 1], timeouts_[i - 1] + 3.0, 0.2) << "attempt " << i + 1;
  }
  // The time-outs add up to 100 s and the three pauses to 9 s. There is no pause after the last
  // attempt.
  EXPECT_NEAR(elapsed, 109.0, 0.3);
  EXPECT_TRUE(KivWebTexture::IsFailed(Kiv::H(url)));
  EXPECT_EQ(KivWebTexture::Get(Kiv::H(url)), nullptr);
  EXPECT_TRUE(dialogKeys_.empty());
  EXPECT_EQ(loader_->LoadExecProcNum(), 0);
}

TEST_F(WebTextureLoaderTest, DialogDecisionRestartsTheLadderAndCancelReportsTheError) {
  StartLoader(std::array<int, 3>{5, 1, 1});
  const std::string url = server_.Url("/status/500");
  // Each ladder has two attempts, 5 s and 10 s. The first dialog is answered with Decision, which
  // runs the ladder again; the second with Cancel, which ends the load with an exception and one
  // error event.
  dialogAnswers_ = {kTextureDecision, kTextureCancel};
  auto load = Create(url, LifeTime::Page, true, true);
  ASSERT_TRUE(engine_.RunUntil([&] { return load.IsCompleted(); }));
  EXPECT_THROW(load.Result(), KivException);
  EXPECT_EQ(timeouts_, (std::vector<int>{5, 10, 5, 10})) << "Decision starts again at the first time-out";
  EXPECT_EQ(dialogKeys_, (std::vector<std::string>{"NetWorkError", "NetWorkError"}));
  EXPECT_EQ(errorCodes_, (std::vector<std::string>{"F0022"}));

  // A dialog that ends without an answer marks the entry failed.
  timeouts_.clear();
  dialogAnswers_ = {0};
  auto unanswered = Create(server_.Url("/status/404"), LifeTime::Page, true, true);
  ASSERT_TRUE(engine_.RunUntil([&] { return unanswered.IsCompleted(); }));
  EXPECT_TRUE(KivWebTexture::IsFailed(unanswered.Result()));
  // Still the one error from the first load: an unanswered dialog reports none.
  EXPECT_EQ(errorCodes_.size(), 1u);
}

TEST_F(WebTextureLoaderTest, EmptyUrlReportsItsErrorAndUnknownHandlesAnswerTheDefaults) {
  StartLoader();
  auto load = Create("");
  ASSERT_TRUE(engine_.RunUntil([&] { return load.IsCompleted(); }, 5));
  EXPECT_THROW(load.Result(), KivException);
  EXPECT_EQ(errorCodes_, (std::vector<std::string>{"F0021"}));
  // An unknown handle counts as canceled but not as failed, so a caller that asks only IsFailed
  // will not notice it.
  EXPECT_TRUE(KivWebTexture::IsCanceled(42));
  EXPECT_FALSE(KivWebTexture::IsFailed(42));
  EXPECT_EQ(KivWebTexture::Get(42), nullptr);

  facade_.reset();  // no loader behind the facade
  auto none = Create(server_.Url("/file/x.png"));
  // Without a loader the handle is 0 and no request is sent.
  EXPECT_EQ(engine_.RunUntilComplete(none), 0);
  EXPECT_TRUE(KivWebTexture::IsCanceled(Kiv::H(server_.Url("/file/x.png"))));
  EXPECT_EQ(KivWebTexture::GetCacheInfo(), (std::pair<std::int32_t, std::int32_t>{0, 0}));
  EXPECT_TRUE(server_.Seen().empty());
}

TEST_F(WebTextureLoaderTest, AnEntryKeepsTheLongestLifetimeItsCallersAskedFor) {
  StartLoader();
  struct Case {
    const char* name;
    std::int64_t first;
    std::int64_t second;
    bool together;  // the second call waits for the first one's load
  };
  const Case cases[] = {
      {"page, then application", LifeTime::Page, LifeTime::Application, false},
      {"application, then page", LifeTime::Application, LifeTime::Page, false},
      {"page, application waiting", LifeTime::Page, LifeTime::Application, true},
      {"application, page waiting", LifeTime::Application, LifeTime::Page, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A URL of its own, so that no case finds the file cache filled by another.
    const std::string name = "p" + std::to_string(n++) + ".png";
    server_.ServeFile(name, Png(1, 1, 3), "image/png");
    const std::string url = server_.Url("/file/" + name);
    auto first = Create(url, c.first);
    // Otherwise the second call finds either a finished entry or a load still under way, and the
    // longer lifetime has to win on both paths.
    if (!c.together) engine_.RunUntilComplete(first);
    auto second = Create(url, c.second);
    ASSERT_TRUE(engine_.RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
    // In each case one of the two callers asked for the application lifetime, so the end of the
    // page must not remove the entry, whichever call came first.
    EndLifeTime(LifeTime::Page);
    ASSERT_NE(KivWebTexture::Get(Kiv::H(url)), nullptr) << "the page end leaves it";
    EndLifeTime(LifeTime::Application);
    EXPECT_EQ(KivWebTexture::Get(Kiv::H(url)), nullptr) << "the application end destroys it";
  }
  EXPECT_EQ(server_.Seen().size(), 4u) << "one download per URL";
}

TEST_F(WebTextureLoaderTest, ADeletedEntryIsNotWrittenBackByItsRunningLoad) {
  StartLoader();
  server_.ServeFile("slow.png", Png(2, 2, 5), "image/png", /*gated=*/true);
  const std::string url = server_.Url("/file/slow.png");
  auto load = Create(url);
  // The gate holds the reply back. Once the request has arrived, the load is certain to be running
  // when Delete is called, and it can finish only after the gate opens.
  ASSERT_TRUE(server_.WaitForRequests(1));
  KivWebTexture::Delete(url);
  server_.OpenGate();
  // The load still completes with its handle, but it must leave nothing behind: no entry, no
  // cached file and no occupied download slot.
  EXPECT_EQ(engine_.RunUntilComplete(load), Kiv::H(url));
  EXPECT_EQ(KivWebTexture::Get(Kiv::H(url)), nullptr);
  EXPECT_EQ(KivWebTexture::GetCacheInfo().first, 0);
  EXPECT_FALSE(cache_->IsCached(url));
  EXPECT_EQ(loader_->LoadExecProcNum(), 0);
}

TEST_F(WebTextureLoaderTest, DefaultHeadersWithAValueAreSentInOrder) {
  StartLoader();
  loader_->AddDefaultHeaderValue("X-Game-Token", "first", false);
  // With the flag set, the new value replaces the earlier one, so the header is sent once. A
  // header with an empty value is left out altogether.
  loader_->AddDefaultHeaderValue("X-Game-Token", "second", true);
  loader_->AddDefaultHeaderValue("X-Empty", "", false);
  server_.ServeFile("h.png", Png(1, 1, 0), "image/png");
  auto load = Create(server_.Url("/file/h.png"));
  engine_.RunUntilComplete(load);
  const auto seen = server_.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].HeaderCount("X-Game-Token"), 1u);
  EXPECT_EQ(seen[0].headers.find("X-Game-Token")->second, "second");
  EXPECT_EQ(seen[0].HeaderCount("X-Empty"), 0u);
}

TEST_F(WebTextureLoaderTest, CancellingTheSendAnswersTheHandleOrTheCancellation) {
  StartLoader();
  const std::string url = server_.Url("/silent");
  for (const bool isCancelReturnValue : {true, false}) {
    SCOPED_TRACE(isCancelReturnValue);
    plat::CancellationTokenSource source;
    auto load = Create(url, LifeTime::Page, isCancelReturnValue, false, source.Token());
    // A few frames let the load get under way, so that the cancellation meets a running request.
    engine_.StepFrames(3);
    source.Cancel();
    // Ten frames are far less than the time-out, so the load has to end because of the
    // cancellation.
    Step(load, 10);
    if (isCancelReturnValue) {
      // The flag decides only how the caller hears of it: a normal result with the handle, or a
      // canceled task. The entry is marked canceled and the slot is freed either way.
      EXPECT_EQ(load.Result(), Kiv::H(url));
    } else {
      EXPECT_TRUE(load.IsCanceled());
    }
    EXPECT_TRUE(KivWebTexture::IsCanceled(Kiv::H(url)));
    EXPECT_EQ(loader_->LoadExecProcNum(), 0);
  }
}

// A grey JPEG `width` x `height` whose top half is white and bottom half black, written by
// libjpeg-turbo's own encoder as a web server's would be.
std::string Jpeg(int width, int height) {
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) grey[static_cast<std::size_t>(y * width + x)] = y < height / 2 ? 255 : 0;
  tjhandle encoder = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // A pitch of 0 means rows without padding. With a null buffer the library allocates the output
  // itself, which is why tjFree is needed below.
  const int rc = tjCompress2(encoder, grey.data(), width, 0, height, TJPF_GRAY, &out, &size, TJSAMP_GRAY, 90, 0);
  // The bytes are copied before the buffer is freed. A failed encoding gives an empty string,
  // which the test checks for.
  std::string jpeg = rc == 0 ? std::string(reinterpret_cast<const char*>(out), size) : std::string();
  tjFree(out);
  tjDestroy(encoder);
  return jpeg;
}

TEST_F(WebTextureLoaderTest, AJpegBodyBecomesAnUprightTextureAndIsCachedAsPng) {
  StartLoader();
  const std::string jpeg = Jpeg(16, 8);
  ASSERT_FALSE(jpeg.empty());
  server_.ServeFile("photo.jpg", jpeg, "image/jpeg");
  const std::string url = server_.Url("/file/photo.jpg");
  auto load = Create(url);
  ASSERT_TRUE(engine_.RunUntil([&] { return load.IsCompleted(); }));
  const auto texture = KivWebTexture::Get(load.Result());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 16);
  EXPECT_EQ(texture->height(), 8);
  // Bottom row first: the black half of the picture comes first.
  const auto pixels = texture->GetRawTextureData();
  // JPEG is lossy, so black and white are tested with a margin and not as exactly 0 and 255.
  EXPECT_LT(pixels[0], 16);
  // Four bytes from the end is the red value of the last pixel: 16 * 8 * 4 = 512 bytes, so index
  // 508, in the top row of the picture.
  EXPECT_GT(pixels[pixels.size() - 4], 240);
  EXPECT_EQ(pixels[3], 255) << "opaque";

  // The cache keeps it: a new loader serves it with the server's file gone.
  ASSERT_TRUE(cache_->IsCached(url));
  // The new content is no image, so a second download could not produce the texture.
  server_.ServeFile("photo.jpg", "gone", "text/plain");
  // The load had finished, so this drops the entry in memory while the cached file stays. The next
  // load is served from that file, and the request count remains 1.
  KivWebTexture::Delete(url);
  auto again = Create(url);
  ASSERT_TRUE(engine_.RunUntil([&] { return again.IsCompleted(); }));
  ASSERT_NE(KivWebTexture::Get(again.Result()), nullptr);
  EXPECT_EQ(KivWebTexture::Get(again.Result())->width(), 16);
  EXPECT_EQ(server_.Seen().size(), 1u);
}

TEST_F(WebTextureLoaderTest, ABodyThatIsNoImageIsAFailedAttempt) {
  StartLoader(std::array<int, 3>{5, 1, 1});
  // The transfer itself works here; the attempt fails because the body cannot be decoded.
  server_.ServeFile("page.png", "<html>not an image</html>", "text/html");
  const std::string url = server_.Url("/file/page.png");
  auto load = Create(url);
  ASSERT_TRUE(engine_.RunUntil([&] { return load.IsCompleted(); }));
  // The first attempt and the one retry from the settings.
  EXPECT_EQ(timeouts_.size(), 2u) << "retried like any failure";
  EXPECT_TRUE(KivWebTexture::IsFailed(Kiv::H(url)));
  // Content that does not decode must stay out of the cache, or later loads would keep finding it
  // there.
  EXPECT_FALSE(cache_->IsCached(url));
}

}  // namespace
}  // namespace kiv
