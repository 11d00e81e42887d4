#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/crypto/SecureRandom.h"

namespace plat {
namespace {

// Digits, then lower-case, then upper-case letters: the initialisation vectors' alphabet.
constexpr std::string_view kAlphanumeric = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST(RandomText, HasTheLengthAndOnlyCharactersOfTheAlphabet) {
  for (const std::size_t length : {0u, 1u, 16u, 63u, 1000u}) {
    const std::string text = RandomText(length, kAlphanumeric);
    EXPECT_EQ(text.size(), length);
    EXPECT_EQ(text.find_first_not_of(kAlphanumeric), std::string::npos) << text;
  }
  EXPECT_EQ(RandomText(5, "x"), "xxxxx");
}

TEST(RandomText, SixteenCharacterVectorsDiffer) {
  // Two draws of 62^16 (about 2^95) values are equal by chance essentially never.
  EXPECT_NE(RandomText(16, kAlphanumeric), RandomText(16, kAlphanumeric));
}

TEST(RandomText, IsUnbiasedOverSixtyTwoCharacters) {
  // 256 is not a multiple of 62: a plain "byte % 62" would give the first 8 characters
  // 5/256 each instead of 1/62, a share of 15.6 % for those 8 against 12.9 %. Over
  // 200,000 draws the share's standard deviation is 0.075 %, so the 1 % margin holds a
  // fair source (13 deviations) and rejects the biased one (36 deviations).
  constexpr std::size_t kDraws = 200000;
  const std::string text = RandomText(kDraws, kAlphanumeric);
  std::array<std::size_t, 62> counts{};
  for (const char c : text) ++counts[kAlphanumeric.find(c)];
  const std::size_t firstEight = std::accumulate(counts.begin(), counts.begin() + 8, std::size_t{0});
  const double share = static_cast<double>(firstEight) / kDraws;
  EXPECT_NEAR(share, 8.0 / 62.0, 0.01);
  // And every character is drawn, the last ones included.
  EXPECT_GT(*std::min_element(counts.begin(), counts.end()), 0u);
  EXPECT_GT(counts[61], kDraws / 62 / 2);
}

TEST(RandomText, RejectsAlphabetsItCannotDrawFromFairly) {
  EXPECT_THROW((void)RandomText(4, ""), std::invalid_argument);
  EXPECT_THROW((void)RandomText(4, "ab\xC3\xA9"), std::invalid_argument);
  EXPECT_THROW((void)RandomText(4, std::string(257, 'a')), std::invalid_argument);
  EXPECT_EQ(RandomText(4, std::string(256, 'a')), "aaaa");
}

TEST(RandomBytes, FillsTheRequestedCountWithVaryingBytes) {
  EXPECT_TRUE(RandomBytes(0).empty());
  const auto a = RandomBytes(4096);
  const auto b = RandomBytes(4096);
  ASSERT_EQ(a.size(), 4096u);
  EXPECT_NE(a, b);
  // 4096 uniform bytes take well over 200 distinct values (all 256 with near certainty).
  std::array<bool, 256> seen{};
  for (const auto v : a) seen[v] = true;
  EXPECT_GT(std::count(seen.begin(), seen.end(), true), 200);

  std::vector<std::uint8_t> buffer((std::size_t{1} << 20) + 3, 0);
  FillRandomBytes(buffer);
  EXPECT_NE(std::count(buffer.end() - 64, buffer.end(), std::uint8_t{0}), 64) << "the tail beyond one slice was filled";
}

}  // namespace
}  // namespace plat
