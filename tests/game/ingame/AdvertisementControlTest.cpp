// The advert control through its six states on stepped frames: adverts drawn without repeats
// until all have played, played to their end, covered and replaced; the background and the
// foreground; a list without adverts; taps on the advert; the volume events; server addresses
// that are not web addresses.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "game/ingame/advert/InGameAdvertisementControlSystem.h"
#include "game/ingame/settings/InGameSettingsLoader.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Application.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

using AdStates = InGameAdvertisementControlSystemStateConst;
// Thirty steps make one second of frame time, the display time the fixture sets.
constexpr float kAdvertStep = 1.0f / 30.0f;

// The streaming-video area: plays start and stop a frame later; the test ends videos.
class FakeAdvertArea final : public IInGameAdvertVideoArea {
 public:
  [[nodiscard]] bool IsEnabled() const override { return playing; }
  [[nodiscard]] bool CanPlayVideo() const override { return playing && playable; }
  [[nodiscard]] bool IsFinished() const override { return finished; }
  void Setup() override { ++setups; }
  void SetMute(bool isMute) override { mute = isMute; }
  void SetVolume(int value) override { volume = value; }
  // The address is recorded ahead of the await, so `played` counts play requests, including one
  // whose video has not started yet. Clearing `finished` on start keeps the end of the previous
  // video from ending the new one, so a test has to set it again for each advert.
  plat::Task<> PlayFromUrlAsync(std::string url, plat::CancellationToken token) override {
    played.push_back(url);
    co_await plat::NextFrame(plat::PlayerLoopTiming::Update, token);
    playing = true;
    finished = false;
  }
  // The count and the flag change ahead of the await, so they already show while the stop itself
  // is still pending.
  plat::Task<> StopAsync(plat::CancellationToken token) override {
    ++stops;
    playing = false;
    co_await plat::NextFrame(plat::PlayerLoopTiming::Update, token);
  }
  void SetClickAction(std::function<void()> action) override { click = std::move(action); }

  bool playing = false;
  bool playable = true;
  bool finished = false;
  bool mute = false;
  // A value that none of the volume events sets, so a test can tell that no volume has reached the
  // area.
  int volume = -1;
  int setups = 0;
  int stops = 0;
  std::vector<std::string> played;
  std::function<void()> click;
};

// The page's advert parts: the cloud takes two frames each way.
class FakeAdvertPage final : public IInGameAdvertPageView {
 public:
  [[nodiscard]] bool HasDefaultAdImage() const override { return true; }
  void SetDefaultAdImageActive(bool isActive) override { defaultImage = isActive; }
  // Covers without waiting a frame, unlike the async form below. The background test relies on
  // this difference when it checks the cover directly after the event.
  void PlayFadeOutCloudAnim() override { covered = true; }
  // A page that is already covered returns at once, so a repeated cover costs no frames. The fade
  // in mirrors this for a page that is already clear.
  plat::Task<> PlayFadeOutCloudAnimAsync(plat::CancellationToken token) override {
    if (covered) co_return;
    co_await plat::DelayFrame(2, plat::PlayerLoopTiming::Update, token);
    covered = true;
  }
  plat::Task<> PlayFadeInCloudAnimAsync(plat::CancellationToken token) override {
    if (!covered) co_return;
    co_await plat::DelayFrame(2, plat::PlayerLoopTiming::Update, token);
    covered = false;
  }
  bool defaultImage = false;
  bool covered = false;
};

// Runs the real control against the fake area and page. A test sets the adverts, calls Begin,
// publishes PostPreStartGame to let the adverts start, and then steps frames. The settings, area,
// page and random source are shared pointers held by both the fixture and the control, so a test
// can change the fakes while the control is using them.
class AdvertisementControlTest : public ingame_test::InGameFixture {
 protected:
  AdvertisementControlTest() {
    plat::Task<std::shared_ptr<InGameSettings>> load = LoadInGameSettingsAsync(kInGameSettingsAddress, {});
    // The loaded settings are copied so that the display time can be shortened without altering
    // the loaded object. The state and the fixture then share the copy.
    auto loaded = std::make_shared<InGameSettings>(*engine.RunUntilComplete(load));
    loaded->displayAdIntervalSec = 1.0f;
    settings = loaded;
    state->InGameSettings = loaded;
    // The factory captures a copy of the shared pointer instead of the fixture, so it keeps the
    // area alive by itself.
    auto area = fakeArea;
    system = std::make_shared<InGameAdvertisementControlSystem>(
        state, random, page, [area](plat::CancellationToken) -> plat::Task<std::shared_ptr<IInGameAdvertVideoArea>> {
          co_return area;
        });
    system->SendAnalyticsEvent = [this](const std::string& name) { analytics.push_back(name); };
  }
  // Terminates the control while the members it works with still exist; they are destroyed after
  // this body has run.
  ~AdvertisementControlTest() override { system->TerminateSystem(); }

  // Puts a new list on the state in place of the old one. The tests call it before Begin, so the
  // control finds the list when it starts.
  void SetAds(const std::vector<std::pair<std::string, std::string>>& ads) {
    auto list = std::make_shared<std::vector<std::shared_ptr<Advertisement>>>();
    for (const auto& [url, video] : ads) {
      auto ad = std::make_shared<Advertisement>();
      ad->url = url;
      ad->videoUrl = video;
      list->push_back(ad);
    }
    state->AdvertisementDataArray = list;
  }
  // Takes the control through its initialisation and the post-init event, running the engine until
  // each has completed. PostPreStartGame is left to the test, so the control waits in StartGame
  // until then.
  void Begin() {
    plat::Task<> init = system->InitializeSystemAsync({});
    engine.RunUntilComplete(init);
    plat::Task<> post = kiv::KivEvent::PublishAsync(InGameEvent::PostInitGameAsync, {}, InGameEvent::EventAtt);
    engine.RunUntilComplete(post);
    ASSERT_TRUE(system->IsInitializedState());
  }
  // Each step updates the control first and then runs the engine's frame, which resumes the fakes'
  // waits. Both get the same delta, so n steps advance both by n / 30 seconds.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      system->UpdateSystem(kAdvertStep, {});
      engine.RunFrame(kAdvertStep);
    }
  }
  // Runs frames until the machine is in `stateId` (false after `limit` frames).
  bool Until(std::int64_t stateId, int limit = 400) {
    // The state is checked before a frame is run, so a state already reached costs no frames. The
    // check after the loop catches one reached in the very last frame.
    for (int i = 0; i < limit; ++i) {
      if (system->CheckState(stateId)) return true;
      Frames(1);
    }
    return system->CheckState(stateId);
  }

  std::shared_ptr<FakeAdvertArea> fakeArea = std::make_shared<FakeAdvertArea>();
  std::shared_ptr<FakeAdvertPage> page = std::make_shared<FakeAdvertPage>();
  // The fixed seed makes the draws the same on each run.
  std::shared_ptr<InGameRandom> random = std::make_shared<InGameRandom>(5);
  // Member initialisers run before the constructor's body, so the store already exists when the
  // body loads the settings.
  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_ASSETS_DIR, folder.path() / "cache", nullptr}};
  std::shared_ptr<InGameAdvertisementControlSystem> system;
  std::vector<std::string> analytics;
};

TEST_F(AdvertisementControlTest, AdvertsCycleWithoutRepeatsUntilAllHavePlayed) {
  SetAds({{"https://a.example/", "https://v.example/a.mp4"},
          {"https://b.example/", "https://v.example/b.mp4"},
          {"https://c.example/", "https://v.example/c.mp4"}});
  Begin();
  Frames(10);
  EXPECT_TRUE(system->CheckState(AdStates::StartGame)) << "waiting for the game's start";
  EXPECT_TRUE(page->covered);
  // Lets the control out of StartGame; the ten frames before it have shown that time alone does
  // not.
  kiv::KivEvent::Publish(InGameEvent::PostPreStartGame, InGameEvent::EventAtt);
  std::set<std::string> firstRound;
  // Six rounds over three adverts. Each round waits for the display state, checks the uncovered
  // page, ends the video and waits for the next load.
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(Until(AdStates::DisplayGameBuiltinAd));
    EXPECT_EQ(fakeArea->setups, n + 1);
    // Leaves room for the two frames that the fake page takes to uncover.
    Frames(5);
    EXPECT_FALSE(page->covered) << "uncovered once the video can play";
    EXPECT_FALSE(page->defaultImage);
    if (n < 3) firstRound.insert(fakeArea->played.back());
    // The set holds three addresses only if the first three rounds drew three different ones; a
    // repeat would leave it at two or fewer.
    if (n == 3) {
      EXPECT_EQ(firstRound.size(), 3U) << "each address once before any repeats";
    }
    fakeArea->finished = true;
    ASSERT_TRUE(Until(AdStates::LoadGameBuiltinAd));
    EXPECT_TRUE(page->covered);
    EXPECT_TRUE(system->AdUrl().empty());
  }
  // Six adverts were shown, and the seventh play request was made by the time the sixth wait for
  // the load state ended.
  EXPECT_EQ(fakeArea->played.size(), 7U) << "the seventh has begun";
  EXPECT_GE(fakeArea->stops, 5);
}

TEST_F(AdvertisementControlTest, ATapOpensTheLinkOfTheAdvertOnShowOnlyWhenItIsAWebAddress) {
  SetAds({{"https://shop.example/offer", "https://v.example/a.mp4"}});
  Begin();
  kiv::KivEvent::Publish(InGameEvent::PostPreStartGame, InGameEvent::EventAtt);
  ASSERT_TRUE(Until(AdStates::LoadGameBuiltinAd));
  ASSERT_TRUE(fakeArea->click);
  // The click action is already set while the advert loads, so the tap reaches the control, which
  // has to ignore it because no advert is on show.
  fakeArea->click();
  EXPECT_TRUE(analytics.empty()) << "nothing before the advert shows";
  ASSERT_TRUE(Until(AdStates::DisplayGameBuiltinAd));
  // The list belongs to the application and not to this fixture, so the test compares with a count
  // taken just before the tap.
  const auto opened = plat::Application::OpenedUrls().size();
  fakeArea->click();
  ASSERT_EQ(plat::Application::OpenedUrls().size(), opened + 1);
  EXPECT_EQ(plat::Application::OpenedUrls().back(), "https://shop.example/offer");
  EXPECT_EQ(analytics, std::vector<std::string>{"AdClick"});

  // Three have other schemes, one has a web scheme but an empty host, and one has a space in its
  // host. The accepted address below shows that upper case in the scheme and host does not matter.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "https:///nohost", "http://a b"}) {
    EXPECT_FALSE(InGameAdvertisementControlSystem::IsWebAddress(bad)) << bad;
  }
  EXPECT_TRUE(InGameAdvertisementControlSystem::IsWebAddress("HTTPS://Shop.Example/x?y=1"));
}

TEST_F(AdvertisementControlTest, TheBackgroundCoversAndStopsAndTheForegroundDrawsAgain) {
  SetAds({{"https://a.example/", "https://v.example/a.mp4"}, {"https://b.example/", "https://v.example/b.mp4"}});
  Begin();
  kiv::KivEvent::Publish(InGameEvent::PostPreStartGame, InGameEvent::EventAtt);
  ASSERT_TRUE(Until(AdStates::DisplayGameBuiltinAd));
  Frames(5);
  const int stops = fakeArea->stops;
  kiv::KivEvent::Publish(kiv::KivFrameworkEvent::OnAppBackGround);
  EXPECT_TRUE(page->covered) << "at once";
  Frames(3);
  EXPECT_EQ(fakeArea->stops, stops + 1);
  // The video is reported as ended for twenty frames, which in the foreground would move the
  // control on to the next advert.
  fakeArea->finished = true;
  Frames(20);
  EXPECT_TRUE(system->CheckState(AdStates::DisplayGameBuiltinAd)) << "nothing counts in the background";
  // Cleared before the return, so that the change of state checked below comes from the foreground
  // event and not from the ended video.
  fakeArea->finished = false;
  auto values = std::make_shared<kiv::ParameterMap>();
  values->emplace(kiv::KivFrameworkEventParameterId::BackGroundTimeSec, 30.0f);
  kiv::KivEvent::Publish(kiv::KivFrameworkEvent::OnAppForeGround, values);
  // No frame has run since the event was published, so its handler itself has to leave the display
  // state.
  EXPECT_FALSE(system->CheckState(AdStates::DisplayGameBuiltinAd)) << "a fresh advert is drawn";
  ASSERT_TRUE(Until(AdStates::DisplayGameBuiltinAd));
  EXPECT_EQ(fakeArea->played.size(), 2U);
}

TEST_F(AdvertisementControlTest, WithoutAdvertsTheDefaultImageShowsForTheDisplayTime) {
  SetAds({{"https://a.example/", "ftp://v.example/a.mp4"}});  // skipped: not a web address
  Begin();
  kiv::KivEvent::Publish(InGameEvent::PostPreStartGame, InGameEvent::EventAtt);
  ASSERT_TRUE(Until(AdStates::DisplayGameBuiltinAd));
  EXPECT_TRUE(page->defaultImage);
  EXPECT_TRUE(fakeArea->played.empty());
  int frames = 0;
  const int stops = fakeArea->stops;
  // Counts frames until the control asks for the stop. The limit of 100 ends the loop if the stop
  // never comes.
  while (fakeArea->stops == stops && frames < 100) {
    Frames(1);
    ++frames;
  }
  // The display time of frame time, then the two frames of the cover before the stop.
  const int expected = static_cast<int>(1.0f / kAdvertStep) + 2;
  // In float the quotient falls just under 30 and the cast drops the fraction, so the expected
  // count is 29 + 2 = 31 and the tolerance accepts 29 to 33 frames.
  EXPECT_NEAR(frames, expected, 2) << "displayAdIntervalSec of frame time";
  EXPECT_TRUE(fakeArea->played.empty()) << "and the next round shows the default image again";
}

TEST_F(AdvertisementControlTest, TheVolumeEventsReachTheArea) {
  SetAds({{"https://a.example/", "https://v.example/a.mp4"}});
  Begin();
  const std::int64_t project = kiv::Kiv::H("Project");
  kiv::KivEvent::Publish(kiv::Kiv::H("StreamingVideo50Sound"), project);  // before the area is known
  EXPECT_EQ(fakeArea->volume, -1);
  kiv::KivEvent::Publish(InGameEvent::PostPreStartGame, InGameEvent::EventAtt);
  ASSERT_TRUE(Until(AdStates::LoadGameBuiltinAd));
  // The rows run in order on one area, so each expectation includes what the earlier rows left.
  // Stopping the sound mutes but keeps volume 80, the next event sets 100 while still muted,
  // starting the sound lifts the mute and keeps 100, and an unknown name changes neither.
  struct Row {
    const char* name;
    int volume;
    bool mute;
  };
  for (const Row& row : {Row{"StreamingVideo20Sound", 20, false}, Row{"StreamingVideo80Sound", 80, false},
                         Row{"StreamingVideoStopSound", 80, true}, Row{"StreamingVideo100Sound", 100, true},
                         Row{"StreamingVideoStartSound", 100, false}, Row{"SomethingElse", 100, false}}) {
    kiv::KivEvent::Publish(kiv::Kiv::H(row.name), project);
    EXPECT_EQ(fakeArea->volume, row.volume) << row.name;
    EXPECT_EQ(fakeArea->mute, row.mute) << row.name;
  }
}

}  // namespace
}  // namespace nerolu
