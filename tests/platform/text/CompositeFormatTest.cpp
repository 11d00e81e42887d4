// Composite formatting as the runtime's string.Format under the invariant
// culture, including every composite format string the client's texts use.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Format.h"

namespace plat {
namespace {

// An item is formatted first and padded afterwards: 3.14159 with F2 becomes "3.14", then four
// spaces fill the width of 8. A positive width pads on the left, a negative one on the right.
TEST(CompositeFormatTest, ItemsAlignmentAndEscapes) {
    EXPECT_EQ(Format("{0}", 5), "5");
    EXPECT_EQ(Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(Format("[{0,-8:F2}]", 3.14159), "[3.14    ]");
    EXPECT_EQ(Format("[{0,2}]", 12345), "[12345]");  // never truncated
    EXPECT_EQ(Format("[{0 , 4 :D2}]", 7), "[  07]");  // spaces around the alignment
    EXPECT_EQ(Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");  // width counts UTF-16 units, not bytes
    EXPECT_EQ(Format("{{0}}"), "{0}");
    // Braces pair up from the left: "{{" gives a literal brace, "{0}" is the item, and the
    // remaining "}}" gives the closing brace.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("[[{0}]]", "x"), "[[x]]");
    EXPECT_EQ(Format("#{0}", 12), "#12");
}

TEST(CompositeFormatTest, ArgumentKinds) {
    const std::string text = "str";
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("{0:N2}", true), "True");
    EXPECT_EQ(Format("[{0}]", static_cast<const char*>(nullptr)), "[]");  // bool and text ignore the format
    EXPECT_EQ(Format("{0}{1}{2}{3:X}", text, "lit", 'c', text), "strlitcstr");
    EXPECT_EQ(Format("{0} {1} {2} {3}", std::int64_t{-5}, 7u, std::uint64_t{8}, short{9}), "-5 7 8 9");
    // Each type prints its own shortest text. A float widened to double first would show
    // 0.10000000149011612.
    EXPECT_EQ(Format("{0} {1}", 0.1f, 0.1), "0.1 0.1");
    // Hexadecimal output follows the width of the argument type, so a 16-bit -1 gives four digits
    // and not eight.
    EXPECT_EQ(Format("{0:X}", std::int16_t{-1}), "FFFF");
    EXPECT_EQ(Format("{0}", TimeSpan::FromSeconds(185)), "00:03:05");
    EXPECT_EQ(Format("{0}", DateTime(2024, 5, 1, 13, 4, 5)), "05/01/2024 13:04:05");
}

TEST(CompositeFormatTest, MalformedFormatsThrow) {
    // Each text is tried with a single argument, so index 0 is the only valid one and "x{1}" fails
    // for its index, not its syntax. In "{0}}" the item ends at the first brace and leaves a lone
    // closing one behind.
    const char* bad[] = {"{0", "{0}}", "}", "{a}", "{-1}", "{0,}", "{0,-}", "{0:N2{}", "{ 0}", "x{1}", "{1000000}"};
    for (const char* format : bad) {
        EXPECT_THROW((void)Format(format, 1), FormatException) << format;
    }
    EXPECT_THROW((void)Format("{0}"), FormatException);  // no argument at all
}

TEST(CompositeFormatTest, ClientFormatStrings) {
    const DateTime at(2024, 5, 1, 13, 4, 5, 7);
    const DateTime until(2024, 12, 31, 9, 0, 0);
    EXPECT_EQ(Format("+{0:F1}%", 12.34), "+12.3%");
    EXPECT_EQ(Format("Assets/Project/Runtime/Asset/Remote/MysteryBox/{0}/frame_{1:D4}.png", "box", 7),
              "Assets/Project/Runtime/Asset/Remote/MysteryBox/box/frame_0007.png");
    // Only the first colon of an item separates the index from the format; the later ones belong
    // to the date pattern. The 7 milliseconds of the value print as 007 under fff.
    EXPECT_EQ(Format("Receive:{0:yyyy/MM/dd HH:mm:ss:fff} \n", at), "Receive:2024/05/01 13:04:05:007 \n");
    EXPECT_EQ(Format("Send:{0:yyyy/MM/dd HH:mm:ss:fff} \n", at), "Send:2024/05/01 13:04:05:007 \n");
    // A # after the point prints a digit only where one is needed: three decimals stay three under
    // five #, while 1234.56789 under four # is rounded to .5679.
    EXPECT_EQ(Format("{0:#,##0.#####}", 1234567.891), "1,234,567.891");
    EXPECT_EQ(Format("{0:#,##0.####}", 1234.56789), "1,234.5679");
    EXPECT_EQ(Format("{0:+#,##0.####}", 9876.54321), "+9,876.5432");
    EXPECT_EQ(Format("{0:0.#####}", 0.1234567), "0.12346");
    EXPECT_EQ(Format("{0:0.#####}kg", 12.5), "12.5kg");
    EXPECT_EQ(Format("{0:0.####}", 12.5), "12.5");
    EXPECT_EQ(Format("{0:0.00}MB", 12.345), "12.35MB");
    EXPECT_EQ(Format("{0:D2}:{1:D2}", 3, 5), "03:05");
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3), "01:02:03");
    EXPECT_EQ(Format("{0:D2}h{1:D2}m", 5, 30), "05h30m");
    EXPECT_EQ(Format("{0:D2}m{1:D2}s", 0, 9), "00m09s");
    EXPECT_EQ(Format("{0:F1}/{1:F1}", 12.5, 100.0), "12.5/100.0");
    EXPECT_EQ(Format("{0:f1}/{1:f1}", 3.25, 4.0), "3.3/4.0");  // 3.25 is an exact tie: away from zero
    EXPECT_EQ(Format("{0:F1}<size=0.82em>%", 45.67), "45.7<size=0.82em>%");
    EXPECT_EQ(Format("{0:MM/dd HH:mm}", at), "05/01 13:04");
    EXPECT_EQ(Format("{0:N4}", 1234.56789), "1,234.5679");
    EXPECT_EQ(Format("{0:yyyy-MM-dd HH:mm} {1}", at, "JST"), "2024-05-01 13:04 JST");
    // M and d have no minimum of two digits, so May 1 prints as 5/1, while HH still pads 9 to 09.
    // The UTF-8 bytes between the items are copied through as they are.
    EXPECT_EQ(Format("{0:yyyy/M/d HH:mm} \xE3\x80\x9C {1:yyyy/M/d HH:mm}", at, until),
              "2024/5/1 13:04 \xE3\x80\x9C 2024/12/31 09:00");
    EXPECT_EQ(Format("{0:yyyy/MM/dd}", at), "2024/05/01");
    EXPECT_EQ(Format("{0}, {1:HH:mm}", "Today", at), "Today, 13:04");
    EXPECT_EQ(Format("{0}/common_icon_zone_{1:D2}.png", "icons", 3), "icons/common_icon_zone_03.png");
    EXPECT_EQ(Format("{0}%\xE3\x80\x9C{1}%", "+0.1", "+2"), "+0.1%\xE3\x80\x9C+2%");
    EXPECT_EQ(Format("Hp{0}", 3), "Hp3");
}

}  // namespace
}  // namespace plat
