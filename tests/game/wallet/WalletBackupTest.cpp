// The phrase backup: the current format round trip through its file, what a wrong password
// or a damaged text does, the password's text form, and the first format read from a text
// made by the openssl command line.

#include <gtest/gtest.h>

#include <string>

#include "framework/core/crypto/EncryptionUtil.h"
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/Digest.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

constexpr const char* kPhrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
constexpr const char* kAppKey = "0123456789abcdefghijABCDEFGHIJKL";

class WalletBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousKey_ = kiv::EncryptionUtil::EncryptKey();
    kiv::EncryptionUtil::SetEncryptKey(kAppKey);
  }
  void TearDown() override { kiv::EncryptionUtil::SetEncryptKey(previousKey_); }

  RecoveryPhraseEncryptionController controller;
  test_support::TemporaryFolder folder;

 private:
  std::string previousKey_;
};

TEST_F(WalletBackupTest, BackupRoundTripsThroughItsFileAndNeedsThePassword) {
  const auto [bytes, password] = controller.GetEncryptionKey();
  ASSERT_EQ(bytes.size(), 96U);
  EXPECT_EQ(password.size(), 128U);
  EXPECT_EQ(password.find_first_of("+/="), std::string::npos);
  EXPECT_EQ(RecoveryPhraseEncryptionController::ConvertPasswordToBytes(password), bytes);

  const std::string text = controller.Encrypt(bytes, password, kPhrase);
  EXPECT_TRUE(text.starts_with("v2."));
  EXPECT_EQ(text.find("abandon"), std::string::npos);
  // A fresh nonce per backup: the same phrase and password never give the same text.
  EXPECT_NE(controller.Encrypt(bytes, password, kPhrase), text);

  const auto path = RecoveryPhraseEncryptionController::WriteBackupFile(folder.File("drive"), "0xAbC", text);
  EXPECT_EQ(path.filename(), "DO_NOT_DELETE_wallet_recovery_0xAbC.txt");
  const std::string read = RecoveryPhraseEncryptionController::ReadBackupFile(path);
  EXPECT_EQ(read, text);
  EXPECT_EQ(controller.Decrypt(password, read), kPhrase);

  // Another password, one flipped byte of the text, or a truncated text do not open it.
  const auto other = controller.GetEncryptionKey();
  EXPECT_THROW((void)controller.Decrypt(other.second, read), plat::CryptographicException);
  std::string damaged = read;
  damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
  EXPECT_THROW((void)controller.Decrypt(password, damaged), plat::CryptographicException);
  EXPECT_THROW((void)controller.Decrypt(password, "v2.AAAA"), plat::CryptographicException);
}

TEST_F(WalletBackupTest, PasswordTextsRestoreTheirPadding) {
  struct Case {
    std::string text;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"-_8", {0xFB, 0xFF}},          // length 3 mod 4: one "=" restored, "-_" are "+/"
      {"AQ", {0x01}},                 // length 2 mod 4: two "=" restored
      {"AQID", {0x01, 0x02, 0x03}},   // whole groups: nothing to restore
  };
  for (const auto& c : cases) EXPECT_EQ(RecoveryPhraseEncryptionController::ConvertPasswordToBytes(c.text), c.bytes) << c.text;
  EXPECT_ANY_THROW((void)RecoveryPhraseEncryptionController::ConvertPasswordToBytes("AQIDB"));
}

TEST_F(WalletBackupTest, FirstFormatMadeByOpensslStillRestores) {
  const auto [bytes, password] = controller.GetEncryptionKey();
  const std::string iv = RecoveryPhraseEncryptionController::DeriveIVFromPassword(bytes);
  ASSERT_EQ(iv.size(), 16U);
  // The vector: the first 16 characters of the Base64 of the first 16 digest bytes.
  const auto digest = plat::ComputeHash(plat::HashAlgorithm::Sha256, bytes);
  EXPECT_EQ(iv, plat::Base64Encode(std::span<const std::uint8_t>(digest.data(), 16)).substr(0, 16));

  const auto plain = folder.File("phrase.txt");
  const auto backup = folder.File("backup.txt");
  plat::test::WriteFile(plain, plat::AsBytes(kPhrase));
  const auto made = plat::test::RunCommand("openssl enc -aes-256-cbc -a -A -K " + plat::ToHexLower(plat::AsBytes(kAppKey)) +
                                           " -iv " + plat::ToHexLower(plat::AsBytes(iv)) + " -in " +
                                           plat::test::Quote(plain) + " -out " + plat::test::Quote(backup));
  ASSERT_EQ(made.status, 0) << made.output;
  const std::string text = RecoveryPhraseEncryptionController::ReadBackupFile(backup);
  EXPECT_EQ(controller.Decrypt(password, text), kPhrase);
  EXPECT_EQ(controller.DecryptWithPassword(password, text), kPhrase);
}

// The first format has no tag: under another password its padding still checks out and only
// its first block comes out garbled. Such a text, or one of valid words whose checksum does
// not match, fails as a wrong password of the current format does.
TEST_F(WalletBackupTest, FirstFormatUnderAWrongPasswordFailsAsTheCurrentFormatDoes) {
  const auto [bytes, password] = controller.GetEncryptionKey();
  const auto other = controller.GetEncryptionKey();
  const auto opensslBackup = [&](const std::string& phrase, std::span<const std::uint8_t> passwordBytes) {
    const auto plain = folder.File("phrase.txt");
    const auto backup = folder.File("backup.txt");
    plat::test::WriteFile(plain, plat::AsBytes(phrase));
    const std::string iv = RecoveryPhraseEncryptionController::DeriveIVFromPassword(passwordBytes);
    const auto made = plat::test::RunCommand("openssl enc -aes-256-cbc -a -A -K " +
                                             plat::ToHexLower(plat::AsBytes(kAppKey)) + " -iv " +
                                             plat::ToHexLower(plat::AsBytes(iv)) + " -in " + plat::test::Quote(plain) +
                                             " -out " + plat::test::Quote(backup));
    EXPECT_EQ(made.status, 0) << made.output;
    return RecoveryPhraseEncryptionController::ReadBackupFile(backup);
  };
  const auto failure = [&](const std::string& pass, const std::string& text) {
    try {
      (void)controller.Decrypt(pass, text);
    } catch (const plat::CryptographicException& e) {
      return std::string(e.what());
    }
    return std::string("opened");
  };
  const std::string current = controller.Encrypt(bytes, password, kPhrase);
  const std::string wrongPassword = failure(other.second, current);
  ASSERT_NE(wrongPassword, "opened");

  const std::string legacy = opensslBackup(kPhrase, bytes);
  ASSERT_EQ(controller.Decrypt(password, legacy), kPhrase);
  // The same bytes under the other password decrypt without a padding error (a garbled
  // first block, the other words intact): refused all the same.
  EXPECT_EQ(failure(other.second, legacy), wrongPassword);
  // Texts that decrypt under the right password but are no phrase: refused too.
  const std::string notPhrases[] = {
      "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon",  // checksum
      "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",            // 11 words
      "hello world",
  };
  for (const auto& text : notPhrases) EXPECT_EQ(failure(password, opensslBackup(text, bytes)), wrongPassword) << text;
}

}  // namespace
}  // namespace nerolu
