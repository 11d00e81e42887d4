/*
 * Runs vibration patterns against a simulated vibrator that records each pulse with its start
 * time, length and amplitude. A pulse player turns intensity and duration into one platform call,
 * and an event player repeats such pulses as tracked patterns. Tests mostly go through the static
 * facade, which works only while the fixture's facade object is alive. Vibrator and bridge state
 * is static, so the fixture resets it on both sides of a test, and tests also reset it midway to
 * count only later pulses.
 */
#include "framework/presentation/vibration/VibrationEventPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/presentation/vibration/KivVibration.h"
#include "platform/engine/Application.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/Vibrator.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace kiv::testing {
namespace {

using plat::native::Vibrator;

// As an event record, a positive count is the number of pulses, while 0 and -1 both repeat until
// stopped.
nlohmann::json Pattern(const std::string& name, double intensity, double duration, double interval, int count) {
  return {{"vibrationName", name}, {"intensity", intensity}, {"duration", duration},
          {"intervalTime", interval}, {"maxCount", count}};
}

class VibrationEventPlayerTest : public PresentationEventFixture {
 protected:
  VibrationEventPlayerTest() {
    // Old static state is cleared before the vibrator is installed, so that a pulse or a
    // switched-off capability from another test cannot carry over.
    plat::native::NativeBridge::Reset();
    Vibrator::Reset();
    Vibrator::Install();
    Put("Settings/Vibration.asset",
        nlohmann::json{{"eventList",
                        {Pattern("Bite", 0.5, 0.25, 0.125, 3), Pattern("Fight", 1.0, 0.25, 0.25, 0),
                         Pattern("Reel", 0.25, 0.125, 0.125, -1)}}});
    pulses = root->AddComponent<VibrationPlayer>();
    events = root->AddComponent<VibrationEventPlayer>();
    events->vibrationSettingsList = {{false, plat::AssetReferenceT<VibrationSettings>("Settings/Vibration.asset")}};
    Start(pulses);
    Start(events);
    // The facade comes last because it is built on the event player, and the destructor releases
    // it first for the same reason.
    facade = std::make_unique<KivVibration>(events);
  }
  ~VibrationEventPlayerTest() override {
    facade.reset();
    StopServices();
    plat::native::NativeBridge::Reset();
    Vibrator::Reset();
  }

  /// Pulse start times since `from`.
  static std::vector<double> Times(double from) {
    std::vector<double> out;
    for (const auto& pulse : Vibrator::Pulses()) out.push_back(pulse.time - from);
    return out;
  }

  std::shared_ptr<VibrationPlayer> pulses;
  std::shared_ptr<VibrationEventPlayer> events;
  std::unique_ptr<KivVibration> facade;
};

// Milliseconds are duration × 1000 and amplitude is intensity × 255, both cut to whole numbers:
// 0.5 gives 127.5 and so 127. A positive intensity is then held within 1 to 255, so 0.001 gives 1
// and 1.5 gives 255. An intensity of 0 or less makes no pulse at all, and neither does 0.0004 s,
// which cuts to 0 ms.
TEST_F(VibrationEventPlayerTest, APulseReachesTheVibratorAsMillisecondsAndAClampedAmplitude) {
  struct Case {
    float intensity;
    float duration;
    bool vibrates;
    std::int64_t ms;
    std::int32_t amplitude;
  };
  const Case cases[] = {
      {0.5f, 0.3f, true, 300, 127},  {1.0f, 0.1f, true, 100, 255}, {1.5f, 0.1f, true, 100, 255},
      {0.001f, 0.1f, true, 100, 1},  {0.0f, 0.1f, false, 0, 0},    {-1.0f, 0.1f, false, 0, 0},
      {0.5f, 0.0f, false, 0, 0},     {0.5f, 0.0004f, false, 0, 0},
  };
  for (const Case& c : cases) {
    Vibrator::Reset();
    pulses->Play(c.intensity, c.duration);
    SCOPED_TRACE(c.intensity);
    if (!c.vibrates) {
      EXPECT_TRUE(Vibrator::Pulses().empty()) << c.duration;
      continue;
    }
    ASSERT_EQ(Vibrator::Pulses().size(), 1u);
    EXPECT_EQ(Vibrator::Pulses()[0].milliseconds, c.ms);
    EXPECT_EQ(Vibrator::Pulses()[0].amplitude, c.amplitude);
  }
  // The phone itself refuses what the clamp keeps out.
  for (const auto& [ms, amplitude] : {std::pair{100, 0}, std::pair{100, 256}, std::pair{0, 100}}) {
    // Each pair breaks one bound: amplitude 0 is below 1, amplitude 256 is above 255, and 0 ms is
    // no duration.
    EXPECT_THROW(VibrationAndroidUtil::Vibrate(ms, amplitude), std::invalid_argument) << ms << " " << amplitude;
  }
  EXPECT_TRUE(KivVibration::HasAmplitudeControl());
  Vibrator::set_hasAmplitudeControl(false);
  // The changed answer shows that the capability is asked for again on each call and not
  // remembered from the first.
  EXPECT_FALSE(KivVibration::HasAmplitudeControl());
}

TEST_F(VibrationEventPlayerTest, ACountedPatternPulsesItsCountAndAwaitedEndsAfterTheLastInterval) {
  const double start = plat::Time::time();
  auto play = KivVibration::PlayAsync(Kiv::H("Bite"));
  Step(1.0);
  // The third pulse starts at 0.75 s and ends at 1.0 s, so only the trailing interval of 0.125 s
  // is still open here.
  EXPECT_FALSE(play.IsCompleted());
  Step(0.125);
  ASSERT_TRUE(play.IsCompleted()) << "3 × (0.25 + 0.125) s";
  EXPECT_EQ(play.Result(), 0) << "handles start at 0";
  EXPECT_EQ(Times(start), (std::vector<double>{0.0, 0.375, 0.75}));
  EXPECT_TRUE(events->PlayingVibrations().empty()) << "an ended pattern leaves the map";

  Vibrator::Reset();
  // A direct count of 0 means no pulse, unlike a count of 0 in an event record, which means
  // endless. The play still uses up a handle number.
  Handle none = KivVibration::PlayDirectCountVibrate(0.5f, 0.25f, 0.125f, 0);
  EXPECT_EQ(none, 1) << "a fresh handle";
  Step(1.0);
  EXPECT_TRUE(Vibrator::Pulses().empty()) << "a count of 0 pulses not at all";
}

TEST_F(VibrationEventPlayerTest, EndlessPatternsEndByEachKindOfStopAndAtAPageLoad) {
  enum class End { Handle, Event, All, PageLoad };
  for (const End end : {End::Handle, End::Event, End::All, End::PageLoad}) {
    SCOPED_TRACE(static_cast<int>(end));
    Vibrator::Reset();
    const double start = plat::Time::time();
    Handle fight = KivVibration::Play(Kiv::H("Fight"));
    // One hundred cycles of 0.25 s last 25 s, so within a round this counted pattern ends only by
    // a stop.
    Handle direct = KivVibration::PlayDirectCountVibrate(0.5f, 0.125f, 0.125f, 100);
    Step(1.0);
    // By 1.0 s Fight has pulsed at 0, 0.5 and 1.0, and the direct pattern at 0, 0.25, 0.5, 0.75
    // and 1.0.
    EXPECT_EQ(Times(start).size(), 3u + 5u) << "fight every 0.5 s, the direct pattern every 0.25 s, both from 0";
    switch (end) {
      case End::Handle:
        KivVibration::Stop(fight);
        EXPECT_EQ(fight, Handle::InvalidHandle);
        break;
      case End::Event:
        KivVibration::Stop(Kiv::H("Fight"));
        break;
      case End::All:
        KivVibration::Stop();
        break;
      case End::PageLoad:
        // A finished page load has to end both patterns, just as the stop without an argument
        // does.
        KivEvent::Publish(KivFrameworkEvent::PostPageLoad, KivFrameworkEvent::EventAtt);
        break;
    }
    Vibrator::Reset();
    Step(1.0);
    const bool directGoesOn = end == End::Handle || end == End::Event;
    // In the next second the direct pattern pulses at 1.25, 1.5, 1.75 and 2.0. A surviving Fight
    // would also show up by its length, 250 ms instead of 125.
    EXPECT_EQ(Vibrator::Pulses().size(), directGoesOn ? 4u : 0u);
    for (const auto& pulse : Vibrator::Pulses()) EXPECT_EQ(pulse.milliseconds, 125) << "only the direct pattern";
    // Direct patterns have no event name and are stopped through key 0. The explicit 64-bit type
    // selects the overload that takes an event key instead of a handle.
    KivVibration::Stop(std::int64_t{0});  // every direct pattern
    Step(0.5);
    EXPECT_TRUE(events->PlayingVibrations().empty());
    (void)direct;
  }
}

TEST_F(VibrationEventPlayerTest, TheSwitchAndThePauseSilencePulsesWhilePatternsRunOn) {
  Handle reel = KivVibration::Play(Kiv::H("Reel"));
  Step(0.5);
  KivVibration::SetEnable(false);
  EXPECT_EQ(KivVibration::Play(Kiv::H("Bite")), Handle::InvalidHandle);
  // The stop may overwrite the variable it is given, so a copy is passed and `reel` stays usable
  // for the real stop at the end.
  Handle kept = reel;
  KivVibration::Stop(kept);
  EXPECT_EQ(kept, reel) << "stops are ignored while switched off";
  Vibrator::Reset();
  Step(1.0);
  EXPECT_TRUE(Vibrator::Pulses().empty());
  KivVibration::SetEnable(true);
  // Reel pulses every 0.25 s, so half a second must show a pulse without a new play.
  Step(0.5);
  EXPECT_FALSE(Vibrator::Pulses().empty()) << "the pattern kept running";

  plat::Application::RaisePause(true);
  Vibrator::Reset();
  Step(1.0);
  EXPECT_TRUE(Vibrator::Pulses().empty()) << "paused: no pulse";
  // The pause is a state of its own, separate from the switch, and is set by the application's
  // pause event.
  EXPECT_TRUE(events->IsPauseVibrate());
  plat::Application::RaisePause(false);
  Step(0.5);
  EXPECT_FALSE(Vibrator::Pulses().empty()) << "resumed";
  KivVibration::Stop(reel);
  EXPECT_TRUE(events->PlayingVibrations().empty());
}

// The platform error surfaces through the awaited task, and the failed pattern must also leave the
// map, or it would look as if it were still playing.
TEST_F(VibrationEventPlayerTest, APlatformFailureFailsTheAwaitedPattern) {
  Vibrator::set_hasVibrator(false);
  auto play = KivVibration::PlayDirectCountVibrateAsync(0.5f, 0.25f, 0.125f, 2);
  EXPECT_THROW(engine.RunUntilComplete(play), std::runtime_error);
  EXPECT_TRUE(events->PlayingVibrations().empty());
  // Dropping the facade early cuts the static calls off from the player. The destructor's second
  // reset then does nothing, since the pointer is already empty.
  facade.reset();
  EXPECT_EQ(KivVibration::Play(Kiv::H("Bite")), Handle::InvalidHandle) << "no player: the invalid handle";
}

}  // namespace
}  // namespace kiv::testing
