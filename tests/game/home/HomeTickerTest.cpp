// The home page's ticker arithmetic: where each frame draws the line, when the next entry
// starts, and that the list repeats.

#include <gtest/gtest.h>

#include <vector>

#include "game/home/parts/HomeTicker.h"

namespace nerolu {
namespace {

struct TickerFrameCase {
  float appliedOffset;
  bool nextEntry;
  std::size_t indexAfter;
  float offsetAfter;
};

// An area 100 wide, a text 30 wide, the end offset 10, 40 units a second, frames of 0.5 s:
// each entry runs 100 -> 80 -> ... and ends once its offset reaches -40.
TEST(HomeTickerTest, EachEntryScrollsFromTheRightEdgeUntilItsEndHasPassedAndTheListRepeats) {
  HomeTicker ticker;
  ticker.Start(0, 100);
  const std::vector<TickerFrameCase> frames = {
      {100, false, 0, 80}, {80, false, 0, 60}, {60, false, 0, 40}, {40, false, 0, 20},
      {20, false, 0, 0},   {0, false, 0, -20}, {-20, true, 1, 100},  // -40 reached: the second entry
      {100, false, 1, 80}, {80, false, 1, 60}, {60, false, 1, 40}, {40, false, 1, 20},
      {20, false, 1, 0},   {0, false, 1, -20}, {-20, true, 0, 100},  // after the last: the first again
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    const auto frame = ticker.Advance(0.5f, 40, 30, 10, 2, 100);
    EXPECT_FLOAT_EQ(frame.appliedOffset, frames[i].appliedOffset);
    EXPECT_EQ(frame.nextEntry, frames[i].nextEntry);
    EXPECT_EQ(ticker.index(), frames[i].indexAfter);
    EXPECT_FLOAT_EQ(ticker.offset(), frames[i].offsetAfter);
  }
}

TEST(HomeTickerTest, ASingleEntryStartsAgainAtTheRightEdgeAndALongFrameEndsItAtOnce) {
  const struct {
    float deltaTime;
    float areaWidth;
    bool nextEntry;
    float offsetAfter;
  } cases[] = {
      {0.1f, 50, false, 46},  // 40 units a second for 0.1 s
      {20, 50, true, 50},     // far past its end in one frame: back at the right edge
      {0, 50, false, 50},     // no time, no movement
  };
  for (const auto& c : cases) {
    HomeTicker ticker;
    ticker.Start(0, c.areaWidth);
    const auto frame = ticker.Advance(c.deltaTime, 8 * 5, 20, 64, 1, c.areaWidth);
    EXPECT_FLOAT_EQ(frame.appliedOffset, c.areaWidth);
    EXPECT_EQ(frame.nextEntry, c.nextEntry);
    EXPECT_EQ(ticker.index(), 0u);
    EXPECT_FLOAT_EQ(ticker.offset(), c.offsetAfter);
  }
}

}  // namespace
}  // namespace nerolu
