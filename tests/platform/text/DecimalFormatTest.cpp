// Decimal formatting works on the decimal's exact digits: nothing is lost to
// binary, and trailing zeros of the scale show where the format shows all digits.
#include <gtest/gtest.h>

#include "platform/numeric/Decimal.h"
#include "platform/text/Format.h"

namespace plat {
namespace {

struct DecimalCase {
    const char* value;
    const char* format;
    const char* expected;
};

TEST(DecimalFormatTest, StandardAndCustomFormats) {
    const DecimalCase cases[] = {
        {"1.50", "", "1.50"},  // the general format keeps the scale's trailing zeros
        {"1.50", "G", "1.50"},
        {"0.00", "", "0.00"},
        {"0.0050", "G", "0.0050"},
        {"0.0000001", "G", "0.0000001"},  // no exponent form without a precision
        {"-12.340", "", "-12.340"},
        {"1.50", "G2", "1.5"},
        {"123456789", "G5", "1.2346E+08"},
        {"79228162514264337593543950335", "", "79228162514264337593543950335"},
        {"79228162514264337593543950335", "N0", "79,228,162,514,264,337,593,543,950,335"},
        {"-79228162514264337593543950335", "#,##0", "-79,228,162,514,264,337,593,543,950,335"},
        {"1.23456", "N4", "1.2346"},
        {"1.23455", "N4", "1.2346"},  // an exact decimal half rounds away from zero
        {"-1.5", "F0", "-2"},
        {"2.5", "F0", "3"},           // unlike a double's exact tie, which goes to even
        {"-0.001", "F2", "0.00"},     // a decimal has no negative zero
        {"1234.5", "E2", "1.23E+003"},
        {"0.125", "P1", "12.5 %"},
        {"1234.5", "C", "\xC2\xA4" "1,234.50"},
        {"2.345", "0.##", "2.35"},
        {"2.355", "0.00", "2.36"},
        {"-0.001", "0.00", "0.00"},
        {"1.50", "0.##", "1.5"},
        {"1234567.123456", "#,##0.#####", "1,234,567.12346"},
        {"1234.56785", "#,##0.####", "1,234.5679"},
        {"0.00001", "#,0.#####", "0.00001"},
        {"12.5", "+#,##0.####", "+12.5"},
        {"-0.5", "+#,##0.###;-#,##0.###;0", "-0.5"},
        {"0.0004", "+#,##0.###;-#,##0.###;0", "0"},  // rounded to zero: the zero section
        {"1.5", "+0.##; -0.##; 0;", "+1.5"},
        {"0.12345", "0.0000", "0.1235"},
        {"3", "00", "03"},
        {"0.0012345", "0.000", "0.001"},
        {"0.0000123455", "0.00000", "0.00001"},
        {"0.0000123455", "0.000000", "0.000012"},
        {"1.23456", "F6", "1.234560"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(Decimal::Parse(c.value), c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
}

TEST(DecimalFormatTest, CompositeAndErrors) {
    const Decimal amount = Decimal::Parse("1234.56789");
    EXPECT_EQ(Format("{0:N4} NT", amount), "1,234.5679 NT");
    EXPECT_EQ(Format("{0}", Decimal::Parse("1.50")), "1.50");
    EXPECT_EQ(Format("[{0,8:0.0}]", Decimal::Parse("-2.25")), "[    -2.3]");
    EXPECT_THROW((void)ToString(amount, "D"), FormatException);
    EXPECT_THROW((void)ToString(amount, "X"), FormatException);
}

}  // namespace
}  // namespace plat
