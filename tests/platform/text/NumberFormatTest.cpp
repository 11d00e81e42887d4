// Expected texts are what the runtime (.NET Core 3.0 and later, invariant
// culture) prints for the same value and format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/numeric/Decimal.h"
#include "platform/text/Format.h"

namespace plat {
namespace {

struct IntegerCase {
    std::int64_t value;
    const char* format;
    const char* expected;
};

TEST(NumberFormatTest, Int32StandardFormats) {
    const IntegerCase cases[] = {
        {1234567, "", "1234567"},
        {-1234567, "G", "-1234567"},
        {1234567, "N", "1,234,567.00"},
        {1234567, "N0", "1,234,567"},
        {-1234, "N1", "-1,234.0"},
        {999, "N0", "999"},
        {1234, "F", "1234.00"},
        {1234, "F0", "1234"},
        {7, "D2", "07"},
        {123, "D2", "123"},  // precision is a minimum
        {5, "D3", "005"},
        {5, "D4", "0005"},
        {-42, "D5", "-00042"},
        {0, "D", "0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},  // two's complement of the 32-bit value
        {-255, "x", "ffffff01"},
        {12345, "E2", "1.23E+004"},
        {12345, "e", "1.234500e+004"},
        {12345, "E0", "1E+004"},
        {0, "E", "0.000000E+000"},
        {12345, "G2", "1.2E+04"},  // a precision below the digit count switches to exponent form
        {12355, "G4", "1.236E+04"},  // halves round away from zero on the digits
        {100, "G0", "100"},
        {25, "P", "2,500.00 %"},
        {1, "P0", "100 %"},
        {-1, "P1", "-100.0 %"},
        {1234, "C", "\xC2\xA4" "1,234.00"},
        {-1234, "C0", "(\xC2\xA4" "1,234)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(static_cast<std::int32_t>(c.value), c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
}

TEST(NumberFormatTest, OtherIntegerWidths) {
    EXPECT_EQ(ToString(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(ToString(std::int16_t{-1}, "X"), "FFFF");
    EXPECT_EQ(ToString(std::numeric_limits<std::int64_t>::min(), "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToString(std::numeric_limits<std::uint64_t>::max(), "D"), "18446744073709551615");
    EXPECT_EQ(ToString(std::numeric_limits<std::uint64_t>::max(), "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(ToString(std::uint32_t{4000000000u}, "N0"), "4,000,000,000");
    EXPECT_EQ(ToString(std::uint8_t{200}, "D4"), "0200");
}

TEST(NumberFormatTest, IntegerCustomFormats) {
    const IntegerCase cases[] = {
        {1234567, "#,##0", "1,234,567"},
        {-1234, "#,##0", "-1,234"},
        {0, "#,##0", "0"},
        {0, "#", ""},  // no required digit
        {5, "00", "05"},
        {123, "00", "123"},
        {1234567, "#,0.#####", "1,234,567"},
        {1234567, "#,##0.###", "1,234,567"},
        {1234567, "0,,", "1"},          // commas before the (implied) point divide by 1000 each
        {1500000, "0,,.0", "1.5"},
        {1500000, "0.0,,", "1500000.0"},  // commas after the point neither group nor scale
        {1234567890, "#,##0,,", "1,235"},  // grouping and scaling in one format
        {12, "0%", "1200%"},
        {1, "0\xE2\x80\xB0", "1000\xE2\x80\xB0"},  // per mille multiplies by 1000
        {5, "\\%0", "%5"},                           // an escaped % is a literal and does not scale
        {-5, "0;(0)", "(5)"},                        // the negative section carries no extra sign
        {0, "0;(0);'zero'", "zero"},
        {-5, "0;;'zero'", "-5"},  // an empty negative section falls back to the first, with a sign
        {1234567890, "(###) ###-####", "(123) 456-7890"},  // extra digits go at the first placeholder
        {42, "'#'0", "#42"},
        {42, "\\#0", "#42"},
        {42, "0\" pcs\"", "42 pcs"},
        {-42, "'x'0", "-x42"},  // the sign goes before the literal
        {12345, "0.0E+0", "1.2E+4"},
        {12345, "0.###E+000", "1.235E+004"},
        {12345, "0E0", "1E4"},
        {-12345, "0.0e-0", "-1.2e4"},
        {5, "0E", "5E"},  // E without a digit after it is a literal
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(static_cast<std::int32_t>(c.value), c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
}

struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(NumberFormatTest, DoubleShortestRoundTrip) {
    // "", "G" and "R" give the shortest text that reads back to the same
    // double; the exponent form starts above 15 integer digits (or the digit
    // count, if larger) and below 0.0001, with at least two exponent digits.
    const DoubleCase cases[] = {
        {0.1, "", "0.1"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {-60.0, "", "-60"},
        {1e14, "", "100000000000000"},
        {1e15, "", "1E+15"},
        {1e16, "G", "1E+16"},
        {1234567890123456.0, "", "1234567890123456"},
        {123456789012345680.0, "R", "1.2345678901234568E+17"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {1.5e-7, "r", "1.5e-07"},
        {std::numeric_limits<double>::max(), "", "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "", "5E-324"},
        {0.0, "", "0"},
        {-0.0, "", "-0"},  // negative zero keeps its sign
        {12.5, "G0", "12.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
    }
}

TEST(NumberFormatTest, DoubleStandardFormatsRoundTheExactBinaryValue) {
    // With a precision, standard formats round the exact binary value, and an
    // exact tie goes away from zero.
    const DoubleCase cases[] = {
        {1234.5678, "N4", "1,234.5678"},
        {1234.5678, "N2", "1,234.57"},
        {1234.5678, "N0", "1,235"},
        {0.5, "N", "0.50"},
        {1.005, "F2", "1.00"},  // 1.005 is stored as 1.00499999999999989...
        {0.125, "F2", "0.13"},  // exact tie: away from zero
        {0.375, "F2", "0.38"},  // exact tie: away from zero
        {2.5, "F0", "3"},
        {12.34, "F1", "12.3"},
        {12.35, "F1", "12.3"},  // 12.35 is stored as 12.3499999999999996...
        {100.0, "F1", "100.0"},
        {1.5, "F3", "1.500"},
        {0.123456789, "F6", "0.123457"},
        {-0.001, "F2", "-0.00"},  // rounding to zero keeps the sign of a double
        {-0.0305441935, "f1", "-0.0"},
        {1e20, "F2", "100000000000000000000.00"},  // all integer digits are exact
        {540.0, "F0", "540"},
        {0.1, "G17", "0.10000000000000001"},
        {1234.5, "G3", "1.23E+03"},
        {0.000012345, "g2", "1.2e-05"},
        {1234.5, "E2", "1.23E+003"},
        {0.0, "e", "0.000000e+000"},
        {-1234.5, "E", "-1.234500E+003"},
        {0.1234, "P1", "12.3 %"},
        {0.5, "P0", "50 %"},
        {1234.5, "C", "\xC2\xA4" "1,234.50"},
        {-1234.5, "C", "(\xC2\xA4" "1,234.50)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
    }
}

TEST(NumberFormatTest, DoubleCustomFormatsTakeFifteenDigitsThenRoundHalfAway) {
    const DoubleCase cases[] = {
        // "#,##0.#####" and relatives: grouping, up to five decimals, no trailing zeros.
        {1234567.891, "#,##0.#####", "1,234,567.891"},
        {12.3456789, "#,##0.#####", "12.34568"},
        {0.5, "#,##0.#####", "0.5"},
        {0.000001, "#,##0.#####", "0"},
        {1234.5, "#,##0.####", "1,234.5"},
        {0.00005, "#,##0.####", "0.0001"},
        {1234.5678, "#,##0.###", "1,234.568"},
        {0.0005, "#,##0.###", "0.001"},
        {1234.56789012, "#,0.#####", "1,234.56789"},  // "#,0" groups like "#,##0"
        {1234.5, "#,##0", "1,235"},
        {1234.5, "#,##0.", "1,235"},  // a point with no fraction placeholders is not written
        {1234.5, "#,##0.000", "1,234.500"},
        {1234.5, "+#,##0.####", "+1,234.5"},
        {-1234.5, "+#,##0.####", "-+1,234.5"},  // one section: the sign goes in front of everything
        // "0.00" and relatives.
        {12.345, "0.00", "12.35"},   // 15 digits give 12.3450000000000, then half away from zero
        {1.005, "0.00", "1.01"},     // unlike "F2", which sees the exact 1.00499...
        {0.125, "0.00", "0.13"},     // as "F2"
        {2.0, "0.00", "2.00"},
        {-0.001, "0.00", "-0.00"},   // a double rounded to zero keeps its sign
        {-0.0, "0.00", "-0.00"},
        {1.23455, "0.0000", "1.2346"},
        {0.05, "0.0", "0.1"},
        {0.05, "0.#", "0.1"},
        {0.04, "0.#", "0"},
        {-0.04, "0.#", "-0"},
        {1.23456789, "0.#####", "1.23457"},
        {0.123456, "0.####", "0.1235"},
        {1.5, "0.####", "1.5"},
        {2.0, "0.####", "2"},
        {-3.25, "0.####", "-3.25"},
        {99.5, "0.###", "99.5"},
        {12.0, "0.0", "12.0"},
        {0.0, "0.000", "0.000"},
        {0.0012345, "0.000000", "0.001235"},
        {0.123456, "0.00000", "0.12346"},
        {1234.5, "0", "1235"},
        {0.5, ".00", ".50"},
        {0.5, "#.##", ".5"},
        // Three sections: positive, negative, zero; a value rounded to zero uses the zero section.
        {1.5, "+0.##; -0.##; 0;", "+1.5"},
        {2.0, "+0.##; -0.##; 0;", "+2"},
        {0.1, "+0.##; -0.##; 0;", "+0.1"},
        {10.0, "+0.##; -0.##; 0;", "+10"},
        {-1.5, "+0.##; -0.##; 0;", " -1.5"},
        {0.0, "+0.##; -0.##; 0;", " 0"},
        {-0.001, "+0.##; -0.##; 0;", " 0"},
        {1234.5678, "+#,##0.###;-#,##0.###;0", "+1,234.568"},
        {-0.5, "+#,##0.###;-#,##0.###;0", "-0.5"},
        {0.0001, "+#,##0.###;-#,##0.###;0", "0"},
        // Two sections: a negative rounded to zero goes back to the first section, keeping the sign.
        {-0.001, "+0.00;-0.00", "-+0.00"},
        {-0.01, "0.#;-0.#", "-0"},
        // Percent, per mille, scaling, literals, exponents.
        {0.125, "0.0%", "12.5%"},
        {0.0125, "0.0\xE2\x80\xB0", "12.5\xE2\x80\xB0"},
        {12345.0, "0,.0", "12.3"},
        {12.5, "0.0' kg'", "12.5 kg"},
        {1234.5, "0.00E+00", "1.23E+03"},
        {0.000123, "0.0e0", "1.2e-4"},
        {1234.5, "0.0E-0", "1.2E3"},
        {0.0, "0.0E+0", "0.0E+0"},
        // Non-finite values print their symbols whatever the format.
        {std::nan(""), "0.00", "NaN"},
        {std::numeric_limits<double>::infinity(), "N2", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "#,##0", "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
    }
}

TEST(NumberFormatTest, FloatUsesItsOwnDigits) {
    struct FloatCase {
        float value;
        const char* format;
        const char* expected;
    };
    const FloatCase cases[] = {
        {1.1f, "", "1.1"},             // shortest text of the float, not of the widened double
        {0.1f, "R", "0.1"},
        {16777216.0f, "", "16777216"},
        {1e7f, "", "1E+07"},           // exponent form above 7 integer digits
        {std::numeric_limits<float>::max(), "", "3.4028235E+38"},
        {1.5f, "F1", "1.5"},
        {0.35f, "F1", "0.3"},          // exact value 0.3499999940...
        {0.35f, "0.0", "0.4"},         // custom: 7 digits give 0.3500000, then half away
        {66.7f, "0.###", "66.7"},
        {-2.5f, "G", "-2.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
    }
}

TEST(NumberFormatTest, FixedFormatsRoundAnExactTieAwayFromZero) {
    // F, N, C and P round a tie of the exact value away from zero; a value stored just
    // below or above the tie keeps the digits of its exact value.
    const DoubleCase doubles[] = {
        {12.25, "F1", "12.3"},
        {2.5, "F0", "3"},
        {0.5, "F0", "1"},
        {0.125, "F2", "0.13"},
        {-2.5, "F0", "-3"},
        {-0.125, "f2", "-0.13"},
        {2251799813685248.5, "F0", "2251799813685249"},  // 2^51 + 0.5
        {1.125, "F2", "1.13"},
        {0.00000095367431640625, "F19", "0.0000009536743164063"},  // 2^-20
        {1234.25, "N1", "1,234.3"},
        {-1234.5, "N0", "-1,235"},
        {0.125, "C2", "\xC2\xA4" "0.13"},
        {-2.5, "C0", "(\xC2\xA4" "3)"},
        {0.125, "P0", "13 %"},
        {0.0625, "P1", "6.3 %"},
        {2.675, "F2", "2.67"},  // stored as 2.67499999999999982...
        {1.005, "F2", "1.00"},  // stored as 1.00499999999999989...
        {0.15, "F1", "0.1"},    // stored as 0.14999999999999999...
        {12.35, "N1", "12.3"},  // stored as 12.3499999999999996...
        {2.5000000000000004, "F0", "3"},
        {1.375, "F1", "1.4"},   // not a tie at one decimal
        {1.25, "F3", "1.250"},  // nothing to round
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
    }
    struct FloatCase {
        float value;
        const char* format;
        const char* expected;
    };
    const FloatCase floats[] = {
        {0.25f, "F1", "0.3"},
        {12.25f, "F1", "12.3"},
        {2.5f, "F0", "3"},
        {-0.125f, "N2", "-0.13"},
        {0.125f, "P0", "13 %"},
        {0.35f, "F1", "0.3"},   // stored as 0.3499999940...
        {0.45f, "F1", "0.4"},   // stored as 0.4499999880...
    };
    for (const auto& c : floats) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
    }
    struct DecimalCase {
        const char* value;
        const char* format;
        const char* expected;
    };
    const DecimalCase decimals[] = {
        {"12.25", "F1", "12.3"}, {"2.5", "F0", "3"},       {"0.125", "F2", "0.13"},
        {"2.675", "F2", "2.68"}, {"-2.5", "N0", "-3"},     {"0.125", "C2", "\xC2\xA4" "0.13"},
        {"0.125", "P0", "13 %"}, {"12.2499", "F1", "12.2"},
    };
    for (const auto& c : decimals) {
        EXPECT_EQ(ToString(Decimal::Parse(c.value), c.format), c.expected) << c.value << " with \"" << c.format << "\"";
    }
    EXPECT_EQ(Format("{0:F1}/{1:F1}", 12.25f, 20.0f), "12.3/20.0");
}

TEST(NumberFormatTest, SpecifiersATypeDoesNotTakeThrow) {
    EXPECT_THROW((void)ToString(1.5, "D"), FormatException);
    EXPECT_THROW((void)ToString(1.5, "X2"), FormatException);
    EXPECT_THROW((void)ToString(1.5f, "D"), FormatException);
    EXPECT_THROW((void)ToString(5, "Q"), FormatException);
    EXPECT_THROW((void)ToString(5, "N1234567890"), FormatException);
    // A letter followed by something other than digits is a custom format.
    EXPECT_EQ(ToString(5, "Q1x"), "Q1x");
}

}  // namespace
}  // namespace plat
