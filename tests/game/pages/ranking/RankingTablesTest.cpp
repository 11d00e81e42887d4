// The ranking page's tables: the period texts against Python's zoneinfo in a zone without
// and one with daylight saving time and in two locales, weights against Python's Decimal
// rounded to the nearest 32-bit float, the texts that are no number, the id parsing, and
// the own-community frame for each rank.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/env/EnvUtil.h"
#include "game/pages/ranking/RankingPeriodText.h"
#include "game/pages/ranking/UIRanking.h"
#include "game/pages/ranking/UIRankingMainViewModel.h"
#include "platform/time/LocalTimeZone.h"

namespace nerolu::test {
namespace {

// Runs the reference script through the shell and cuts its output into lines and tab-separated
// cells. A pipe that does not open gives an empty list instead of an error, so each caller counts
// the rows it has compared. An empty cell at the end of a line is dropped by getline and makes
// that row one field shorter.
std::vector<std::vector<std::string>> ReferenceLines() {
  const std::string command = std::string("python3 '") + NEROLU_RANKING_REFERENCE + "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string text;
  if (pipe) {
    char buffer[4096];
    // fread gives 0 at the end of the output, and the buffer has no terminating zero, so exactly n
    // bytes are appended.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    lines.push_back(std::move(fields));
  }
  return lines;
}

// The zone id is global state that later tests would inherit; the destructor resets it even when
// std::stoll throws out of the loop.
struct ZoneGuard {
  ~ZoneGuard() { plat::LocalTimeZone::SetZoneId(""); }
};

TEST(RankingTablesTest, PeriodsInTwoZonesAndTwoLocalesMatchZoneinfo) {
  ZoneGuard guard;
  std::size_t checked = 0;
  for (const auto& f : ReferenceLines()) {
    // A period row holds the tag, zone, locale, start and end in Unix milliseconds, and the
    // expected text. The size is tested first so that f[0] to f[5] exist.
    if (f.size() != 6 || f[0] != "period") continue;
    SCOPED_TRACE(f[1] + " " + f[2] + " " + f[3]);
    plat::LocalTimeZone::SetZoneId(f[1]);
    const auto start = EnvUtil::ConvertUtcToLocal(plat::DateTime::FromUnixTimeMilliseconds(std::stoll(f[3])));
    const auto end = EnvUtil::ConvertUtcToLocal(plat::DateTime::FromUnixTimeMilliseconds(std::stoll(f[4])));
    EXPECT_EQ(RankingPeriodText(start, end, f[2]), f[5]);
    ++checked;
  }
  // Without this an empty reference would compare nothing and still pass.
  EXPECT_GT(checked, 0u) << "the reference script gave no periods";
}

TEST(RankingTablesTest, OtherLocalesShareTheNumericForm) {
  const auto start = plat::DateTime(2026, 1, 5, 9, 0, 0);
  const auto end = plat::DateTime(2026, 1, 19, 9, 0, 0);
  // Month and day stay unpadded while the hour has two digits, as in 2026/1/5 09:00.
  for (const char* locale : {"ja", "zh-CN", "zh-Hant", ""})
    EXPECT_EQ(RankingPeriodText(start, end, locale), "2026/1/5 09:00 \u301C 2026/1/19 09:00") << locale;
  EXPECT_EQ(RankingPeriodText(start, end, "en-US"), "Jan 5, 2026 09:00 - Jan 19, 2026 09:00");
}

TEST(RankingTablesTest, WeightsRoundLikeDecimalToTheNearestFloat) {
  std::size_t checked = 0;
  for (const auto& f : ReferenceLines()) {
    if (f.size() != 3 || f[0] != "weight") continue;
    SCOPED_TRACE(f[1]);
    const float weight = UIRankingMainViewModel::WeightOf(f[1]);
    // Comparing the bits instead of the values makes a neighbouring float fail, and also tells 0
    // from -0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(weight), static_cast<std::uint32_t>(std::stoul(f[2])));
    ++checked;
  }
  EXPECT_GT(checked, 0u) << "the reference script gave no weights";
}

TEST(RankingTablesTest, WeightStylesAndTextsThatAreNoNumber) {
  const struct {
    std::optional<std::string> text;
    float weight;
  } cases[] = {
      {"1,234.5", 1234.5f}, {" 2 ", 2.0f},   {"-0.5", -0.5f}, {"1e3", 1000.0f}, {"(3)", -3.0f},
      {"abc", 0.0f},        {"", 0.0f},      {std::nullopt, 0.0f}, {"1.2.3", 0.0f}, {"12kg", 0.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(UIRankingMainViewModel::WeightOf(c.text), c.weight) << c.text.value_or("(null)");
}

// The largest id is 2^64 - 1, and one more gives 0 instead of wrapping or clamping. The value 2^63
// is in the table because a signed 64-bit parse would refuse it.
TEST(RankingTablesTest, IdsParseAsUnsigned64BitOrGiveZero) {
  const struct {
    std::optional<std::string> text;
    std::uint64_t id;
  } cases[] = {
      {"1001", 1001},
      {"18446744073709551615", 18446744073709551615ULL},
      {"9223372036854775808", 9223372036854775808ULL},
      {"18446744073709551616", 0},
      {"-1", 0},
      {"12a", 0},
      {"", 0},
      {std::nullopt, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(UIRankingMainViewModel::IdOf(c.text), c.id) << c.text.value_or("(null)");
}

// Ranks 1 to 3 take sprite rank - 1; the other ranks, including 0 for no rank and negative ones,
// share sprite 3.
TEST(RankingTablesTest, OwnCommunityFramePerRank) {
  const struct {
    std::int32_t rank;
    std::size_t sprite;
  } cases[] = {{1, 0}, {2, 1}, {3, 2}, {0, 3}, {4, 3}, {100, 3}, {-1, 3}};
  for (const auto& c : cases) EXPECT_EQ(UIRanking::FrameSpriteIndexOf(c.rank), c.sprite) << c.rank;
}

}  // namespace
}  // namespace nerolu::test
