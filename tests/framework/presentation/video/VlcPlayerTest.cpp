// The video player over the headless video library and a loopback HTTP server, on frames
// of a fixed time step: where each video plays from (cache or network) and what it
// downloads, the textures and the mirrored copy, volume and silent mode, the playlist's
// end and loops, and the budgets of the first picture and of the stop.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/presentation/hook/PresentationDeviceHook.h"
#include "framework/presentation/video/VlcPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/native/NativeBridge.h"
#include "platform/ui/device/DeviceState.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/video/VideoAudioPlugin.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTexture.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

// An eighth of a second is exact in binary, so frame times add up without rounding: 8 frames make
// one second and the 5 second limits below are 40 frames. The time tolerances in the tests are one
// such step plus a tiny margin.
constexpr float kStep = 0.125f;

plat::EngineSettings Settings(const test_support::TemporaryFolder& folder) {
  plat::EngineSettings settings = test_support::PersistentDataIn(folder);
  settings.stepDelta = kStep;
  return settings;
}

// Destruction runs against the order of declaration: the player, the screen and their object are
// released before the engine, and the temporary folder goes last. Keep that order when adding
// members.
class VlcPlayerTest : public ::testing::Test {
 protected:
  // The library, the bridge and the device state are static, so they are reset before anything
  // uses them. The members are already built when this body runs, which is why the engine exists
  // before the first object is created.
  VlcPlayerTest() {
    plat::VideoLibrary::Reset();
    plat::native::NativeBridge::Reset();
    plat::DeviceState::Reset();
    plat::VideoAudioPlugin::Install();
    object_ = plat::GameObject::Create("MoviePlayer");
    screen_ = object_->AddComponent<plat::RawImage>();
    // Starts hidden, so that a visible screen after a play can only be the player's doing.
    screen_->set_enabled(false);
    player_ = object_->AddComponent<VlcPlayer>();
    player_->canvasScreen = screen_;
  }
  // The object is destroyed first, while the engine and the dispatcher are still alive as members.
  // The static state and the silent-mode hook are cleared here and not in the tests, so a test
  // that stops at a failed ASSERT leaves nothing behind for the next one.
  ~VlcPlayerTest() override {
    plat::Object::DestroyImmediate(object_.get());
    plat::VideoLibrary::Reset();
    plat::native::NativeBridge::Reset();
    plat::DeviceState::Reset();
    VlcAudioBridge::Reset();
    PresentationDeviceHook::IsMannerMode = nullptr;
    dispatcher_->Dispose();
  }

  /// A video served at /file/NAME, playable from the network and, once cached, from its file.
  std::string ServeVideo(const std::string& name, plat::VideoMediaInfo info, bool gated = false) {
    // The same media info is registered under the network address and under the cache file's
    // address, because the player may open either. The 4096 served bytes are only filler for the
    // download; the picture size comes from the registered info.
    const std::string url = server_.Url("/file/" + name);
    server_.ServeFile(name, std::string(4096, 'v'), "video/mp4", gated);
    plat::VideoLibrary::RegisterMedia(url, info);
    plat::VideoLibrary::RegisterMedia("file://" + VlcCacheManager::GetCacheFilePath(url), info);
    return url;
  }

  // Frames only: RunUntil would wait for a download that the server holds back.
  void Play(const std::string& url, int volume = 40) {
    // Gives up after 200 frames, which is 25 seconds of game time. The ASSERT leaves only this
    // helper, so the calling test goes on after a failure here.
    auto play = player_->PlayFromUrlAsync(url, volume);
    for (int i = 0; i < 200 && !play.IsCompleted(); ++i) engine_.StepFrame();
    ASSERT_TRUE(play.IsCompleted());
    play.Result();
  }

  // Gives an empty string while the media player has no media, so a comparison with an address
  // fails instead of crashing.
  [[nodiscard]] std::string PlayingUri() const {
    const auto& media = player_->vlcMediaPlayer()->media();
    return media ? media->uri() : std::string();
  }

  test_support::TemporaryFolder folder_;
  plat::test::LocalHttpServer server_;
  // The initializer reads folder_, so folder_ has to be declared above the engine.
  plat::Engine engine_{Settings(folder_)};
  std::shared_ptr<EventDispatcher> dispatcher_ = std::make_shared<EventDispatcher>();
  std::shared_ptr<plat::GameObject> object_;
  std::shared_ptr<plat::RawImage> screen_;
  std::shared_ptr<VlcPlayer> player_;
  std::vector<std::pair<std::string, bool>> downloads_;
};

// Before Setup the three state questions all answer true at once, while CanPlayVideo is false. The
// cache questions must cope with a missing cache manager, which is null here.
TEST_F(VlcPlayerTest, WithoutSetupThePlayerAnswersFinishedAndTheCacheIsNeutral) {
  EXPECT_TRUE(player_->IsFinished());
  EXPECT_TRUE(player_->IsPlaying());
  EXPECT_TRUE(player_->IsCallPlay());
  EXPECT_FALSE(player_->CanPlayVideo());
  EXPECT_EQ(player_->CacheManager(), nullptr);
  EXPECT_FALSE(player_->IsCached("https://cdn.example/a.mp4"));
  EXPECT_EQ(player_->GetTotalCacheSize(), 0);
  EXPECT_TRUE(player_->GetCachedVideos().empty());
  EXPECT_EQ(player_->DeleteOldCachesUntilCount(0), 0);
  auto wait = player_->WaitEnableDestoryState();
  EXPECT_TRUE(wait.IsCompleted());
  auto stop = player_->StopAsync();
  engine_.StepFrame();
  EXPECT_TRUE(stop.IsCompleted()) << "nothing to stop";
  auto play = player_->PlayFromUrlAsync("https://cdn.example/a.mp4", 40);
  // The call itself does not throw: the error is kept in the task and comes out when the task is
  // run.
  EXPECT_THROW(engine_.RunUntilComplete(play), std::logic_error);
}

TEST_F(VlcPlayerTest, AnUncachedVideoStreamsWhileItDownloadsAndPlaysFromItsFileNextTime) {
  player_->Setup();
  // Collects each reported download with its outcome, so the tests can check both what was
  // reported and that nothing else was.
  player_->OnDownloadComplete = [this](const std::string& url, bool ok) { downloads_.emplace_back(url, ok); };
  const std::string url = ServeVideo("intro.mp4", {2000, 64, 32});
  Play(url);
  EXPECT_EQ(PlayingUri(), url) << "streamed while the cache downloads it";
  ASSERT_TRUE(player_->vlcTexture());
  EXPECT_EQ(player_->vlcTexture()->width(), 64);
  EXPECT_EQ(player_->vlcTexture()->height(), 32);
  EXPECT_FALSE(player_->vlcTexture()->mipChain());
  ASSERT_TRUE(player_->renderTexture());
  EXPECT_EQ(player_->renderTexture()->width(), 64);
  EXPECT_EQ(player_->renderTexture()->depth(), 0);
  EXPECT_EQ(screen_->texture(), player_->renderTexture());
  EXPECT_TRUE(screen_->enabled());
  EXPECT_TRUE(player_->IsCallPlay());

  // Every new picture is copied mirrored on both axes.
  const std::int64_t copies = player_->renderTexture()->copyCount();
  engine_.StepFrames(2);
  ASSERT_TRUE(player_->renderTexture()->lastCopy());
  EXPECT_EQ(*player_->renderTexture()->lastCopy(),
            (plat::RenderTexture::Copy{player_->vlcTexture()->nativeTexture(), -1, -1, 0, 0}));
  EXPECT_EQ(player_->renderTexture()->copyCount(), copies + 2);

  ASSERT_TRUE(engine_.RunUntil([&] { return !downloads_.empty(); }));
  EXPECT_EQ(downloads_, (std::vector<std::pair<std::string, bool>>{{url, true}}));
  EXPECT_TRUE(player_->IsCached(url));
  // Taken once the download has ended. The second play and three further frames must leave the
  // count as it is.
  const std::size_t requests = server_.Seen().size();
  Play(url);
  EXPECT_EQ(PlayingUri(), "file://" + VlcCacheManager::GetCacheFilePath(url));
  engine_.StepFrames(3);
  EXPECT_EQ(server_.Seen().size(), requests) << "a cached video starts no download";

  // Unlike StopAsync, which keeps the textures, Stop drops the video texture and also takes the
  // picture off the screen.
  player_->Stop();
  EXPECT_FALSE(player_->vlcTexture());
  EXPECT_FALSE(screen_->enabled());
  EXPECT_EQ(screen_->texture(), nullptr);
}

// The first file is gated, so its download is surely unfinished when the second play starts.
// Without the gate it could complete first, and there would be nothing left to cancel.
TEST_F(VlcPlayerTest, ANewVideoCancelsThePreviousDownload) {
  player_->Setup();
  player_->OnDownloadComplete = [this](const std::string& url, bool ok) { downloads_.emplace_back(url, ok); };
  const std::string first = ServeVideo("first.mp4", {5000, 16, 16}, /*gated=*/true);
  const std::string second = ServeVideo("second.mp4", {5000, 16, 16});
  Play(first);
  // The request has to reach the server first, so that the cancellation hits a transfer that has
  // really begun.
  ASSERT_TRUE(server_.WaitForRequests(1));
  EXPECT_TRUE(player_->CacheManager()->IsDownloading(first));
  Play(second);
  ASSERT_TRUE(engine_.RunUntil([&] { return !downloads_.empty(); }));
  EXPECT_EQ(downloads_, (std::vector<std::pair<std::string, bool>>{{second, true}})) << "a cancellation reports nothing";
  EXPECT_FALSE(player_->CacheManager()->IsDownloading(first));
  EXPECT_FALSE(player_->IsCached(first));
  EXPECT_TRUE(player_->IsCached(second));
}

// The first case would be cacheable but has the cache switched off. The other two have it on and
// are turned down for the address alone: a playlist and an address with a query.
TEST_F(VlcPlayerTest, NothingIsDownloadedWithTheCacheOffOrForUrlsThatCannotBeCached) {
  struct Case {
    const char* name;
    bool cacheEnabled;
  };
  player_->Setup();
  for (const Case& c : {Case{"plain.mp4", false}, Case{"list.m3u8", true}, Case{"signed.mp4?token=abc", true}}) {
    SCOPED_TRACE(c.name);
    player_->SetCacheEnabled(c.cacheEnabled);
    const std::string url = server_.Url(std::string("/file/") + c.name);
    // Only the library knows these addresses and the server has no such file. The server's list of
    // requests runs on over all three cases, so one stray request also fails the cases after it.
    plat::VideoLibrary::RegisterMedia(url, {1000, 8, 8});
    Play(url);
    EXPECT_EQ(PlayingUri(), url);
    engine_.StepFrames(3);
    EXPECT_TRUE(server_.Seen().empty());
    EXPECT_EQ(player_->GetTotalCacheSize(), 0);
  }
}

// Mute and volume are separate states: silence sets the mute and keeps the volume, so leaving
// silence brings the old volume back.
TEST_F(VlcPlayerTest, VolumeZeroMutesAndSilentModeMutesWhateverTheVolume) {
  // Has to be set before Setup, which reads it. It is cleared again below so that the volume alone
  // decides the next checks.
  PresentationDeviceHook::IsMannerMode = [] { return true; };
  player_->Setup();
  EXPECT_TRUE(player_->vlcMediaPlayer()->Mute()) << "silent at set-up";
  PresentationDeviceHook::IsMannerMode = nullptr;
  auto& media = *player_->vlcMediaPlayer();

  // Volume 0 sets the mute flag, and 30 must both clear it and arrive as the volume.
  player_->SetVolume(0);
  EXPECT_TRUE(media.Mute());
  player_->SetVolume(30);
  EXPECT_FALSE(media.Mute());
  EXPECT_EQ(media.Volume(), 30);

  const std::string url = ServeVideo("a.mp4", {60000, 8, 8});
  Play(url, 70);
  EXPECT_EQ(media.Volume(), 70);
  KivEvent::Publish(KivFrameworkEvent::OnEnterMannerMode);
  EXPECT_TRUE(media.Mute());
  KivEvent::Publish(KivFrameworkEvent::OnLeaveMannerMode);
  EXPECT_FALSE(media.Mute());

  // Every frame the plug-in is asked and answers from the ringer by message.
  plat::DeviceState::set_ringerMode(plat::RingerMode::Vibrate);
  // Two frames leave room for the question in one frame and the effect of its answer in the next.
  engine_.StepFrames(2);
  EXPECT_TRUE(media.Mute());
  EXPECT_EQ(media.Volume(), 70);
  plat::DeviceState::set_ringerMode(plat::RingerMode::Normal);
  engine_.StepFrames(2);
  EXPECT_FALSE(media.Mute());
  const auto calls = plat::native::NativeBridge::Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().className, plat::VideoAudioPlugin::ClassName);
  EXPECT_EQ(calls.back().method, "IsSilentMode");
  // The second argument is the name the fixture gives to the player's object, so renaming that
  // object breaks this check.
  EXPECT_EQ(calls.back().arguments, (std::vector<std::string>{"currentActivity", "MoviePlayer"}));
}

// A loop count of n gives n + 1 passes: 0 plays a, b and 1 plays a, b, a, b. The end is reported
// once, after the last pass and not after each one.
TEST_F(VlcPlayerTest, ThePlaylistPlaysThroughItsLoopsAndThenEnds) {
  struct Case {
    int loopCount;
    std::vector<std::string> expected;
  };
  player_->Setup();
  const std::string a = ServeVideo("a.mp4", {500, 8, 8});
  const std::string b = ServeVideo("b.mp4", {500, 16, 8});
  // With the cache off the addresses stay those of the network. Otherwise a later pass could play
  // from the file and its address would no longer equal a or b.
  player_->SetCacheEnabled(false);
  for (const Case& c : {Case{0, {a, b}}, Case{1, {a, b, a, b}}}) {
    SCOPED_TRACE(c.loopCount);
    int finished = 0;
    player_->FinishedMove = [&] { ++finished; };
    player_->urls = {a, b};
    player_->SetLoopCount(c.loopCount);
    auto play = player_->PlayAsync(0, 40);
    engine_.RunUntilComplete(play);
    // The first entry is recorded by hand, because the loop below only notes changes.
    std::vector<std::string> played{PlayingUri()};
    ASSERT_TRUE(engine_.RunUntil(
        [&] {
          // Adds an address only when it differs from the last one. An entry repeated back to back
          // would count once, so the list alternates two videos.
          if (PlayingUri() != played.back()) played.push_back(PlayingUri());
          return finished > 0 && player_->IsFinished();
        },
        400));
    EXPECT_EQ(played, c.expected);
    EXPECT_EQ(finished, 1);
    // Extra frames after the end show that the callback does not fire again.
    engine_.StepFrames(3);
    EXPECT_EQ(player_->vlcMediaPlayer()->state(), plat::VideoState::Stopped) << "the player stops itself";
    EXPECT_EQ(finished, 1);
  }
  // The index rests on the last entry, 1, after the end. NextMove then wraps round to 0.
  EXPECT_EQ(player_->indexUrl(), 1);
  auto next = player_->NextMove();
  engine_.RunUntilComplete(next);
  EXPECT_EQ(player_->indexUrl(), 0) << "past the last entry comes the first";
}

// The two sizes differ in both directions, so a render texture kept from the first video would
// show up as 64 by 32.
TEST_F(VlcPlayerTest, AVideoOfAnotherSizeIsShownAtItsOwnSize) {
  player_->Setup();
  player_->SetCacheEnabled(false);
  Play(ServeVideo("wide.mp4", {60000, 64, 32}));
  Play(ServeVideo("small.mp4", {60000, 32, 16}));
  ASSERT_TRUE(player_->renderTexture());
  EXPECT_EQ(player_->renderTexture()->width(), 32);
  EXPECT_EQ(player_->renderTexture()->height(), 16);
  // Read from the render texture in use after the second play, since the first one's count would
  // say nothing about it.
  const std::int64_t copies = player_->renderTexture()->copyCount();
  engine_.StepFrames(2);
  EXPECT_EQ(player_->renderTexture()->copyCount(), copies + 2) << "the new pictures reach the screen";
}

TEST_F(VlcPlayerTest, APlayFailsWhenTheLibraryCannotPlayOrNoPictureComesWithinFiveSeconds) {
  player_->Setup();
  player_->SetCacheEnabled(false);
  // This address was never registered with the library, so the play must fail by itself without
  // waiting for a picture.
  auto unknown = player_->PlayFromUrlAsync("https://cdn.example/unknown.mp4", 40);
  EXPECT_THROW(engine_.RunUntilComplete(unknown), VideoPlayException);

  // Paused as soon as it plays: the frame work never sees a picture.
  const std::string url = ServeVideo("paused.mp4", {60000, 8, 8});
  auto play = player_->PlayFromUrlAsync(url, 40);
  ASSERT_TRUE(engine_.RunUntil([&] { return player_->vlcMediaPlayer()->state() == plat::VideoState::Playing; }));
  player_->Pause();
  const double from = plat::Time::time();
  ASSERT_TRUE(engine_.RunUntil([&] { return play.IsCompleted(); }, 100));
  // The limit is 5 seconds and the frame that notices it may come later. The range is 5.125 plus
  // or minus 0.125, so from 5.0 to 5.25 seconds.
  EXPECT_NEAR(plat::Time::time() - from, 5.0 + kStep, kStep + 1e-9);
  EXPECT_THROW(engine_.RunUntilComplete(play), VideoPlayException);

  plat::CancellationTokenSource source;
  auto canceled = player_->PlayFromUrlAsync(url, 40, source.Token());
  // A token cancelled during the play fails the task. One that is already cancelled throws from
  // the call itself, as the next check shows, so callers must expect both.
  source.Cancel();
  EXPECT_THROW(engine_.RunUntilComplete(canceled), plat::OperationCanceledException);
  EXPECT_THROW((void)player_->PlayFromUrlAsync(url, 40, source.Token()), plat::OperationCanceledException);
}

TEST_F(VlcPlayerTest, StopAsyncEndsWithinItsBudgetAndSuspendsTheFrameWork) {
  player_->Setup();
  player_->SetCacheEnabled(false);
  const std::string url = ServeVideo("long.mp4", {600000, 8, 8});
  struct Case {
    const char* name;
    bool neverConfirms;
    double seconds;  // game time until StopAsync returns
  };
  // With a tolerance of one frame, a confirmed stop may take from 0 to 0.25 seconds. An
  // unconfirmed one must give up between 4.875 and 5.125 seconds.
  for (const Case& c : {Case{"confirmed", false, kStep}, Case{"never confirmed", true, 5.0}}) {
    SCOPED_TRACE(c.name);
    plat::VideoLibrary::SetStopNeverConfirms(c.neverConfirms);
    Play(url);
    const double from = plat::Time::time();
    auto stop = player_->StopAsync();
    ASSERT_TRUE(engine_.RunUntil([&] { return stop.IsCompleted(); }, 100));
    EXPECT_NEAR(plat::Time::time() - from, c.seconds, kStep + 1e-9);
    const std::int64_t copies = player_->renderTexture()->copyCount();
    engine_.StepFrames(4);
    EXPECT_EQ(player_->renderTexture()->copyCount(), copies) << "no frame work after the stop";
    EXPECT_TRUE(player_->vlcTexture()) << "StopAsync keeps the textures";
    // Switched back before Stop, so that Stop and the next round meet a library that confirms
    // again.
    plat::VideoLibrary::SetStopNeverConfirms(false);
    player_->Stop();
  }

  // A cancelled stop leaves the frame work running.
  Play(url);
  plat::CancellationTokenSource source;
  // Without a confirmation the stop is still waiting after one frame, so the cancellation finds it
  // unfinished.
  plat::VideoLibrary::SetStopNeverConfirms(true);
  auto stop = player_->StopAsync(source.Token());
  engine_.StepFrame();
  source.Cancel();
  EXPECT_THROW(engine_.RunUntilComplete(stop), plat::OperationCanceledException);
  plat::VideoLibrary::SetStopNeverConfirms(false);
  const std::int64_t copies = player_->renderTexture()->copyCount();
  engine_.StepFrames(2);
  // Asks only for growth, because the point is that copying goes on and not how many copies two
  // frames make.
  EXPECT_GT(player_->renderTexture()->copyCount(), copies);
}

}  // namespace
}  // namespace kiv
