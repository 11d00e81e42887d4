// Device events: background and foreground from pause and focus notices with the time
// spent away, the silent-mode watch, the facade, and delivery to page main UIs.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/update/Updater.h"
#include "framework/page/device/DeviceEventDispatcher.h"
#include "framework/presentation/hook/PresentationDeviceHook.h"
#include "framework/presentation/sound/SoundPlayer.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/device/DeviceState.h"
#include "tests/support/FrameworkScope.h"

namespace kiv::test {
namespace {

using namespace std::chrono_literals;

// Raises pause, focus and ringer changes by hand and checks what DeviceEventDispatcher makes of
// them. Framework events arrive through a subscription that writes them as strings into the
// fixture's list, while page main UIs record their own hook calls. Pause and focus are handled as
// soon as the component exists, but the silent-mode watch needs Start and then the Updater's
// passes, which Frames runs. The device clock moves only when a test advances it, so times away
// can be compared exactly.
class PageUI : public plat::Cloneable<PageUI, UIMainBase> {
 public:
  PageUI() = default;
  PageUI(const PageUI& other) = default;
  std::vector<std::string> hooks;
  void OnEnterBackGround() override { hooks.push_back("background"); }
  // std::to_string writes six decimals, as in "foreground:12.000000", so expected strings are
  // built with the same call on a float.
  void OnEnterForeGround(float seconds) override { hooks.push_back("foreground:" + std::to_string(seconds)); }
};

class DeviceEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::DeviceState::Reset();
    plat::DeviceClock::Freeze();
    auto host = plat::GameObject::Create("Framework");
    updater = host->AddComponent<Updater>();
    device = host->AddComponent<DeviceEventDispatcher>();
    framework.AddService(updater);  // driven by hand, one update pass at a time
    framework.Start(engine);
    subscription = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          if (ep.Id == KivFrameworkEvent::OnAppBackGround) events.push_back("background");
          if (ep.Id == KivFrameworkEvent::OnAppForeGround)
            events.push_back("foreground:" + std::to_string(ep.F(KivFrameworkEventParameterId::BackGroundTimeSec)));
          if (ep.Id == KivFrameworkEvent::OnEnterMannerMode) events.push_back("enter");
          if (ep.Id == KivFrameworkEvent::OnLeaveMannerMode) events.push_back("leave");
        },
        KivFrameworkEvent::EventAtt);
    engine.StepFrame();
  }
  // The ringer mode is static device state and would otherwise carry over into the next test.
  void TearDown() override { plat::DeviceState::Reset(); }

  /// One frame with the frame dispatcher's update pass, as the framework's tick runs it.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.StepFrame();
      updater->UpdateRoot();
    }
  }
  /// Starts the dispatcher in a framework scope of its own, after the test set the device up.
  void Start() {
    // The dispatcher has a scope apart from the Updater's, because the ringer mode at its start
    // becomes the state that later changes are compared with; a test sets the mode first and then
    // calls this.
    deviceFramework.AddService(device);
    const auto frame = plat::Time::frameCount();
    deviceFramework.Start(engine);
    // A failed ASSERT returns from this helper only, so the calling test would still run on.
    ASSERT_EQ(plat::Time::frameCount(), frame) << "the start waits for nothing";
  }

  // Members are destroyed in reverse order: the engine, declared first, outlives the rest, and the
  // event dispatcher outlives the subscription that was given its raw pointer.
  plat::Engine engine;
  test_support::FrameworkScope framework;
  test_support::FrameworkScope deviceFramework{"DeviceFramework"};
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<Updater> updater;
  std::shared_ptr<DeviceEventDispatcher> device;
  Handle subscription;
  std::vector<std::string> events;
};

TEST_F(DeviceEventTest, PauseAndFocusShareOneBackgroundState) {
  enum class Notice { Pause, Resume, FocusLost, FocusGained };
  struct Case {
    const char* name;
    std::vector<Notice> notices;
    std::vector<std::string> expected;
  };
  const std::string back = "background";
  const std::string fore4 = "foreground:" + std::to_string(4.0f);  // two notices of 2 s each away
  const std::string fore2 = "foreground:" + std::to_string(2.0f);
  const std::vector<Case> cases = {
      {"pause, focus lost, focus gained, resume",
       {Notice::Pause, Notice::FocusLost, Notice::FocusGained, Notice::Resume},
       {back, fore4}},
      {"focus lost then resume", {Notice::FocusLost, Notice::Resume}, {back, fore2}},
      {"coming back without leaving", {Notice::Resume, Notice::FocusGained}, {}},
      {"two round trips", {Notice::Pause, Notice::Resume, Notice::FocusLost, Notice::FocusGained}, {back, fore2, back, fore2}},
  };
  // In the first case the pause at 0 s publishes background, the focus loss at 2 s adds nothing,
  // the focus gain at 4 s publishes foreground with 4, and the resume at 6 s finds the app already
  // in front. Either kind of return therefore ends the background, whichever notice began it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    for (const Notice notice : c.notices) {
      switch (notice) {
        case Notice::Pause: plat::Application::RaisePause(true); break;
        case Notice::Resume: plat::Application::RaisePause(false); break;
        case Notice::FocusLost: plat::Application::RaiseFocus(false); break;
        case Notice::FocusGained: plat::Application::RaiseFocus(true); break;
      }
      plat::DeviceClock::Advance(2s);
      engine.StepFrame();
    }
    EXPECT_EQ(events, c.expected);
    // Each case has to end in the foreground, since the next one goes on with the same dispatcher.
    EXPECT_FALSE(device->IsBackGround());
  }
}

TEST_F(DeviceEventTest, TheForegroundEventCarriesTheWholeTimeAway) {
  plat::Application::RaisePause(true);
  engine.StepFrame();
  plat::DeviceClock::Advance(60s);
  engine.StepFrame();
  // Together with the 60 s before the last frame this makes 90.5 s, so a frame passing in the
  // background must not restart the measurement.
  plat::DeviceClock::Advance(30500ms);
  plat::Application::RaisePause(false);
  engine.StepFrame();
  EXPECT_EQ(events, (std::vector<std::string>{"background", "foreground:" + std::to_string(90.5f)}));
}

TEST_F(DeviceEventTest, TheSilentModeWatchPublishesOnlyChangesBetweenNormalAndSilent) {
  struct Case {
    plat::RingerMode mode;
    std::vector<std::string> expected;
  };
  plat::DeviceState::set_ringerMode(plat::RingerMode::Silent);
  Start();  // records silent as the state seen
  // Each step starts from the mode the one before it left. Silent to Vibrate stays within silent
  // mode and publishes nothing, Vibrate to Normal publishes leave, and a repeated Normal publishes
  // nothing.
  const std::vector<Case> cases = {
      {plat::RingerMode::Vibrate, {}},  // both silent mode
      {plat::RingerMode::Normal, {"leave"}},
      {plat::RingerMode::Normal, {}},
      {plat::RingerMode::Vibrate, {"enter"}},
      {plat::RingerMode::Silent, {}},
      {plat::RingerMode::Normal, {"leave"}},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("step " + std::to_string(index++));
    events.clear();
    plat::DeviceState::set_ringerMode(c.mode);
    // Two passes run for each change, so an event published on every pass instead of once would
    // show up as a duplicate.
    Frames(2);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(device->IsMannerMode(), c.mode != plat::RingerMode::Normal);
  }
}

TEST_F(DeviceEventTest, TheWatchStopsWithDisposeAndWithTheComponent) {
  Start();
  device->Dispose();
  plat::DeviceState::set_ringerMode(plat::RingerMode::Silent);
  Frames(2);
  EXPECT_TRUE(events.empty());

  test_support::FrameworkScope otherFramework("OtherFramework");
  auto other = otherFramework.AddService(plat::GameObject::Create("Other")->AddComponent<DeviceEventDispatcher>());
  otherFramework.Start(engine);
  plat::Object::Destroy(&other->gameObject());
  engine.StepFrame();
  // The second dispatcher started while the ringer was silent, so a watch that outlived its object
  // would publish leave here.
  plat::DeviceState::set_ringerMode(plat::RingerMode::Normal);
  Frames(2);
  EXPECT_TRUE(events.empty());
}

TEST_F(DeviceEventTest, TheFacadeAnswersWithAndWithoutADispatcher) {
  struct Case {
    plat::RingerMode mode;
    bool silent;
  };
  for (const Case c : {Case{plat::RingerMode::Silent, true}, Case{plat::RingerMode::Vibrate, true},
                       Case{plat::RingerMode::Normal, false}}) {
    plat::DeviceState::set_ringerMode(c.mode);
    EXPECT_EQ(AndroidAudioBridge::GetRingerMode(), static_cast<int>(c.mode));
    EXPECT_EQ(KivDevice::IsMannerMode(), c.silent);
    // The query above runs with no facade in scope and the one below with this one bound; it ends
    // with the iteration, so the next mode starts without it again.
    KivDevice facade{device.get()};
    EXPECT_EQ(KivDevice::IsMannerMode(), c.silent);
  }
  EXPECT_EQ(IOSAudioBridge::GetOutputVolume(), 1.0f);
  EXPECT_EQ(IOSAudioBridge::GetVolume(), 1.0f);
}

TEST_F(DeviceEventTest, PageMainUIsReceiveBackgroundAndForegroundWhileSubscribed) {
  std::vector<std::shared_ptr<PageUI>> uis;
  for (const char* name : {"Home", "Shop", "Settings"}) {
    uis.push_back(plat::GameObject::CreateUI(name)->AddComponent<PageUI>());
  }
  ASSERT_TRUE(uis[0]->InitializeMainUIAsync("", "Home", {}, {}).IsCompleted());
  ASSERT_TRUE(uis[1]->InitializeMainUIAsync("Home", "Shop", {}, {}).IsCompleted());
  // uis[2] never subscribes.
  plat::Application::RaisePause(true);
  // No frame is stepped in this test, so the hooks must be called from within RaisePause itself.
  plat::DeviceClock::Advance(12s);
  plat::Application::RaisePause(false);
  const std::vector<std::string> expected = {"background", "foreground:" + std::to_string(12.0f)};
  EXPECT_EQ(uis[0]->hooks, expected);
  EXPECT_EQ(uis[1]->hooks, expected);
  EXPECT_TRUE(uis[2]->hooks.empty());
}

}  // namespace
TEST_F(DeviceEventTest, TheFacadeLendsItsSilentModeQueryToTheSoundPlayerWhileBound) {
  plat::DeviceState::set_ringerMode(plat::RingerMode::Vibrate);
  {
    KivDevice facade{device.get()};
    ASSERT_TRUE(PresentationDeviceHook::IsMannerMode) << "installed when the facade binds";
    // The facade is bound and the ringer set before the player starts, because both sources are
    // expected to be muted by the time Start returns.
    auto sound = plat::GameObject::Create("Sound")->AddComponent<SoundPlayer>();
    test_support::FrameworkScope soundFramework("SoundFramework");
    soundFramework.AddService(sound);
    const auto frame = plat::Time::frameCount();
    soundFramework.Start(engine);
    ASSERT_EQ(plat::Time::frameCount(), frame) << "the start waits for nothing";
    EXPECT_TRUE(sound->BgmSource()->mute()) << "the vibrate ringer counts as silent";
    EXPECT_TRUE(sound->SeSource()->mute());
    // The player is disposed while the facade is still bound, and only then is the hook cleared.
    sound->Dispose();
    facade.Dispose();
    EXPECT_FALSE(PresentationDeviceHook::IsMannerMode) << "cleared by Dispose";
  }
  plat::DeviceState::set_ringerMode(plat::RingerMode::Normal);
}

}  // namespace kiv::test
