// The one reading of token amounts the wallet dialogs share, and the cut toward zero of
// shown amounts, against Python's decimal module over random texts (digits, points, signs,
// blanks, separators, exponents, long and huge numbers) and a table of the edges.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/dialog/transfer/TokenAmountText.h"

namespace nerolu {
namespace {

// Lines "input|places<TAB>expected" of the oracle for `kind`.
std::vector<std::pair<std::string, std::string>> AmountOracleCases(const std::string& kind, int seed, int count) {
  const std::string command =
      std::string("python3 '") + NEROLU_AMOUNT_ORACLE + "' " + kind + " " + std::to_string(seed) + " " + std::to_string(count);
  std::vector<std::pair<std::string, std::string>> cases;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return cases;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
    std::string line(buffer.data());
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const auto tab = line.find('\t');
    if (tab != std::string::npos) cases.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  pclose(pipe);
  return cases;
}

std::pair<std::string, int> AmountOracleInput(const std::string& input) {
  const auto bar = input.rfind('|');
  return {input.substr(0, bar), std::stoi(input.substr(bar + 1))};
}

TEST(TokenAmountTextTest, ReadsAsTheOracleOverRandomTexts) {
  const auto cases = AmountOracleCases("parse", 70, 3000);
  ASSERT_EQ(cases.size(), 3000u) << "the oracle did not run";
  int accepted = 0;
  for (const auto& [input, expected] : cases) {
    const auto [text, places] = AmountOracleInput(input);
    const auto value = TokenAmountText::Parse(text, places);
    EXPECT_EQ(value ? value->ToString() : std::string("-"), expected) << "\"" << text << "\" with " << places << " places";
    accepted += value ? 1 : 0;
  }
  // Both kinds of answer are well represented, so the comparison means something.
  EXPECT_GT(accepted, 300);
  EXPECT_LT(accepted, 2700);
}

TEST(TokenAmountTextTest, CutsTowardZeroAsTheOracle) {
  const auto cases = AmountOracleCases("truncate", 71, 2000);
  ASSERT_EQ(cases.size(), 2000u) << "the oracle did not run";
  for (const auto& [input, expected] : cases) {
    const auto [text, places] = AmountOracleInput(input);
    const auto value = plat::Decimal::Parse(text);
    const auto cut = TokenAmountText::Truncate(value, places);
    EXPECT_EQ(cut.ToString(), expected) << text << " to " << places;
    EXPECT_LE(cut, value);
  }
}

TEST(TokenAmountTextTest, TheEdgesOfTheReading) {
  struct Case {
    const char* text;
    int places;
    const char* value;  // "-": refused
  };
  const std::vector<Case> cases = {
      {"", 2, "-"},
      {".", 2, "-"},
      {"0", 2, "0"},  // reads; the dialogs refuse it as not above zero
      {"12.34", 2, "12.34"},
      {"12.345", 2, "-"},
      {"12.3400", 2, "-"},  // trailing zeros are places too
      {"5", 0, "5"},
      {"5.0", 0, "-"},
      {"1,000", 2, "-"},
      {"1 000", 2, "-"},
      {"-1", 2, "-"},
      {"+1", 2, "-"},
      {"1e2", 2, "-"},
      {"(1)", 2, "-"},
      {"$1", 2, "-"},
      {"1..2", 2, "-"},
      {"79228162514264337593543950335", 0, "79228162514264337593543950335"},
      {"79228162514264337593543950336", 0, "-"},
      {"7922816251426433759354395033.55", 2, "-"},  // would be rounded to fit
      {"0.000000000000000001", 18, "0.000000000000000001"},
  };
  for (const Case& c : cases) {
    const auto value = TokenAmountText::Parse(c.text, c.places);
    EXPECT_EQ(value ? value->ToString() : std::string("-"), c.value) << "\"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace nerolu
