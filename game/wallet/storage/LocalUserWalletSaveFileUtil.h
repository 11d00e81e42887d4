#pragma once
// LocalUserWalletSaveFileUtil: the recovery phrase's record in secure storage, under the
// fixed entry SaveLocalWalletName, as the JSON object {"SecretRecoveryPhrase": "..."}.
// It works whenever a repository is installed (the title page asks it before the game-play
// scope exists); without one every read finds nothing and every write fails.
//
// An entry that is there but cannot be read (the store failed, or the text is not the
// record) is reported as Unreadable: it is not "no wallet", and SaveLocalWalletData
// refuses to write over it. The phrase never reaches a log or an exception text.

#include <memory>
#include <optional>
#include <string>

#include "game/wallet/storage/ISecureDataRepository.h"

namespace nerolu {

/// The stored record: the phrase, null or empty when there is no wallet.
struct SaveLocalWalletData {
  std::optional<std::string> SecretRecoveryPhrase;
};

/// The record's other name, for the scope of the utility whose operation has its name.
using SaveLocalWalletRecord = SaveLocalWalletData;

enum class LocalWalletEntryState { None, Stored, Unreadable };

struct LocalWalletEntry {
  LocalWalletEntryState state = LocalWalletEntryState::None;
  SaveLocalWalletRecord record;
};

class LocalUserWalletSaveFileUtil {
 public:
  static constexpr const char* SaveLocalWalletName = "voaAcE3ZSwfU";

  /// Installs the store (null uninstalls).
  static void SetRepository(std::shared_ptr<ISecureDataRepository> repository) noexcept;
  [[nodiscard]] static std::shared_ptr<ISecureDataRepository> Repository() noexcept;

  /// The stored record, or a new empty one when nothing readable is stored. Never null.
  [[nodiscard]] static SaveLocalWalletRecord LoadLocalWalletData();
  /// The entry with its state (None also for a record whose phrase is empty).
  [[nodiscard]] static LocalWalletEntry ReadLocalWalletEntry();
  /// Writes the record; the store's success flag. False, without writing, when the entry
  /// is there but unreadable.
  static bool SaveLocalWalletData(const SaveLocalWalletRecord& record);
  [[nodiscard]] static bool IsSecretRecoveryPhraseStored();
  static bool DeleteLocalWalletData();

  /// The record's JSON text and back (null for a text that is not the record).
  [[nodiscard]] static std::string ToJson(const SaveLocalWalletRecord& record);
  [[nodiscard]] static std::optional<SaveLocalWalletRecord> FromJson(const std::string& text);
};

}  // namespace nerolu
