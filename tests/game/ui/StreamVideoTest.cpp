// The streaming-video area over the video player and the headless video library, on
// frames of a fixed step: the advert volume, the lock, the surface and the tap.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/event/EventDispatcher.h"
#include "framework/presentation/hook/PresentationDeviceHook.h"
#include "framework/presentation/video/VlcPlayer.h"
#include "game/app/util/ProjectUtil.h"
#include "game/ui/frame/video/UIStreamVideoPageCommon.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/NativeBridge.h"
#include "platform/ui/device/DeviceState.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/video/VideoAudioPlugin.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

// The result feeds the initialiser of engine_, so the folder passed in must already be
// constructed.
plat::EngineSettings Settings(const test_support::TemporaryFolder& folder) {
  plat::EngineSettings settings = test_support::PersistentDataIn(folder);
  // An eighth of a second is exact in binary floating point, so adding up frames brings no
  // rounding drift.
  settings.stepDelta = 0.125f;
  return settings;
}

class UIStreamVideoPageCommonTest : public testing::Test {
 protected:
  // The members, engine_ among them, are built before this body runs. The shared platform state is
  // reset first, so nothing left by an earlier test reaches the objects created below.
  UIStreamVideoPageCommonTest() {
    plat::VideoLibrary::Reset();
    plat::native::NativeBridge::Reset();
    plat::DeviceState::Reset();
    plat::VideoAudioPlugin::Install();
    object_ = plat::GameObject::CreateUI("StreamVideo");
    auto playerObject = plat::GameObject::Create("MoviePlayer", object_.get());
    auto surfaceObject = plat::GameObject::CreateUI("Screen", object_.get());
    surface_ = surfaceObject->AddComponent<plat::RawImage>();
    // The surface starts disabled, so a later enabled() can only come from the area or the player.
    surface_->set_enabled(false);
    player_ = playerObject->AddComponent<kiv::VlcPlayer>();
    player_->canvasScreen = surface_;
    player_->SetCacheEnabled(false);
    area_ = object_->AddComponent<UIStreamVideoPageCommon>();
    // Both paths repeat the names given to the child objects above; rename them together.
    area_->vlcPlayer.SetPath("MoviePlayer");
    area_->vlcPlayerRawImage.SetPath("Screen");
    area_->_viewModel = UIStreamVideoPageCommonViewModel::Create();
    plat::VideoLibrary::RegisterMedia(kUrl, plat::VideoMediaInfo{2000, 64, 32});
  }
  // The body runs while engine_ and folder_ still exist, so the objects are destroyed under a live
  // engine. The advert volume and the manner-mode hook are shared by the whole process and are put
  // back here for the next test.
  ~UIStreamVideoPageCommonTest() override {
    ProjectUtil::SetAdSoundVolume(savedVolume_);
    plat::Object::DestroyImmediate(object_.get());
    plat::VideoLibrary::Reset();
    plat::native::NativeBridge::Reset();
    plat::DeviceState::Reset();
    kiv::VlcAudioBridge::Reset();
    kiv::PresentationDeviceHook::IsMannerMode = nullptr;
    dispatcher_->Dispose();
  }

  // Waits at most 200 frames, which is 25 seconds of engine time at 0.125 each, so a stuck task
  // fails instead of hanging. A failed ASSERT leaves only this helper; the calling test goes on.
  void Play() {
    auto play = area_->PlayFromUrlAsync(kUrl, {});
    for (int i = 0; i < 200 && !play.IsCompleted(); ++i) engine_.StepFrame();
    ASSERT_TRUE(play.IsCompleted());
    play.Result();
  }
  // Returns an empty string both when there is no media player and when the player has no media,
  // so callers can't tell these apart.
  [[nodiscard]] std::string PlayingUri() const {
    const auto& mediaPlayer = player_->vlcMediaPlayer();
    if (!mediaPlayer || !mediaPlayer->media()) return {};
    return mediaPlayer->media()->uri();
  }

  static constexpr const char* kUrl = "https://cdn.nerolu.test/ad/reel.mp4";
  // Read before a test can change it, and written back by the destructor.
  float savedVolume_ = ProjectUtil::AdSoundVolume();
  test_support::TemporaryFolder folder_;
  // Must stay below folder_: members are built in declaration order, and this initialiser uses the
  // folder.
  plat::Engine engine_{Settings(folder_)};
  std::shared_ptr<kiv::EventDispatcher> dispatcher_ = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<plat::GameObject> object_;
  std::shared_ptr<plat::RawImage> surface_;
  std::shared_ptr<kiv::VlcPlayer> player_;
  std::shared_ptr<UIStreamVideoPageCommon> area_;
};

TEST(UIStreamVideoAdVolume, TheSettingTimesAHundredIsTruncated) {
  struct Case {
    float setting;
    int volume;
  };
  // 7/15 times 100 is about 46.67 and gives 46, and 0.999 gives 99; rounding to nearest would give
  // 47 and 100.
  for (const Case c : {Case{0.0f, 0}, Case{1.0f, 100}, Case{7.0f / 15.0f, 46}, Case{14.0f / 15.0f, 93},
                       Case{0.999f, 99}}) {
    EXPECT_EQ(UIStreamVideoPageCommon::AdVolumeFor(c.setting), c.volume) << c.setting;
  }
}

TEST_F(UIStreamVideoPageCommonTest, AVideoPlaysAtTheAdvertVolumeAndStopsWithItsSurfaceHidden) {
  auto init = area_->InitializePageCommonAsync({});
  engine_.RunUntilComplete(init);
  EXPECT_EQ(area_->ViewModel(), area_->_viewModel);

  area_->Setup();
  EXPECT_TRUE(area_->IsEnabled());
  // An area that has played nothing yet already counts as finished.
  EXPECT_TRUE(area_->IsFinished());
  // Set before Play(), and expected on the player as 46.
  ProjectUtil::SetAdSoundVolume(7.0f / 15.0f);
  Play();
  EXPECT_EQ(PlayingUri(), kUrl);
  EXPECT_EQ(player_->volume(), 46);
  EXPECT_TRUE(surface_->enabled());
  EXPECT_TRUE(area_->CanPlayVideo());
  EXPECT_FALSE(area_->IsFinished());

  auto stop = area_->StopAsync({});
  // No frame has run since StopAsync was called, so the surface must be hidden within the call
  // itself.
  EXPECT_FALSE(surface_->enabled()) << "hidden before the stop is awaited";
  for (int i = 0; i < 200 && !stop.IsCompleted(); ++i) engine_.StepFrame();
  ASSERT_TRUE(stop.IsCompleted());
  stop.Result();
  EXPECT_TRUE(area_->IsFinished());

  // The second playback shows that the setting is read anew for each one and that a stopped area
  // can play again.
  ProjectUtil::SetAdSoundVolume(0.0f);
  Play();
  EXPECT_EQ(player_->volume(), 0);
}

TEST_F(UIStreamVideoPageCommonTest, ALockedAreaNeitherShowsTheSurfaceNorStartsThePlayer) {
  area_->Setup();
  area_->Lock();
  auto play = area_->PlayFromUrlAsync(kUrl, {});
  // No frame is stepped here, so the refusal may not wait for the engine.
  EXPECT_TRUE(play.IsCompleted()) << "refused at once";
  play.Result();
  EXPECT_FALSE(surface_->enabled());
  EXPECT_TRUE(PlayingUri().empty());
  EXPECT_FALSE(area_->CanPlayVideo());

  // The same area then plays normally, so the refused request leaves nothing behind that blocks a
  // later one.
  area_->Unlock();
  Play();
  EXPECT_EQ(PlayingUri(), kUrl);
  EXPECT_TRUE(surface_->enabled());
}

TEST_F(UIStreamVideoPageCommonTest, ATapRunsTheActionOnlyWhenOneIsSet) {
  area_->OnClickStreamingVideoAd();  // nothing set: nothing happens
  int taps = 0;
  area_->OnClickStreamingVideoAdAction = [&] { ++taps; };
  area_->OnClickStreamingVideoAd();
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace nerolu
