/*
 * Checks how text becomes Decimal, integer, double and float values under a given set of
 * NumberStyles flags. Tables of cases feed parameterized test bodies. The Decimal and Int32 bodies
 * run the throwing Parse, through Classify, and then TryParse on the same row, so both entry
 * points must agree. The double body starts from TryParse and calls Parse only to confirm that a
 * refused text throws. Plain tests add width limits, invalid style combinations, default styles
 * and digit strings far longer than a double can hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/numeric/Decimal.h"
#include "platform/numeric/Exceptions.h"
#include "platform/numeric/NumberParse.h"

namespace plat {
namespace {

using NS = NumberStyles;

/// Expected outcome of one parse: a value's text, or a failure kind.
enum class Outcome { Ok, Format, Overflow };

// Turns the exceptions of Parse into an Outcome that a table row can name. Only the two parse
// failures are caught, so anything else, such as the ArgumentException for invalid styles, escapes
// and fails the test. value is assigned only after Parse has returned, so on a failure it keeps
// what the caller put there.
template <typename T>
Outcome Classify(std::string_view text, NumberStyles styles, T& value) {
  try {
    value = Parse<T>(text, styles);
    return Outcome::Ok;
  } catch (const FormatException&) {
    return Outcome::Format;
  } catch (const OverflowException&) {
    return Outcome::Overflow;
  }
}

// Styles are combined with | and can be cast from raw numbers, so the bits themselves are part of
// the contract. Any is Currency with one more bit: 0x17F | 0x80 = 0x1FF. HexNumber shares just the
// two lowest bits with Integer (0x203 & 0x07 = 0x03), so it does not take over the leading sign.
TEST(NumberStyles, CompositesHaveTheRuntimeValues) {
  EXPECT_EQ(static_cast<std::uint32_t>(NS::Integer), 0x07u);
  EXPECT_EQ(static_cast<std::uint32_t>(NS::Number), 0x6Fu);
  EXPECT_EQ(static_cast<std::uint32_t>(NS::Float), 0xA7u);
  EXPECT_EQ(static_cast<std::uint32_t>(NS::Currency), 0x17Fu);
  EXPECT_EQ(static_cast<std::uint32_t>(NS::Any), 0x1FFu);
  EXPECT_EQ(static_cast<std::uint32_t>(NS::HexNumber), 0x203u);
}

// The result is compared as text because the number of decimals is part of a Decimal: "1.50" and
// "1.5" are equal in value but must print differently. Rows that expect a failure leave expected
// empty, and it is not read for them.
struct DecimalParseCase {
  const char* text;
  NumberStyles styles;
  Outcome outcome;
  const char* expected;  // ToString() of the result
  const char* rule;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const DecimalParseCase& c, std::ostream* os) { *os << '"' << c.text << "\" (" << c.rule << ")"; }

class DecimalParse : public ::testing::TestWithParam<DecimalParseCase> {};

TEST_P(DecimalParse, MatchesTheRuntime) {
  const auto& c = GetParam();
  Decimal value;
  // ASSERT, not EXPECT: after a wrong outcome the value means nothing, and the checks below would
  // only add noise. The text arrives as a const char* and so ends at its first NUL, which is why
  // the case with an embedded NUL sits in a separate test with an explicit length.
  ASSERT_EQ(Classify(c.text, c.styles, value), c.outcome) << c.rule;
  if (c.outcome == Outcome::Ok) {
    EXPECT_EQ(value.ToString(), c.expected) << c.rule;
  }
  // Starts at one so that the "0" expected after a failure proves that TryParse wrote to the
  // output instead of leaving it alone.
  Decimal out = Decimal::One;
  EXPECT_EQ(TryParse(c.text, c.styles, out), c.outcome == Outcome::Ok);
  if (c.outcome != Outcome::Ok) {
    EXPECT_EQ(out.ToString(), "0");
  }
}

constexpr NS kNumber = NS::Number;
// The largest coefficient is 2^96 - 1 = 79228162514264337593543950335. It is odd, so a fraction of
// exactly .5 rounds to the even neighbour 2^96 and overflows, while .4999 is simply dropped. For
// 7922816251426433759354395033.56, keeping one decimal would round to ...5033.6, whose coefficient
// is 2^96 and no longer fits, so the result falls back to no decimals and .56 rounds up to
// ...5034.
INSTANTIATE_TEST_SUITE_P(ServerAmountsAndLimits, DecimalParse, ::testing::Values(
    DecimalParseCase{"1234.5678", kNumber, Outcome::Ok, "1234.5678", "server amount"},
    DecimalParseCase{"-1", kNumber, Outcome::Ok, "-1", "server amount"},
    DecimalParseCase{"0.000000000000000001", kNumber, Outcome::Ok, "0.000000000000000001", "18 decimals"},
    DecimalParseCase{"79228162514264337593543950335", kNumber, Outcome::Ok, "79228162514264337593543950335", "MaxValue"},
    DecimalParseCase{"-79228162514264337593543950335", kNumber, Outcome::Ok, "-79228162514264337593543950335", "MinValue"},
    DecimalParseCase{"79228162514264337593543950336", kNumber, Outcome::Overflow, "", "2^96"},
    DecimalParseCase{"-79228162514264337593543950336", kNumber, Outcome::Overflow, "", "-2^96"},
    DecimalParseCase{"100000000000000000000000000000", kNumber, Outcome::Overflow, "", "30 integer digits"},
    DecimalParseCase{"79228162514264337593543950335.4999", kNumber, Outcome::Ok, "79228162514264337593543950335", "fraction rounded off"},
    DecimalParseCase{"79228162514264337593543950335.5", kNumber, Outcome::Overflow, "", "odd MaxValue rounds up out of range"},
    DecimalParseCase{"7922816251426433759354395033.56", kNumber, Outcome::Ok, "7922816251426433759354395034",
                     "rounding carries beyond 96 bits: one decimal less"},
    DecimalParseCase{"1.50", kNumber, Outcome::Ok, "1.50", "trailing zeros set the scale"},
    DecimalParseCase{"0.00", kNumber, Outcome::Ok, "0.00", "zero keeps its decimals"},
    DecimalParseCase{"-0", kNumber, Outcome::Ok, "0", "negative zero"},
    DecimalParseCase{"0.0000000000000000000000000000000", kNumber, Outcome::Ok, "0.0000000000000000000000000000", "zero scale capped at 28"},
    DecimalParseCase{"0.0000000000000000000000000001", kNumber, Outcome::Ok, "0.0000000000000000000000000001", "smallest step"}));

// At most 28 decimals are kept, and exact halves go to the even digit. With the last kept digit
// shown before the bar, 0|5 gives 0, 1|5 gives 2 and 2|5 stays 2. A single non-zero digit much
// further right turns 2|5 into more than a half and gives 3, so digits past the kept ones may not
// be ignored when rounding.
INSTANTIATE_TEST_SUITE_P(Rounding, DecimalParse, ::testing::Values(
    DecimalParseCase{"0.33333333333333333333333333333333", kNumber, Outcome::Ok, "0.3333333333333333333333333333", "28 decimals"},
    DecimalParseCase{"3.14159265358979323846264338327950288", kNumber, Outcome::Ok, "3.1415926535897932384626433833",
                     "29 significant digits, rounded up"},
    DecimalParseCase{"0.00000000000000000000000000005", kNumber, Outcome::Ok, "0.0000000000000000000000000000", "half to even: 0"},
    DecimalParseCase{"0.00000000000000000000000000015", kNumber, Outcome::Ok, "0.0000000000000000000000000002", "half to even: 1 -> 2"},
    DecimalParseCase{"0.00000000000000000000000000025", kNumber, Outcome::Ok, "0.0000000000000000000000000002", "half to even: 2 stays"},
    DecimalParseCase{"0.000000000000000000000000000250000000000000000000000000001", kNumber, Outcome::Ok,
                     "0.0000000000000000000000000003", "above half: a distant non-zero digit counts"},
    DecimalParseCase{"1.00000000000000000000000000005", kNumber, Outcome::Ok, "1.0000000000000000000000000000", "exact half, even"},
    DecimalParseCase{"0.000000000000000000000000000001", kNumber, Outcome::Ok, "0.0000000000000000000000000000", "below half of 10^-28"}));

// An exponent shifts the scale instead of rewriting the digits: "1.50e1" is 150 with two decimals,
// less one, hence "15.0", and "1.5E3" runs out of decimals and is filled with zeros to 1500. The
// currency sign is the UTF-8 pair C2 A4. Its literal is split before the 5 because a hex escape
// swallows every hex digit that follows it.
INSTANTIATE_TEST_SUITE_P(Syntax, DecimalParse, ::testing::Values(
    DecimalParseCase{"  12  ", kNumber, Outcome::Ok, "12", "surrounding white space"},
    DecimalParseCase{"\t12\n", kNumber, Outcome::Ok, "12", "white space is 0x09-0x0D and 0x20"},
    DecimalParseCase{"1,234.5", kNumber, Outcome::Ok, "1234.5", "group separator"},
    DecimalParseCase{"1,5", kNumber, Outcome::Ok, "15", "group separators anywhere in the integer part"},
    DecimalParseCase{"1,5", NS::Float, Outcome::Format, "", "no AllowThousands: ',' is an error"},
    DecimalParseCase{"1.5,0", kNumber, Outcome::Format, "", "no group separator after the point"},
    DecimalParseCase{",5", kNumber, Outcome::Format, "", "no group separator before the first digit"},
    DecimalParseCase{"12-", kNumber, Outcome::Ok, "-12", "trailing sign"},
    DecimalParseCase{"-12-", kNumber, Outcome::Format, "", "one sign only"},
    DecimalParseCase{"- 12", kNumber, Outcome::Format, "", "no white space after a leading sign"},
    DecimalParseCase{".5", kNumber, Outcome::Ok, "0.5", "no integer digit"},
    DecimalParseCase{"5.", kNumber, Outcome::Ok, "5", "no fraction digit"},
    DecimalParseCase{".", kNumber, Outcome::Format, "", "no digit at all"},
    DecimalParseCase{"", kNumber, Outcome::Format, "", "empty"},
    DecimalParseCase{"1e5", kNumber, Outcome::Format, "", "Number has no exponent"},
    DecimalParseCase{"1.5E3", NS::Float, Outcome::Ok, "1500", "exponent moves the point"},
    DecimalParseCase{"1.50e1", NS::Float, Outcome::Ok, "15.0", "exponent keeps trailing zeros"},
    DecimalParseCase{"1e-3", NS::Float, Outcome::Ok, "0.001", "negative exponent"},
    DecimalParseCase{"1e", NS::Float, Outcome::Format, "", "exponent without digits"},
    DecimalParseCase{"(5)", NS::Currency, Outcome::Ok, "-5", "parentheses"},
    DecimalParseCase{"(5", NS::Currency, Outcome::Format, "", "unclosed parenthesis"},
    DecimalParseCase{"(5)", kNumber, Outcome::Format, "", "Number has no parentheses"},
    DecimalParseCase{"\xC2\xA4" "5.25", NS::Currency, Outcome::Ok, "5.25", "invariant currency symbol before"},
    DecimalParseCase{"5.25\xC2\xA4", NS::Currency, Outcome::Ok, "5.25", "currency symbol after"},
    DecimalParseCase{"\xC2\xA4" "5\xC2\xA4", NS::Currency, Outcome::Format, "", "one currency symbol"},
    DecimalParseCase{"$5", NS::Currency, Outcome::Format, "", "only the invariant symbol"},
    DecimalParseCase{"1x", kNumber, Outcome::Format, "", "trailing garbage"}));

// Covers the static members, which take no style here, and checks that the default accepts a sign
// and a decimal point.
TEST(DecimalParseStatic, ParseAndTryParse) {
  EXPECT_EQ(Decimal::Parse("-1.50").ToString(), "-1.50");
  EXPECT_THROW((void)Decimal::Parse("abc"), FormatException);
  // A format error and not an overflow: the default style has no exponent, so the text is refused
  // at the 'e' before its size matters.
  EXPECT_THROW((void)Decimal::Parse("1e40"), FormatException);
  EXPECT_THROW((void)Decimal::Parse("1" + std::string(30, '0')), OverflowException);
  EXPECT_EQ(Decimal::TryParse("x"), std::nullopt);
  EXPECT_EQ(Decimal::TryParse("2.5")->ToString(), "2.5");
  // The sign of a zero is kept in the value even though ToString hides it; the table above expects
  // "-0" to print as "0".
  EXPECT_TRUE(Decimal::Parse("-0.00").IsNegative());
  // Trailing NUL characters are ignored.
  EXPECT_EQ(Parse<Decimal>(std::string_view("8\0", 2)).ToString(), "8");
}

// expected is wider than the int32_t under test, so the comparison widens the parsed value and
// cannot hide a truncation. Rows that fail carry 0, which is not compared there.
struct IntCase {
  const char* text;
  NumberStyles styles;
  Outcome outcome;
  std::int64_t expected;
  const char* rule;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.text << "\" (" << c.rule << ")"; }

class Int32Parse : public ::testing::TestWithParam<IntCase> {};

TEST_P(Int32Parse, MatchesTheRuntime) {
  const auto& c = GetParam();
  std::int32_t value = 0;
  ASSERT_EQ(Classify(c.text, c.styles, value), c.outcome) << c.rule;
  if (c.outcome == Outcome::Ok) {
    EXPECT_EQ(value, c.expected) << c.rule;
  }
  // A non-zero start value, so that the 0 expected after a failure must have been written by
  // TryParse.
  std::int32_t out = 99;
  EXPECT_EQ(TryParse(c.text, c.styles, out), c.outcome == Outcome::Ok);
  if (c.outcome != Outcome::Ok) {
    EXPECT_EQ(out, 0);
  }
}

constexpr NS kInt = NS::Integer;
// A text that is well formed but cannot be held is an Overflow, and that includes a non-zero
// fraction: "15e-1" is 1.5 and overflows, while "1.00" is 1. Hexadecimal digits fill the bit
// pattern, so FFFFFFFF is -1 and not too large. Leading zeros are skipped before digits are
// counted: nine zeros and eight F's still fit, but 100000000 has nine significant digits and does
// not.
INSTANTIATE_TEST_SUITE_P(Cases, Int32Parse, ::testing::Values(
    IntCase{"123", kInt, Outcome::Ok, 123, "digits"},
    IntCase{" -42 ", kInt, Outcome::Ok, -42, "white space and sign"},
    IntCase{"+7", kInt, Outcome::Ok, 7, "plus sign"},
    IntCase{"2147483647", kInt, Outcome::Ok, 2147483647, "max"},
    IntCase{"-2147483648", kInt, Outcome::Ok, -2147483648LL, "min"},
    IntCase{"2147483648", kInt, Outcome::Overflow, 0, "max + 1"},
    IntCase{"-2147483649", kInt, Outcome::Overflow, 0, "min - 1"},
    IntCase{"99999999999999999999999", kInt, Outcome::Overflow, 0, "many digits"},
    IntCase{"0000000000000000000000123", kInt, Outcome::Ok, 123, "leading zeros do not count"},
    IntCase{"1,5", kInt, Outcome::Format, 0, "Integer has no group separator"},
    IntCase{"1,5", NS::Integer | NS::AllowThousands, Outcome::Ok, 15, "group separator anywhere in the digits"},
    IntCase{"1.0", kInt, Outcome::Format, 0, "Integer has no decimal point"},
    IntCase{"1.00", NS::Number, Outcome::Ok, 1, "zero fraction accepted"},
    IntCase{"1.5", NS::Number, Outcome::Overflow, 0, "a non-zero fraction is an overflow, not a format error"},
    IntCase{"12-", NS::Number, Outcome::Ok, -12, "trailing sign"},
    IntCase{"(5)", NS::Currency, Outcome::Ok, -5, "parentheses"},
    IntCase{"1e3", NS::Float, Outcome::Ok, 1000, "exponent"},
    IntCase{"15e-1", NS::Float, Outcome::Overflow, 0, "exponent leaves a fraction"},
    IntCase{"- 5", kInt, Outcome::Format, 0, "white space after the sign"},
    IntCase{"", kInt, Outcome::Format, 0, "empty"},
    IntCase{"   ", kInt, Outcome::Format, 0, "white space only"},
    IntCase{"0x10", kInt, Outcome::Format, 0, "no hexadecimal prefix"},
    IntCase{"\xEF\xBC\x91", kInt, Outcome::Format, 0, "only ASCII digits"},
    IntCase{"ff", NS::HexNumber, Outcome::Ok, 255, "hexadecimal"},
    IntCase{" 7FFFFFFF ", NS::HexNumber, Outcome::Ok, 2147483647, "hexadecimal with white space"},
    IntCase{"FFFFFFFF", NS::HexNumber, Outcome::Ok, -1, "hexadecimal is the bit pattern"},
    IntCase{"000000000FFFFFFFF", NS::HexNumber, Outcome::Ok, -1, "leading zeros do not count"},
    IntCase{"100000000", NS::HexNumber, Outcome::Overflow, 0, "nine hexadecimal digits"},
    IntCase{"-1", NS::HexNumber, Outcome::Format, 0, "no sign in hexadecimal"},
    IntCase{"G", NS::HexNumber, Outcome::Format, 0, "not a hexadecimal digit"}));

// Tests the limits of the other widths: each maximum used here parses and the number one above it
// overflows, for example 2^64 - 1 = 18446744073709551615 against ...616. The calls without a style
// also show that the integer default takes a leading minus.
TEST(IntegerParse, WidthsAndSignedness) {
  EXPECT_EQ(Parse<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(Parse<std::int64_t>("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_THROW((void)Parse<std::int64_t>("9223372036854775808"), OverflowException);
  EXPECT_EQ(Parse<std::uint32_t>("4294967295"), 4294967295u);
  EXPECT_THROW((void)Parse<std::uint32_t>("4294967296"), OverflowException);
  EXPECT_EQ(Parse<std::uint32_t>("-0"), 0u);  // negative zero is zero
  // For an unsigned type a minus sign is valid syntax, so a negative number is out of range and
  // not malformed. Only "-0" passes, since its value fits.
  EXPECT_THROW((void)Parse<std::uint32_t>("-1"), OverflowException);
  EXPECT_EQ(Parse<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_THROW((void)Parse<std::uint64_t>("18446744073709551616"), OverflowException);
  EXPECT_EQ(Parse<std::uint64_t>("FFFFFFFFFFFFFFFF", NS::HexNumber), std::numeric_limits<std::uint64_t>::max());
  // The highest bit alone is the minimum of the signed type, the 64-bit counterpart of the
  // FFFFFFFF row above.
  EXPECT_EQ(Parse<std::int64_t>("8000000000000000", NS::HexNumber), std::numeric_limits<std::int64_t>::min());
  std::uint64_t id = 0;
  EXPECT_TRUE(TryParse("1234567890123", id));
  EXPECT_EQ(id, 1234567890123u);
  // The overload without an output parameter reports failure as an empty optional.
  EXPECT_EQ(TryParse<std::int32_t>("x"), std::nullopt);
}

// A bad style is a mistake of the caller and not of the text, so even TryParse throws. The text
// "1" would be fine in each case, which leaves the style as the only cause.
TEST(NumberParseStyles, InvalidStylesThrowArgumentException) {
  std::int32_t i = 0;
  double d = 0;
  Decimal m;
  EXPECT_THROW((void)TryParse("1", NS::HexNumber | NS::AllowLeadingSign, i), ArgumentException);
  // 0x400 is the first bit above the known flags: Any | HexNumber is 0x1FF | 0x203 = 0x3FF.
  EXPECT_THROW((void)TryParse("1", static_cast<NS>(0x400), i), ArgumentException);
  // HexNumber is a valid style for integers, as the tables above show, but double and Decimal
  // refuse it.
  EXPECT_THROW((void)TryParse("1", NS::HexNumber, d), ArgumentException);
  EXPECT_THROW((void)TryParse("1", NS::HexNumber, m), ArgumentException);
}

// A plain bool is enough here, since floating-point parsing has no overflow failure: values that
// are too large become infinity and values that are too small become a signed zero.
struct DoubleCase {
  const char* text;
  NumberStyles styles;
  bool ok;
  double expected;
  const char* rule;
};

void PrintTo(const DoubleCase& c, std::ostream* os) { *os << '"' << c.text << "\" (" << c.rule << ")"; }

class DoubleParse : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleParse, MatchesTheRuntime) {
  const auto& c = GetParam();
  double value = 1;
  ASSERT_EQ(TryParse(c.text, c.styles, value), c.ok) << c.rule;
  if (!c.ok) {
    EXPECT_THROW((void)Parse<double>(c.text, c.styles), FormatException);
    return;
  }
  // NaN compares unequal to everything, itself included, so EXPECT_EQ could never pass for those
  // rows.
  if (std::isnan(c.expected)) {
    EXPECT_TRUE(std::isnan(value)) << c.rule;
  } else {
    EXPECT_EQ(value, c.expected) << c.rule;
    // -0.0 == 0.0 is true, so only the sign bit can tell "-0" and "-1e-400" from a positive zero.
    EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << c.rule;
  }
}

constexpr NS kFloat = NS::Float | NS::AllowThousands;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Results are compared exactly, with no tolerance, because parsing must be correctly rounded.
// 9007199254740993 is 2^53 + 1, midway between the doubles ...992 and ...994; the tie goes to the
// even ...992, and any non-zero digit behind it tips it to ...994. The exponent 99999999999 does
// not fit in 32 bits, so it must saturate to infinity and not wrap around.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleParse, ::testing::Values(
    DoubleCase{"1.5", kFloat, true, 1.5, "plain"},
    DoubleCase{"-0", kFloat, true, -0.0, "negative zero"},
    DoubleCase{"1,000.5", kFloat, true, 1000.5, "default style allows group separators"},
    DoubleCase{"1,5", NS::Float, false, 0, "without AllowThousands ',' is an error"},
    DoubleCase{" 2.5e-3 ", kFloat, true, 0.0025, "exponent and white space"},
    DoubleCase{"0.1", kFloat, true, 0.1, "correctly rounded"},
    DoubleCase{"9007199254740993", kFloat, true, 9007199254740992.0, "exact tie rounds to even"},
    DoubleCase{"9007199254740993.00000000000000000001", kFloat, true, 9007199254740994.0, "just above the tie"},
    DoubleCase{"1.7976931348623157e308", kFloat, true, std::numeric_limits<double>::max(), "max"},
    DoubleCase{"1e309", kFloat, true, kInf, "too large: infinity"},
    DoubleCase{"-1e309", kFloat, true, -kInf, "too large negative"},
    DoubleCase{"4.9406564584124654e-324", kFloat, true, std::numeric_limits<double>::denorm_min(), "smallest subnormal"},
    DoubleCase{"1e-400", kFloat, true, 0.0, "too small: zero"},
    DoubleCase{"-1e-400", kFloat, true, -0.0, "too small negative: negative zero"},
    DoubleCase{"1e99999999999", kFloat, true, kInf, "huge exponent"},
    DoubleCase{"Infinity", kFloat, true, kInf, "invariant symbol"},
    DoubleCase{"-infinity", kFloat, true, -kInf, "letter case ignored"},
    DoubleCase{"+INFINITY", kFloat, true, kInf, "positive sign before the symbol"},
    DoubleCase{" NaN ", kFloat, true, kNaN, "white space around the symbol"},
    DoubleCase{"-nan", kFloat, true, kNaN, "signed NaN"},
    DoubleCase{"Inf", kFloat, false, 0, "only the full symbol"},
    DoubleCase{"\xE2\x88\x9E", kFloat, false, 0, "the invariant infinity symbol is \"Infinity\", not U+221E"},
    DoubleCase{"1.5e", kFloat, false, 0, "exponent without digits"},
    DoubleCase{"0x1p3", kFloat, false, 0, "no hexadecimal floats"},
    DoubleCase{"", kFloat, false, 0, "empty"}));

// The table rows register under the suite name Cases/DoubleParse, so this plain test can use
// DoubleParse without mixing two fixtures in one suite.
TEST(DoubleParse, LongDigitStringsRoundCorrectly) {
  // 9007199254740993 is halfway between two doubles; a non-zero digit far
  // beyond the first 800 still breaks the tie upwards.
  const std::string above = "9007199254740993." + std::string(900, '0') + "1";
  EXPECT_EQ(Parse<double>(above), 9007199254740994.0);
  // The counterpart without the final 1: 900 zeros add nothing, so this remains an exact tie and
  // goes to even. It fails if a long tail is taken as non-zero just because it is long.
  const std::string exact = "9007199254740993." + std::string(900, '0');
  EXPECT_EQ(Parse<double>(exact), 9007199254740992.0);
}

TEST(FloatParse, RoundsDirectlyToFloat) {
  EXPECT_EQ(Parse<float>("0.1"), 0.1f);
  EXPECT_EQ(Parse<float>("3.4028235e38"), std::numeric_limits<float>::max());
  // The limit is that of float: 3.5e38 is an ordinary double but lies beyond the largest float,
  // about 3.4028235e38.
  EXPECT_EQ(Parse<float>("3.5e38"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Parse<float>("16777217"), 16777216.0f);  // tie to even
  // Decimal digits that round differently through double: 1 + 2^-24 + 2^-53
  // rounds up directly, but via double would land on the tie and go to even.
  EXPECT_EQ(Parse<float>("1.000000059604644886412147709427" "15625"), 1.00000012f);
  EXPECT_TRUE(std::isnan(Parse<float>("NaN")));
  float f = 5;
  // No style is passed, so this shows that the default allows group separators: the comma is
  // skipped and "1,5" reads as 15.
  EXPECT_TRUE(TryParse("1,5", f));
  EXPECT_EQ(f, 15.0f);
  EXPECT_FALSE(TryParse("1,5", NS::Float, f));
  // f held 15 from the call before, so the zero proves that a failed TryParse resets its output.
  EXPECT_EQ(f, 0.0f);
}

}  // namespace
}  // namespace plat
