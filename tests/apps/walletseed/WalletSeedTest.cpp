// The wallet seeding tool run as a developer runs it, on a data folder of its own; the
// client's own loaders then read the folder back with the folder's settings: the phrase
// through the wallet's save-file entry, the pass code through its verification, the
// create-or-import flag through the flag store.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/protocol/master/FlagMasterDataTableSaveFileAdapter.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/native/SecretManagerPlugin.h"
#include "platform/native/SecureStorage.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

// This key and the data IV below go into the settings file that the tool reads and are also set in
// the client stores. Both sides must use the same values, or the client cannot decrypt what the
// tool wrote. The key has 32 characters and the IV 16, one AES block.
constexpr const char* kSeedKey = "WalletSeedTestKey0123456789abcdZ";
constexpr const char* kSeedDataIv = "SeedDataApiIv012";
// Twelve words without a line end. The output checks search for the last two, "test junk", to
// notice the phrase being printed.
constexpr const char* kPhrase =
    "test test test test test test test test test test test junk";

// Binary mode keeps line ends as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened reads as empty text.
std::string SeedFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces earlier content. The stream is a temporary, so the file is flushed and closed when the
// statement ends, before any tool is started on it.
void WriteSeedFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Runs the tool as a separate process, so files, exit code and printed output are all that a test
// shares with it.
class WalletSeedTest : public ::testing::Test {
 protected:
  // The members are already built when the body runs, so UseFolder can rely on folder and name_.
  WalletSeedTest() { UseFolder("data"); }

  // A data folder of its own (with its settings file beside it) for what follows.
  void UseFolder(const std::string& name) {
    // Set first, because data() and settings() derive their paths from it.
    name_ = name;
    std::filesystem::create_directories(data());
    WriteSeedFile(settings(), std::string("{\"aesKey\": \"") + kSeedKey +
                                  "\", \"configIv\": \"SeedConfigIv0123\", \"dataApiIv\": \"" + kSeedDataIv +
                                  "\", \"credentialIv\": \"SeedCredential01\"}\n");
    // Phrase and pass code files are shared by all data folders and rewritten with the same text
    // on each call. Both end in a line end, which the tool has to strip before storing.
    WriteSeedFile(phraseFile(), std::string(kPhrase) + "\n");
    WriteSeedFile(passcodeFile(), "246810\n");
  }

  [[nodiscard]] std::filesystem::path data() const { return folder.path() / name_; }
  // Stands beside the data folder, not in it: the name "on" gives "on" and "on.settings.json".
  [[nodiscard]] std::filesystem::path settings() const { return folder.path() / (name_ + ".settings.json"); }
  [[nodiscard]] std::filesystem::path phraseFile() const { return folder.path() / "phrase.txt"; }
  [[nodiscard]] std::filesystem::path passcodeFile() const { return folder.path() / "passcode.txt"; }

  // The tool's exit code (-1 when it did not exit) and its output.
  plat::test::CommandResult Tool(const std::string& arguments) {
    // Every path is quoted for the shell. The data folder and settings are passed on each run, so
    // the arguments hold only the command and its own options.
    auto result = plat::test::RunCommand(plat::test::Quote(WALLETSEED_PATH) + " --data-dir " +
                                  plat::test::Quote(data()) + " --settings " + plat::test::Quote(settings()) + " " +
                                  arguments);
    // The raw wait status packs the exit code together with signal information. A tool killed by a
    // signal becomes -1, which no expected code equals.
    result.status = WIFEXITED(result.status) ? WEXITSTATUS(result.status) : -1;
    return result;
  }
  // The extra text is appended directly after a quoted path, so it has to begin with a space, as
  // in " --create-or-import off".
  plat::test::CommandResult Seed(const std::string& more = "") {
    return Tool("seed --phrase-file " + plat::test::Quote(phraseFile()) + " --passcode-file " +
                plat::test::Quote(passcodeFile()) + more);
  }

  test_support::TemporaryFolder folder;

 private:
  std::string name_;
};

// The client's stores over the seeded folder, with the folder's settings, as its start
// composes them.
class SeededClientStores {
 public:
  // Builds the client's layers bottom up: engine, assets, keys, secure storage, repositories,
  // flags. The assets come from the source tree with no content server; only the cache lies in the
  // data folder.
  SeededClientStores(const std::filesystem::path& data, const std::filesystem::path& settings)
      : engine_(EngineOn(data)),
        assets_(plat::AssetStoreSettings{std::filesystem::path(KIV_SOURCE_ROOT) / "assets", data / "AssetCache",
                                         nullptr}) {
    // Key and IV are process-wide, so the earlier values are kept before they are overwritten, and
    // the destructor puts them back.
    previousKey_ = kiv::EncryptionUtil::EncryptKey();
    previousIv_ = kiv::KivDataApi::DataApiPassword();
    kiv::EncryptionUtil::SetEncryptKey(kSeedKey);
    kiv::KivDataApi::SetDataApiPassword(kSeedDataIv);
    // Only the last extension is replaced: "on.settings.json" gives "on.settings.storage-key". The
    // path must be set before the storage is asked for on the next line.
    plat::native::SecureStorage::SetDefaultKeyFile(std::filesystem::path(settings).replace_extension(".storage-key"));
    const auto secure = plat::native::SecretManagerPlugin::Storage();
    users_ = std::make_shared<LocalUserDataRepository>(models_, secure);
    userFacade_ = std::make_unique<LocalUserDataUtil>(users_);
    // Blocks until the user data has been initialized, so a constructed object is ready for
    // lookups. This works inside the constructor because engine_ is already built.
    Run(users_->InitializeServiceAsync({}));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(secure));
    flags_ = std::make_shared<FlagMasterDataTableSaveFileAdapter>(SavaDataConst::GameFlagSaveFileName,
                                                                   SavaDataConst::FlagSaveFileVersion, false, false);
    // Flag() answers from what this load reads, so it has to finish before a test asks.
    Run(flags_->LoadAsync({}));
  }
  // Takes things down roughly in reverse. The static repository is dropped first so that it does
  // not outlive this object, assets are unloaded while the engine can still step frames, and the
  // previous key and IV return last. Without that, a second client in the same process would
  // inherit this one's state.
  ~SeededClientStores() {
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    flags_->Dispose();
    userFacade_->Dispose();
    users_->Dispose();
    kiv::AddressableController::UnloadAll();
    engine_.StepFrames(2);
    kiv::AddressableController::Clear();
    kiv::AddressableController::Reset();
    dataApi_.Dispose();
    modelFacade_.Dispose();
    events_->Dispose();
    kiv::EncryptionUtil::SetEncryptKey(previousKey_);
    kiv::KivDataApi::SetDataApiPassword(previousIv_);
  }

  // Gives back the task's value. Tasks without a value go to the plain overload below, which is
  // preferred for them over the template.
  template <class T>
  T Run(plat::Task<T> task) {
    return engine_.RunUntilComplete(task);
  }
  void Run(plat::Task<> task) { engine_.RunUntilComplete(task); }

  [[nodiscard]] bool Flag(std::int64_t id) const { return flags_->CheckFlag(id); }

 private:
  // Static because it is called in the initializer list, before the engine and most other members
  // exist.
  static plat::EngineSettings EngineOn(const std::filesystem::path& data) {
    plat::EngineSettings settings;
    settings.persistentDataPath = data.string();
    return settings;
  }

  std::string previousKey_;
  std::string previousIv_;
  // Declaration order matters from here on: assets_ is built after the engine, and each facade
  // after the object it wraps. The last three members stay null until the constructor body fills
  // them.
  plat::Engine engine_;
  plat::AssetStore assets_;
  std::shared_ptr<kiv::EventDispatcher> events_ = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<kiv::DataModelContainer> models_ = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel modelFacade_{models_};
  std::shared_ptr<kiv::DataApiExecutor> executor_ = std::make_shared<kiv::DataApiExecutor>();
  kiv::KivDataApi dataApi_{executor_};
  std::shared_ptr<LocalUserDataRepository> users_;
  std::unique_ptr<LocalUserDataUtil> userFacade_;
  std::shared_ptr<FlagMasterDataTableSaveFileAdapter> flags_;
};

TEST_F(WalletSeedTest, TheClientsLoadersFindTheSeededWalletAndNothingSecretIsPrinted) {
  // Each round has its own folder, so the second cannot pass on files from the first. The "on"
  // round passes no option, which shows that on is the default.
  for (const bool flag : {true, false}) {
    SCOPED_TRACE(flag ? "create-or-import on" : "create-or-import off");
    UseFolder(flag ? "on" : "off");
    const auto seeded = Seed(flag ? "" : " --create-or-import off");
    ASSERT_EQ(seeded.status, 0) << seeded.output;
    EXPECT_EQ(seeded.output.find("test junk"), std::string::npos) << seeded.output;
    EXPECT_EQ(seeded.output.find("246810"), std::string::npos) << seeded.output;

    // Lives for one round of the loop; its destructor restores the shared state before the next
    // folder is opened.
    SeededClientStores client(data(), settings());
    EXPECT_TRUE(LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored());
    EXPECT_EQ(LocalUserWalletSaveFileUtil::LoadLocalWalletData().SecretRecoveryPhrase, kPhrase)
        << "the line end of the file is not part of the phrase";
    EXPECT_TRUE(LocalUserDataUtil::IsSetPassCode());
    EXPECT_TRUE(client.Run(LocalUserDataUtil::VerifyPassCodeAsync("246810", {})));
    // Differs from the stored code in the last digit only.
    EXPECT_FALSE(client.Run(LocalUserDataUtil::VerifyPassCodeAsync("246811", {})));
    EXPECT_EQ(client.Flag(ProjectFlagConst::WalletCreateOrImport), flag);
  }
}

TEST_F(WalletSeedTest, AReadBackEqualsThePhraseFileAndIsTheOwnersAlone) {
  ASSERT_EQ(Seed().status, 0);
  const auto out = folder.path() / "back.txt";
  const auto read = Tool("read-phrase --out " + plat::test::Quote(out));
  ASSERT_EQ(read.status, 0) << read.output;
  EXPECT_EQ(read.output.find("test junk"), std::string::npos) << read.output;
  // Phrase files end in a line end and the stored phrase does not, so equality means the tool adds
  // it again when writing.
  EXPECT_EQ(SeedFileText(out), SeedFileText(phraseFile()));
  // The word struct is needed, since stat also names the function called below.
  struct stat info {};
  ASSERT_EQ(::stat(out.c_str(), &info), 0);
  // The mask drops the file type bits. What remains, 0600, is read and write for the owner and
  // nothing for anyone else.
  EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(WalletSeedTest, TheHistoryReadBackIsTheClientsHistoryFile) {
  ASSERT_EQ(Seed().status, 0);
  const auto out = folder.path() / "history.json";
  const auto none = Tool("read-history --out " + plat::test::Quote(out));
  ASSERT_EQ(none.status, 0) << none.output;
  // A missing list would yield the null default, which differs from an empty array, so the tool
  // must write the list even when it has no rows.
  EXPECT_EQ(nlohmann::json::parse(SeedFileText(out)).value("TransactionDataList", nlohmann::json()), nlohmann::json::array())
      << "no history file yet: no rows";
  {
    // The client records a send and then its status, through its own save layer.
    SeededClientStores client(data(), settings());
    LocalUserWalletTransactionData sent;
    sent.transactionHash = "0x" + std::string(64, 'a');
    sent.paymentTokenType = saved::ETokenType::NT;
    sent.paymentAmount = "0.01";
    sent.sendWalletDirection = saved::EWalletTransferHistoryDirection::WalletToWallet;
    // Both calls must reach the same record: the row pushed here is the one whose status the next
    // statement changes through front(). The write API then saves that record without being handed
    // it.
    LocalUserWalletRepository::GetWalletTransactionHistoryData()->TransactionDataList.push_back(sent);
    LocalUserWalletRepository::GetWalletTransactionHistoryData()->TransactionDataList.front().walletTransactionStatus =
        saved::WalletTransactionStatus::Success;
    auto write = std::make_shared<WalletTransactionHistoryDataWriteApi>();
    client.Run(kiv::KivDataApi::ExecuteAsync(write, {}));
    // On failure this leaves the whole test, and the client's destructor still runs.
    ASSERT_EQ(write->ResultType(), kiv::DataApiResultType::Success);
  }
  const auto read = Tool("read-history --out " + plat::test::Quote(out));
  ASSERT_EQ(read.status, 0) << read.output;
  // Overwrites the empty history from before. A missing name makes at() throw, which also fails
  // the test.
  const auto rows = nlohmann::json::parse(SeedFileText(out)).at("TransactionDataList");
  ASSERT_EQ(rows.size(), 1u) << rows;
  EXPECT_EQ(rows[0].at("transactionHash"), "0x" + std::string(64, 'a'));
  // The amount stays text, so no rounding can touch it, while the enums below are stored as their
  // numbers.
  EXPECT_EQ(rows[0].at("paymentAmount"), "0.01");
  EXPECT_EQ(rows[0].at("paymentTokenType"), 2) << "NT";
  EXPECT_EQ(rows[0].at("walletTransactionStatus"), 1) << "Success";
}

// Exit code 1 stands for a run that was understood but could not be carried out, 2 for a command
// line that is itself wrong.
TEST_F(WalletSeedTest, RefusalsExitWithTheirCodes) {
  struct Case {
    const char* name;
    std::string arguments;
    int status;
  };
  const auto missing = plat::test::Quote(folder.path() / "missing.txt");
  // No case seeds the folder, so their order does not matter and the first finds no wallet. Each
  // has a single thing wrong: the "yes" case, for example, names two readable files and is refused
  // for its flag value alone.
  const Case cases[] = {
      {"no wallet to read back", "read-phrase --out " + plat::test::Quote(folder.path() / "o.txt"), 1},
      {"an unreadable phrase file", "seed --phrase-file " + missing + " --passcode-file " +
                                        plat::test::Quote(passcodeFile()), 1},
      {"no command", "", 2},
      {"a history read with nowhere to write", "read-history", 2},
      {"a flag value that is not on or off", "seed --phrase-file " + plat::test::Quote(phraseFile()) +
                                                 " --passcode-file " + plat::test::Quote(passcodeFile()) +
                                                 " --create-or-import yes", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tool(c.arguments).status, c.status);
  }
  // Seeding under other settings does not touch the folder's files: a settings file
  // without its key is refused before anything is opened.
  WriteSeedFile(settings(), "{\"aesKey\": \"short\"}");
  EXPECT_EQ(Seed().status, 1);
  // The data folder itself exists since UseFolder, so the check is for the storage file. It also
  // shows that none of the refused cases above left one behind.
  EXPECT_FALSE(std::filesystem::exists(data() / "SecureStorage.bin"));
}

}  // namespace
}  // namespace nerolu
