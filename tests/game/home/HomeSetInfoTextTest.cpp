// The set-info panel's skill values: "-" for zero, else a signed percentage with at most
// two decimals.

#include <gtest/gtest.h>

#include <limits>

#include "game/home/parts/HomeSetInfoText.h"

namespace nerolu {
namespace {

TEST(HomeSetInfoTextTest, ZeroIsADashAndOtherValuesASignedPercentWithTwoDecimalsAtMost) {
  const struct {
    float value;
    const char* text;
    bool isNone;
  } cases[] = {
      {0.0f, "-", true},
      {-0.0f, "-", true},
      {std::numeric_limits<float>::denorm_min(), "-", true},
      {12.5f, "+12.5%", false},
      {3.0f, "+3%", false},
      {0.125f, "+0.13%", false},  // a midpoint goes away from zero
      {12.345f, "+12.35%", false},
      {99.999f, "+100%", false},
      {-0.25f, " -0.25%", false},  // the negative section begins with a space
      {-7.0f, " -7%", false},
      {0.001f, "0%", false},  // not zero, but rounds to it
      {150.0f, "+150%", false},
  };
  for (const auto& c : cases) {
    const auto text = HomeSetInfoText::SkillValueText(c.value);
    EXPECT_EQ(text.text, c.text) << c.value;
    EXPECT_EQ(text.isNone, c.isNone) << c.value;
  }
}

}  // namespace
}  // namespace nerolu
