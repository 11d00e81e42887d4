/*
 * Checks how a Decimal is stored, printed, compared, hashed, rounded and converted to and from the
 * built-in number types. Most tests walk a local table, build each value from text or raw parts,
 * and compare the printed form, because text exposes the scale that equality ignores. The
 * comparison and hash tests take the opposite view: several spellings of one number must act as a
 * single value. Range tests sit on both sides of a limit, so they pin down whether truncation or
 * rounding happens before the range check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>

#include "platform/numeric/Decimal.h"
#include "platform/numeric/Exceptions.h"

namespace plat {
namespace {

// Keeps the scale as written, so "1.50" and "1.5" are equal values with different representations.
Decimal Dec(const char* text) { return Decimal::Parse(text); }

TEST(DecimalRepresentation, PartsAndBitsRoundTrip) {
  // -1234.5678: coefficient 12345678, scale 4, sign bit.
  const Decimal d(12345678, 0, 0, true, 4);
  EXPECT_EQ(d.ToString(), "-1234.5678");
  EXPECT_EQ(d.Scale(), 4);
  EXPECT_TRUE(d.IsNegative());
  const auto bits = d.GetBits();
  EXPECT_EQ(bits[0], 12345678);
  EXPECT_EQ(bits[1], 0);
  EXPECT_EQ(bits[2], 0);
  // Bit 31 is the sign and the scale starts at bit 16: 0x80000000 + (4 << 16) = 0x80040000. The
  // cast is needed because the set sign bit makes the signed word negative.
  EXPECT_EQ(static_cast<std::uint32_t>(bits[3]), 0x8004'0000u);
  EXPECT_EQ(Decimal::FromBits(bits).ToString(), "-1234.5678");

  const auto max = Decimal::MaxValue.GetBits();
  // Each word is a signed 32-bit integer, so all 32 bits set reads as -1. Three such words form
  // the coefficient 2^96 - 1.
  EXPECT_EQ(max[0], -1);
  EXPECT_EQ(max[1], -1);
  EXPECT_EQ(max[2], -1);
  EXPECT_EQ(max[3], 0);
}

TEST(DecimalRepresentation, InvalidScaleOrFlagsAreRejected) {
  EXPECT_THROW(Decimal(1, 0, 0, false, 29), ArgumentOutOfRangeException);
  // 29 << 16 encodes scale 29, one above the maximum of 28.
  EXPECT_THROW((void)Decimal::FromBits({1, 0, 0, 29 << 16}), ArgumentException);
  // The lowest bit of the flags word belongs to neither scale nor sign, so a set bit there is
  // rejected rather than ignored.
  EXPECT_THROW((void)Decimal::FromBits({1, 0, 0, 1}), ArgumentException);
}

TEST(DecimalRepresentation, Constants) {
  EXPECT_EQ(Decimal::MaxValue.ToString(), "79228162514264337593543950335");
  // The sign is kept apart from the coefficient, so the range is symmetric, unlike that of two's
  // complement integers.
  EXPECT_EQ(Decimal::MinValue.ToString(), "-79228162514264337593543950335");
  EXPECT_EQ(Decimal::Zero.ToString(), "0");
  EXPECT_EQ(Decimal::One.ToString(), "1");
  EXPECT_EQ(Decimal::MinusOne.ToString(), "-1");
}

TEST(DecimalText, ToStringPlacesThePointByTheScale) {
  struct Case {
    Decimal value;
    const char* text;
    // The bare coefficient: no sign, no point and no padding. 0.0050 has digits "50", and the
    // zeros in its text come from the scale of 4.
    const char* digits;
  };
  // The raw-part rows pass low, middle and high words, then sign and scale; a high word of 1 alone
  // is therefore 2^64. The smallest int64 is included because its magnitude, 2^63, does not fit in
  // int64 itself.
  const Case cases[] = {
      {Decimal(150, 0, 0, false, 2), "1.50", "150"},
      {Decimal(150, 0, 0, true, 2), "-1.50", "150"},
      {Decimal(50, 0, 0, false, 4), "0.0050", "50"},
      {Decimal(123, 0, 0, false, 0), "123", "123"},
      {Decimal(0, 0, 0, false, 2), "0.00", "0"},
      {Decimal(0, 0, 0, true, 0), "0", "0"},     // negative zero prints without sign
      {Decimal(0, 0, 0, true, 3), "0.000", "0"},
      {Decimal(1, 0, 0, false, 28), "0.0000000000000000000000000001", "1"},
      {Decimal(-1, -1, -1, true, 28), "-7.9228162514264337593543950335", "79228162514264337593543950335"},
      {Decimal(0, 0, 1, false, 10), "1844674407.3709551616", "18446744073709551616"},  // 2^64: crosses the 64-bit boundary
      {Decimal(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808", "9223372036854775808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.ToString(), c.text);
    EXPECT_EQ(c.value.CoefficientDigits(), c.digits);
  }
}

TEST(DecimalText, ServerAmountsRoundTrip) {
  const char* amounts[] = {"1234.5678",
                           "-1",
                           "0.000000000000000001",
                           "79228162514264337593543950335",
                           "-79228162514264337593543950335",
                           "1000000000000000000",
                           "0.10",
                           "123456789012345678901234.5678",
                           "-0.0000000000000000000000000001"};
  for (const char* text : amounts) {
    SCOPED_TRACE(text);
    // Comparing text rather than values means "0.10" must come back with its final zero.
    EXPECT_EQ(Dec(text).ToString(), text);
  }
}

TEST(DecimalComparison, IsByValue) {
  // Ascending; each row lists texts of one value.
  const std::vector<std::vector<const char*>> ascending = {
      {"-79228162514264337593543950335"},
      {"-1", "-1.0", "-1.0000000000000000000000000000"},
      {"-0.5", "-0.50"},
      {"0", "-0", "0.000", "-0.0000000000000000000000000000"},
      {"0.0000000000000000000000000001"},
      {"1", "1.00"},
      {"1.0000000000000000000000000001"},
      {"7.9228162514264337593543950335"},
      {"79228162514264337593543950334"},
      {"79228162514264337593543950335"},
  };
  // Runs over every ordered pair, including a row with itself, so both a < b and b < a are tested,
  // as is equality between different spellings. Position in the table is the expected order, so a
  // new row has to be inserted at its sorted place. Comparing 7.92... at scale 28 with the largest
  // value is the hard case: aligning them takes 57 digits, more than 96 bits hold.
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      for (const char* x : ascending[i]) {
        for (const char* y : ascending[j]) {
          SCOPED_TRACE(std::string(x) + " vs " + y);
          const Decimal a = Dec(x);
          const Decimal b = Dec(y);
          EXPECT_EQ(a == b, i == j);
          EXPECT_EQ(a < b, i < j);
          // Expects exactly -1, 0 or 1, not just a result of the right sign.
          EXPECT_EQ(Decimal::Compare(a, b), i < j ? -1 : (i > j ? 1 : 0));
        }
      }
    }
  }
}

TEST(DecimalHash, EqualValuesHashAlike) {
  const std::vector<std::vector<const char*>> groups = {
      {"1.5", "1.50", "1.5000000000000000000000000000"},
      {"0", "-0", "0.00", "-0.0000000000000000000000000000"},
      {"100", "100.000"},
      {"-2.5", "-2.50"},
      {"79228162514264337593543950335"},
      {"7.9228162514264337593543950335"},
  };
  std::unordered_set<Decimal> set;
  for (const auto& group : groups) {
    // The first spelling sets the hash that the others in its group must match.
    const std::size_t h = std::hash<Decimal>{}(Dec(group[0]));
    for (const char* text : group) {
      SCOPED_TRACE(text);
      EXPECT_EQ(std::hash<Decimal>{}(Dec(text)), h);
      set.insert(Dec(text));
    }
  }
  // Thirteen texts go in and six elements must remain. This needs hash and equality to agree:
  // equal values with different hashes could be stored twice.
  EXPECT_EQ(set.size(), groups.size());
  // Negation and scale distinguish values that share digits.
  EXPECT_NE(std::hash<Decimal>{}(Dec("1.5")), std::hash<Decimal>{}(Dec("-1.5")));
  // Both have coefficient 15 and differ only in scale. Unequal values may share a hash in general,
  // so this pins the current function on these values, not a rule of std::hash.
  EXPECT_NE(std::hash<Decimal>{}(Dec("1.5")), std::hash<Decimal>{}(Dec("15")));
}

struct RoundCase {
  const char* value;
  int decimals;
  // Decides ties only for ToEven and AwayFromZero; the other three modes pick a direction for any
  // discarded non-zero part.
  MidpointRounding mode;
  const char* expected;
};

class DecimalRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRound, MatchesTheRuntime) {
  const auto& c = GetParam();
  // The text also pins the resulting scale: -1.91 rounded down to one decimal is "-2.0", not "-2".
  EXPECT_EQ(Decimal::Round(Dec(c.value), c.decimals, c.mode).ToString(), c.expected);
}

using MR = MidpointRounding;
// At two decimals 1.235 lies midway between 123 and 124 hundredths and goes to the even 124, while
// 1.245 lies between 124 and 125 and stays at 124. 1.2451 is past the midpoint, so evenness no
// longer matters. Rounding -0.4 prints "0" because a zero shows no sign.
INSTANTIATE_TEST_SUITE_P(Modes, DecimalRound, ::testing::Values(
    RoundCase{"2.5", 0, MR::ToEven, "2"}, RoundCase{"3.5", 0, MR::ToEven, "4"},
    RoundCase{"-2.5", 0, MR::ToEven, "-2"}, RoundCase{"2.5", 0, MR::AwayFromZero, "3"},
    RoundCase{"-2.5", 0, MR::AwayFromZero, "-3"}, RoundCase{"2.4999", 0, MR::AwayFromZero, "2"},
    RoundCase{"1.2345", 2, MR::ToEven, "1.23"}, RoundCase{"1.235", 2, MR::ToEven, "1.24"},
    RoundCase{"1.245", 2, MR::ToEven, "1.24"}, RoundCase{"1.245", 2, MR::AwayFromZero, "1.25"},
    RoundCase{"1.2451", 2, MR::ToEven, "1.25"},  // above the midpoint
    RoundCase{"1.5", 3, MR::ToEven, "1.5"},       // fewer decimals than asked: unchanged, scale kept
    RoundCase{"-1.99", 1, MR::ToZero, "-1.9"}, RoundCase{"-1.91", 1, MR::ToNegativeInfinity, "-2.0"},
    RoundCase{"1.91", 1, MR::ToNegativeInfinity, "1.9"}, RoundCase{"1.01", 1, MR::ToPositiveInfinity, "1.1"},
    RoundCase{"-1.09", 1, MR::ToPositiveInfinity, "-1.0"}, RoundCase{"-0.4", 0, MR::ToEven, "0"},
    RoundCase{"79228162514264337593543950.335", 2, MR::AwayFromZero, "79228162514264337593543950.34"},
    RoundCase{"7.9228162514264337593543950335", 0, MR::ToPositiveInfinity, "8"}));

TEST(DecimalRounding, FloorCeilingTruncate) {
  struct Case {
    const char* value;
    const char* floor;
    const char* ceiling;
    const char* truncate;
  };
  // Floor and Truncate differ only for negative fractions: -1.5 gives -2 and -1. The scale drops
  // to 0 even when nothing is lost, so 2.000 becomes "2".
  const Case cases[] = {
      {"1.5", "1", "2", "1"},          {"-1.5", "-2", "-1", "-1"},       {"1.50", "1", "2", "1"},
      {"2", "2", "2", "2"},            {"2.000", "2", "2", "2"},         {"0.0001", "0", "1", "0"},
      {"-0.0001", "-1", "0", "0"},     {"-79228162514264337593543950335", "-79228162514264337593543950335",
                                        "-79228162514264337593543950335", "-79228162514264337593543950335"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Decimal::Floor(Dec(c.value)).ToString(), c.floor);
    EXPECT_EQ(Decimal::Ceiling(Dec(c.value)).ToString(), c.ceiling);
    EXPECT_EQ(Decimal::Truncate(Dec(c.value)).ToString(), c.truncate);
  }
  EXPECT_TRUE(Decimal::Truncate(Dec("-0.5")).IsNegative());  // the sign survives as negative zero
  // The argument is checked before the value: three decimals leave 1.5 unchanged, but 29 throws
  // although it would change nothing either.
  EXPECT_THROW((void)Decimal::Round(Dec("1.5"), 29), ArgumentOutOfRangeException);
  EXPECT_THROW((void)Decimal::Round(Dec("1.5"), -1), ArgumentOutOfRangeException);
}

TEST(DecimalRounding, NegateAndAbsKeepTheScale) {
  EXPECT_EQ(Decimal::Negate(Dec("1.50")).ToString(), "-1.50");
  EXPECT_EQ(Decimal::Abs(Dec("-1.50")).ToString(), "1.50");
  // Negating the minimum stays in range, as only the sign changes.
  EXPECT_EQ((-Decimal::MinValue).ToString(), "79228162514264337593543950335");
}

TEST(DecimalConversion, FromIntegersIsExact) {
  EXPECT_EQ(Decimal(std::numeric_limits<std::int32_t>::min()).ToString(), "-2147483648");
  EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::max()).ToString(), "9223372036854775807");
  // Above the int64 maximum, so a detour through a signed type would turn it negative.
  EXPECT_EQ(Decimal(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
  EXPECT_EQ(Decimal(std::uint32_t{4000000000u}).ToString(), "4000000000");
}

TEST(DecimalConversion, FromDoubleRoundsTo15SignificantDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  // Trailing zeros are removed after rounding, so 0.1 gives scale 1, not 15. Large values are
  // padded instead: 1.2345678901234567e25 becomes 123456789012346 followed by eleven zeros. 7.9e28
  // is just under the limit of about 7.92e28.
  const Case cases[] = {
      {0.1, "0.1"},
      {1.0, "1"},
      {-123.456, "-123.456"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1e20, "100000000000000000000"},
      {1.2345678901234567e25, "12345678901234600000000000"},
      {7.9e28, "79000000000000000000000000000"},
      {1e-28, "0.0000000000000000000000000001"},
      {1e-29, "0"},  // below 10^-28 after rounding
      {-0.0, "0"},
      {123456789.123456789, "123456789.123457"},
      {0.000123456789012345678, "0.000123456789012346"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Decimal(c.value).ToString(), c.expected);
  }
  // Conversion drops the sign of a zero double, unlike Truncate, which can return a negative zero.
  EXPECT_FALSE(Decimal(-0.0).IsNegative());
  // NaN and the infinities raise the same exception as finite values that are too large. -8e28 is
  // only slightly past the limit.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 1e29, -8e28, std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW((void)Decimal(bad), OverflowException);
  }
}

// A float needs its own, shorter rounding: 0.1f widened to double is about 0.10000000149, and 15
// digits would keep that error visible.
TEST(DecimalConversion, FromFloatRoundsTo7SignificantDigits) {
  struct Case {
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {1.0f / 3.0f, "0.3333333"},
      {16777216.0f, "16777220"},  // 8 digits rounded to 7
      {-2.5e-5f, "-0.000025"},
      {1e10f, "10000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Decimal(c.value).ToString(), c.expected);
  }
  EXPECT_THROW((void)Decimal(std::numeric_limits<float>::infinity()), OverflowException);
  // Finite as a float but above the Decimal maximum, so it takes a different route to the
  // exception than infinity.
  EXPECT_THROW((void)Decimal(1e30f), OverflowException);
}

TEST(DecimalConversion, ToDoubleAndFloat) {
  EXPECT_EQ(Dec("0.1").ToDouble(), 0.1);
  EXPECT_EQ(Dec("-123.456").ToDouble(), -123.456);
  EXPECT_EQ(Dec("1.50").ToDouble(), 1.5);
  // The runtime divides the coefficient by the double nearest 10^scale, which
  // is not always the nearest double to the decimal: 1 / 1e28 is one ulp above 1e-28.
  EXPECT_EQ(Dec("0.0000000000000000000000000001").ToDouble(), 1.0000000000000001e-28);
  // 2^96 - 1 needs 96 bits and a double holds 53, so the result rounds up to 2^96.
  EXPECT_EQ(Decimal::MaxValue.ToDouble(), 7.922816251426434e28);
  EXPECT_EQ(Dec("0.1").ToSingle(), 0.1f);
  // 16777217 is 2^24 + 1, midway between two neighbouring floats; the tie goes to 16777216, whose
  // significand is even.
  EXPECT_EQ(Dec("16777217").ToSingle(), 16777216.0f);
}

TEST(DecimalConversion, ToIntegersTruncatesAndChecksTheRange) {
  EXPECT_EQ(Dec("1.9").ToInt32(), 1);
  EXPECT_EQ(Dec("-1.9").ToInt32(), -1);
  // The fraction is cut before the range check, so a value slightly above the int32 maximum still
  // converts.
  EXPECT_EQ(Dec("2147483647.9").ToInt32(), 2147483647);
  EXPECT_EQ(Dec("-2147483648.9").ToInt32(), std::numeric_limits<std::int32_t>::min());
  // The same order holds at the lower end: the .5 goes first, which leaves exactly the minimum.
  EXPECT_EQ(Dec("-9223372036854775808.5").ToInt64(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(Dec("18446744073709551615.99").ToUInt64(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(Dec("-0.5").ToUInt64(), 0u);  // truncates to zero first
  EXPECT_EQ(Dec("4294967295").ToUInt32(), 4294967295u);

  // The first four values lie one past a limit. The cases with -1 throw for unsigned targets
  // because truncation leaves -1, whereas -0.5 becomes zero.
  EXPECT_THROW((void)Dec("2147483648").ToInt32(), OverflowException);
  EXPECT_THROW((void)Dec("-2147483649").ToInt32(), OverflowException);
  EXPECT_THROW((void)Dec("9223372036854775808").ToInt64(), OverflowException);
  EXPECT_THROW((void)Dec("18446744073709551616").ToUInt64(), OverflowException);
  EXPECT_THROW((void)Dec("-1").ToUInt64(), OverflowException);
  EXPECT_THROW((void)Dec("-1").ToUInt32(), OverflowException);
}

}  // namespace
}  // namespace plat
