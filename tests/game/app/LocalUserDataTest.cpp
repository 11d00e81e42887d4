// The device-local user record: first start, sign-in across a restart, what never reaches
// the file (checked by deciphering it with the openssl command line), pass codes, the
// transaction-hash queue, changes started together, an unreadable file, deletion.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/data/save/KivSave.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/user/PassCodeHash.h"
#include "game/protocol/save/SaveDataApis.h"
#include "platform/async/WhenAll.h"
#include "platform/crypto/ByteText.h"
#include "platform/engine/Application.h"
#include "platform/native/SecureStorage.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu {
namespace {

// Runs the user record through its whole life and compares three places that hold parts of it: the
// record in the data-model store, the enciphered save file and the secure storage. Changes go
// through the static LocalUserDataUtil calls to the repository, and File() then shows what really
// reached the disk. Restart stands for a new run of the game, and what a test reads after it shows
// what was kept. Both the file and the secure storage can be damaged independently, and each has
// its own way back to a usable start.
constexpr const char* kName = LocalUserDataRepository::SaveFileName;

class LocalUserDataTest : public test::SaveDataFixture {
 protected:
  // The first Restart finds neither facade nor repository, hence its null checks. It runs the
  // first start, so every test begins with a default record already written.
  LocalUserDataTest() { Restart(); }
  // The facade goes before the repository it was built over, in the same order as in Restart.
  ~LocalUserDataTest() override {
    if (facade) facade->Dispose();
    if (repository) repository->Dispose();
  }

  // Runs a task to its end and hands back its result. The value is made into a T of its own, so
  // that nothing returned refers to the task, which dies with this call. A void task has no value
  // to convert and needs its own branch.
  template <class T>
  auto Await(plat::Task<T> task) {
    if constexpr (std::is_void_v<T>) {
      engine.RunUntilComplete(task);
    } else {
      return T(engine.RunUntilComplete(task));
    }
  }

  // A new run: a new repository over the same file and secure storage, initialised.
  void Restart() {
    if (facade) facade->Dispose();
    if (repository) repository->Dispose();
    repository = std::make_shared<LocalUserDataRepository>(store, secure);
    facade = std::make_unique<LocalUserDataUtil>(repository);
    // The store outlives the run, so its record is dropped here. Otherwise a value could seem to
    // survive a restart only because it was still in memory. The secure-storage object is kept
    // unless a test replaces it.
    store->Clear<LocalUserData>();
    Await(repository->InitializeServiceAsync({}));
  }

  // Deciphers the file afresh on each call, so an earlier result does not follow later changes.
  nlohmann::json File() { return DecryptWithOpenssl(kName); }

  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<plat::native::SecureStorage> secure =
      std::make_shared<plat::native::SecureStorage>(scratch.File("secure/storage.bin"));
  std::shared_ptr<LocalUserDataRepository> repository;
  std::unique_ptr<LocalUserDataUtil> facade;
};

TEST_F(LocalUserDataTest, AFirstStartWritesTheDefaultRecordAndASignInSurvivesARestart) {
  ASSERT_TRUE(Exists(kName));
  EXPECT_TRUE(LocalUserDataUtil::IsNewGame());
  EXPECT_FALSE(LocalUserDataUtil::IsDownloadAssetVersionSet());
  EXPECT_EQ(LocalUserDataUtil::GetDownloadAssetVersion(), "1.0.0.0");
  EXPECT_EQ(Await(LocalUserDataUtil::GetMaxOwnedTackleRarityAsync({})), ETackleRarity::COMMON);
  // The file holds the text "Default", which the getter above reports as COMMON.
  EXPECT_EQ(File()["MaxOwnedTackleRarity"], "Default");

  // The id is 2 to the power 53 plus 1, which a double cannot hold: passed through one, it would
  // come back ending in 992 instead of 993.
  Await(LocalUserDataUtil::SaveSignInUpAsync("9007199254740993", "token-abc", {}));
  EXPECT_FALSE(LocalUserDataUtil::IsNewGame());
  EXPECT_EQ(LocalUserDataUtil::GetAccessToken(), "token-abc");
  Await(LocalUserDataUtil::SaveDownloadAssetVersionAsync("1.2.0.3", {}));
  Restart();
  EXPECT_EQ(LocalUserDataUtil::GetUserId(), "9007199254740993");
  EXPECT_EQ(LocalUserDataUtil::GetAccessToken(), "token-abc");
  EXPECT_EQ(LocalUserDataUtil::GetDownloadAssetVersion(), "1.2.0.3");
  // The token is in secure storage only.
  EXPECT_EQ(File()["AccessToken"], "");
  EXPECT_EQ(secure->Get(LocalUserDataRepository::AccessTokenKey), "token-abc");

  Await(LocalUserDataUtil::SaveDownloadAssetVersionAsync("", {}));
  EXPECT_FALSE(LocalUserDataUtil::IsDownloadAssetVersionSet());
  EXPECT_EQ(LocalUserDataUtil::GetDownloadAssetVersion(), "1.0.0.0");
}

TEST_F(LocalUserDataTest, PassCodesAreKeptAsSaltedHashesAndTheTwoStepValuesNeverReachTheFile) {
  Await(LocalUserDataUtil::SavePassCodeAsync("246810", {}));
  Await(LocalUserDataUtil::SetTowStepVerificationOtpUriAsync("otpauth://totp/Nerolu:a?secret=JBSWY3DP", {}));
  const auto file = File();
  const std::string stored = file["PassCode"];
  EXPECT_TRUE(stored.starts_with("pbkdf2-sha256$")) << stored;
  EXPECT_EQ(stored.find("246810"), std::string::npos);
  EXPECT_EQ(file["TowStepVerificationOtpUri"], "");
  EXPECT_EQ(file["TowStepVerificationSecretKey"], "");
  // The running game still has the value that the file lacks.
  EXPECT_EQ(LocalUserDataUtil::GetTowStepVerificationOtpUri(), "otpauth://totp/Nerolu:a?secret=JBSWY3DP");
  EXPECT_TRUE(LocalUserDataUtil::IsSetPassCode());

  EXPECT_FALSE(Await(LocalUserDataUtil::VerifyPassCodeAsync("246811", {})));
  EXPECT_TRUE(LocalUserDataUtil::IsInputPassCodeIntervalTimePassed()) << "no correct entry yet";
  EXPECT_TRUE(Await(LocalUserDataUtil::VerifyPassCodeAsync("246810", {})));
  // The same code twice gives two different hashes (fresh salts).
  Await(LocalUserDataUtil::SavePassCodeAsync("246810", {}));
  // Compares with the hash read before the second save. Equal text would mean that the salt had
  // been used again.
  EXPECT_NE(File()["PassCode"], stored);

  // Damaged hashes match nothing.
  for (const std::string damaged : {"pbkdf2-sha256$", "pbkdf2-sha256$0$AAAA$AAAA", "pbkdf2-sha256$1000$!!$AAAA",
                                    "pbkdf2-sha256$99999999999$AAAA$AAAA"}) {
    // The four texts end after the marker, carry a zero, carry characters that are not base64, and
    // carry a number too big for 32 bits. Each must give false; an exception would fail the test
    // as well.
    EXPECT_FALSE(PassCodeHash::Verify(damaged, "246810")) << damaged;
  }
  // An empty stored value means no pass code, and an empty entry must not count as a match for it.
  EXPECT_FALSE(PassCodeHash::Verify("", ""));
}

TEST_F(LocalUserDataTest, AnOlderFileLosesItsSecretsOnItsFirstReadAndAPlainPassCodeIsRehashedOnItsFirstMatch) {
  // A record as an older build wrote it, everything in the clear.
  auto legacy = std::make_shared<LocalUserData>();
  legacy->UserId = "42";
  legacy->AccessToken = "old-token";
  legacy->PassCode = "1357";
  legacy->TowStepVerificationSecretKey = "JBFHX9CSUMMI2IFV";
  legacy->TowStepVerificationOtpUri = "otpauth://totp/x";
  legacy->MaxOwnedTackleRarity = "RARE";
  // The record goes straight into the store and out through the write API, past the repository,
  // which would not have let the secrets into the file. The check on the token below proves that
  // the file starts out with them.
  store->Set<LocalUserData>(legacy);
  auto write = std::make_shared<LocalUserDataSaveFileWriteApi>();
  write->FileName = kName;
  Run(write);
  ASSERT_EQ(File()["AccessToken"], "old-token");

  Restart();
  // Nothing was changed through the facade since the restart, so initialising alone has rewritten
  // the file. The getters below show that the values were moved and not lost.
  auto file = File();
  EXPECT_EQ(file["AccessToken"], "");
  EXPECT_EQ(file["TowStepVerificationSecretKey"], "");
  EXPECT_EQ(file["TowStepVerificationOtpUri"], "");
  EXPECT_EQ(LocalUserDataUtil::GetAccessToken(), "old-token");
  EXPECT_EQ(LocalUserDataUtil::GetTowStepVerificationSecretKey(), "JBFHX9CSUMMI2IFV");
  EXPECT_TRUE(repository->IsTowStepVerificationEnable());
  EXPECT_EQ(Await(LocalUserDataUtil::GetMaxOwnedTackleRarityAsync({})), ETackleRarity::RARE);
  EXPECT_EQ(file["PassCode"], "1357") << "the plain code stays until it is entered";

  EXPECT_FALSE(Await(LocalUserDataUtil::VerifyPassCodeAsync("1358", {})));
  // A wrong entry must leave the plain code as it is; the hash can only be made once the right
  // code is known.
  EXPECT_EQ(File()["PassCode"], "1357");
  EXPECT_TRUE(Await(LocalUserDataUtil::VerifyPassCodeAsync("1357", {})));
  const std::string rehashed = File()["PassCode"];
  EXPECT_TRUE(PassCodeHash::IsHash(rehashed));
  // Being in hash form is not enough: the new text must still accept the same code, or the player
  // would be locked out.
  EXPECT_TRUE(PassCodeHash::Verify(rehashed, "1357"));

  // Clearing the secret key is enough to switch the two-step check off; the URI is not cleared by
  // a call of its own here.
  Await(LocalUserDataUtil::ClearTowStepVerificationSecretKeyAsync({}));
  EXPECT_FALSE(repository->IsTowStepVerificationEnable());
}

// All five tasks are started before any is awaited, and each changes a different field. If one
// wrote back a copy of the record taken before another had finished, that other field would show
// its old value in the file.
TEST_F(LocalUserDataTest, ChangesStartedTogetherAllLand) {
  std::vector<plat::Task<>> changes;
  changes.push_back(LocalUserDataUtil::SaveIsStartGameAsync(true, {}));
  changes.push_back(LocalUserDataUtil::SaveDownloadAssetVersionAsync("2.0.0.1", {}));
  changes.push_back(LocalUserDataUtil::AddSendToServerTransactionHashAsync("0xabc", {}));
  changes.push_back(LocalUserDataUtil::SaveMaxOwnedTackleRarityAsync("EPIC", {}));
  changes.push_back(LocalUserDataUtil::SetBiometricEnableAsync(true, {}));
  Await(plat::WhenAll(std::move(changes)));
  const auto file = File();
  EXPECT_EQ(file["IsStartGame"], true);
  EXPECT_EQ(file["DownloadAssetVersion"], "2.0.0.1");
  EXPECT_EQ(file["SendToServerTransactionHashList"], nlohmann::json::array({"0xabc"}));
  EXPECT_EQ(file["MaxOwnedTackleRarity"], "EPIC");
  EXPECT_EQ(file["IsEnableBiometric"], true);
}

TEST_F(LocalUserDataTest, TheTransactionHashQueue) {
  // Zero and negative numbers are dropped, with or without a fraction. The hash below also begins
  // with "0" but must be kept, so reading only the leading digit as a number would be wrong.
  for (const char* ignored : {"0", "-1", "-0.5", "0.0"}) Await(LocalUserDataUtil::AddSendToServerTransactionHashAsync(ignored, {}));
  EXPECT_EQ(File()["SendToServerTransactionHashList"], nlohmann::json::array());
  const std::string hash = "0x5c504ed432cb51138bcf09aa5e8a410dd4a1e204ef84bfed1be16dfba1b22060";
  Await(LocalUserDataUtil::AddSendToServerTransactionHashAsync(hash, {}));
  Await(LocalUserDataUtil::AddSendToServerTransactionHashAsync("12", {}));
  Await(LocalUserDataUtil::AddSendToServerTransactionHashAsync(hash, {}));
  EXPECT_EQ(File()["SendToServerTransactionHashList"], nlohmann::json::array({hash, "12", hash}));
  // Equal hashes are kept twice, and removal takes the first one only: [hash, 12, hash] becomes
  // [12, hash]. Taking out both would leave [12], taking the last would leave [hash, 12]. An
  // absent value changes nothing.
  Await(LocalUserDataUtil::RemoveSendToServerTransactionHashAsync(hash, {}));
  Await(LocalUserDataUtil::RemoveSendToServerTransactionHashAsync("absent", {}));
  EXPECT_EQ(File()["SendToServerTransactionHashList"], nlohmann::json::array({"12", hash}));
}

TEST_F(LocalUserDataTest, AnUnreadableFileIsKeptAsideAndTheRunStartsFromTheDefaultRecord) {
  Await(LocalUserDataUtil::SaveSignInUpAsync("7", "t", {}));
  const auto path = std::filesystem::path(kiv::SaveFileSaveLoader::MakePath(kName));
  std::vector<std::uint8_t> damaged = plat::test::ReadFile(path);
  // Makes sure that a good part of the file is left after the cut, so that the case is a shortened
  // file and not an empty one.
  ASSERT_GT(damaged.size(), 40u);
  damaged.erase(damaged.end() - 5, damaged.end());  // a cut cipher text
  plat::test::WriteFile(path, damaged);

  Restart();  // completes; nothing is left waiting
  EXPECT_TRUE(LocalUserDataUtil::IsNewGame());
  // A new readable file stands at the old path, while the damaged bytes are kept unchanged beside
  // it.
  EXPECT_EQ(File()["MaxOwnedTackleRarity"], "Default");
  const auto aside = std::filesystem::path(path.string() + ".unreadable");
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(plat::test::ReadFile(aside), damaged);
}

// A secure-storage file that cannot be read at all (emptied, cut, foreign) is kept aside
// and the run starts signed out; the save file and its record are not touched. A token
// sealed under another key reads as none and stays until a sign-in replaces it.
TEST_F(LocalUserDataTest, AnUnreadableSecureStorageFileIsKeptAsideAndTheRunStartsSignedOut) {
  const auto file = scratch.File("secure/storage.bin");
  for (const std::string bytes : {"", "KSS2\x05", "not a storage file"}) {
    // Signing in again on each pass puts a token back, so that its loss can be seen every time and
    // not just on the first pass.
    Await(LocalUserDataUtil::SaveSignInUpAsync("7", "t", {}));
    ASSERT_EQ(LocalUserDataUtil::GetAccessToken(), "t");
    const auto record = File();
    // Made while the file is still whole. For the damage to be noticed, the storage has to read
    // the file later than its constructor.
    secure = std::make_shared<plat::native::SecureStorage>(file);
    plat::test::WriteFile(file, plat::AsBytes(bytes));
    std::vector<std::string> warnings;
    const auto listener = plat::Application::AddLogMessageListener([&](const plat::LogMessage& m) {
      if (m.type == plat::LogType::Warning) warnings.push_back(m.condition);
    });
    Restart();  // completes
    // The listener holds a reference to this pass's warnings, so it must be gone before the vector
    // is.
    plat::Application::RemoveLogMessageListener(listener);
    EXPECT_EQ(LocalUserDataUtil::GetAccessToken(), "");
    EXPECT_EQ(File(), record) << "the save file is not touched";
    const auto aside = std::filesystem::path(file.string() + ".unreadable");
    ASSERT_TRUE(std::filesystem::exists(aside));
    // The name is the same on each pass, so a later damaged file must replace the one set aside
    // before it.
    EXPECT_EQ(plat::test::ReadFile(aside), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // Exactly one warning has to name the new path; other warnings are not counted.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [&](const std::string& w) { return w.find(aside.string()) != std::string::npos; }),
              1);
  }
  // A sign-in after it is kept again.
  Await(LocalUserDataUtil::SaveSignInUpAsync("8", "u", {}));
  // A new object over the same file, so that "u" has to come from the disk and not from the old
  // object's memory.
  secure = std::make_shared<plat::native::SecureStorage>(file);
  Restart();
  EXPECT_EQ(LocalUserDataUtil::GetAccessToken(), "u");

  // Under another key the entry is unreadable: no token, the entry kept as it is.
  const auto sealed = plat::test::ReadFile(file);
  secure = std::make_shared<plat::native::SecureStorage>(file, scratch.File("keys/other.key"));
  Restart();
  EXPECT_EQ(LocalUserDataUtil::GetAccessToken(), "");
  // Byte-for-byte equality shows that a start which cannot open the entry writes nothing to the
  // storage.
  EXPECT_EQ(plat::test::ReadFile(file), sealed);
}

TEST_F(LocalUserDataTest, DeletingDropsTheRecordTheTokenAndTheFile) {
  Await(LocalUserDataUtil::SaveSignInUpAsync("7", "t", {}));
  Await(LocalUserDataUtil::SetTowStepVerificationOtpUriAsync("otpauth://x", {}));
  Await(LocalUserDataUtil::ClearUserDataAsync({}));
  EXPECT_FALSE(Exists(kName));
  EXPECT_EQ(LocalUserDataUtil::GetAccessToken(), "");
  EXPECT_EQ(LocalUserDataUtil::GetTowStepVerificationOtpUri(), "");
  // The entry itself is gone, which the getter's empty text alone would not show.
  EXPECT_EQ(secure->Get(LocalUserDataRepository::AccessTokenKey), std::nullopt);
  // Any change after the deletion creates the file again, and it starts from the default record,
  // with nothing of user 7 in it.
  Await(LocalUserDataUtil::ClearTowStepVerificationOtpUriAsync({}));
  const auto file = File();
  EXPECT_EQ(file["UserId"], "");
  EXPECT_EQ(file["MaxOwnedTackleRarity"], "Default");

  int reboots = 0;
  LocalUserDataUtil::SetRebootAction([&] { ++reboots; });
  Await(LocalUserDataUtil::ClearUserDataAndRebootAsync({}));
  EXPECT_EQ(reboots, 1);
  // The action refers to the local counter and is set through a static call, so it must not be
  // left behind when the test ends.
  LocalUserDataUtil::SetRebootAction(nullptr);
}

TEST_F(LocalUserDataTest, MemoryOnlyValues) {
  // Has the same attribute as the enabling event but another id, so it must not switch the option
  // on.
  kiv::EventParameter other(kiv::Kiv::H("DumpStatus"));
  other.AddAttribute(kiv::Kiv::H("Project"));
  kiv::KivEvent::Publish(other);
  EXPECT_FALSE(LocalUserDataUtil::IsOptEnable());
  kiv::EventParameter enable(kiv::Kiv::H("SetEnableOpt"));
  enable.AddAttribute(kiv::Kiv::H("Project"));
  kiv::KivEvent::Publish(enable);
  EXPECT_TRUE(LocalUserDataUtil::IsOptEnable());

  struct Case {
    float interval;
    bool passed;
  };
  LocalUserDataUtil::SetInputSuccessTime();
  // Measured from the success time set just above: 30 seconds have not gone by yet, while any
  // elapsed time is more than -1.
  for (const Case& c : {Case{30.0f, false}, Case{-1.0f, true}}) {
    LocalUserDataUtil::SetInputPassCodeIntervalTimeSec(c.interval);
    EXPECT_EQ(LocalUserDataUtil::IsInputPassCodeIntervalTimePassed(), c.passed) << c.interval;
  }
  // Puts the interval back to zero instead of leaving it at -1.
  LocalUserDataUtil::SetInputPassCodeIntervalTimeSec(0.0f);

  Restart();
  EXPECT_FALSE(LocalUserDataUtil::IsOptEnable()) << "a new run starts without it";
}

}  // namespace
}  // namespace nerolu
