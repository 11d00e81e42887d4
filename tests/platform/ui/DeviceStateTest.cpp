/*
 * Checks the ringer mode and the device clock, which are reached through static calls and so are
 * shared by the whole process. The fixture resets that state around each test, so the tests do not
 * depend on their order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/ui/device/DeviceState.h"

namespace plat {
namespace {

using namespace std::chrono_literals;

// Resets on both sides: before, against what earlier code left set, and after, so that a frozen or
// advanced clock does not reach later tests.
class DeviceStateFixture : public ::testing::Test {
 protected:
  DeviceStateFixture() { DeviceState::Reset(); }
  ~DeviceStateFixture() override { DeviceState::Reset(); }
};

TEST_F(DeviceStateFixture, RingerModeIsWhatWasLastSetAndResetMakesItNormal) {
  EXPECT_EQ(DeviceState::ringerMode(), RingerMode::Normal);
  for (RingerMode mode : {RingerMode::Silent, RingerMode::Vibrate, RingerMode::Normal, RingerMode::Vibrate}) {
    DeviceState::set_ringerMode(mode);
    EXPECT_EQ(DeviceState::ringerMode(), mode);
  }
  DeviceState::Reset();
  EXPECT_EQ(DeviceState::ringerMode(), RingerMode::Normal);
}

TEST_F(DeviceStateFixture, RingerModeSetOnAnotherThreadIsSeen) {
  std::thread phone([] { DeviceState::set_ringerMode(RingerMode::Silent); });
  // The join orders the write before the read below.
  phone.join();
  EXPECT_EQ(DeviceState::ringerMode(), RingerMode::Silent);
}

TEST_F(DeviceStateFixture, FrozenClockMovesOnlyByHand) {
  DeviceClock::Freeze();
  ASSERT_TRUE(DeviceClock::frozen());
  const auto away = DeviceClock::now();
  EXPECT_EQ(DeviceClock::now(), away);
  struct Step {
    DeviceClock::duration by;
    float totalSeconds;
  };
  // `totalSeconds` is the running sum since `away`: 30 + 60.5 = 90.5. An advance of zero is
  // allowed.
  const Step steps[] = {{30s, 30.0f}, {60500ms, 90.5f}, {0s, 90.5f}};
  for (const auto& step : steps) {
    DeviceClock::Advance(step.by);
    EXPECT_FLOAT_EQ(DeviceClock::SecondsBetween(away, DeviceClock::now()), step.totalSeconds);
  }
  // A negative step throws and leaves the reading at 90.5.
  EXPECT_THROW(DeviceClock::Advance(-1ms), std::invalid_argument);
  EXPECT_FLOAT_EQ(DeviceClock::SecondsBetween(away, DeviceClock::now()), 90.5f);
}

TEST_F(DeviceStateFixture, ClockNeverGoesBackAcrossFreezeAndUnfreeze) {
  const auto before = DeviceClock::now();
  DeviceClock::Freeze();
  DeviceClock::Advance(2h);
  const auto frozenReading = DeviceClock::now();
  DeviceClock::Unfreeze();
  EXPECT_FALSE(DeviceClock::frozen());
  const auto after = DeviceClock::now();
  // Unfreezing keeps the two hours advanced by hand; falling back to real time would put `after`
  // before `frozenReading`.
  EXPECT_GE(after, frozenReading);
  EXPECT_LT(after - frozenReading, 1min) << "real time goes on from the frozen reading";
  EXPECT_GE(frozenReading - before, 2h);
  DeviceClock::Advance(5s);
  EXPECT_GE(DeviceClock::now() - after, 5s) << "an advance also moves the running clock";
}

}  // namespace
}  // namespace plat
