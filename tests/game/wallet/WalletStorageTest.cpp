// The phrase's record in secure storage: the stored JSON, an empty record, and an entry
// that is there but cannot be read (a damaged store file, a text that is not the record),
// which is neither "no wallet" nor overwritten.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/native/SecureStorage.h"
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

}  // namespace
}  // namespace nerolu
