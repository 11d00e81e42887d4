/*
 * Keeps the recovery phrase record in secure storage, in two layers. SecureStorageDataRepository
 * turns the exceptions of the storage into flags and read states; LocalUserWalletSaveFileUtil
 * works on whichever repository is installed in the global slot and converts the record to and
 * from JSON. Loading, saving and the stored check all go through ReadLocalWalletEntry, which alone
 * decides whether an entry is absent, stored or unreadable. SetRepository has to come first for
 * any of them to reach a store.
 */
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/log/KivLog.h"
#include "platform/native/SecureStorage.h"

namespace nerolu {

namespace {
// The installed store: the facade keeps it (nothing else holds it) until the next install or a reset.
kiv::FacadeSlot<ISecureDataRepository> g_walletSecureRepository{"LocalUserWalletSaveFileUtil"};
}  // namespace

// The storage must not be null, since the methods dereference it unchecked.
SecureStorageDataRepository::SecureStorageDataRepository(std::shared_ptr<plat::native::SecureStorage> storage)
    : storage_(std::move(storage)) {}

bool SecureStorageDataRepository::Save(const std::string& key, const std::string& value) {
  // One retry, as the device's store does with a fresh store object.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      storage_->Set(key, value);
      return true;
    } catch (const std::exception& e) {
      // The first failure stays silent because the retry may still succeed; only the second one is
      // logged.
      if (attempt == 1) kiv::KivLog::WarningLog(std::string("SecureDataRepository.Save failed after retry: ") + e.what());
    }
  }
  return false;
}

SecureReadResult SecureStorageDataRepository::Read(const std::string& key) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      auto value = storage_->Get(key);
      // Absence is an answer, not an error, so it returns at once; only an exception leads to the
      // second attempt. Two exceptions in a row end as Unreadable.
      if (!value) return {SecureReadState::Missing, {}};
      return {SecureReadState::Found, std::move(*value)};
    } catch (const std::exception& e) {
      if (attempt == 1) kiv::KivLog::WarningLog(std::string("SecureDataRepository.Load failed after retry: ") + e.what());
    }
  }
  return {SecureReadState::Unreadable, {}};
}

bool SecureStorageDataRepository::Delete(const std::string& key) {
  try {
    storage_->Remove(key);
    // Returning from Remove without an exception counts as success. Unlike Save and Read, there is
    // no retry.
    return true;
  } catch (const std::exception& e) {
    kiv::KivLog::WarningLog(std::string("SecureDataRepository.Delete failed: ") + e.what());
    return false;
  }
}

void LocalUserWalletSaveFileUtil::SetRepository(std::shared_ptr<ISecureDataRepository> repository) noexcept {
  if (repository) {
    g_walletSecureRepository.BindOwned(std::move(repository));
  } else {
    g_walletSecureRepository.Reset();
  }
}

std::shared_ptr<ISecureDataRepository> LocalUserWalletSaveFileUtil::Repository() noexcept { return g_walletSecureRepository.Get(); }

std::string LocalUserWalletSaveFileUtil::ToJson(const SaveLocalWalletRecord& record) {
  nlohmann::json j = nlohmann::json::object();
  // An absent phrase is written as an explicit null, which FromJson reads back as absent; an empty
  // phrase stays an empty string.
  j["SecretRecoveryPhrase"] = record.SecretRecoveryPhrase ? nlohmann::json(*record.SecretRecoveryPhrase) : nlohmann::json();
  return j.dump();
}

std::optional<SaveLocalWalletRecord> LocalUserWalletSaveFileUtil::FromJson(const std::string& text) {
  // The parser's error texts quote the input, so they are never passed on.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  SaveLocalWalletRecord record;
  const auto it = j.find("SecretRecoveryPhrase");
  // A missing or null member is a valid record without a phrase, but a wrong type is not a record:
  // {} ends as None in ReadLocalWalletEntry, {"SecretRecoveryPhrase":5} as Unreadable.
  if (it != j.end() && !it->is_null()) {
    if (!it->is_string()) return std::nullopt;
    record.SecretRecoveryPhrase = it->get<std::string>();
  }
  return record;
}

LocalWalletEntry LocalUserWalletSaveFileUtil::ReadLocalWalletEntry() {
  const auto repository = g_walletSecureRepository.Get();
  if (!repository) return {};
  auto read = repository->Read(SaveLocalWalletName);
  if (read.state == SecureReadState::Unreadable) return {LocalWalletEntryState::Unreadable, {}};
  // An entry with empty text is treated like a missing one, so a later save may write over it.
  if (read.state == SecureReadState::Missing || read.value.empty()) return {};
  auto record = FromJson(read.value);
  if (!record) {
    kiv::KivLog::WarningLog("The stored wallet record cannot be read; it is kept as it is.");
    return {LocalWalletEntryState::Unreadable, {}};
  }
  // Worked out before the record is moved from in the return below.
  const bool stored = record->SecretRecoveryPhrase && !record->SecretRecoveryPhrase->empty();
  return {stored ? LocalWalletEntryState::Stored : LocalWalletEntryState::None, std::move(*record)};
}

// Drops the state, so an unreadable entry looks like an empty record here; use
// ReadLocalWalletEntry where the difference matters.
SaveLocalWalletRecord LocalUserWalletSaveFileUtil::LoadLocalWalletData() { return ReadLocalWalletEntry().record; }

bool LocalUserWalletSaveFileUtil::SaveLocalWalletData(const SaveLocalWalletRecord& record) {
  const auto repository = g_walletSecureRepository.Get();
  if (!repository) return false;
  // Costs a read before every write, but keeps an entry that may still hold a phrase from being
  // replaced. A readable entry is overwritten, even one with a phrase.
  if (ReadLocalWalletEntry().state == LocalWalletEntryState::Unreadable) return false;
  return repository->Save(SaveLocalWalletName, ToJson(record));
}

bool LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored() {
  return ReadLocalWalletEntry().state == LocalWalletEntryState::Stored;
}

bool LocalUserWalletSaveFileUtil::DeleteLocalWalletData() {
  const auto repository = g_walletSecureRepository.Get();
  // The entry's state is not consulted, so this also removes an unreadable entry, after which
  // saving can work again.
  return repository && repository->Delete(SaveLocalWalletName);
}

}  // namespace nerolu
