// The framework cipher against the `openssl enc` command line, its sizes, its text forms
// and its random vectors.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/core/crypto/EncryptionUtil.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/Digest.h"
#include "platform/numeric/Exceptions.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/FrameworkTestSettings.h"

namespace kiv {
namespace {

using plat::test::Quote;
using plat::test::ReadFile;
using plat::test::RunCommand;
using plat::test::WriteFile;

// AES-256 needs a key of exactly 32 bytes and CBC a vector of one 16-byte block. Both texts are
// plain ASCII, so their character counts are their byte counts.
constexpr const char* kTestKey = "TestKeyOf32LettersAndDigits0123x";
constexpr const char* kTestIv = "Iv16Chars0123abc";

class EncryptionUtilTest : public ::testing::Test {
 protected:
  // The command line takes key and vector as hex digits, while EncryptionUtil takes the text
  // itself. Converting here makes both sides work with the same bytes.
  static std::string Hex(std::string_view text) { return plat::ToHexLower(plat::AsBytes(text)); }
  std::string OpenSsl(const std::string& args) const {
    return "openssl enc -aes-256-cbc -K " + Hex(kTestKey) + " -iv " + Hex(kTestIv) + " " + args;
  }

  // gtest builds a new fixture for each test, so a test that sets another key does not pass it on
  // to the next.
  test_support::ScopedEncryptKey key_{kTestKey};
  plat::test::ScratchFolder folder_;
};

// The parameter is the number of plain bytes to encrypt.
class EncryptionUtilPeer : public EncryptionUtilTest, public ::testing::WithParamInterface<std::size_t> {};

// Key and vector are fixed, and CBC is deterministic for a given pair, so the two cipher texts can
// be compared byte for byte. Each side then decrypts what the other wrote, which would reveal a
// shared mistake in only one direction.
TEST_P(EncryptionUtilPeer, AgreesWithTheCommandLineBothWays) {
  ASSERT_EQ(RunCommand("openssl version").status, 0) << "the openssl command line is required";
  const auto plain = plat::test::PatternBytes(GetParam(), 3);
  WriteFile(folder_.File("plain.bin"), plain);

  const auto theirs = RunCommand(OpenSsl("-in " + Quote(folder_.File("plain.bin")) + " -out " +
                                         Quote(folder_.File("theirs.bin"))));
  ASSERT_EQ(theirs.status, 0) << theirs.output;
  const auto ours = EncryptionUtil::EncryptAes(plain, kTestIv);
  EXPECT_EQ(ours, ReadFile(folder_.File("theirs.bin")));
  EXPECT_EQ(EncryptionUtil::DecryptAes(ReadFile(folder_.File("theirs.bin")), kTestIv), plain);

  // The text form is what `openssl enc -a -A` writes and reads.
  const std::string text = plat::ToText(plain);
  WriteFile(folder_.File("ours.b64"), plat::AsBytes(EncryptionUtil::EncryptAesBase64(text, kTestIv)));
  const auto back = RunCommand(OpenSsl("-d -a -A -in " + Quote(folder_.File("ours.b64")) + " -out " +
                                       Quote(folder_.File("back.bin"))));
  ASSERT_EQ(back.status, 0) << back.output;
  EXPECT_EQ(ReadFile(folder_.File("back.bin")), plain);
}

// The sizes sit around the 16-byte block: empty, one byte, one less than a block, a whole block,
// one more, and longer inputs.
INSTANTIATE_TEST_SUITE_P(Sizes, EncryptionUtilPeer, ::testing::Values(0, 1, 15, 16, 17, 45, 1000));

// Padding adds 1 to 16 bytes and never none, so the size is (n / 16 + 1) × 16 with whole-number
// division. 15 bytes give 16, 16 bytes give 32, and 45 bytes give 48.
TEST_F(EncryptionUtilTest, CipherIsRoundedUpToTheNextWholeBlock) {
  const struct {
    std::size_t plain;
    std::size_t cipher;
  } cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {31, 32}, {32, 48}, {45, 48}};
  for (const auto& c : cases) {
    EXPECT_EQ(EncryptionUtil::EncryptAes(std::vector<std::uint8_t>(c.plain, 0x41), kTestIv).size(), c.cipher)
        << c.plain << " plain bytes";
  }
}

TEST_F(EncryptionUtilTest, DecryptionGivesBackExactlyTheBytesIncludingTrailingZeros) {
  const std::vector<std::uint8_t> plain{0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Without a vector argument the call makes one and returns it with the cipher text; decryption
  // needs exactly that one. The zeros at the end must survive, because the byte form removes only
  // the padding.
  const auto sealed = EncryptionUtil::EncryptAes(plain);
  EXPECT_EQ(EncryptionUtil::DecryptAes(sealed.dst, sealed.iv), plain);
}

TEST_F(EncryptionUtilTest, TextFormRoundTripsAndDropsNulsAtBothEndsOnly) {
  const auto sealed = EncryptionUtil::EncryptAesBase64("{\"a\":\"\xe6\x97\xa5\xe6\x9c\xac\"}");
  EXPECT_EQ(EncryptionUtil::DecryptAesBase64(sealed.base64, sealed.iv), "{\"a\":\"\xe6\x97\xa5\xe6\x9c\xac\"}");

  // The length is given explicitly because a string built from the bare literal would end at its
  // first NUL. The NUL between ab and cd stays, those at both ends go.
  const std::string padded("\0\0ab\0cd\0\0\0", 11);
  EXPECT_EQ(EncryptionUtil::DecryptAesBase64(EncryptionUtil::EncryptAesBase64(padded, kTestIv), kTestIv),
            std::string("ab\0cd", 5));
  const std::string onlyNuls(5, '\0');
  EXPECT_EQ(EncryptionUtil::DecryptAesBase64(EncryptionUtil::EncryptAesBase64(onlyNuls, kTestIv), kTestIv), "");
}

TEST_F(EncryptionUtilTest, BadVectorsKeysAndCipherTextsFail) {
  const auto cipher = EncryptionUtil::EncryptAes(plat::AsBytes("some plain text"), kTestIv);
  // Here the cipher text is just some input bytes; the vector is what must be refused. Vectors
  // that are too short or too long are neither filled up nor cut.
  EXPECT_THROW((void)EncryptionUtil::EncryptAes(cipher, "short"), plat::CryptographicException);
  EXPECT_THROW((void)EncryptionUtil::DecryptAes(cipher, "seventeen chars!!"), plat::CryptographicException);
  // A multi-byte character makes 16 characters more than 16 bytes.
  EXPECT_THROW((void)EncryptionUtil::EncryptAes(cipher, "Iv16Chars0123ab\xc3\xa9"), plat::CryptographicException);

  // One byte less is no longer a multiple of 16. An empty cipher text is refused as well, since
  // even empty plain text encrypts to one block. Bad base64 fails earlier, while decoding, hence
  // the other exception type.
  std::vector<std::uint8_t> cut(cipher.begin(), cipher.end() - 1);
  EXPECT_THROW((void)EncryptionUtil::DecryptAes(cut, kTestIv), plat::CryptographicException);
  EXPECT_THROW((void)EncryptionUtil::DecryptAes({}, kTestIv), plat::CryptographicException);
  EXPECT_THROW((void)EncryptionUtil::DecryptAesBase64("not base64!", kTestIv), plat::FormatException);

  // CBC has no check of the key itself; the failure comes from padding that does not fit after
  // decryption. All inputs are constants, so the outcome repeats on each run, but a different key
  // or text could by chance leave padding that fits.
  EncryptionUtil::SetEncryptKey("OtherKeyOf32LettersAndDigits0123");
  EXPECT_THROW((void)EncryptionUtil::DecryptAes(cipher, kTestIv), plat::CryptographicException);
  EncryptionUtil::SetEncryptKey("");
  EXPECT_THROW((void)EncryptionUtil::EncryptAes(cipher, kTestIv), plat::CryptographicException);
}

TEST_F(EncryptionUtilTest, RandomVectorsAreFreshTextsOfTheSixtyTwoCharacters) {
  std::set<std::string> vectors;
  std::set<char> seen;
  // 200 vectors of 16 characters are 3200 draws, about 52 for each of the 62 characters.
  for (int i = 0; i < 200; ++i) {
    const auto iv = EncryptionUtil::CreateRandomPassword();
    ASSERT_EQ(iv.size(), 16u);
    for (const char c : iv) {
      ASSERT_NE(EncryptionUtil::PasswordChars.find(c), std::string_view::npos) << c;
      seen.insert(c);
    }
    vectors.insert(iv);
  }
  EXPECT_EQ(vectors.size(), 200u) << "every vector is new";
  // 3200 draws reach each of the 62 characters, the first and the last included, unless
  // the draw leaves some out.
  EXPECT_EQ(seen.size(), 62u);

  EXPECT_EQ(EncryptionUtil::CreatePassword(0), "");
  EXPECT_EQ(EncryptionUtil::CreatePassword(40).size(), 40u);
  EXPECT_THROW((void)EncryptionUtil::CreatePassword(-1), std::invalid_argument);

  // Each call draws its own vector, so equal texts give different cipher texts.
  const auto a = EncryptionUtil::EncryptAesBase64("same text");
  const auto b = EncryptionUtil::EncryptAesBase64("same text");
  EXPECT_NE(a.iv, b.iv);
  EXPECT_NE(a.base64, b.base64);
}

}  // namespace
}  // namespace kiv
