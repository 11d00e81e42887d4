// A plain decimal text formatted from its own digits gives exactly what formatting the
// double it reads as gives: a table of edges (signs, zeros, rounding at the last place,
// 15 and 16 significant digits, the texts that are not plain) and a seeded sweep over
// several custom formats; the appending forms write after what the text already holds.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/text/NumberFormatter.h"

namespace plat {
namespace {

constexpr std::string_view kScore = "#,##0.#####";

/// What the text formats as through its double (std::from_chars reads it correctly rounded).
std::string ThroughDouble(std::string_view text, std::string_view format) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    return FormatDouble(value, format);
}

TEST(DecimalTextAsDoubleTest, PlainTextsFormatAsTheirDoubleAndOthersAreLeftToTheCaller) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: not taken (the caller reads the double itself)
    };
    const Case cases[] = {
        {"1234567.891", "1,234,567.891"},
        {"0.000001", "0"},
        {"12.3456789", "12.34568"},
        {"98765.4321", "98,765.4321"},
        {"0", "0"},
        {"-0", "-0"},  // the double -0 keeps its sign
        {"-0.000001", "-0"},
        {"-1234.5", "-1,234.5"},
        {"0.000005", "0.00001"},  // a half at the last place rounds away from zero
        {"0.0000049", "0"},
        {"-0.000005", "-0.00001"},
        {"9999999.999995", "10,000,000"},
        {"2.675", "2.675"},
        {"1.000005", "1.00001"},  // the double is just below; its 15 digits are not
        {"000123.4500", "123.45"},
        {"100000000000000", "100,000,000,000,000"},
        {"123456789012345", "123,456,789,012,345"},      // 15 significant digits
        {"1234567890123456", nullptr},                    // 16: the double's digits differ
        {"0.12345678901234567", nullptr},
        {"1000000000000000000000000000000000000000", "1,000,000,000,000,000,000,000,000,000,000,000,000,000"},
        {"0.00000000000000000000000000000000000001", "0"},
        {"10000000000000000000000000000000000000000", nullptr},  // longer than the plain form's 40 characters
        {"--", nullptr},
        {"", nullptr},
        {"-", nullptr},
        {"+5", nullptr},
        {".5", nullptr},
        {"5.", nullptr},
        {" 5", nullptr},
        {"1,234", nullptr},
        {"1e3", nullptr},
        {"1.2.3", nullptr},
        {"NaN", nullptr},
    };
    for (const Case& c : cases) {
        std::string out = "prefix ";
        const bool taken = TryAppendDecimalTextAsDouble(out, c.text, kScore);
        if (!c.expected) {
            EXPECT_FALSE(taken) << c.text;
            EXPECT_EQ(out, "prefix ") << c.text;
            continue;
        }
        EXPECT_TRUE(taken) << c.text;
        EXPECT_EQ(out, std::string("prefix ") + c.expected) << c.text;
        EXPECT_EQ(out.substr(7), ThroughDouble(c.text, kScore)) << c.text;
    }
    std::string out;
    EXPECT_FALSE(TryAppendDecimalTextAsDouble(out, "12.5", "N2")) << "a standard format rounds the binary value";
    EXPECT_TRUE(out.empty());
}

TEST(DecimalTextAsDoubleTest, SweepOfTextsAndCustomFormatsMatchesTheDouble) {
    const std::string_view formats[] = {kScore, "#,##0.####", "0.00", "#,##0", "0.###E+0", "#,##0.00;(#,##0.00);'zero'",
                                        "0.#%", "0,,.0"};
    std::mt19937 random(20261229);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int taken = 0;
    for (int i = 0; i < 20000; ++i) {
        // Up to 17 significant digits, the point anywhere (or none), leading and trailing zeros.
        std::string text = pick(0, 3) == 0 ? "-" : "";
        text.append(static_cast<std::size_t>(pick(0, 2)), '0');
        const int digits = pick(1, 17);
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + (d == 0 ? pick(1, 9) : pick(0, 9)));
        text.append(static_cast<std::size_t>(pick(0, 3)), '0');
        const std::size_t integerStart = text[0] == '-' ? 1 : 0;
        const int point = pick(0, static_cast<int>(text.size() - integerStart) - 1);
        if (point > 0) text.insert(integerStart + static_cast<std::size_t>(point), ".");
        const std::string_view format = formats[static_cast<std::size_t>(i) % std::size(formats)];
        std::string out;
        if (!TryAppendDecimalTextAsDouble(out, text, format)) {
            EXPECT_TRUE(out.empty()) << text;
            continue;
        }
        ++taken;
        ASSERT_EQ(out, ThroughDouble(text, format)) << text << " with " << format;
    }
    EXPECT_GT(taken, 10000) << "most texts of at most 15 significant digits are taken";
}

TEST(DecimalTextAsDoubleTest, AppendingFormsWriteAfterTheTextAndMatchTheReturningOnes) {
    struct Case {
        double value;
        std::string_view format;
    };
    const Case cases[] = {{-1234.5, kScore},   {0.000001, kScore}, {-0.0, kScore}, {1e300, kScore}, {-7.25, "0.0;(0.0)"},
                          {12.5, "N2"},        {-3.0, "F1"},       {1.0 / 3.0, ""}};
    for (const Case& c : cases) {
        std::string out = "x=";
        AppendDouble(out, c.value, c.format);
        EXPECT_EQ(out, "x=" + FormatDouble(c.value, c.format)) << c.value << " " << c.format;
        out = "y=";
        AppendFloat(out, static_cast<float>(c.value), c.format);
        EXPECT_EQ(out, "y=" + FormatFloat(static_cast<float>(c.value), c.format)) << c.value << " " << c.format;
    }
}

}  // namespace
}  // namespace plat
