// The `openssl` command line as the peer: what it enciphers and encodes, this code
// reads, and the other way round.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/Digest.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace plat {
namespace {

using test::Quote;
using test::ReadFile;
using test::RunCommand;
using test::WriteFile;

// The parameter is the input length in bytes, so each test below runs once per length in the list
// further down.
class OpenSslPeer : public ::testing::TestWithParam<std::size_t> {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a machine without the command
  // reports this message and not a row of file errors.
  void SetUp() override {
    const auto version = RunCommand("openssl version");
    ASSERT_EQ(version.status, 0) << "the openssl command line is required: " << version.output;
  }

  // The application's key and vector are texts of letters and digits whose UTF-8
  // bytes are used; the command line takes them as hexadecimal.
  const std::string key_ = "k3yOfThirtyTwoLettersAndDigits99";
  // 16 characters are one AES block, as the vector must be, and the key's 32 characters are the
  // 256 bits of AES-256.
  const std::string iv_ = "0aZ9bY8cX7dW6eV5";
  // Googletest builds a new fixture for every test and length, so each run has its own folder
  // object.
  test::ScratchFolder folder_;
};

TEST_P(OpenSslPeer, AesAgreesBothWays) {
  const auto plain = test::PatternBytes(GetParam(), 5);
  const auto plainFile = folder_.File("plain.bin");
  const auto theirs = folder_.File("theirs.bin");
  const auto ours = folder_.File("ours.bin");
  const auto back = folder_.File("back.bin");
  WriteFile(plainFile, plain);
  const std::string keyHex = ToHexLower(AsBytes(key_));
  const std::string ivHex = ToHexLower(AsBytes(iv_));

  // With -K the key is used as given: no password derivation and no salt header, so the file is
  // bare cipher text that can be compared byte for byte. Both sides pad, so 0 bytes give 16 and 16
  // give 32.
  const auto encrypted = RunCommand("openssl enc -aes-256-cbc -K " + keyHex + " -iv " + ivHex + " -in " +
                                    Quote(plainFile) + " -out " + Quote(theirs));
  ASSERT_EQ(encrypted.status, 0) << encrypted.output;
  const auto ourCipher = Aes256Cbc::Encrypt(AsBytes(key_), AsBytes(iv_), plain);
  // CBC with a fixed key and vector is deterministic, which makes exact equality a fair demand.
  EXPECT_EQ(ourCipher, ReadFile(theirs)) << "same cipher text as the command line";
  EXPECT_EQ(Aes256Cbc::Decrypt(AsBytes(key_), AsBytes(iv_), ReadFile(theirs)), plain);

  WriteFile(ours, ourCipher);
  const auto decrypted = RunCommand("openssl enc -d -aes-256-cbc -K " + keyHex + " -iv " + ivHex + " -in " +
                                    Quote(ours) + " -out " + Quote(back));
  ASSERT_EQ(decrypted.status, 0) << decrypted.output;
  EXPECT_EQ(ReadFile(back), plain);
}

TEST_P(OpenSslPeer, Base64AgreesBothWays) {
  const auto bytes = test::PatternBytes(GetParam(), 9);
  const auto binary = folder_.File("bytes.bin");
  const auto theirs = folder_.File("theirs.b64");
  const auto ours = folder_.File("ours.b64");
  const auto back = folder_.File("back.bin");
  WriteFile(binary, bytes);

  // -A writes one line. Without it openssl breaks the text every 64 characters and the comparison
  // with Base64Encode would fail.
  const auto encoded = RunCommand("openssl base64 -A -in " + Quote(binary) + " -out " + Quote(theirs));
  ASSERT_EQ(encoded.status, 0) << encoded.output;
  const std::string ourText = Base64Encode(bytes);
  EXPECT_EQ(ourText, ToText(ReadFile(theirs)));
  EXPECT_EQ(Base64Decode(ToText(ReadFile(theirs))), bytes);

  WriteFile(ours, AsBytes(ourText));
  // -A is needed for reading too, since our text is one long line: 10240 bytes give 13656
  // characters.
  const auto decoded = RunCommand("openssl base64 -d -A -in " + Quote(ours) + " -out " + Quote(back));
  ASSERT_EQ(decoded.status, 0) << decoded.output;
  EXPECT_EQ(ReadFile(back), bytes);
}

// Lengths around the block and group sizes, and one past the one-mebibyte slice in
// which long inputs go through the library.
INSTANTIATE_TEST_SUITE_P(Lengths, OpenSslPeer,
                         ::testing::Values(0u, 1u, 2u, 3u, 15u, 16u, 17u, 45u, 10240u, (1u << 20) + 7u));

// CBC carries no tag, so a wrong key is noticed only when the decrypted padding is malformed, and
// about one wrong key in 256 happens to leave valid padding. The inputs are therefore fixed; after
// changing the key, vector or text, run the test again to see that this pair is still rejected.
TEST(OpenSslPeerWrongKey, CommandLineRejectsOurCipherUnderAnotherKeyAsWeDo) {
  test::ScratchFolder folder;
  const std::string key = "k3yOfThirtyTwoLettersAndDigits99";
  const std::string otherKey = "k3yOfThirtyTwoLettersAndDigits98";
  const std::string iv = "0aZ9bY8cX7dW6eV5";
  // The text has 10 bytes, so the cipher is a single block whose last 6 bytes are padding.
  const auto cipher = Aes256Cbc::Encrypt(AsBytes(key), AsBytes(iv), AsBytes("{\"all\":[]}"));
  WriteFile(folder.File("c.bin"), cipher);
  const auto result = RunCommand("openssl enc -d -aes-256-cbc -K " + ToHexLower(AsBytes(otherKey)) + " -iv " +
                                 ToHexLower(AsBytes(iv)) + " -in " + Quote(folder.File("c.bin")) + " -out " +
                                 Quote(folder.File("p.bin")));
  // The peer must refuse first, which shows that the exception expected below is the common
  // behaviour for this input.
  EXPECT_NE(result.status, 0) << "the command line accepted the padding";
  EXPECT_THROW((void)Aes256Cbc::Decrypt(AsBytes(otherKey), AsBytes(iv), cipher), CryptographicException);
}

}  // namespace
}  // namespace plat
