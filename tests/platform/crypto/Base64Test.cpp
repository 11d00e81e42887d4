/*
 * Checks Base64Encode and Base64Decode against published pairs, against each other and against
 * malformed text. Valid pairs and invalid texts are tables that feed parameterized tests, so a new
 * case is a new row. Encoding must give one unbroken line, and decoding must be strict, answering
 * any deviation in the table with FormatException. Large inputs are built from a fixed pattern,
 * which keeps failures repeatable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/ByteText.h"
#include "platform/numeric/Exceptions.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace plat {
namespace {

struct VectorCase {
  const char* plain;
  const char* encoded;
};

class Base64Vectors : public ::testing::TestWithParam<VectorCase> {};

TEST_P(Base64Vectors, EncodeAndDecodeAsPublished) {
  const VectorCase c = GetParam();
  EXPECT_EQ(Base64Encode(AsBytes(c.plain)), c.encoded);
  EXPECT_EQ(ToText(Base64Decode(c.encoded)), c.plain);
}

// RFC 4648, section 10.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         ::testing::Values(VectorCase{"", ""}, VectorCase{"f", "Zg=="}, VectorCase{"fo", "Zm8="},
                                         VectorCase{"foo", "Zm9v"}, VectorCase{"foob", "Zm9vYg=="},
                                         VectorCase{"fooba", "Zm9vYmE="}, VectorCase{"foobar", "Zm9vYmFy"}));

TEST(Base64, EveryByteValueRoundTripsOnOneLine) {
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  const std::string text = Base64Encode(all);
  // 256 bytes are 85 groups of three and one byte over, so 86 groups of four characters.
  EXPECT_EQ(text.size(), 344u);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(0, 8), "AAECAwQF");
  // The last four bytes are FC FD FE, giving "/P3+", and FF alone, giving "/w==". This covers both
  // special characters and the padding.
  EXPECT_EQ(text.substr(text.size() - 8), "/P3+/w==");
  EXPECT_EQ(Base64Decode(text), all);
}

TEST(Base64, LongInputsRoundTripAcrossTheLibrarysSliceSize) {
  // The sizes leave remainders 2, 0, 1 and 0 when divided by three, so the end of a long text is
  // seen with one, no and two padding characters.
  for (const std::size_t size : {(std::size_t{3} << 20) - 1, std::size_t{3} << 20, (std::size_t{3} << 20) + 1,
                                 (std::size_t{7} << 20) + 2}) {
    const auto bytes = test::PatternBytes(size);
    const std::string text = Base64Encode(bytes);
    ASSERT_EQ(text.size(), 4 * ((size + 2) / 3)) << size;
    EXPECT_EQ(text.find('\n'), std::string::npos) << size;
    EXPECT_EQ(Base64Decode(text), bytes) << size;
  }
}

struct InvalidCase {
  // A std::string, not a char pointer, so that the NUL case keeps all four of its characters.
  std::string text;
  const char* rule;
};

class Base64Invalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(Base64Invalid, FailsWithFormatException) {
  EXPECT_THROW((void)Base64Decode(GetParam().text), FormatException) << GetParam().rule;
}

// In "Zh==" the h is 33 (100001), whose low four bits belong to no byte and must be zero; g (32)
// is the valid form. In "Zm9=" the 9 is 61 (111101), with its low two bits left over.
INSTANTIATE_TEST_SUITE_P(
    Strict, Base64Invalid,
    ::testing::Values(InvalidCase{"Zg", "missing padding"}, InvalidCase{"Zg=", "length not a multiple of 4"},
                    InvalidCase{"Zm9vY", "a dangling character"}, InvalidCase{"Z===", "three padding characters"},
                    InvalidCase{"====", "padding only"}, InvalidCase{"Zg==Zg==", "padding before the end"},
                    InvalidCase{"Zm=v", "padding inside a group"}, InvalidCase{"Zm9v\n", "trailing line break"},
                    InvalidCase{" Zm9v", "leading blank"}, InvalidCase{"Zm9v\r\nYmFy", "line break inside"},
                    InvalidCase{"Zm9-", "URL-safe alphabet"}, InvalidCase{"Zm9_", "URL-safe alphabet"},
                    InvalidCase{"Zm9v!A==", "punctuation"}, InvalidCase{std::string("Zm9\0", 4), "NUL character"},
                    InvalidCase{"Zm\xC3\xA9", "non-ASCII character"}, InvalidCase{"Zh==", "non-zero bits before =="},
                    InvalidCase{"Zm9=", "non-zero bits before ="}));

TEST(Base64, FailureMessageDoesNotEchoTheInput) {
  try {
    (void)Base64Decode("c2VjcmV0!!!!");
    // Without this line a decode that throws nothing would pass the test.
    ADD_FAILURE() << "no failure";
  } catch (const FormatException& e) {
    EXPECT_EQ(std::string(e.what()).find("c2VjcmV0"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace plat
