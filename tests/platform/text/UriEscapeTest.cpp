#include "platform/text/UriEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
  std::string text;
  std::string escaped;
};

// The unreserved characters stay; everything else, UTF-8 byte by byte, becomes %XY with
// upper-case digits. Each escaped form decodes back to its text.
TEST(UriEscapeTest, EscapesAllButTheUnreservedCharactersAndDecodesBack) {
  const EscapeCase cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b+c", "a%20b%2Bc"},
      {"100%", "100%25"},
      {"?subject=Hi&body=1\r\n2", "%3Fsubject%3DHi%26body%3D1%0D%0A2"},
      {"\xE9\x87\xA3", "%E9%87%A3"},
      {std::string("\0\xFF", 2), "%00%FF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::EscapeDataString(c.text), c.escaped) << c.escaped;
    EXPECT_EQ(plat::UnescapeDataString(c.escaped), c.text) << c.escaped;
  }
}

// Decoding takes either case of hex digit and keeps what is not a whole escape as it
// stands; "+" is no space.
TEST(UriEscapeTest, UnescapeKeepsWhatIsNotAWholeEscape) {
  const EscapeCase cases[] = {
      {"a+b", "a+b"}, {"%2b", "+"},   {"50%", "50%"},   {"%4", "%4"},
      {"%zz", "%zz"}, {"%%41", "%A"}, {"%4G1", "%4G1"}, {"%41%", "A%"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::UnescapeDataString(c.text), c.escaped) << c.text;
}

}  // namespace
