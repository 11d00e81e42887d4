/*
 * Checks AES-256 in CBC mode with PKCS#7 padding, first against published vectors, then by round
 * trips over many lengths. The later tests feed wrong key, vector and cipher text sizes and
 * damaged data, which must end in a CryptographicException, and then search the exception texts
 * for key, vector and plain text. A wrong vector of the right size is the exception to this: it
 * decrypts without an error, and the test pins down which bytes change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/Digest.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace plat {
namespace {

using test::FromHex;
using test::PatternBytes;

// NIST SP 800-38A, F.2.5 and F.2.6 (CBC-AES256).
const std::vector<std::uint8_t> kNistKey =
    FromHex("603deb1015ca71be2b73aef0857d7781 1f352c073b6108d72d9810a30914dff4");
const std::vector<std::uint8_t> kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const std::vector<std::uint8_t> kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef f69f2445df4f9b17ad2b417be66c3710");
const std::vector<std::uint8_t> kNistCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd6 9cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461 b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(Aes256Cbc, NistBlocksAreTheCipherTextBeforeThePaddingBlock) {
  // Every prefix of whole blocks encrypts to the same prefix of the published cipher
  // text, followed by one block that holds only padding.
  for (std::size_t blocks = 1; blocks <= 4; ++blocks) {
    // In CBC a cipher block depends only on its own plain block and those before it, so the one
    // four-block vector yields four test cases.
    const std::span<const std::uint8_t> plain(kNistPlain.data(), blocks * 16);
    const auto cipher = Aes256Cbc::Encrypt(kNistKey, kNistIv, plain);
    // Whole blocks still gain a full block of padding: 16 bytes become 32, and 64 become 80.
    ASSERT_EQ(cipher.size(), blocks * 16 + 16) << blocks;
    EXPECT_EQ(std::vector<std::uint8_t>(cipher.begin(), cipher.begin() + static_cast<long>(blocks * 16)),
              std::vector<std::uint8_t>(kNistCipher.begin(), kNistCipher.begin() + static_cast<long>(blocks * 16)))
        << blocks << " blocks";
    EXPECT_EQ(Aes256Cbc::Decrypt(kNistKey, kNistIv, cipher), std::vector<std::uint8_t>(plain.begin(), plain.end()));
  }
}

// A plain text length and the cipher length it must give, which is (plain / 16 + 1) * 16 with
// integer division: 45 gives 3 * 16 = 48, and 48 gives 4 * 16 = 64.
struct SizeCase {
  std::size_t plain;
  std::size_t cipher;
};

class Aes256CbcSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Aes256CbcSizes, PadsToTheNextWholeBlockAndRoundTripsExactly) {
  const SizeCase c = GetParam();
  const auto key = PatternBytes(32, 1);
  const auto iv = PatternBytes(16, 2);
  const auto plain = PatternBytes(c.plain, 3);
  EXPECT_EQ(Aes256Cbc::CipherTextSize(c.plain), c.cipher);
  const auto cipher = Aes256Cbc::Encrypt(key, iv, plain);
  EXPECT_EQ(cipher.size(), c.cipher);
  // Exactly the input comes back: no trailing zero or padding bytes.
  EXPECT_EQ(Aes256Cbc::Decrypt(key, iv, cipher), plain);
}

// The lengths sit on both sides of block borders, where padding changes from one byte (15) to a
// full block (16). In the megabyte row the 5 bytes past a whole number of blocks are filled up to
// 16.
INSTANTIATE_TEST_SUITE_P(PlainLengths, Aes256CbcSizes,
                         ::testing::Values(SizeCase{0, 16}, SizeCase{1, 16}, SizeCase{15, 16}, SizeCase{16, 32},
                                         SizeCase{17, 32}, SizeCase{45, 48}, SizeCase{48, 64},
                                         SizeCase{(1u << 20) + 5, (1u << 20) + 16},
                                         SizeCase{3u << 20, (3u << 20) + 16}));

// Padding has to be removed by its stored count, not by trimming zeros. Here 4 bytes are followed
// by 12 bytes of value 12, and exactly those 12 must go.
TEST(Aes256Cbc, PlainTextEndingInZeroBytesKeepsThem) {
  const auto key = PatternBytes(32);
  const auto iv = PatternBytes(16);
  const std::vector<std::uint8_t> plain = {'a', 0, 0, 0};
  EXPECT_EQ(Aes256Cbc::Decrypt(key, iv, Aes256Cbc::Encrypt(key, iv, plain)), plain);
}

// Key and vector lengths of which one is wrong; the rule text is printed when the expected
// exception does not come.
struct BadSizeCase {
  std::size_t key;
  std::size_t iv;
  const char* rule;
};

class Aes256CbcBadSizes : public ::testing::TestWithParam<BadSizeCase> {};

TEST_P(Aes256CbcBadSizes, FailBothWays) {
  const BadSizeCase c = GetParam();
  const auto key = PatternBytes(c.key);
  const auto iv = PatternBytes(c.iv);
  // Two whole blocks, so Decrypt cannot reject the call for its data length and the key or vector
  // size is what is tested.
  const auto data = PatternBytes(32);
  EXPECT_THROW((void)Aes256Cbc::Encrypt(key, iv, data), CryptographicException) << c.rule;
  EXPECT_THROW((void)Aes256Cbc::Decrypt(key, iv, data), CryptographicException) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(KeyAndVector, Aes256CbcBadSizes,
                         ::testing::Values(BadSizeCase{0, 16, "empty key"}, BadSizeCase{16, 16, "AES-128 key"},
                                         BadSizeCase{31, 16, "key one byte short"},
                                         BadSizeCase{33, 16, "key one byte long"},
                                         BadSizeCase{32, 0, "empty vector"},
                                         BadSizeCase{32, 15, "vector one byte short"},
                                         BadSizeCase{32, 32, "vector of a key's size"}));

class Aes256CbcBadCipherLength : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Aes256CbcBadCipherLength, FailsBeforeDecrypting) {
  // Key and vector have valid sizes here, which leaves the cipher text length as the cause of the
  // failure.
  EXPECT_THROW((void)Aes256Cbc::Decrypt(PatternBytes(32), PatternBytes(16), PatternBytes(GetParam())),
               CryptographicException);
}

// Zero belongs in this list although it is a multiple of 16: even an empty plain text encrypts to
// one padding block, so no valid cipher text is empty.
INSTANTIATE_TEST_SUITE_P(NotWholeBlocks, Aes256CbcBadCipherLength, ::testing::Values(0u, 1u, 15u, 17u, 31u, 33u));

TEST(Aes256Cbc, DamagedOrWronglyKeyedCipherTextFailsThePaddingCheck) {
  const auto key = PatternBytes(32, 11);
  const auto iv = PatternBytes(16, 12);
  const auto plain = PatternBytes(32, 13);  // whole blocks: the last block is all padding (16 x 0x10)
  const auto cipher = Aes256Cbc::Encrypt(key, iv, plain);

  // Flipping the lowest bit of the next-to-last block's last byte turns the final pad
  // byte into 0x11, which is no valid PKCS#7 pad.
  auto damaged = cipher;
  // The cipher text has 48 bytes, so this is index 31, the last byte of the second block.
  // Decryption XORs it into the last byte of the third: 0x10 ^ 0x01 = 0x11, or 17, more than a
  // block holds.
  damaged[damaged.size() - 17] ^= 0x01;
  EXPECT_THROW((void)Aes256Cbc::Decrypt(key, iv, damaged), CryptographicException);

  auto otherKey = key;
  otherKey[0] ^= 0x80;
  // A wrong key turns the last block into noise, and noise can end in a valid pad by chance, about
  // once in 256 tries. Other inputs or another flipped bit may therefore need a new choice here.
  EXPECT_THROW((void)Aes256Cbc::Decrypt(otherKey, iv, cipher), CryptographicException);

  // A wrong vector garbles only the first block (CBC); the padding still checks out,
  // which is why the vector cannot be told wrong by decryption alone.
  auto otherIv = iv;
  // The vector is XORed into the first plain block only, so this flip changes just the top bit of
  // byte 0.
  otherIv[0] ^= 0x80;
  const auto garbled = Aes256Cbc::Decrypt(key, otherIv, cipher);
  ASSERT_EQ(garbled.size(), plain.size());
  EXPECT_NE(garbled[0], plain[0]);
  EXPECT_TRUE(std::equal(garbled.begin() + 16, garbled.end(), plain.begin() + 16));
}

TEST(Aes256Cbc, FailureMessagesCarryNoKeyVectorOrData) {
  // 32 characters for the key and 16 for the vector, so the text bytes serve directly as inputs of
  // valid size.
  const std::string keyText = "0123456789abcdefghijklmnopqrstuv";
  const std::string ivText = "ABCDEFGHIJKLMNOP";
  const auto cipher = Aes256Cbc::Encrypt(AsBytes(keyText), AsBytes(ivText), AsBytes("secret recovery phrase"));
  auto damaged = cipher;
  // The 22-byte phrase is padded with ten bytes of 0x0a. This flip makes the last one 0x0b, which
  // would call for eleven equal bytes, so the padding check fails.
  damaged[damaged.size() - 17] ^= 0x01;
  // Searched both as raw text and as lower-case hex, since a message could print bytes in either
  // form.
  const std::vector<std::string> secrets = {keyText, ivText, ToHexLower(AsBytes(keyText)), ToHexLower(AsBytes(ivText)),
                                            "secret"};
  auto expectClean = [&](auto&& call) {
    try {
      call();
      // Without this line a call that does not throw would pass with no message examined. An
      // exception of another type is not caught here and fails the test as well.
      ADD_FAILURE() << "no failure";
    } catch (const CryptographicException& e) {
      const std::string what = e.what();
      for (const auto& secret : secrets) EXPECT_EQ(what.find(secret), std::string::npos) << what;
    }
  };
  expectClean([&] { (void)Aes256Cbc::Decrypt(AsBytes(keyText), AsBytes(ivText), damaged); });
  // Dropping the first character leaves a 15-byte vector here and a 31-byte key in the next call,
  // so the messages of the size checks are examined too.
  expectClean([&] { (void)Aes256Cbc::Decrypt(AsBytes(keyText), AsBytes(ivText.substr(1)), cipher); });
  expectClean([&] { (void)Aes256Cbc::Encrypt(AsBytes(keyText.substr(1)), AsBytes(ivText), cipher); });
}

}  // namespace
}  // namespace plat
