/*
 * Runs the five binary Decimal operators on operands parsed from text and compares the printed
 * result, so that both value and scale are checked. Rows of operands, operator and expected text
 * feed one parameterised test through a helper that turns an enum value into the operator call.
 * Separate loops over failing operands use the same helper to check which exception comes out. The
 * last tests build operands directly, to show how rounding error carries through a chain and how a
 * zero can keep a minus sign.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/numeric/Decimal.h"
#include "platform/numeric/Exceptions.h"

namespace plat {
namespace {

// Trailing zeros in the literal matter: "1.50" becomes coefficient 150 at scale 2, while "1.5"
// becomes 15 at scale 1.
Decimal D(const char* text) { return Decimal::Parse(text); }

enum class Op { Add, Subtract, Multiply, Divide, Remainder };

// An exception raised by the operator passes straight through, which the error tests rely on.
Decimal Apply(Op op, Decimal a, Decimal b) {
  switch (op) {
    case Op::Add: return a + b;
    case Op::Subtract: return a - b;
    case Op::Multiply: return a * b;
    case Op::Divide: return a / b;
    case Op::Remainder: return a % b;
  }
  // Reached only if op holds a value outside the enumerators; every listed operator returns inside
  // the switch.
  return {};
}

/// One binary operation and the runtime's text of its result (the text shows
/// the scale, so "2.50" and "2.5" are different expectations).
struct BinaryCase {
  const char* a;
  Op op;
  const char* b;
  // Compared as text because Decimal equality ignores scale: 2.50 == 2.5 would hold and hide a
  // wrong scale.
  const char* expected;
  // Used only in failure messages and parameter printing; it has no effect on the outcome.
  const char* rule;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BinaryCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.a << " op " << c.b << " (" << c.rule << ")"; }

class DecimalArithmetic : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(DecimalArithmetic, GivesTheRuntimeResultAndScale) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(Apply(c.op, D(c.a), D(c.b)).ToString(), c.expected) << c.rule;
}

// Operands are brought to the larger scale first: 1.50 + 1 is 150 + 100 = 250 at scale 2. The
// coefficient limit is 2^96 - 1, about 7.9 x 10^28. In 10 + 10^-28 the aligned sum is 10^29 + 1,
// which is too large, so one digit goes and 10^28 at scale 27 remains. Results at scale 0 have no
// decimal left to give up.
INSTANTIATE_TEST_SUITE_P(AdditionScaleCarry, DecimalArithmetic, ::testing::Values(
    BinaryCase{"0.1", Op::Add, "0.2", "0.3", "same scale"},
    BinaryCase{"1.50", Op::Add, "1", "2.50", "result keeps the larger scale"},
    BinaryCase{"0.99", Op::Add, "0.01", "1.00", "carry into the integer part keeps the trailing zeros"},
    BinaryCase{"9.9", Op::Add, "0.1", "10.0", "carry adds an integer digit"},
    BinaryCase{"1.1", Op::Add, "-1.1", "0.0", "zero keeps the scale"},
    BinaryCase{"1", Op::Subtract, "0.001", "0.999", "borrow across the aligned scale"},
    BinaryCase{"-5", Op::Subtract, "-7.25", "2.25", "sign of the larger magnitude"},
    BinaryCase{"1", Op::Add, "0.0000000000000000000000000001", "1.0000000000000000000000000001", "29 digits still fit 96 bits"},
    BinaryCase{"10", Op::Add, "0.0000000000000000000000000001", "10.000000000000000000000000000",
               "exact sum needs 30 digits: one decimal dropped, rounded half to even"},
    BinaryCase{"7922816251426433759354395033.5", Op::Add, "0.5", "7922816251426433759354395034",
               "coefficient carry beyond 96 bits drops the last decimal"},
    BinaryCase{"79228162514264337593543950335", Op::Subtract, "0.5", "79228162514264337593543950334",
               "x.5 with an even neighbour rounds to even"},
    BinaryCase{"79228162514264337593543950335", Op::Add, "0.4", "79228162514264337593543950335", "rounds back into range"},
    BinaryCase{"79228162514264337593543950335", Op::Add, "-79228162514264337593543950335", "0", "full range"}));

// Coefficients multiply and scales add: 1.10 x 1.10 is 110 x 110 = 12100 at scale 4. Digits are
// then dropped until the scale is at most 28 and the coefficient fits 96 bits. For the 0.1 x
// 15e-28 row that means 15 at scale 29, a tie between 1 and 2 that goes to the even 2. The last
// two rows differ on purpose: a scale sum of 29 rounds to a zero with 28 decimals, a sum of 56
// gives a zero with none.
INSTANTIATE_TEST_SUITE_P(Multiplication, DecimalArithmetic, ::testing::Values(
    BinaryCase{"1.5", Op::Multiply, "2", "3.0", "scales add"},
    BinaryCase{"1.10", Op::Multiply, "1.10", "1.2100", "scales add, trailing zeros kept"},
    BinaryCase{"-2.5", Op::Multiply, "4", "-10.0", "sign"},
    BinaryCase{"0.1000000000000000000000000001", Op::Multiply, "0.1000000000000000000000000001",
               "0.0100000000000000000000000000", "scale 56 reduced to 28, rounded"},
    BinaryCase{"3.3333333333333333333333333333", Op::Multiply, "3", "10.000000000000000000000000000",
               "coefficient overflows 96 bits: 9.9999999999999999999999999999 rounds up at 27 decimals"},
    BinaryCase{"79228162514264337593543950335", Op::Multiply, "0.5", "39614081257132168796771975168",
               "large x small: ...167.5 rounds half to even"},
    BinaryCase{"79228162514264337593543950335", Op::Multiply, "1.0", "79228162514264337593543950335",
               "product coefficient beyond 96 bits but value in range"},
    BinaryCase{"12345678901234567890.123", Op::Multiply, "1000000", "12345678901234567890123000.000",
               "29 digits fit: scale kept"},
    BinaryCase{"12345678901234567890.123", Op::Multiply, "10000000", "123456789012345678901230000.00",
               "30 digits: one decimal dropped, exact"},
    BinaryCase{"0.0000000000000000000000000015", Op::Multiply, "0.1", "0.0000000000000000000000000002",
               "scale 29 reduced to 28: 1.5 rounds half to even"},
    BinaryCase{"0.0000000000000000000000000025", Op::Multiply, "0.1", "0.0000000000000000000000000002",
               "2.5 rounds half to even"},
    BinaryCase{"0.5", Op::Multiply, "0.0000000000000000000000000001", "0.0000000000000000000000000000",
               "underflow to zero keeps scale 28"},
    BinaryCase{"0.0000000000000000000000000001", Op::Multiply, "0.0000000000000000000000000001", "0",
               "two 32-bit coefficients with scales beyond 47 give a plain zero"}));

// The natural scale is the dividend's minus the divisor's: 1.00 / 2 is 100 / 2 = 50 at scale 2,
// hence "0.50". For 5 / 0.5 it is -1, so the quotient is scaled back up to give 10. An inexact
// quotient gains digits while it fits 96 bits and 28 decimals, which is why 20 / 3 has 29 digits
// but 2 / 3 has 28.
INSTANTIATE_TEST_SUITE_P(Division, DecimalArithmetic, ::testing::Values(
    BinaryCase{"1", Op::Divide, "3", "0.3333333333333333333333333333", "28 digits, rounded down"},
    BinaryCase{"2", Op::Divide, "3", "0.6666666666666666666666666667", "28 digits, rounded up"},
    BinaryCase{"10", Op::Divide, "3", "3.3333333333333333333333333333", "29 significant digits when they fit 96 bits"},
    BinaryCase{"20", Op::Divide, "3", "6.6666666666666666666666666667", "29 significant digits, rounded up"},
    BinaryCase{"1", Op::Divide, "7", "0.1428571428571428571428571429", "scale capped at 28"},
    BinaryCase{"10", Op::Divide, "4", "2.5", "exact after scaling: added zeros stripped"},
    BinaryCase{"1", Op::Divide, "8", "0.125", "exact after scaling"},
    BinaryCase{"1.00", Op::Divide, "2", "0.50", "exact at the natural scale keeps it"},
    BinaryCase{"100", Op::Divide, "10", "10", "exact integer"},
    BinaryCase{"5", Op::Divide, "0.5", "10", "negative natural scale brought to 0"},
    BinaryCase{"-7", Op::Divide, "2", "-3.5", "sign"},
    BinaryCase{"7.5", Op::Divide, "-2.5", "-3", "exact at scale 0"},
    BinaryCase{"2", Op::Divide, "0.3", "6.6666666666666666666666666667", "negative natural scale, then 28 decimals"},
    BinaryCase{"79228162514264337593543950335", Op::Divide, "2", "39614081257132168796771975168",
               "no room for a decimal: rounded half to even at scale 0"},
    BinaryCase{"0.0000000000000000000000000001", Op::Divide, "3", "0.0000000000000000000000000000", "underflow at scale 28"},
    BinaryCase{"1", Op::Divide, "0.0000000000000000000000000001", "10000000000000000000000000000", "largest scale difference"}));

// Both operands are aligned before the integer remainder: 5.00 % 2 is 500 mod 200 = 100 at scale
// 2, and 1 % 0.3 is 10 mod 3 = 1 at scale 1. The 8 in the last row can be checked by hand: 10^28
// leaves 1 modulo 11, 2^96 leaves the same as 2^6 = 64, which is 9, and 9 - 1 = 8.
INSTANTIATE_TEST_SUITE_P(Remainder, DecimalArithmetic, ::testing::Values(
    BinaryCase{"10", Op::Remainder, "3", "1", "integers"},
    BinaryCase{"10.5", Op::Remainder, "3", "1.5", "larger scale"},
    BinaryCase{"5.00", Op::Remainder, "2", "1.00", "scale of the dividend kept"},
    BinaryCase{"1", Op::Remainder, "0.3", "0.1", "scale of the divisor"},
    BinaryCase{"-7", Op::Remainder, "3", "-1", "sign of the dividend"},
    BinaryCase{"7", Op::Remainder, "-3", "1", "divisor sign ignored"},
    BinaryCase{"79228162514264337593543950335", Op::Remainder, "0.0000000000000000000000000003", "0.0000000000000000000000000000",
               "exact even when the aligned dividend exceeds 96 bits"},
    BinaryCase{"79228162514264337593543950335", Op::Remainder, "0.0000000000000000000000000011", "0.0000000000000000000000000008",
               "(2^96 - 1) x 10^28 mod 11 = 8"}));

// Holds no expected text because no result is produced; the exception type is fixed by the test
// that loops over the rows.
struct FailingCase {
  const char* a;
  Op op;
  const char* b;
};

TEST(DecimalArithmeticErrors, DivisionByZeroThrows) {
  // The divisor counts as zero whatever its sign or scale, and 0 / 0.00 raises the same exception
  // as 1 / 0.
  const FailingCase cases[] = {{"1", Op::Divide, "0"}, {"0", Op::Divide, "0.00"}, {"-5.5", Op::Divide, "-0"},
                               {"1", Op::Remainder, "0"}, {"79228162514264337593543950335", Op::Remainder, "0.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_THROW((void)Apply(c.op, D(c.a), D(c.b)), DivideByZeroException);
  }
}

TEST(DecimalArithmeticErrors, ResultsBeyondTheRangeThrowOverflow) {
  // Values past 2^96 - 1 in either direction must throw, since at scale 0 no decimal can be
  // dropped to make room. 10^16 x 10^16 overflows through two modest operands: 10^32 is far above
  // 7.9 x 10^28. Dividing by 0.1 or 0.5 overflows because it multiplies by 10 or 2.
  const FailingCase cases[] = {
      {"79228162514264337593543950335", Op::Add, "1"},
      {"79228162514264337593543950335", Op::Add, "0.5"},  // ...335.5 rounds to even ...336
      {"-79228162514264337593543950335", Op::Subtract, "1"},
      {"79228162514264337593543950335", Op::Multiply, "2"},
      {"10000000000000000", Op::Multiply, "10000000000000000"},
      {"79228162514264337593543950335", Op::Divide, "0.1"},
      {"-79228162514264337593543950335", Op::Divide, "0.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " op " + c.b);
    EXPECT_THROW((void)Apply(c.op, D(c.a), D(c.b)), OverflowException);
  }
}

TEST(DecimalArithmetic, OneThirdTimesThreeIsNotOne) {
  // 1/3 is rounded to 28 decimals, so the product stays below 1.
  EXPECT_EQ((Decimal{1} / Decimal{3} * Decimal{3}).ToString(), "0.9999999999999999999999999999");
  // Here the quotient was rounded up to end in 7, so tripling it overshoots: 3 x 7 = 21 leaves a 1
  // in the last decimal.
  EXPECT_EQ((Decimal{2} / Decimal{3} * Decimal{3}).ToString(), "2.0000000000000000000000000001");
}

TEST(DecimalArithmetic, NegativeZeroResultsPrintWithoutSign) {
  const Decimal z = Decimal{-1} * Decimal::Zero;
  // The product takes its sign from the operands even when the coefficient is zero. Printing and
  // equality both ignore that sign, so IsNegative is the one check here that reveals it.
  EXPECT_TRUE(z.IsNegative());
  EXPECT_EQ(z.ToString(), "0");
  EXPECT_EQ(z, Decimal::Zero);
}

}  // namespace
}  // namespace plat
