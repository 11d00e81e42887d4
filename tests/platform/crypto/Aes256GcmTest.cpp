// AES-256-GCM against a published vector and python3's cryptography as the peer: what one
// seals the other opens, and a wrong key, nonce, associated data or a changed byte opens
// nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/crypto/Aes256Gcm.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/Digest.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace plat {
namespace {

// Digits make a mismatch in a long expected value readable in the failure output.
std::string Hex(std::span<const std::uint8_t> bytes) { return ToHexLower(bytes); }

TEST(Aes256GcmTest, MatchesThePublishedVectorAndPython) {
  // The published GCM test case 16 (AES-256, 60 bytes, 20 bytes of associated data).
  const auto key = test::FromHex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
  // Seal takes a 32-byte key and a 12-byte nonce; the second test shows that 16 bytes for either
  // one throws.
  const auto nonce = test::FromHex("cafebabefacedbaddecaf888");
  const auto plain = test::FromHex(
      "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39");
  const auto aad = test::FromHex("feedfacedeadbeeffeedfacedeadbeefabaddad2");
  const auto sealed = Aes256Gcm::Seal(key, nonce, aad, plain);
  // Sealed data is the cipher text followed by the tag: 60 plain bytes give 120 hex digits on the
  // first literal, and the 16-byte tag gives the 32 digits on the second.
  EXPECT_EQ(Hex(sealed),
            "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662"
            "76fc6ece0f4e1768cddf8853bb2d551b");
  EXPECT_EQ(Aes256Gcm::Open(key, nonce, aad, sealed), plain);

  // python3's AESGCM opens what this seals, and this opens what it seals.
  const auto mine = Aes256Gcm::Seal(key, nonce, AsBytes("entry"), AsBytes("a secret value"));
  // The Python text uses single quotes only, because the shell command wraps it in double quotes.
  // It prints two lines: the opened text, then the hex of its own sealed bytes.
  const std::string program = "from cryptography.hazmat.primitives.ciphers.aead import AESGCM as A; k=bytes.fromhex('" +
                              Hex(key) + "'); n=bytes.fromhex('" + Hex(nonce) + "'); print(A(k).decrypt(n, bytes.fromhex('" +
                              Hex(mine) + "'), b'entry').decode()); print(A(k).encrypt(n, b'from python', b'name').hex())";
  const auto run = test::RunCommand("python3 -c \"" + program + "\"");
  // Fatal, because the parsing below relies on both lines being there. Standard error is part of
  // the output, so a missing module is named in the failure.
  ASSERT_EQ(run.status, 0) << run.output;
  const auto newline = run.output.find('\n');
  EXPECT_EQ(run.output.substr(0, newline), "a secret value");
  // Cuts out the second line without its line break. With the first newline at 14 and 27 sealed
  // bytes (11 of text, 16 of tag) the output has 70 characters, and 70 - 14 - 2 leaves the 54
  // digits.
  const auto theirs = test::FromHex(run.output.substr(newline + 1, run.output.size() - newline - 2));
  EXPECT_EQ(ToText(Aes256Gcm::Open(key, nonce, AsBytes("name"), theirs)), "from python");
}

TEST(Aes256GcmTest, AnythingChangedOpensNothing) {
  const std::vector<std::uint8_t> key(32, 7), nonce(12, 9);
  const auto sealed = Aes256Gcm::Seal(key, nonce, AsBytes("name"), AsBytes("value"));
  // Proves that the unchanged inputs open, so each failure below comes from its one change.
  EXPECT_EQ(ToText(Aes256Gcm::Open(key, nonce, AsBytes("name"), sealed)), "value");
  auto otherKey = key;
  otherKey[0] ^= 1;
  auto otherNonce = nonce;
  otherNonce[11] ^= 1;
  // Index 2 lies in the five bytes of cipher text, while back() below is the last byte of the tag,
  // so both parts are covered.
  auto changed = sealed;
  changed[2] ^= 1;
  auto tagChanged = sealed;
  tagChanged.back() ^= 1;
  EXPECT_THROW((void)Aes256Gcm::Open(otherKey, nonce, AsBytes("name"), sealed), CryptographicException);
  EXPECT_THROW((void)Aes256Gcm::Open(key, otherNonce, AsBytes("name"), sealed), CryptographicException);
  EXPECT_THROW((void)Aes256Gcm::Open(key, nonce, AsBytes("other"), sealed), CryptographicException);
  EXPECT_THROW((void)Aes256Gcm::Open(key, nonce, AsBytes("name"), changed), CryptographicException);
  EXPECT_THROW((void)Aes256Gcm::Open(key, nonce, AsBytes("name"), tagChanged), CryptographicException);
  // One byte short of a tag, so there is nothing that could be checked.
  EXPECT_THROW((void)Aes256Gcm::Open(key, nonce, AsBytes("name"), std::vector<std::uint8_t>(15)), CryptographicException);
  EXPECT_THROW((void)Aes256Gcm::Seal(std::vector<std::uint8_t>(16), nonce, {}, {}), CryptographicException);
  EXPECT_THROW((void)Aes256Gcm::Seal(key, std::vector<std::uint8_t>(16), {}, {}), CryptographicException);
  // Nothing to seal still has its tag.
  EXPECT_EQ(Aes256Gcm::Seal(key, nonce, {}, {}).size(), Aes256Gcm::TagSize);
  // An empty result is a success here: the tag was checked and there was no text behind it.
  EXPECT_TRUE(Aes256Gcm::Open(key, nonce, {}, Aes256Gcm::Seal(key, nonce, {}, {})).empty());
}

}  // namespace
}  // namespace plat
