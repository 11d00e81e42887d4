// The 256-bit token id: decimal texts in and out at the edges of 64 and 256 bits, and the
// texts that are refused.

#include <gtest/gtest.h>

#include <string>

#include "platform/numeric/UInt256.h"

namespace plat {
namespace {

// The texts sit on the edges of the 64-bit words: 2^64 - 1 fills the lowest, 2^64 carries into the
// next, and 2^128 + 1 sets bits in two words with an empty one between them.
TEST(UInt256Test, DecimalTextsRoundTripAcrossTheWordsAndTheTop) {
  const char* const texts[] = {
      "0", "1", "18446744073709551615", "18446744073709551616", "340282366920938463463374607431768211457",
      "115792089237316195423570985008687907853269984665640564039457584007913129639935"};  // 2^256 - 1
  for (const char* text : texts) {
    const auto value = UInt256::TryParse(text);
    ASSERT_TRUE(value) << text;
    EXPECT_EQ(value->ToString(), text);
  }
  EXPECT_EQ(*UInt256::TryParse("18446744073709551616"), (UInt256::TryParse("18446744073709551616").value()));
  // 2^64 has just the lowest bit of word 1 set, which fixes the order: the least significant word
  // comes first.
  EXPECT_EQ(UInt256::TryParse("18446744073709551616")->Words()[1], 1u);
  EXPECT_EQ(UInt256::TryParse("18446744073709551615")->ToUInt64(), 18446744073709551615ull);
  // A value above 64 bits gives an empty result here and is not cut down to its low word, which
  // would be 0.
  EXPECT_FALSE(UInt256::TryParse("18446744073709551616")->ToUInt64());
  EXPECT_EQ(*UInt256::TryParse("115792089237316195423570985008687907853269984665640564039457584007913129639935"),
            UInt256::Max());
  // Leading zeros are accepted but not kept, so such a text cannot be in the round-trip list.
  EXPECT_EQ(UInt256::TryParse("007")->ToString(), "7");
  EXPECT_LT(UInt256(5), *UInt256::TryParse("18446744073709551616"));
}

// Stricter than the number parsers: no sign, white space, point or exponent. The text ending in
// 936 is 2^256, one above the maximum.
TEST(UInt256Test, TextsThatAreNoUnsignedDecimalOrDoNotFitAreRefused) {
  const char* const texts[] = {"",   "-1", "+1", " 1", "1 ", "1.0", "0x10", "1e3", "12a",
                               "115792089237316195423570985008687907853269984665640564039457584007913129639936",
                               "999999999999999999999999999999999999999999999999999999999999999999999999999999999"};
  for (const char* text : texts) EXPECT_FALSE(UInt256::TryParse(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace plat
