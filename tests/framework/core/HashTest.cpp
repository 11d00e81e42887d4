#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "platform/text/Utf16.h"

namespace kiv {
namespace {

// Fixed names are compile-time constants.
static_assert(Kiv::H("") == static_cast<std::int64_t>(0xcbf29ce484222325ull));
static_assert(Kiv::H("abc") == static_cast<std::int64_t>(0xe478417e21909efdull));
static_assert(Kiv::H("abc") == Kiv::H(u"abc"));

TEST(NameHash, EmptyNullAndAbc) {
  EXPECT_EQ(Kiv::H(""), -3750763034362895579LL);
  EXPECT_EQ(Kiv::H(static_cast<const char*>(nullptr)), -3750763034362895579LL) << "null hashes like the empty text";
  EXPECT_EQ(Kiv::H("abc"), -1983763625871892739LL);
  EXPECT_EQ(Kiv::HashEmpty, 0) << "\"no name\" is not the hash of the empty text";
}

TEST(NameHash, HashesUtf16CodeUnitsLowByteFirst) {
  // "abc" feeds 61 00 62 00 63 00: the same as FNV-1 over those raw bytes.
  const std::vector<std::uint8_t> bytes = {0x61, 0, 0x62, 0, 0x63, 0};
  EXPECT_EQ(Hash::GetFNV_1Hash(bytes), Kiv::H("abc"));
  // Outside ASCII: "é" is U+00E9 (E9 00); "あ" is U+3042 (42 30); "😀" is the
  // surrogate pair D83D DE00 (3D D8 00 DE).
  struct Case {
    const char* utf8;
    std::vector<std::uint8_t> utf16le;
  };
  const std::vector<Case> cases = {
      {"\xC3\xA9", {0xE9, 0x00}},
      {"\xE3\x81\x82", {0x42, 0x30}},
      {"\xF0\x9F\x98\x80", {0x3D, 0xD8, 0x00, 0xDE}},
      {"a\xFF", {0x61, 0x00, 0xFD, 0xFF}},  // an invalid byte reads as U+FFFD
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Kiv::H(c.utf8), Hash::GetFNV_1Hash(c.utf16le));
  }
}

// A name reaches the hash either as UTF-8 or already converted to UTF-16: both paths
// must agree on ill-formed input too (one U+FFFD per maximal subpart).
TEST(NameHash, IllFormedUtf8HashesAsTheUtf16ConverterDecodesIt) {
  struct Case {
    const char* utf8;
    std::size_t replacements;  // U+FFFD expected from the converter
  };
  const std::vector<Case> cases = {
      {"a\xE3\x81", 1},          // truncated three-byte sequence at the end
      {"\xE3\x81z", 1},          // truncated, then ASCII
      {"\xF0\x9F\x98", 1},      // truncated four-byte sequence
      {"\xF0\x9F\x98\xE3\x81\x82", 1},  // truncated, then a whole character
      {"\xE0\x80\x80", 3},      // overlong: E0 80 is no start of a sequence
      {"\xED\xA0\x80", 3},      // a surrogate encoded: ED A0 is no start either
      {"\xF4\x90\x80\x80", 4}, // beyond U+10FFFF
      {"\xC0\xAF", 2},           // C0 never starts a sequence
      {"\x80\x80", 2},           // lone continuation bytes
      {"\xE3\x81\xE3\x81\x82", 1},
      {"\xF5\x80", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.utf8)));
    const std::u16string units = plat::Utf8ToUtf16(c.utf8);
    EXPECT_EQ(static_cast<std::size_t>(std::count(units.begin(), units.end(), u'\uFFFD')), c.replacements);
    EXPECT_EQ(Kiv::H(c.utf8), Kiv::H(std::u16string_view(units)));
  }
  static_assert(Kiv::H("a\xE3\x81") == Kiv::H(u"a\uFFFD"), "one U+FFFD for a truncated sequence");
}

TEST(NameHash, IntHashOfNullIsZero) {
  EXPECT_EQ(Kiv::IntH(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(Kiv::IntH(static_cast<const char*>("abc")), Kiv::IntH(std::string_view("abc")));
}

TEST(NameHash, PublishedFnv1Vectors) {
  // FNV-1 (not FNV-1a) 64-bit reference values over raw bytes.
  auto bytes = [](std::string_view s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
  };
  EXPECT_EQ(static_cast<std::uint64_t>(Hash::GetFNV_1Hash(bytes(""))), 0xcbf29ce484222325ull);
  EXPECT_EQ(static_cast<std::uint64_t>(Hash::GetFNV_1Hash(bytes("a"))), 0xaf63bd4c8601b7beull);
  EXPECT_EQ(static_cast<std::uint64_t>(Hash::GetFNV_1Hash(bytes("foobar"))), 0x340d8765a4dda9c2ull);
}

TEST(NameHash, PublishedMurmurHash3Vectors) {
  struct Case {
    std::string input;
    std::uint32_t seed;
    std::uint32_t expected;
  };
  const std::vector<Case> cases = {
      {"", 0, 0},
      {"", 1, 0x514E28B7},
      {"", 0xffffffff, 0x81F16F39},
      {std::string(4, '\0'), 0, 0x2362F9DE},
      {"aaaa", 0x9747b28c, 0x5A97808A},
      {"aaa", 0x9747b28c, 0x283E0130},
      {"aa", 0x9747b28c, 0x5D211726},
      {"a", 0x9747b28c, 0x7FA09EA6},
      {"abc", 0, 0xB3DD93FA},
      {"Hello, world!", 0x9747b28c, 0x24884CBA},
      {"The quick brown fox jumps over the lazy dog", 0x9747b28c, 0x2FA826CD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.input.data());
    EXPECT_EQ(Hash::MurmurHash3_x86_32({data, c.input.size()}, c.seed), c.expected);
  }
}

TEST(NameHash, IntHashClearsTheSignBitAndGivesZeroForEmpty) {
  EXPECT_EQ(Kiv::IntH("abc"), 870159354);  // 0xb3dd93fa with the top bit cleared
  EXPECT_EQ(Kiv::IntH(""), 0);
  EXPECT_EQ(Hash::CreateIntHash("", 1), 0) << "empty gives 0 whatever the seed";
  EXPECT_GE(Kiv::IntH("The quick brown fox jumps over the lazy dog"), 0);
}

TEST(NameHash, FrameworkNamesAreStable) {
  // Stored in files and compiled into the code: these must never change.
  EXPECT_EQ(static_cast<std::uint64_t>(Kiv::H("LifeTime")), 0xe6b671f420188f54ull);
  EXPECT_EQ(static_cast<std::uint64_t>(Kiv::H("LifeTimeApplication")), 0xbd4adbab05714522ull);
}

}  // namespace
}  // namespace kiv
