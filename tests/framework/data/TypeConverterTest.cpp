/*
 * Checks conversions between text and numbers in both directions, for integers, optional values,
 * decimals and floats, and the reinterpretation of signed 64-bit hashes as unsigned ids. The tests
 * call static functions with literal values and share no state, so their order does not matter.
 * Failing input falls into two groups: a well-formed integer outside the type's range raises an
 * overflow exception, and text of the wrong form raises a format exception.
 */
#include "framework/data/masterdata/TypeConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/numeric/Exceptions.h"

namespace kiv {
namespace {

TEST(TypeConverterTest, UnsignedIdsRoundTripAtTheEndsOfTheRange) {
  constexpr auto max = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(TypeConverter::ulong_to_string(max), "18446744073709551615");
  EXPECT_EQ(TypeConverter::string_to_ulong("18446744073709551615"), max);
  EXPECT_EQ(TypeConverter::string_to_ulong("  +42 "), 42u);
  EXPECT_EQ(TypeConverter::ulong_to_string(0), "0");
}

TEST(TypeConverterTest, ParsersRejectTextOutsideTheirForm) {
  struct Case {
    const char* text;
    bool overflow;  // else a format failure
  };
  // "-1" is a well-formed integer below the range, hence an overflow and not a format failure; the
  // second text is the maximum plus one. Group separators are refused here, although decimals and
  // floats accept them.
  const Case ulongCases[] = {{"-1", true}, {"18446744073709551616", true}, {"", false},
                             {"1,000", false}, {"1.0", false}, {"0x10", false}, {"1e3", false}};
  for (const auto& c : ulongCases) {
    SCOPED_TRACE(c.text);
    if (c.overflow) {
      EXPECT_THROW((void)TypeConverter::string_to_ulong(c.text), plat::OverflowException);
    } else {
      EXPECT_THROW((void)TypeConverter::string_to_ulong(c.text), plat::FormatException);
    }
  }
  // 2147483648 is 2^31, one more than the largest 32-bit value, while its negative is still the
  // smallest one.
  EXPECT_THROW((void)TypeConverter::string_to_int("2147483648"), plat::OverflowException);
  EXPECT_EQ(TypeConverter::string_to_int("-2147483648"), std::numeric_limits<std::int32_t>::min());
  EXPECT_THROW((void)TypeConverter::string_to_decimal("1e3"), plat::FormatException);
}

TEST(TypeConverterTest, OptionalFormsWriteEmptyForAbsentButNeverParseEmptyAsAbsent) {
  EXPECT_EQ(TypeConverter::nullable_int_to_string(std::nullopt), "");
  EXPECT_EQ(TypeConverter::nullable_int_to_string(-7), "-7");
  EXPECT_EQ(TypeConverter::nullable_ulong_to_string(std::nullopt), "");
  EXPECT_EQ(TypeConverter::nullable_float_to_string(std::nullopt), "");
  // Writing an absent value and reading it back therefore throws; a caller has to test for empty
  // text itself.
  EXPECT_THROW((void)TypeConverter::string_to_nullable_int(""), plat::FormatException);
  EXPECT_THROW((void)TypeConverter::string_to_nullable_ulong(""), plat::FormatException);
  EXPECT_THROW((void)TypeConverter::string_to_nullable_float(""), plat::FormatException);
  EXPECT_EQ(TypeConverter::string_to_nullable_int(" 12 "), 12);
}

TEST(TypeConverterTest, DecimalsKeepTheirScaleAndReadGroupSeparators) {
  EXPECT_EQ(TypeConverter::decimal_to_string(plat::Decimal::Parse("1.50")), "1.50");
  EXPECT_EQ(TypeConverter::decimal_to_string(plat::Decimal::Parse("-0.5")), "-0.5");
  EXPECT_EQ(TypeConverter::string_to_decimal("1,234.5"), plat::Decimal::Parse("1234.5"));
  EXPECT_EQ(TypeConverter::string_to_decimal("5-"), plat::Decimal::Parse("-5"));
}

TEST(TypeConverterTest, FloatsReadBackAsTheSameValue) {
  // The comparison is exact, so the text must carry enough digits to tell neighbouring floats
  // apart, as with 0.1f, which has no exact binary form.
  for (const float value : {0.1f, -3.25f, 1e-7f, 16777216.0f, std::numeric_limits<float>::max()}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(TypeConverter::string_to_float(TypeConverter::float_to_string(value)), value);
  }
  EXPECT_EQ(TypeConverter::string_to_float("1,000.5"), 1000.5f);
  EXPECT_EQ(TypeConverter::string_to_float("-2.5e2"), -250.0f);
  EXPECT_TRUE(std::isnan(TypeConverter::string_to_float("NaN")));
  EXPECT_EQ(TypeConverter::string_to_float("-Infinity"), -std::numeric_limits<float>::infinity());
}

TEST(TypeConverterTest, ReHashKeepsTheBitPattern) {
  static_assert(TypeConverter::ReHash_to_ulong(-1) == std::numeric_limits<std::uint64_t>::max());
  static_assert(TypeConverter::ulong_to_ReHash(std::numeric_limits<std::uint64_t>::max()) == -1);
  // The smallest value has only its top bit set, which reads as 2^63 when unsigned.
  constexpr std::int64_t hash = std::numeric_limits<std::int64_t>::min();
  static_assert(TypeConverter::ulong_to_ReHash(TypeConverter::ReHash_to_ulong(hash)) == hash);
  EXPECT_EQ(TypeConverter::ReHash_to_ulong(hash), 9223372036854775808ull);
}

}  // namespace
}  // namespace kiv
