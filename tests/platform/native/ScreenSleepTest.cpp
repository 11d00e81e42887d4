// The screen-sleep stand-in: which timeouts it takes, that a refused one changes nothing,
// and that every accepted request is kept in order.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <deque>

#include "platform/native/ScreenSleep.h"

namespace plat::native {
namespace {

// Runs the timeout setter through accepted and refused values and compares it after each step with
// a small model: the value that should stand and the list of requests that should be kept. The
// state is static, so the fixture resets it on both sides of a test.
class ScreenSleepTest : public ::testing::Test {
 protected:
  void SetUp() override { ScreenSleep::Reset(); }
  void TearDown() override { ScreenSleep::Reset(); }
};

TEST_F(ScreenSleepTest, TakesTheTwoModesAndIdleSecondsOnly) {
  EXPECT_EQ(ScreenSleep::sleepTimeout(), ScreenSleep::SystemSetting) << "the phone's own timeout at first";
  struct Case {
    std::int32_t value;
    bool accepted;
  };
  // Refused values follow accepted ones, so a refusal has something to spoil: after 0 and -3 the
  // timeout must still read 30.
  const Case cases[] = {{ScreenSleep::NeverSleep, true}, {30, true}, {0, false}, {-3, false},
                        {ScreenSleep::SystemSetting, true}, {1, true}, {-100, false}};
  std::deque<std::int32_t> expected;
  std::int32_t current = ScreenSleep::SystemSetting;
  for (const Case& c : cases) {
    if (c.accepted) {
      ScreenSleep::set_sleepTimeout(c.value);
      expected.push_back(c.value);
      current = c.value;
    } else {
      EXPECT_THROW(ScreenSleep::set_sleepTimeout(c.value), std::invalid_argument) << c.value;
    }
    EXPECT_EQ(ScreenSleep::sleepTimeout(), current) << "after " << c.value;
  }
  EXPECT_EQ(ScreenSleep::Requests(), expected) << "refused values are not recorded";
  ScreenSleep::Reset();
  EXPECT_EQ(ScreenSleep::sleepTimeout(), ScreenSleep::SystemSetting);
  EXPECT_TRUE(ScreenSleep::Requests().empty());
}

}  // namespace
}  // namespace plat::native
