/*
 * Keeps one player record in step between the data model store and its save file, with the access
 * token held in secure storage and the two-step values in memory. Nearly all changes go through
 * ReadChangeWriteAsync, which locks the file, reads it into the store, applies a small callback
 * and writes the result. ReadAsync and WriteAsync take no lock themselves, so their callers must
 * hold it. Both pass the record through TakeSecrets, which strips what the file must not contain.
 * Pass code checks build on the same path, so wrong entries are counted in the file.
 */
#include "game/app/user/LocalUserDataRepository.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/save/KivSave.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/app/user/PassCodeHash.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/protocol/save/SaveDateDefaultValue.h"
#include "platform/native/SecureStorage.h"
#include "platform/numeric/NumberParse.h"
#include "platform/time/DateTime.h"

namespace nerolu {

namespace {

// The game's event attribute and the event that reports the authenticator switched on.
constexpr std::int64_t kProjectEventAtt = kiv::Kiv::H("Project");
constexpr std::int64_t kSetEnableOpt = kiv::Kiv::H("SetEnableOpt");
// A tick is 100 nanoseconds, so a wait of 30 seconds is 300,000,000 ticks.
constexpr std::int64_t kPassCodeTicksPerSecond = 10'000'000;

// The counted loading overlay, open for the life of this object.
class LoadingScope {
 public:
  LoadingScope() { kiv::KivUI::OpenLoading(); }
  ~LoadingScope() { kiv::KivUI::CloseLoading(); }
  // A copy would close the overlay a second time and upset the count.
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
};

}  // namespace

// Either dependency may be null: without a store reads see an empty record, and without secure
// storage the access token counts as missing.
LocalUserDataRepository::LocalUserDataRepository(std::shared_ptr<kiv::DataModelContainer> dataModels,
                                                 std::shared_ptr<plat::native::SecureStorage> secureStorage)
    : dataModels_(std::move(dataModels)), secureStorage_(std::move(secureStorage)) {}

void LocalUserDataRepository::Dispose() {
  // The subscribed callback captures this object, so it has to be removed while the object still
  // lives.
  kiv::KivEvent::UnSubscribe(projectEventHandle_);
  ServiceBase::Dispose();
}

std::shared_ptr<LocalUserData> LocalUserDataRepository::GetLocalUserData() const {
  // The record made here is not put into the store, so changes to it are seen by nobody else.
  if (!dataModels_ || !dataModels_->Contains<LocalUserData>()) return std::make_shared<LocalUserData>();
  return dataModels_->Get<LocalUserData>();
}

// --- reading and writing -------------------------------------------------------------------------

bool LocalUserDataRepository::TakeSecrets(LocalUserData& record) {
  // Each secret found is emptied in the record, whether or not its value is kept elsewhere. The
  // result tells InitializeServiceAsync that the file itself still needs rewriting.
  bool held = false;
  if (!record.AccessToken.empty()) {
    // A token from an older file moves to secure storage unless a newer one is there.
    if (secureStorage_ && ReadAccessToken() == SecureRead::Missing) secureStorage_->Set(AccessTokenKey, record.AccessToken);
    record.AccessToken.clear();
    held = true;
  }
  if (!record.TowStepVerificationSecretKey.empty()) {
    // The exchange moves the value to memory and leaves the member empty in one step; an empty
    // member never overwrites a value already held in memory.
    secretKey_ = std::exchange(record.TowStepVerificationSecretKey, std::string());
    held = true;
  }
  if (!record.TowStepVerificationOtpUri.empty()) {
    otpUri_ = std::exchange(record.TowStepVerificationOtpUri, std::string());
    held = true;
  }
  return held;
}

plat::Task<> LocalUserDataRepository::ReadAsync(plat::CancellationToken token) {
  auto read = std::make_shared<LocalUserDataSaveFileReadApi>();
  read->FileName = SaveFileName;
  read->RequiredVersion = SaveFileVersion;
  read->DefaultData = SaveDateDefaultValue::DefaultLocalUserData();
  auto run = kiv::KivDataApi::ExecuteAsync(read, token);
  co_await run;
  // Throwing here stops ReadChangeWriteAsync before its change and its write, so a failed read
  // cannot overwrite the file with other data.
  if (read->ResultType() != kiv::DataApiResultType::Success) {
    throw std::runtime_error("the local user data could not be read");
  }
  // The record a read stores never keeps what must not be written.
  heldSecrets_ = TakeSecrets(*GetLocalUserData());
}

plat::Task<> LocalUserDataRepository::WriteAsync(plat::CancellationToken token) {
  // Secrets put into the record since the last read are taken out here too. The result is ignored
  // because heldSecrets_ describes what a read found.
  TakeSecrets(*GetLocalUserData());
  auto write = std::make_shared<LocalUserDataSaveFileWriteApi>();
  write->FileName = SaveFileName;
  write->Version = SaveFileVersion;
  auto run = kiv::KivDataApi::ExecuteAsync(write, token);
  co_await run;
  if (write->ResultType() != kiv::DataApiResultType::Success) {
    throw std::runtime_error("the local user data could not be written");
  }
}

plat::Task<> LocalUserDataRepository::ReadChangeWriteAsync(Change change, plat::CancellationToken token) {
  // The lock spans both file operations, so a second change starts from the file the first one
  // wrote. Locals are destroyed in reverse order, also on an exception: the overlay closes first,
  // then the lock is released.
  auto lock = co_await SaveFileLocks::LockAsync(SaveFileName, token);
  LoadingScope loading;
  co_await ReadAsync(token);
  change(*GetLocalUserData());
  co_await WriteAsync(token);
}

plat::Task<> LocalUserDataRepository::InitializeServiceAsync(plat::CancellationToken token) {
  // A secure-storage file that cannot be read at all is kept aside (with a warning), as an
  // unreadable save file is: the sign-in it held is gone and the player signs in again.
  if (secureStorage_) (void)secureStorage_->SetAsideIfUnreadable();
  // The save-file loader keeps an unreadable file aside (and logs it), so that the read
  // yields the default record; with no file left the empty record is written.
  if (kiv::KivSave::IsSaveFileExist(SaveFileName)) co_await LoadLocalUserDataAsync(token);
  // Asked again after the load, because loading may have moved an unreadable file aside; that case
  // then continues like a first start.
  const bool created = !kiv::KivSave::IsSaveFileExist(SaveFileName);
  if (created) {
    co_await CreateEmptyLocalUserDataAsync(token);
  } else if (heldSecrets_) {
    // An older file may still hold the token, the two-step values or a plain pass code in
    // the clear; the first read moved them out, and this write removes them from the file.
    auto lock = co_await SaveFileLocks::LockAsync(SaveFileName, token);
    // The record loaded above is already stripped, so writing it without another read is enough.
    // The load has released its own lock by now.
    co_await WriteAsync(token);
  }
  // Dropping an earlier handle first keeps a repeated initialization from leaving two
  // subscriptions.
  kiv::KivEvent::UnSubscribe(projectEventHandle_);
  projectEventHandle_ = kiv::KivEvent::Subscribe(
      this, [this](const kiv::EventParameter& event) { OnProjectEvent(event); }, kProjectEventAtt);
}

void LocalUserDataRepository::OnProjectEvent(const kiv::EventParameter& event) {
  // Other events with the same attribute are ignored, and the handler only ever switches the flag
  // on.
  if (event.Id == kSetEnableOpt) IsEnableOpt = true;
}

// --- the operations -------------------------------------------------------------------------------

plat::Task<> LocalUserDataRepository::CreateEmptyLocalUserDataAsync(plat::CancellationToken token) {
  // The read inside fills the record from the file or the default data first; members not assigned
  // below keep what it gave.
  return ReadChangeWriteAsync(
      [](LocalUserData& r) {
        r.UserId.clear();
        r.AccessToken.clear();
        r.PassCode.clear();
        r.TowStepVerificationSecretKey.clear();
        r.TowStepVerificationOtpUri.clear();
        r.DownloadAssetVersion.clear();
        r.IsEnableBiometric = false;
        r.IsStartGame = false;
        r.IsLoadedRemoteMaster = false;
        // The list becomes present but empty, replacing one the read may have brought.
        r.SendToServerTransactionHashList.emplace();
        r.MaxOwnedTackleRarity = "Default";
      },
      std::move(token));
}

plat::Task<> LocalUserDataRepository::SaveSignInUpAsync(std::string userId, std::string accessToken,
                                                         plat::CancellationToken token) {
  return ReadChangeWriteAsync(
      [this, userId = std::move(userId), accessToken = std::move(accessToken)](LocalUserData& r) {
        r.UserId = userId;
        // This runs after the read, which may itself have moved an older token into secure
        // storage, so the new sign-in wins. A failed read never gets here and leaves the stored
        // token alone.
        if (secureStorage_) {
          if (accessToken.empty()) {
            secureStorage_->Remove(AccessTokenKey);
          } else {
            secureStorage_->Set(AccessTokenKey, accessToken);
          }
        }
      },
      std::move(token));
}

plat::Task<> LocalUserDataRepository::ClearSignInAsync(plat::CancellationToken token) {
  // The empty id blanks the record's user, and the empty token makes the callback remove the
  // secure-storage entry.
  return SaveSignInUpAsync({}, {}, std::move(token));
}

plat::Task<> LocalUserDataRepository::SaveMaxOwnedTackleRarityAsync(std::string rarity, plat::CancellationToken token) {
  return ReadChangeWriteAsync([rarity = std::move(rarity)](LocalUserData& r) { r.MaxOwnedTackleRarity = rarity; },
                              std::move(token));
}

plat::Task<> LocalUserDataRepository::SaveIsStartGameAsync(bool isStartGame, plat::CancellationToken token) {
  return ReadChangeWriteAsync([isStartGame](LocalUserData& r) { r.IsStartGame = isStartGame; }, std::move(token));
}

plat::Task<> LocalUserDataRepository::SaveIsLoadedRemoteMasterAsync(bool isLoaded, plat::CancellationToken token) {
  return ReadChangeWriteAsync([isLoaded](LocalUserData& r) { r.IsLoadedRemoteMaster = isLoaded; }, std::move(token));
}

plat::Task<> LocalUserDataRepository::SaveDownloadAssetVersionAsync(std::string version, plat::CancellationToken token) {
  return ReadChangeWriteAsync(
      [version = std::move(version)](LocalUserData& r) { r.DownloadAssetVersion = version; }, std::move(token));
}

plat::Task<> LocalUserDataRepository::SavePassCodeAsync(std::string passCode, plat::CancellationToken token) {
  // Hashing comes before the queued change, so the callback carries only the hash and not the
  // entered code.
  std::string hash = PassCodeHash::Make(passCode);
  return ReadChangeWriteAsync([hash = std::move(hash)](LocalUserData& r) { r.PassCode = hash; }, std::move(token));
}

plat::Task<> LocalUserDataRepository::DeletePassCodeAsync(plat::CancellationToken token) {
  return ReadChangeWriteAsync([](LocalUserData& r) { r.PassCode.clear(); }, std::move(token));
}

std::int64_t LocalUserDataRepository::PassCodeWaitSeconds() const {
  const auto lockedUntil = GetLocalUserData()->PassCodeLockedUntilTicks;
  if (!lockedUntil) return 0;
  const std::int64_t left = *lockedUntil - plat::DateTime::UtcNow().Ticks();
  if (left <= 0) return 0;
  // Rounds up, so a running wait never shows as 0, which VerifyPassCodeAsync takes as permission
  // to compare. One tick left gives 1 second, and 10,000,001 ticks give 2.
  return (left + kPassCodeTicksPerSecond - 1) / kPassCodeTicksPerSecond;
}

plat::Task<bool> LocalUserDataRepository::VerifyPassCodeAsync(std::string passCode, plat::CancellationToken token) {
  // Brings in the count and wait kept in the file. The load's lock is released when it returns,
  // which the changes below need because they take the lock themselves.
  co_await LoadLocalUserDataAsync(token);
  // While the wait runs nothing is compared: a guess then tells nothing.
  if (PassCodeWaitSeconds() > 0) co_return false;
  const auto held = GetLocalUserData();
  // Copied because a later read may replace or alter the store's record; the copy is compared
  // again further down.
  const std::string stored = held->PassCode;
  if (!PassCodeHash::Verify(stored, passCode)) {
    // Taken before the change waits for the lock, so the penalty runs from the moment of the wrong
    // entry.
    const std::int64_t now = plat::DateTime::UtcNow().Ticks();
    // Built outside the await: gcc 12 destroys a capturing lambda of an awaited expression twice.
    auto count = ReadChangeWriteAsync(
        [now](LocalUserData& r) {
          // Counts from the record just re-read under the lock, so wrong entries checked side by
          // side are each counted.
          const std::int32_t failed = r.PassCodeFailedCount.value_or(0) + 1;
          r.PassCodeFailedCount = failed;
          if (failed < PassCodeFreeTries) return;
          std::int64_t wait = PassCodeFirstWaitSeconds;
          // Doubles once for each failure past the fifth: the 5th gives 30 seconds, the 6th 60,
          // the 11th 1920. The 12th reaches 3840, which the next line cuts to 3600. Stopping at
          // the limit also keeps a very large count from overflowing the product.
          for (std::int32_t i = PassCodeFreeTries; i < failed && wait < PassCodeLongestWaitSeconds; ++i) wait *= 2;
          wait = std::min(wait, PassCodeLongestWaitSeconds);
          r.PassCodeLockedUntilTicks = now + wait * kPassCodeTicksPerSecond;
        },
        token);
    co_await count;
    co_return false;
  }
  const bool rehash = !PassCodeHash::IsHash(stored);
  // An ordinary correct entry, with a hash stored and nothing counted against it, returns without
  // writing the file.
  const bool heldAgainst = held->PassCodeFailedCount.has_value() || held->PassCodeLockedUntilTicks.has_value();
  if (rehash || heldAgainst) {
    // A plain value from an older file is kept from now on as a hash of the same code; a
    // correct entry clears the wrong ones before it.
    std::string hash = rehash ? PassCodeHash::Make(passCode) : std::string();
    auto change = ReadChangeWriteAsync(
        [stored, hash = std::move(hash)](LocalUserData& r) {
          // An empty hash means no replacement is due. The comparison protects a pass code that
          // another change saved between the check above and this lock: the newer one stays.
          if (!hash.empty() && r.PassCode == stored) r.PassCode = hash;
          r.PassCodeFailedCount.reset();
          r.PassCodeLockedUntilTicks.reset();
        },
        token);
    co_await change;
  }
  co_return true;
}

plat::Task<> LocalUserDataRepository::ClearTowStepVerificationSecretKeyAsync(plat::CancellationToken token) {
  // Reads move this value out of the record into secretKey_, and IsTowStepVerificationEnable looks
  // only there, so clearing the member alone would not be enough.
  secretKey_.clear();
  return ReadChangeWriteAsync([](LocalUserData& r) { r.TowStepVerificationSecretKey.clear(); }, std::move(token));
}

plat::Task<> LocalUserDataRepository::SetTowStepVerificationOtpUriAsync(std::string uri, plat::CancellationToken token) {
  // This is not a coroutine: a cancelled token throws at the call itself, before the held URI
  // changes.
  token.ThrowIfCancellationRequested();
  otpUri_ = std::move(uri);
  return plat::Task<>::CompletedTask();
}

plat::Task<> LocalUserDataRepository::ClearTowStepVerificationOtpUriAsync(plat::CancellationToken token) {
  otpUri_.clear();
  return ReadChangeWriteAsync([](LocalUserData& r) { r.TowStepVerificationOtpUri.clear(); }, std::move(token));
}

plat::Task<> LocalUserDataRepository::SetBiometricEnableAsync(bool isEnable, plat::CancellationToken token) {
  return ReadChangeWriteAsync([isEnable](LocalUserData& r) { r.IsEnableBiometric = isEnable; }, std::move(token));
}

plat::Task<> LocalUserDataRepository::AddSendToServerTransactionHashAsync(std::string hash,
                                                                          plat::CancellationToken token) {
  // A text such as "0" or "-1" finishes here without lock, overlay or write; a text that is no
  // number goes on to be stored.
  if (const auto number = plat::TryParse<double>(hash); number && *number <= 0) return plat::Task<>::CompletedTask();
  return ReadChangeWriteAsync(
      [hash = std::move(hash)](LocalUserData& r) {
        // The list is optional in the record, so the first hash may have to create it. Duplicates
        // are kept.
        if (!r.SendToServerTransactionHashList) r.SendToServerTransactionHashList.emplace();
        r.SendToServerTransactionHashList->push_back(hash);
      },
      std::move(token));
}

plat::Task<> LocalUserDataRepository::RemoveSendToServerTransactionHashAsync(std::string hash,
                                                                             plat::CancellationToken token) {
  return ReadChangeWriteAsync(
      [hash = std::move(hash)](LocalUserData& r) {
        if (!r.SendToServerTransactionHashList) return;
        auto& list = *r.SendToServerTransactionHashList;
        // One call removes one entry: taking a from [a, b, a] leaves [b, a]. An unknown hash
        // leaves the list as it was, though the record is still written.
        if (const auto it = std::find(list.begin(), list.end(), hash); it != list.end()) list.erase(it);
      },
      std::move(token));
}

plat::Task<> LocalUserDataRepository::LoadLocalUserDataAsync(plat::CancellationToken token) {
  auto lock = co_await SaveFileLocks::LockAsync(SaveFileName, token);
  LoadingScope loading;
  co_await ReadAsync(token);
  // Fills the rarity in the store's record only; the file is not written here.
  if (auto record = GetLocalUserData(); record->MaxOwnedTackleRarity.empty()) record->MaxOwnedTackleRarity = "Default";
}

plat::Task<> LocalUserDataRepository::SaveLocalUserDataAsync(plat::CancellationToken token) {
  // Unlike the other changes this does not read first, since a read would discard what the caller
  // changed in the store's record. The file's earlier content is therefore replaced outright.
  auto lock = co_await SaveFileLocks::LockAsync(SaveFileName, token);
  co_await WriteAsync(token);
}

plat::Task<> LocalUserDataRepository::DeleteLocalUserDataAsync(plat::CancellationToken token, std::function<void()> onEnd) {
  auto lock = co_await SaveFileLocks::LockAsync(SaveFileName, token);
  LoadingScope loading;
  auto remove = std::make_shared<LocalUserDataSaveFileDeleteApi>();
  remove->FileName = SaveFileName;
  auto run = kiv::KivDataApi::ExecuteAsync(remove, token);
  co_await run;
  if (secureStorage_) secureStorage_->Remove(AccessTokenKey);
  otpUri_.clear();
  secretKey_.clear();
  if (dataModels_) dataModels_->Clear<LocalUserData>();
  // Runs last, with the record already gone but the lock and overlay still held. It must not block
  // on another operation that locks this file, because that one cannot start until the callback
  // returns.
  if (onEnd) onEnd();
}

// --- reads ------------------------------------------------------------------------------------------

bool LocalUserDataRepository::IsSetPassCode() const { return !GetLocalUserData()->PassCode.empty(); }

// Judged by the secret in memory, as the record's member is emptied on every read and write.
bool LocalUserDataRepository::IsTowStepVerificationEnable() const { return !secretKey_.empty(); }

std::string LocalUserDataRepository::UserId() const { return GetLocalUserData()->UserId; }

bool LocalUserDataRepository::IsEnableBiometric() const { return GetLocalUserData()->IsEnableBiometric; }

std::string LocalUserDataRepository::AccessToken() const {
  // Stays empty for both a missing and an unreadable entry, so callers see either case as signed
  // out.
  std::string token;
  (void)ReadAccessToken(&token);
  return token;
}

LocalUserDataRepository::SecureRead LocalUserDataRepository::ReadAccessToken(std::string* token) const {
  // Callers that only need the state pass no string. Unreadable is kept apart from Missing so that
  // TakeSecrets does not put an older token from the file over an entry that exists but cannot be
  // read.
  if (!secureStorage_) return SecureRead::Missing;
  try {
    auto value = secureStorage_->Get(AccessTokenKey);
    if (!value) return SecureRead::Missing;
    if (token) *token = std::move(*value);
    return SecureRead::Found;
  } catch (const plat::native::SecureStorageException& e) {
    // Kept as it is (a later sign-in replaces it); the player is signed out meanwhile.
    kiv::KivLog::WarningLog(std::string("The access token cannot be read: ") + e.what());
    return SecureRead::Unreadable;
  }
}

std::string LocalUserDataRepository::DownloadAssetVersion() const { return GetLocalUserData()->DownloadAssetVersion; }

bool LocalUserDataRepository::IsReviewMode() const { return EnvUtil::IsReviewMode(); }

}  // namespace nerolu
