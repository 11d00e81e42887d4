// nerolu-walletseed: a developer tool of test builds. It seeds a client data folder with a
// wallet as the client's own import road leaves it, through the same stores: the pass
// code into the local user record (its salted hash), the recovery phrase into secure
// storage (the wallet's save-file entry) and the create-or-import flag into the flag store.
// It can also read a stored phrase back into a file, and the wallet's transaction history
// (the client's history file, as JSON) into another.
//
//   nerolu-walletseed --data-dir DIR --settings FILE [--assets DIR] seed
//       --phrase-file FILE --passcode-file FILE [--create-or-import on|off]
//   nerolu-walletseed --data-dir DIR --settings FILE [--assets DIR] read-phrase --out FILE
//   nerolu-walletseed --data-dir DIR --settings FILE [--assets DIR] read-history --out FILE
//
// The settings file is the client's (the AES key and vectors the folder is encrypted
// with); the secure storage's key is beside it, as the client keeps it. Secrets come from
// files and go to files (written owner-only); nothing secret is printed. Exit 0 on
// success, 1 when a store refuses or a file cannot be read or written, 2 for faulty
// arguments. Run it while no client uses the folder.

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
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
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/native/SecretManagerPlugin.h"
#include "platform/native/SecureStorage.h"

namespace {

struct SeedOptions {
  std::string dataDir;
  std::string settingsFile;
  std::string assetRoot = NEROLU_ASSET_ROOT;
  std::string command;
  std::string phraseFile;
  std::string passcodeFile;
  std::string outFile;
  bool createOrImport = true;
};

constexpr const char* kSeedUsage =
    "usage: nerolu-walletseed --data-dir DIR --settings FILE [--assets DIR] seed --phrase-file FILE "
    "--passcode-file FILE [--create-or-import on|off]\n"
    "       nerolu-walletseed --data-dir DIR --settings FILE [--assets DIR] read-phrase --out FILE\n"
    "       nerolu-walletseed --data-dir DIR --settings FILE [--assets DIR] read-history --out FILE\n";

int SeedUsageFault(const std::string& message) {
  std::fprintf(stderr, "nerolu-walletseed: %s\n%s", message.c_str(), kSeedUsage);
  return 2;
}

int SeedFail(const std::string& message) {
  std::fprintf(stderr, "nerolu-walletseed: %s\n", message.c_str());
  return 1;
}

// The text of a secret file, without a line end after it.
std::optional<std::string> ReadSecretFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Writes `text` to a new owner-only file (an existing one is replaced).
bool WriteSecretFile(const std::string& path, const std::string& text) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  const mode_t previous = ::umask(077);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  ::umask(previous);
  if (!out) return false;
  out << text << '\n';
  out.close();
  return static_cast<bool>(out);
}

// The client's build settings: the same fields and lengths it requires.
std::optional<std::string> ApplySeedSettings(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "settings file \"" + file + "\" cannot be read";
  const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> values;
  for (const auto& [name, length] : {std::pair<const char*, std::size_t>{"aesKey", 32}, {"configIv", 16},
                                     {"dataApiIv", 16}, {"credentialIv", 16}}) {
    const auto it = settings.is_object() ? settings.find(name) : settings.end();
    if (it == settings.end() || !it->is_string() || it->get_ref<const std::string&>().size() != length)
      return "settings file \"" + file + "\": \"" + name + "\" must be a text of " + std::to_string(length) +
             " characters";
    values.push_back(it->get<std::string>());
  }
  kiv::EncryptionUtil::SetEncryptKey(values[0]);
  kiv::KivConfig::SetConfigPassword(values[1]);
  kiv::KivDataApi::SetDataApiPassword(values[2]);
  kiv::Kiv::SetDefaultEncPasswd(values[3]);
  return std::nullopt;
}

std::optional<std::string> ParseSeedOptions(int argc, char** argv, SeedOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "seed" || arg == "read-phrase" || arg == "read-history") {
      if (!options.command.empty()) return "a second command: " + arg;
      options.command = arg;
      continue;
    }
    if (i + 1 >= argc) return arg + " needs a value";
    const std::string value = argv[++i];
    if (arg == "--data-dir") options.dataDir = value;
    else if (arg == "--settings") options.settingsFile = value;
    else if (arg == "--assets") options.assetRoot = value;
    else if (arg == "--phrase-file") options.phraseFile = value;
    else if (arg == "--passcode-file") options.passcodeFile = value;
    else if (arg == "--out") options.outFile = value;
    else if (arg == "--create-or-import") {
      if (value != "on" && value != "off") return "--create-or-import takes on or off, not " + value;
      options.createOrImport = value == "on";
    } else {
      return "unknown argument " + arg;
    }
  }
  if (options.command.empty()) return "no command (seed, read-phrase or read-history)";
  if (options.dataDir.empty() || options.settingsFile.empty()) return "--data-dir and --settings are required";
  if (options.command == "seed" && (options.phraseFile.empty() || options.passcodeFile.empty()))
    return "seed needs --phrase-file and --passcode-file";
  if ((options.command == "read-phrase" || options.command == "read-history") && options.outFile.empty())
    return options.command + " needs --out";
  return std::nullopt;
}

// The stores the client composes at its start, over the given data folder.
class SeedStores {
 public:
  explicit SeedStores(const SeedOptions& options)
      : engine_(EngineOn(options.dataDir)),
        assets_(plat::AssetStoreSettings{options.assetRoot, std::filesystem::path(options.dataDir) / "AssetCache", nullptr}) {
    const auto secure = plat::native::SecretManagerPlugin::Storage();
    users_ = std::make_shared<nerolu::LocalUserDataRepository>(models_, secure);
    userFacade_ = std::make_unique<nerolu::LocalUserDataUtil>(users_);
    nerolu::LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<nerolu::SecureStorageDataRepository>(secure));
  }
  ~SeedStores() {
    nerolu::LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    if (flags_) flags_->Dispose();
    userFacade_->Dispose();
    users_->Dispose();
    kiv::AddressableController::UnloadAll();
    engine_.StepFrames(2);
    kiv::AddressableController::Clear();
    kiv::AddressableController::Reset();
    dataApi_.Dispose();
    modelFacade_.Dispose();
    events_->Dispose();
  }
  SeedStores(const SeedStores&) = delete;
  SeedStores& operator=(const SeedStores&) = delete;

  template <class T>
  decltype(auto) Run(plat::Task<T> task) {
    return engine_.RunUntilComplete(task);
  }

  void LoadUserRecord() { Run(users_->InitializeServiceAsync({})); }

  nerolu::FlagMasterDataTableSaveFileAdapter& LoadFlags() {
    flags_ = std::make_shared<nerolu::FlagMasterDataTableSaveFileAdapter>(
        nerolu::SavaDataConst::GameFlagSaveFileName, nerolu::SavaDataConst::FlagSaveFileVersion, false, false);
    Run(flags_->LoadAsync({}));
    return *flags_;
  }

 private:
  static plat::EngineSettings EngineOn(const std::string& dataDir) {
    plat::EngineSettings settings;
    settings.persistentDataPath = dataDir;
    return settings;
  }

  plat::Engine engine_;
  plat::AssetStore assets_;
  std::shared_ptr<kiv::EventDispatcher> events_ = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<kiv::DataModelContainer> models_ = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel modelFacade_{models_};
  std::shared_ptr<kiv::DataApiExecutor> executor_ = std::make_shared<kiv::DataApiExecutor>();
  kiv::KivDataApi dataApi_{executor_};
  std::shared_ptr<nerolu::LocalUserDataRepository> users_;
  std::unique_ptr<nerolu::LocalUserDataUtil> userFacade_;
  std::shared_ptr<nerolu::FlagMasterDataTableSaveFileAdapter> flags_;
};

void WipeSeedSecret(std::string& text) {
  volatile char* bytes = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}

int SeedWallet(const SeedOptions& options) {
  auto phrase = ReadSecretFile(options.phraseFile);
  if (!phrase) return SeedFail("the phrase file \"" + options.phraseFile + "\" cannot be read");
  auto passcode = ReadSecretFile(options.passcodeFile);
  if (!passcode) return SeedFail("the pass-code file \"" + options.passcodeFile + "\" cannot be read");
  if (phrase->empty()) return SeedFail("the phrase file is empty");
  if (passcode->empty()) return SeedFail("the pass-code file is empty");

  SeedStores stores(options);
  stores.LoadUserRecord();
  // The import road's order: the pass code, then the phrase, then the flag.
  stores.Run(nerolu::LocalUserDataUtil::SavePassCodeAsync(*passcode, {}));
  WipeSeedSecret(*passcode);
  nerolu::SaveLocalWalletRecord record;
  record.SecretRecoveryPhrase = *phrase;
  WipeSeedSecret(*phrase);
  const bool stored = nerolu::LocalUserWalletSaveFileUtil::SaveLocalWalletData(record);
  WipeSeedSecret(*record.SecretRecoveryPhrase);
  if (!stored) return SeedFail("the secure storage refused the phrase (an unreadable entry is never overwritten)");
  auto& flags = stores.LoadFlags();
  stores.Run(flags.SetFlagAsync(nerolu::ProjectFlagConst::WalletCreateOrImport, options.createOrImport, {}));
  std::printf("seeded %s: pass code set, phrase stored, create-or-import flag %s\n", options.dataDir.c_str(),
              options.createOrImport ? "on" : "off");
  return 0;
}

int ReadPhraseBack(const SeedOptions& options) {
  SeedStores stores(options);
  auto entry = nerolu::LocalUserWalletSaveFileUtil::ReadLocalWalletEntry();
  if (entry.state == nerolu::LocalWalletEntryState::Unreadable) return SeedFail("the stored wallet entry is unreadable");
  if (entry.state == nerolu::LocalWalletEntryState::None) return SeedFail("no phrase is stored in " + options.dataDir);
  std::string phrase = entry.record.SecretRecoveryPhrase.value_or("");
  if (entry.record.SecretRecoveryPhrase) WipeSeedSecret(*entry.record.SecretRecoveryPhrase);
  const bool written = WriteSecretFile(options.outFile, phrase);
  WipeSeedSecret(phrase);
  if (!written) return SeedFail("the file \"" + options.outFile + "\" cannot be written");
  std::printf("phrase of %s written to %s\n", options.dataDir.c_str(), options.outFile.c_str());
  return 0;
}

// The wallet's history file as the client reads it (no file: an empty list), written as
// its JSON record.
int ReadHistoryBack(const SeedOptions& options) {
  SeedStores stores(options);
  auto read = std::make_shared<nerolu::WalletTransactionHistoryDataReadApi>();
  stores.Run(kiv::KivDataApi::ExecuteAsync(read, {}));
  if (read->ResultType() != kiv::DataApiResultType::Success) return SeedFail("the wallet history cannot be read");
  const auto history = read->GetResult();
  nlohmann::json record = history ? nlohmann::json(*history) : nlohmann::json::object();
  std::ofstream out(options.outFile, std::ios::binary | std::ios::trunc);
  out << record.dump(1) << '\n';
  out.close();
  if (!out) return SeedFail("the file \"" + options.outFile + "\" cannot be written");
  std::printf("wallet history of %s written to %s (%zu entries)\n", options.dataDir.c_str(), options.outFile.c_str(),
              history ? history->TransactionDataList.size() : std::size_t{0});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SeedOptions options;
  if (auto fault = ParseSeedOptions(argc, argv, options)) return SeedUsageFault(*fault);
  if (!std::filesystem::is_directory(options.dataDir))
    return SeedFail("the data folder \"" + options.dataDir + "\" does not exist");
  if (auto fault = ApplySeedSettings(options.settingsFile)) return SeedFail(*fault);
  plat::native::SecureStorage::SetDefaultKeyFile(
      std::filesystem::path(options.settingsFile).replace_extension(".storage-key"));
  try {
    if (options.command == "read-history") return ReadHistoryBack(options);
    return options.command == "seed" ? SeedWallet(options) : ReadPhraseBack(options);
  } catch (const std::exception& e) {
    return SeedFail(std::string("a store failed: ") + e.what());
  }
}
