// The phrase's record in secure storage: the stored JSON, an empty record, and an entry
// that is there but cannot be read (a damaged store file, a text that is not the record),
// which is neither "no wallet" nor overwritten; the file sealed at rest, opened by
// python3's AES-GCM with the key file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/Digest.h"
#include "platform/native/SecureStorage.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

constexpr const char* kStoredPhrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

class WalletStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
  }
  void TearDown() override { LocalUserWalletSaveFileUtil::SetRepository(nullptr); }

  test_support::TemporaryFolder folder;
  std::shared_ptr<plat::native::SecureStorage> storage;
};

TEST_F(WalletStorageTest, StoresThePhraseAsItsJsonRecordUnderTheFixedEntry) {
  EXPECT_EQ(LocalUserWalletSaveFileUtil::ReadLocalWalletEntry().state, LocalWalletEntryState::None);
  EXPECT_FALSE(LocalUserWalletSaveFileUtil::LoadLocalWalletData().SecretRecoveryPhrase);

  ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kStoredPhrase}));
  EXPECT_EQ(storage->Get("voaAcE3ZSwfU"), std::string("{\"SecretRecoveryPhrase\":\"") + kStoredPhrase + "\"}");
  EXPECT_TRUE(LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored());
  EXPECT_EQ(LocalUserWalletSaveFileUtil::LoadLocalWalletData().SecretRecoveryPhrase, kStoredPhrase);

  // Cleared: the entry stays with an empty phrase, which is no wallet.
  ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({std::string()}));
  EXPECT_TRUE(storage->Get("voaAcE3ZSwfU"));
  EXPECT_FALSE(LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored());
  EXPECT_TRUE(LocalUserWalletSaveFileUtil::DeleteLocalWalletData());
  EXPECT_FALSE(storage->Get("voaAcE3ZSwfU"));
}

TEST_F(WalletStorageTest, AnUnreadableEntryIsKeptAndNotTakenForNoWallet) {
  // A text that is not the record.
  storage->Set("voaAcE3ZSwfU", "{not json");
  EXPECT_EQ(LocalUserWalletSaveFileUtil::ReadLocalWalletEntry().state, LocalWalletEntryState::Unreadable);
  EXPECT_FALSE(LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored());
  EXPECT_FALSE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kStoredPhrase}));
  EXPECT_EQ(storage->Get("voaAcE3ZSwfU"), "{not json");

  // A store file that cannot be read at all.
  {
    std::ofstream damaged(folder.File("broken.bin"), std::ios::binary);
    damaged << "XXXX";
  }
  LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(
      std::make_shared<plat::native::SecureStorage>(folder.File("broken.bin"))));
  EXPECT_EQ(LocalUserWalletSaveFileUtil::ReadLocalWalletEntry().state, LocalWalletEntryState::Unreadable);
  EXPECT_FALSE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kStoredPhrase}));

  // No store installed: nothing stored, nothing saved.
  LocalUserWalletSaveFileUtil::SetRepository(nullptr);
  EXPECT_EQ(LocalUserWalletSaveFileUtil::ReadLocalWalletEntry().state, LocalWalletEntryState::None);
  EXPECT_FALSE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kStoredPhrase}));
}

// Reads a storage file ("KSS2", then name and sealed value, each after its 32-bit
// little-endian length) and prints each entry's value opened with the key file's key,
// the entry's name as associated data.
constexpr const char* kOpenWithPython = R"(import struct, sys
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
data = open(sys.argv[1], 'rb').read()
key = open(sys.argv[2], 'rb').read()
assert data[:4] == b'KSS2' and len(key) == 32
i = 4
def part():
    global i
    n, = struct.unpack_from('<I', data, i)
    i += 4 + n
    return data[i - n:i]
while i < len(data):
    name = part()
    sealed = part()
    value = AESGCM(key).decrypt(sealed[:12], sealed[12:], name)
    print(name.decode() + '=' + value.decode())
)";

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WalletStorageTest, ThePhraseIsSealedAtRestAndOpensOnlyWithTheKeyFile) {
  const auto file = folder.File("data/SecureStorage.bin");
  const auto keyFile = folder.File("settings/SecureStorage.key");
  LocalUserWalletSaveFileUtil::SetRepository(
      std::make_shared<SecureStorageDataRepository>(std::make_shared<plat::native::SecureStorage>(file, keyFile)));
  ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kStoredPhrase}));
  EXPECT_EQ(LocalUserWalletSaveFileUtil::LoadLocalWalletData().SecretRecoveryPhrase, kStoredPhrase);

  const std::string stored = FileText(file);
  const std::string key = FileText(keyFile);
  ASSERT_EQ(key.size(), 32U);
  for (const char* word : {"abandon", "about", "SecretRecoveryPhrase"})
    EXPECT_EQ(stored.find(word), std::string::npos) << word;
  EXPECT_EQ(stored.find(key), std::string::npos);
  EXPECT_EQ(stored.find(plat::ToHexLower(plat::AsBytes(key))), std::string::npos);
  EXPECT_EQ(stored.find(key.substr(0, 8)), std::string::npos);
  EXPECT_EQ(std::filesystem::status(keyFile).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const auto script = folder.File("open.py");
  std::ofstream(script) << kOpenWithPython;
  const auto opened = plat::test::RunCommand("python3 " + plat::test::Quote(script) + " " + plat::test::Quote(file) + " " +
                                             plat::test::Quote(keyFile));
  ASSERT_EQ(opened.status, 0) << opened.output;
  EXPECT_EQ(opened.output, std::string("voaAcE3ZSwfU={\"SecretRecoveryPhrase\":\"") + kStoredPhrase + "\"}\n");
  // Another key opens nothing, and the reads leave the record as it is.
  const auto otherKey = folder.File("other.key");
  std::ofstream(otherKey, std::ios::binary) << std::string(32, 'k');
  const auto refused = plat::test::RunCommand("python3 " + plat::test::Quote(script) + " " + plat::test::Quote(file) +
                                              " " + plat::test::Quote(otherKey));
  EXPECT_NE(refused.status, 0);
  LocalUserWalletSaveFileUtil::SetRepository(
      std::make_shared<SecureStorageDataRepository>(std::make_shared<plat::native::SecureStorage>(file, otherKey)));
  EXPECT_EQ(LocalUserWalletSaveFileUtil::ReadLocalWalletEntry().state, LocalWalletEntryState::Unreadable);
  EXPECT_FALSE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kStoredPhrase}));
  EXPECT_EQ(FileText(file), stored);
}

}  // namespace
}  // namespace nerolu
