// Base32 and one-time codes against their published vectors (RFC 4648 section 10,
// RFC 4226 Appendix D, RFC 6238 Appendix B with SHA-1) and two command-line peers:
// coreutils `base32` for the encoding and `oathtool --totp` for codes at set times.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/device/otp/Base32.h"
#include "framework/device/otp/TotpController.h"
#include "platform/numeric/Exceptions.h"
#include "platform/time/DateTime.h"
#include "platform/time/UtcClock.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace kiv {
namespace {

// Checks the Base32 coder and the one-time code generator that takes its secrets as Base32 text,
// first against fixed vectors and then against external programs. A code comes from a secret and a
// counter; the time-based form derives the counter from the current UTC time in steps of 30
// seconds, shifted by a window offset. That time is never passed in: a ManualUtcClock in scope
// sets it. Codes are integers, so leading zeros are lost and must be padded back before a
// comparison with printed codes.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The unpadded form is not stored: the test derives it from padded, so the two cannot drift apart.
struct Base32Vector {
  std::string plain;
  std::string padded;
};

// RFC 4648 section 10.
const std::vector<Base32Vector> kRfc4648Vectors = {
    {"", ""},
    {"f", "MY======"},
    {"fo", "MZXQ===="},
    {"foo", "MZXW6==="},
    {"foob", "MZXW6YQ="},
    {"fooba", "MZXW6YTB"},
    {"foobar", "MZXW6YTBOI======"},
};

TEST(Base32, RfcVectorsEncodeWithAndWithoutPaddingAndDecodeBack) {
  for (const auto& v : kRfc4648Vectors) {
    SCOPED_TRACE(v.plain);
    const std::vector<std::uint8_t> plain = Bytes(v.plain);
    std::string bare = v.padded;
    // Cuts behind the last character that is not padding: in "MY======" that is index 1, so
    // everything from index 2 goes and "MY" is left.
    bare.erase(bare.find_last_not_of('=') + 1);
    if (v.padded.empty()) bare.clear();
    EXPECT_EQ(Base32::ToBase32String(plain, true), v.padded);
    EXPECT_EQ(Base32::ToBase32String(plain, false), bare);
    EXPECT_EQ(Base32::FromBase32String(v.padded), plain);
    // Padding is optional on the way in, so both forms must give the same bytes.
    EXPECT_EQ(Base32::FromBase32String(bare), plain);
  }
}

TEST(Base32, DecodingAcceptsBlanksLowerCaseAndPadding) {
  struct Case {
    std::string text;
    std::string plain;
  };
  // Blanks at the ends and trailing padding are ignored, and lower case counts as upper. Nine
  // characters carry 45 bits, which is five bytes with five bits over, hence "fooba"; a single
  // character carries 5 bits and gives no byte at all.
  const std::vector<Case> cases = {
      {"  MZXW6YTBOI======\n", "foobar"},
      {"\tmzxw6ytboi", "foobar"},
      {"MzXw6YtB", "fooba"},
      {"MZXW6===", "foo"},
      {"", ""},
      {"   ", ""},
      {"========", ""},
      // Bits left over at the end (fewer than eight) are dropped.
      {"MZXW6YTBO", "fooba"},
      {"M", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base32::FromBase32String(c.text), Bytes(c.plain));
  }
}

TEST(Base32, CharacterValues) {
  // The lookup itself knows upper case alone and answers -1 for 'a' and '=', so the decoder has to
  // raise the case and strip the padding before it asks.
  const std::vector<std::pair<char, int>> cases = {{'A', 0}, {'Z', 25}, {'2', 26}, {'7', 31}, {'a', -1},
                                                   {'0', -1}, {'1', -1}, {'8', -1}, {'9', -1}, {'=', -1}};
  for (const auto& [c, value] : cases) EXPECT_EQ(Base32::CharToInt(c), value) << c;
}

TEST(Base32, IllegalCharactersAreNamedInTheError) {
  // What is forgiven at the ends is an error in the middle: a '=' or a blank between two
  // characters is reported like a digit outside the alphabet.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"MZXW0YQ=", "Illegal character: `0`"}, {"1MZXW", "Illegal character: `1`"},
      {"MZ8W", "Illegal character: `8`"},     {"MZ9W", "Illegal character: `9`"},
      {"MZ=XW6", "Illegal character: `=`"},   {"MZ XW", "Illegal character: ` `"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      (void)Base32::FromBase32String(text);
      // Reached when nothing was thrown; it marks the test failed but lets the remaining cases
      // run.
      ADD_FAILURE() << "no error";
    } catch (const plat::FormatException& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // The cast makes the null a C string pointer. A missing text is an argument error, not a format
  // error.
  EXPECT_THROW((void)Base32::FromBase32String(static_cast<const char*>(nullptr)), plat::ArgumentException);
}

TEST(Base32, EncodingRangesAndTheirErrors) {
  const std::vector<std::uint8_t> data = Bytes("foobar");
  EXPECT_EQ(Base32::ToBase32String(data, 1, 3, true), Base32::ToBase32String(Bytes("oob"), true));
  // An offset equal to the size is valid as long as the length is 0; the result is empty text even
  // with padding on.
  EXPECT_EQ(Base32::ToBase32String(data, 6, 0, true), "");
  EXPECT_EQ(Base32::ToBase32String(data, 2, 0, false), "");
  struct Case {
    std::int64_t offset;
    std::int64_t length;
    std::string name;
  };
  // The offset is checked first, so -1 with -1 blames "offset". Otherwise the length is at fault:
  // 4 + 3 = 7 runs past the six bytes, and with offset 7 even a length of 0 does not fit.
  const std::vector<Case> cases = {{-1, 2, "offset"}, {-1, -1, "offset"}, {0, -1, "length"}, {4, 3, "length"}, {7, 0, "length"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    try {
      (void)Base32::ToBase32String(data, c.offset, c.length, true);
      ADD_FAILURE() << "no error";
    } catch (const plat::ArgumentOutOfRangeException& e) {
      EXPECT_EQ(std::string(e.what()), c.name);
    }
  }
}

TEST(Base32, MatchesCoreutilsBase32BothWays) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nerolu-base32-peer";
  std::filesystem::create_directories(folder);
  // Lengths 0 to 21 meet each remainder of a division by five at least four times, and so each
  // padding length, zero included.
  for (std::size_t length = 0; length <= 21; ++length) {
    SCOPED_TRACE(length);
    // The seed wraps to eight bits, 21 * 13 + 1 = 274 becoming 18, and still differs for each
    // length in the loop.
    const std::vector<std::uint8_t> data = plat::test::PatternBytes(length, static_cast<std::uint8_t>(length * 13 + 1));
    const std::filesystem::path file = folder / "data.bin";
    plat::test::WriteFile(file, data);
    // With -w 0 the tool neither wraps lines nor ends with a newline, so its output can be
    // compared as it is.
    const auto encoded = plat::test::RunCommand("base32 -w 0 " + plat::test::Quote(file));
    ASSERT_EQ(encoded.status, 0) << encoded.output;
    EXPECT_EQ(Base32::ToBase32String(data, true), encoded.output);
    EXPECT_EQ(Base32::FromBase32String(encoded.output), data);
  }
  std::filesystem::remove_all(folder);
}

// --- codes ----------------------------------------------------------------------------------------

// "12345678901234567890", the secret of both RFCs' SHA-1 vectors.
constexpr const char* kRfcSecret = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ";

TEST(Totp, HotpMatchesTheRfc4226Vectors) {
  const std::vector<std::int32_t> expected = {755224, 287082, 359152, 969429, 338314,
                                              254676, 287922, 162583, 399871, 520489};
  // The position in the list is the counter, starting at 0.
  for (std::size_t counter = 0; counter < expected.size(); ++counter) {
    EXPECT_EQ(TotpController::GenerateHOTP(kRfcSecret, static_cast<std::int64_t>(counter)), expected[counter]) << counter;
  }
}

TEST(Totp, TotpMatchesTheRfc6238Sha1VectorsCutToSixDigits) {
  struct Case {
    std::int64_t unixSeconds;
    // A code such as 081804 is stored as 81804, the integer the generator returns.
    std::int32_t code;  // the last six digits, leading zeros dropped
  };
  const std::vector<Case> cases = {{59, 287082},         {1111111109, 81804}, {1111111111, 50471},
                                   {1234567890, 5924},   {2000000000, 279037}, {20000000000, 353130}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unixSeconds);
    // Constructing the clock is enough to set the time the controller reads. It lives for one pass
    // of the loop, so each case gets its own.
    plat::ManualUtcClock clock(plat::DateTime::FromUnixTimeSeconds(c.unixSeconds));
    EXPECT_EQ(TotpController::GetUnixEpoch(), c.unixSeconds);
    // At 59 seconds the counter is 59 / 30 = 1, which is why this code equals the second entry of
    // the counter vectors above.
    EXPECT_EQ(TotpController::GenerateTOTP(kRfcSecret, 0), c.code);
    // The neighbouring steps are the HOTP codes of the neighbouring counters.
    EXPECT_EQ(TotpController::GenerateTOTP(kRfcSecret, -1), TotpController::GenerateHOTP(kRfcSecret, c.unixSeconds / 30 - 1));
    // The window is added to the counter, not to the seconds: for 59 seconds, windows -1 and 1 use
    // counters 0 and 2.
    EXPECT_EQ(TotpController::GenerateTOTP(kRfcSecret, 1), TotpController::GenerateHOTP(kRfcSecret, c.unixSeconds / 30 + 1));
  }
}

TEST(Totp, TheEpochCutsTheFractionOff) {
  // One millisecond before a step boundary. Rounding would give 1111111110, which is 37037037 *
  // 30, and would switch to the next code too early.
  plat::ManualUtcClock clock(plat::DateTime::FromUnixTimeMilliseconds(1111111109999));
  EXPECT_EQ(TotpController::GetUnixEpoch(), 1111111109);
  EXPECT_EQ(TotpController::GenerateTOTP(kRfcSecret, 0), 81804);
  clock.AdvanceMilliseconds(1);  // 1111111110: the next step
  EXPECT_EQ(TotpController::GenerateTOTP(kRfcSecret, 0), TotpController::GenerateHOTP(kRfcSecret, 1111111110 / 30));
}

TEST(Totp, ASecretThatIsNotBase32Fails) {
  // The '-' is outside the alphabet, and the decoder's error comes through to the caller unchanged
  // in type.
  EXPECT_THROW((void)TotpController::GenerateHOTP("NOT-BASE32", 1), plat::FormatException);
}

std::vector<std::string> OathtoolCodes(const std::string& secret, std::int64_t unixSeconds, int extraWindows) {
  // The option -b reads the secret as Base32, -N sets the time and -w asks for that many codes
  // after the first, so the result has extraWindows + 1 entries.
  const auto run = plat::test::RunCommand("oathtool --totp -b -N @" + std::to_string(unixSeconds) + " -w " +
                                          std::to_string(extraWindows) + " " + secret);
  // A non-fatal check, since ASSERT_EQ cannot be used in a function that returns a value. The
  // callers check the count where it matters.
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::string> codes;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) codes.push_back(line);
  }
  return codes;
}

std::string SixDigits(std::int32_t code) {
  char text[8];
  // Restores the zeros the integer lost, 81804 becoming "081804". Six digits and the terminator
  // fit the eight bytes.
  std::snprintf(text, sizeof text, "%06d", code);
  return text;
}

TEST(Totp, WindowsMatchOathtoolAtSetTimes) {
  ASSERT_EQ(plat::test::RunCommand("oathtool --version").status, 0) << "the oathtool command line is required";
  const std::vector<std::string> secrets = {kRfcSecret, "JBFHX9CSUMMI2IFV", "mzxw6ytboi"};
  // 1735689600 is a multiple of 30, so the first three times are the first second of a step, its
  // last second and the start of the next step. The last time lies beyond the range of a signed
  // 32-bit integer.
  const std::vector<std::int64_t> times = {1735689600, 1735689629, 1735689630, 1767225599, 4102444800};
  for (const auto& secret : secrets) {
    for (const std::int64_t t : times) {
      SCOPED_TRACE(secret + " at " + std::to_string(t));
      // oathtool from the previous step on: windows -1, 0 and +1.
      const std::vector<std::string> peer = OathtoolCodes(secret, t - 30, 2);
      ASSERT_EQ(peer.size(), 3u);
      plat::ManualUtcClock clock(plat::DateTime::FromUnixTimeSeconds(t));
      for (int window = -1; window <= 1; ++window) {
        // The peer's list starts one step early, so window -1 is at index 0 and window 1 at index
        // 2.
        EXPECT_EQ(SixDigits(TotpController::GenerateTOTP(secret, window)), peer[static_cast<std::size_t>(window + 1)])
            << "window " << window;
      }
    }
  }
}

TEST(Totp, CodesWithLeadingZerosComeBackAsSmallerNumbers) {
  ASSERT_EQ(plat::test::RunCommand("oathtool --version").status, 0) << "the oathtool command line is required";
  const std::int64_t start = 1735689600;
  // 399 extra windows make 400 codes. The clock stays at the first step, so index i in this list
  // is also the window to ask the generator for.
  const std::vector<std::string> peer = OathtoolCodes("JBFHX9CSUMMI2IFV", start, 399);
  ASSERT_EQ(peer.size(), 400u);
  plat::ManualUtcClock clock(plat::DateTime::FromUnixTimeSeconds(start));
  int leadingZeros = 0;
  for (std::size_t i = 0; i < peer.size(); ++i) {
    if (peer[i][0] != '0') continue;
    ++leadingZeros;
    const std::int32_t code = TotpController::GenerateTOTP("JBFHX9CSUMMI2IFV", static_cast<std::int32_t>(i));
    // stoi reads base ten, so a leading zero does not turn the text into an octal number.
    EXPECT_EQ(code, std::stoi(peer[i])) << peer[i];
    EXPECT_LT(code, 100000);
  }
  // Without this check the test would pass without having compared anything if no code began with
  // a zero.
  EXPECT_GT(leadingZeros, 0) << "400 steps without a code below 100000";
}

}  // namespace
}  // namespace kiv
