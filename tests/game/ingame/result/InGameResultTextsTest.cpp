// The result page's rules as tables: the play time, the weights with their size tags, the
// list heights, the date line, the width fit, the yield lines, the whale reward, and the
// share texts compared with the texts the page is to send, written out by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/app/effect/ShareMessage.h"
#include "game/ingame/result/InGameResultTexts.h"
#include "game/ui/parts/result/ResultTexts.h"
#include "platform/time/DateTime.h"

namespace nerolu::test {
namespace {

// Hours wrap at a full day and the sign is dropped. 86400 + 61 seconds leaves 61 after the day is
// taken off, so it reads 00:01:01 and not 24:01:01, and -185 reads the same as 185.
TEST(InGameResultTextsTest, PlayTimeIsHoursOfTheDayMinutesAndSecondsInTwoDigits) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  for (const auto& c : {Case{0, "00:00:00"}, Case{185, "00:03:05"}, Case{3599, "00:59:59"}, Case{3600, "01:00:00"},
                        Case{86399, "23:59:59"}, Case{86400 + 61, "00:01:01"}, Case{-185, "00:03:05"}})
    EXPECT_EQ(InGameResultTexts::PlayTimeText(c.seconds), c.text) << c.seconds;
}

// The size tag goes in just before the decimal point and is never closed, so it shrinks the rest
// of the text. A weight left with no decimals carries no tag at all: "2.000" loses its zeros and
// shows as plain "2".
TEST(InGameResultTextsTest, WeightsShowTheirDecimalsAfterTheSizeTag) {
  struct Case {
    const char* weight;
    std::string_view tag;
    const char* text;
  };
  const auto row = ResultTexts::RowWeightSizeTag;
  const auto total = ResultTexts::TotalWeightSizeTag;
  // Thousands are grouped in the whole part alone, and decimals are rounded to five places:
  // 3.1234567 becomes 3.12346. A minus sign stays in front of the large digits, outside the tagged
  // part.
  for (const auto& c : {Case{"0.5", row, "0<size=20>.5"}, Case{"1234", row, "1,234"}, Case{"1234.5", total, "1,234<size=40>.5"},
                        Case{"12", total, "12"}, Case{"0", total, "0"}, Case{"3.1234567", row, "3<size=20>.12346"},
                        Case{"1234567.25", total, "1,234,567<size=40>.25"}, Case{"2.000", total, "2"},
                        Case{"-7.5", row, "-7<size=20>.5"}})
    EXPECT_EQ(ResultTexts::WeightText(c.weight, c.tag), c.text) << c.weight;
  // The whole string has to be a number. "1.2.3" starts with a valid one and still throws, and an
  // empty weight is an error rather than zero, so callers must pass "0" for no weight.
  for (const char* bad : {"", "heavy", "1.2.3"})
    EXPECT_THROW((void)ResultTexts::WeightText(bad, total), std::invalid_argument) << bad;
}

TEST(InGameResultTextsTest, TheListIsOneHundredTwentyTwoPerRowAndThirtySixMore) {
  struct Case {
    std::size_t rows;
    float height;
  };
  // Ten rows give 10 * 122 + 36 = 1256. An empty list keeps the 36, so its height never falls to
  // zero.
  for (const auto& c : {Case{0, 36.0f}, Case{1, 158.0f}, Case{10, 1256.0f}})
    EXPECT_FLOAT_EQ(ResultTexts::ResultListHeight(c.rows), c.height) << c.rows;
}

TEST(InGameResultTextsTest, TheDateLineFollowsTheSelectedLocale) {
  // The hour expected below is the hour given here, 09:05, so a local time is printed without a
  // zone shift. Single-digit month, day and hour values show where each format pads with zeros and
  // where it does not.
  const plat::DateTime at(2026, 3, 7, 9, 5, 0, 0, plat::DateTimeKind::Local);
  EXPECT_EQ(InGameResultTexts::DateText("en-US", at), "Mar 7, 2026 09:05");
  // Japanese and an empty locale code share the numeric form with the month first, while en-US
  // gets the month's short name and an unpadded day.
  EXPECT_EQ(InGameResultTexts::DateText("ja-JP", at), "03/07/2026 09:05");
  EXPECT_EQ(InGameResultTexts::DateText("", at), "03/07/2026 09:05");
}

TEST(InGameResultTextsTest, AnOverLongTextSpreadsHalfItsOverflowToEachSide) {
  struct Case {
    float width;
    std::int32_t maxWidth;
    std::optional<std::int32_t> padding;
  };
  // Half the overflow is cut toward zero: (400 - 403) / 2 is -1, not -2, and a single unit too
  // many gives a padding of 0. That 0 differs from no value, which means the text fits (a width
  // equal to the limit counts as fitting) or that there is no limit, as with a maximum of 0.
  for (const auto& c : {Case{450.0f, 400, -25}, Case{401.0f, 400, 0}, Case{403.0f, 400, -1}, Case{400.0f, 400, std::nullopt},
                        Case{120.0f, 400, std::nullopt}, Case{900.0f, 0, std::nullopt}})
    EXPECT_EQ(ResultTexts::WidthFitPadding(c.width, c.maxWidth), c.padding) << c.width << " in " << c.maxWidth;
}

// The sign shown follows the value and not the kind of part, so a skill bonus of -0.5 reads as a
// minus line. A base part stays unsigned even when it is negative, and zero counts as a plus and
// reads "+0".
TEST(InGameResultTextsTest, YieldLinesNameTheirPartAndSignAllButTheBase) {
  using Sign = InGameResultTexts::YieldSign;
  struct Case {
    EYieldParameterType type;
    const char* value;
    const char* key;
    const char* text;
    Sign sign;
  };
  for (const auto& c : {Case{EYieldParameterType::BASE, "1.5", "BaseRewards", "1.5", Sign::Unchanged},
                        Case{EYieldParameterType::BASE, "-1", "BaseRewards", "-1", Sign::Unchanged},
                        Case{EYieldParameterType::TACKLE_RARITY_BONUS, "0.25", "TackleRarityBonus", "+0.25", Sign::Plus},
                        Case{EYieldParameterType::SKILL_BONUS, "0.5", "SkillBuff", "+0.5", Sign::Plus},
                        Case{EYieldParameterType::SKILL_BONUS, "-0.5", "SkillBuff", "-0.5", Sign::Minus},
                        Case{EYieldParameterType::LAND_COMMISSION, "-0.0875", "InGameCommissions", "-0.0875", Sign::Minus},
                        Case{EYieldParameterType::LAND_OCCUPANCY, "0", "LandOccupancy", "+0", Sign::Plus},
                        Case{static_cast<EYieldParameterType>(9), "1", "", "+1", Sign::Plus}}) {
    // A type outside the enumeration, such as 9 in the last case, has an empty name key instead of
    // raising an error, and its value is still signed like a bonus.
    EXPECT_EQ(InGameResultTexts::YieldNameKey(c.type), c.key) << c.value;
    const auto shown = InGameResultTexts::YieldValueText(c.type, c.value);
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.sign, c.sign) << c.text;
  }
}

// The fifth decimal decides the rounding: 1234.56789 ends in .5679. Trailing zeros are not filled
// in, so a whole amount has no decimal point. Parsing goes through Decimal because a float could
// not hold the larger amounts in this table.
TEST(InGameResultTextsTest, AWhaleRewardHasThousandsAndAtMostFourDecimals) {
  struct Case {
    const char* value;
    const char* text;
  };
  // The server's amount exactly: above 2^24 and with eighteen places too.
  for (const auto& c : {Case{"1234.56789", "1,234.5679"}, Case{"0", "0"}, Case{"1000000", "1,000,000"}, Case{"0.5", "0.5"},
                        Case{"16777217.0001", "16,777,217.0001"},
                        Case{"123456789012.123456789012345678", "123,456,789,012.1235"}})
    EXPECT_EQ(InGameResultTexts::WhaleTokenValueText(plat::Decimal::Parse(c.value)), c.text) << c.value;
}

// The official account is static state of ShareMessage that outlives a single test, so the fixture
// puts a known handle in place and gives the earlier one back afterwards.
class InGameResultShareTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old handle has to be read before the new one is set, or TearDown would restore the
    // test's own value.
    previousHandle_ = ShareMessage::OfficialAccount();
    ShareMessage::SetOfficialAccount("@nerolu_official");
  }
  void TearDown() override { ShareMessage::SetOfficialAccount(previousHandle_); }

 private:
  std::string previousHandle_;
};

// Both texts start with the points and the tags, but the X text alone takes the invitation block,
// placed between the two, and ends with the official account. The native text ignores the
// invitation.
TEST_F(InGameResultShareTextTest, TheShareSheetAndXTextsReadAsTheyAreSent) {
  ShareSettings tags;
  tags.inGameResultShareHashtags = {"#Nerolu", "#ZavoFishing"};
  const ShareSettings none;
  const std::string action = ShareMessage::PlayNowCallToAction();
  const std::string link = "https://nerolu.example/invite/AB12";
  // An empty invitation counts as none, and null settings act like settings without tags. With
  // tags the texts end in a line break; without them they do not.
  struct Case {
    const char* points;
    const ShareSettings* settings;
    std::optional<std::string> invitation;
    std::string native;
    std::string x;
  };
  const Case cases[] = {
      {"12.5", &tags, std::nullopt, "12.5 $FYNQ\n#Nerolu\n#ZavoFishing\n", "12.5 $FYNQ\n#Nerolu\n#ZavoFishing\n@nerolu_official\n"},
      {"12.5", &tags, std::string(), "12.5 $FYNQ\n#Nerolu\n#ZavoFishing\n",
       "12.5 $FYNQ\n#Nerolu\n#ZavoFishing\n@nerolu_official\n"},
      {"12.5", &tags, link, "12.5 $FYNQ\n#Nerolu\n#ZavoFishing\n",
       "12.5 $FYNQ\n\n" + action + "\n" + link + "\n#Nerolu\n#ZavoFishing\n@nerolu_official\n"},
      {"0", &tags, link, "0.000 $FYNQ\n#Nerolu\n#ZavoFishing\n",
       "0.000 $FYNQ\n\n" + action + "\n" + link + "\n#Nerolu\n#ZavoFishing\n@nerolu_official\n"},
      {"3.14159", &none, std::nullopt, "3.1416 $FYNQ", "3.1416 $FYNQ\n@nerolu_official"},
      {"3.14159", &none, link, "3.1416 $FYNQ", "3.1416 $FYNQ\n\n" + action + "\n" + link + "\n@nerolu_official"},
      {"7", nullptr, std::nullopt, "7 $FYNQ", "7 $FYNQ\n@nerolu_official"},
      // The points exactly: above 2^24, and eighteen places (shown to four, so as 0).
      {"16777217", &none, link, "16777217 $FYNQ", "16777217 $FYNQ\n\n" + action + "\n" + link + "\n@nerolu_official"},
      {"123456789.123", &none, std::nullopt, "123456789.123 $FYNQ", "123456789.123 $FYNQ\n@nerolu_official"},
      {"0.000000000000000001", &none, std::nullopt, "0 $FYNQ", "0 $FYNQ\n@nerolu_official"},
  };
  // Zero points read "0.000", while 0.000000000000000001 reads "0". The special form therefore
  // depends on the exact amount being zero, not on what remains after rounding to four places.
  for (const auto& c : cases) {
    const plat::Decimal points = plat::Decimal::Parse(c.points);
    EXPECT_EQ(InGameResultTexts::NativeShareText(points, c.settings), c.native) << c.points;
    EXPECT_EQ(InGameResultTexts::XShareText(points, c.settings, c.invitation), c.x) << c.points;
  }
}

}  // namespace
}  // namespace nerolu::test
