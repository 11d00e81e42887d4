// The ranking score text against reading the score as a double with every number style and
// formatting it "#,##0.#####" (what the ranking cards show): plain decimals, which are
// formatted from their own digits, and every other shape, which is read; and a card
// rebound over the same and changed scores shows each one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "platform/numeric/NumberParse.h"
#include "platform/text/NumberFormatter.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/game/ui/cards/RankingCardRigs.h"
#include "tests/game/ui/cards/WalletCardTestSupport.h"

namespace nerolu::test {
namespace {

std::string ReadAndFormat(const std::string& score) {
  const auto value = plat::TryParse<double>(score, plat::NumberStyles::Any);
  return value ? plat::FormatDouble(*value, "#,##0.#####") : score;
}

TEST(RankingScoreTextTest, EveryShapeShowsWhatItsDoubleFormatsAs) {
  struct Case {
    const char* score;
    const char* shown;  // nullptr: as ReadAndFormat gives it
  };
  const Case cases[] = {
      {"1234567.891", "1,234,567.891"},
      {"0.000001", "0"},
      {"12.3456789", "12.34568"},
      {"98765.4321", "98,765.4321"},
      {"--", "--"},
      {"", ""},
      {"abc", "abc"},
      {"-1234.5", "-1,234.5"},
      {"-0.000001", nullptr},
      {"-0", nullptr},
      {"0.000005", "0.00001"},
      {"0.0000049", "0"},
      {"9999999.999995", "10,000,000"},
      {"1.000005", "1.00001"},
      {"123456789012345", "123,456,789,012,345"},
      {"1234567890123456", "1,234,567,890,123,460"},  // more digits than a double keeps
      {"0.12345678901234567", "0.12346"},
      {"99999.9999949999999", "100,000"},
      {"1234567890123456789", nullptr},
      {"0.1234567890123456789", nullptr},
      {"123456789012345678901234567890.5", nullptr},
      {"1.7976931348623157E+308", nullptr},
      {" 12 ", "12"},
      {"1,234.5", "1,234.5"},
      {"1e3", "1,000"},
      {"+7", "7"},
      {".5", "0.5"},
      {"5.", "5"},
      {"(5)", nullptr},
      {"NaN", nullptr},
      {"-Infinity", nullptr},
  };
  for (const Case& c : cases) {
    const std::string reference = ReadAndFormat(c.score);
    if (c.shown) EXPECT_EQ(reference, c.shown) << c.score;
    EXPECT_EQ(RankingScoreText(c.score), reference) << c.score;
  }
}

class RankingScoreRebindTest : public WalletCardFixture {};

TEST_F(RankingScoreRebindTest, ACardRedrawnWithTheSameOrAnotherScoreShowsIt) {
  RankingRig rig;
  engine.RunFrame(kStep);
  const char* scores[] = {"1234567.891", "1234567.891", "--", "0.000001", "0.000001", "12.3456789", "-5", "--", "--"};
  for (const char* text : scores) {
    auto model = std::make_shared<UIRankingDetailInfoViewModel>();
    model->DisplayMode = RankingDetailDisplayMode::Player;
    model->RankNum = 7;
    model->ScoreModeDisplayName = "display";
    model->Score = text;
    auto init = rig.card->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
    EXPECT_EQ(rig.score.control->GetText(), ReadAndFormat(text)) << text;
    engine.RunFrame(kStep);
  }
}

}  // namespace
}  // namespace nerolu::test
