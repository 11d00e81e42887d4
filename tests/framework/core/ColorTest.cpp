/*
 * Pins down how colours turn into hex text and back, and what the lookups return for text they
 * can't read. Table-driven tests hold input and expected value side by side, and SCOPED_TRACE
 * names the failing row. Colour comparisons are exact float comparisons, so expected values are
 * built with the helper Bytes rather than typed as rounded decimals. The fallbacks differ by entry
 * point: one yields black, one yields white, and one leaves the caller's value untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/color/ColorMeAttribute.h"
#include "framework/core/color/ColorUtility.h"
#include "framework/core/color/Colors.h"

namespace kiv {
namespace {

// Divides by 255.0f in float, so 128 becomes 128/255, about 0.50196. The tests compare with ==, so
// the colour code must produce the very same float.
glm::vec4 Bytes(int r, int g, int b, int a = 255) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

TEST(Colors, ColorToHexRoundsHalfToEvenWithoutClamping) {
  struct Case {
    glm::vec4 color;
    const char* expected;
  };
  // In the sixth row 0.06 and 0.999 scale to 15.3 and 254.745, giving 0F and FF; small values are
  // padded to two digits.
  const std::vector<Case> cases = {
      {{1, 0, 0, 1}, "#FF0000FF"},
      {{0.5f, 0.5f, 0.5f, 0.5f}, "#80808080"},  // 127.5 goes to the even 128
      {{0.7f, 0.1f, 0, 1}, "#B21A00FF"},        // 178.5 and 25.5 go to 178 and 26
      {{2, 0, 0, 1}, "#1FE0000FF"},             // 510: three digits
      {{0, 0, 0, 0}, "#00000000"},
      {{1.0f / 255.0f, 0.06f, 0.999f, 1}, "#010FFFFF"},
      {{-1.0f / 255.0f, 0, 0, 1}, "#FFFFFFFF0000FF"},  // the 32-bit pattern of -1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Colors::ColorToHex(c.color), c.expected);
  }
  EXPECT_EQ(Colors::ColorToHex(Colors::Crimson), "#DC143CFF");
}

TEST(Colors, GetColorReadsHtmlCodesAndFallsBackToBlack) {
  struct Case {
    const char* code;
    glm::vec4 expected;
  };
  const glm::vec4 black(0, 0, 0, 1);
  // Short codes double each digit, so "#1234" reads as 11, 22, 33, 44 in hex. Without alpha digits
  // the alpha is 255. Other lengths, a missing '#' or a leading space give black.
  const std::vector<Case> cases = {
      {"#556677", Bytes(85, 102, 119)},
      {"#ff8000", Bytes(255, 128, 0)},
      {"#FF800040", Bytes(255, 128, 0, 64)},
      {"#fff", Bytes(255, 255, 255)},
      {"#1234", Bytes(0x11, 0x22, 0x33, 0x44)},
      {"#00000000", Bytes(0, 0, 0, 0)},
      {"teal", Bytes(0, 128, 128)},
      {"", black},
      {"#", black},
      {"#12", black},
      {"#1234567", black},
      {"#GGHHII", black},
      {"556677", black},
      {" #556677", black},
      {"rebeccapurple", black},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Colors::GetColor(c.code), c.expected);
  }
  EXPECT_EQ(Colors::GetColor("#556677"), Colors::SelectListColor);
}

TEST(Colors, GetColorFromNameKnowsExactlyWhiteAndBlack) {
  const glm::vec4 white(1, 1, 1, 1);
  EXPECT_EQ(Colors::GetColorFromName("black"), glm::vec4(0, 0, 0, 1));
  // Matching is case-sensitive: "BLACK" counts as unknown, and unknown names give white here, not
  // the black that GetColor returns.
  for (const char* name : {"white", "White", "BLACK", "Black", "", "red"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Colors::GetColorFromName(name), white);
  }
}

TEST(Colors, NamedConstants) {
  EXPECT_EQ(Colors::AliceBlue, Bytes(240, 248, 255));
  EXPECT_EQ(Colors::LightGoldenodYellow, Bytes(250, 250, 210));
  EXPECT_EQ(Colors::DarkSlateGray, Bytes(47, 79, 79));
  EXPECT_EQ(Colors::Green, Bytes(0, 128, 0));
  EXPECT_EQ(Colors::Gray, Bytes(128, 128, 128));
  EXPECT_EQ(Colors::YellowGreen, Bytes(154, 205, 50));
  EXPECT_EQ(Colors::Aqua, Colors::Cyan);
  EXPECT_EQ(Colors::Fuchsia, Colors::Magenta);
  EXPECT_EQ(Colors::Black, Colors::GetColorFromName("black"));
  EXPECT_EQ(Colors::White, Colors::GetColorFromName("white"));
  EXPECT_EQ(Colors::SelectListColor, Bytes(85, 102, 119));
}

TEST(ColorUtility, ParsingLeavesTheColourAloneOnFailure) {
  glm::vec4 color(0.5f);
  EXPECT_FALSE(ColorUtility::TryParseHtmlString("#12345", color));
  EXPECT_EQ(color, glm::vec4(0.5f));
  // DarkBlue stands for (0, 0, 160) here, not the CSS value (0, 0, 139).
  EXPECT_TRUE(ColorUtility::TryParseHtmlString("DarkBlue", color));
  EXPECT_EQ(color, Bytes(0, 0, 160));
}

TEST(ColorMeAttribute, HoldsItsColour) {
  constexpr ColorMeAttribute tint(0.1f, 0.2f, 0.3f, 0.4f);
  // Checked at compile time, so the constructor must stay constexpr and its fourth argument must
  // land in w.
  static_assert(tint.color.w == 0.4f);
  EXPECT_EQ(tint.color, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

}  // namespace
}  // namespace kiv
