#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/text/TextCase.h"
#include "platform/text/Utf16.h"

namespace plat {
namespace {

TEST(Utf16Test, RoundTripAndLength) {
    const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x90\x9F";  // a é 日 🐟
    const std::u16string units = Utf8ToUtf16(text);
    EXPECT_EQ(units, u"a\u00E9\u65E5\U0001F41F");
    EXPECT_EQ(units.size(), 5u);  // the fish is a surrogate pair
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_EQ(Utf16ToUtf8(units), text);
    EXPECT_EQ(Utf16Length(""), 0u);
}

TEST(Utf16Test, IllFormedUtf8BecomesOneReplacementPerMaximalSubpart) {
    struct Case {
        const char* input;
        std::u16string expected;
    };
    const Case cases[] = {
        {"\x80", u"\uFFFD"},                                   // lone trail byte
        {"a\xC3", u"a\uFFFD"},                                 // truncated at the end
        {"\xC0\x80", u"\uFFFD\uFFFD"},                         // C0 never starts a sequence
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},               // overlong: E0 needs A0..BF next
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},               // an encoded surrogate
        {"\xE6\x97" "a", u"\uFFFD" "a"},                       // a cut 3-byte sequence is one subpart
        {"\xF0\x9F\x90", u"\uFFFD"},                           // a cut 4-byte sequence is one subpart
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},     // beyond U+10FFFF
        {"\xFF" "b", u"\uFFFD" "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.input), c.expected) << c.input;
        EXPECT_EQ(Utf16Length(c.input), c.expected.size()) << c.input;
    }
    EXPECT_EQ(SanitizeUtf8("ok\xC3"), "ok\xEF\xBF\xBD");
}

TEST(Utf16Test, LoneSurrogatesBecomeReplacementInUtf8) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t{0xD800}, u'a'}), "\xEF\xBF\xBD" "a");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t{0xDC00}}), "a\xEF\xBF\xBD");
}

TEST(Utf16Test, SubstringCountsUtf16Units) {
    const std::string text = "a\xF0\x9F\x90\x9F" "b";  // a 🐟 b: four units
    EXPECT_EQ(Utf16Substring(text, 1, 2), "\xF0\x9F\x90\x9F");
    EXPECT_EQ(Utf16Substring(text, 1, 1), "\xEF\xBF\xBD") << "half a pair is a lone surrogate";
    EXPECT_EQ(Utf16Substring(text, 3), "b");
    EXPECT_EQ(Utf16Substring(text, 4), "");
    EXPECT_EQ(Utf16Substring(u"abc", 0, 3), u"abc");
    EXPECT_THROW((void)Utf16Substring(text, 3, 2), std::out_of_range);
    EXPECT_THROW((void)Utf16Substring(text, 5), std::out_of_range);
    EXPECT_THROW((void)Utf16Substring(u"abc", 4, 0), std::out_of_range);
}

TEST(TextCaseTest, InvariantSimpleCaseMapping) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    // Pairs that map both ways.
    const Case pairs[] = {
        {"abc xyz 09", "ABC XYZ 09"},
        {"\xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC\xC3\xBD", "\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C\xC3\x9D"},  // àéîõüý
        {"\xC5\x93\xC4\x87", "\xC5\x92\xC4\x86"},                                  // œć (Latin Extended-A)
        {"\xCE\xB1\xCE\xB2\xCE\xB3", "\xCE\x91\xCE\x92\xCE\x93"},                  // αβγ
        {"\xD0\xBF\xD1\x80\xD0\xB8", "\xD0\x9F\xD0\xA0\xD0\x98"},                  // при
        {"\xEF\xBD\x81\xEF\xBD\x82", "\xEF\xBC\xA1\xEF\xBC\xA2"},                  // fullwidth ａｂ
    };
    for (const auto& c : pairs) {
        EXPECT_EQ(ToUpperInvariant(c.lower), c.upper) << c.lower;
        EXPECT_EQ(ToLowerInvariant(c.upper), c.lower) << c.upper;
    }
    // One-way and unchanged mappings.
    EXPECT_EQ(ToUpperInvariant("\xC3\xBF"), "\xC5\xB8");  // ÿ -> Ÿ outside Latin-1
    EXPECT_EQ(ToUpperInvariant("\xC2\xB5"), "\xCE\x9C");  // micro sign -> Greek capital mu
    EXPECT_EQ(ToUpperInvariant("\xCF\x82"), "\xCE\xA3");  // final sigma -> Sigma
    EXPECT_EQ(ToUpperInvariant("stra\xC3\x9F" "e"), "STRA\xC3\x9F" "E") << "no length-changing mapping";
    EXPECT_EQ(ToUpperInvariant("\xC4\xB1"), "\xC4\xB1") << "dotless i has no invariant upper case";
    EXPECT_EQ(ToLowerInvariant("\xC4\xB0"), "\xC4\xB0") << "I with dot has no invariant lower case";
    EXPECT_EQ(ToUpperInvariant("i"), "I");
    EXPECT_EQ(ToUpperInvariant("\xE6\x97\xA5\xE6\x9C\xAC"), "\xE6\x97\xA5\xE6\x9C\xAC");  // no case
    EXPECT_EQ(ToUpperInvariant(std::u16string_view(u"\U00010428x")), u"\U00010400X");  // a surrogate pair
    EXPECT_EQ(ToLowerInvariant(std::u16string{char16_t{0xD800}, u'A'}), (std::u16string{char16_t{0xD800}, u'a'}));
    EXPECT_EQ(ToUpperInvariant(U'\u00E9'), U'\u00C9');
}

}  // namespace
}  // namespace plat
