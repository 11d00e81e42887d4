#pragma once
// LocalUserDataRepository: the device-local record of the player who uses this device
// (LocalUserData, save name "LocalUserData", version 1), kept in the data model store and
// in its encrypted save file through the save-file data APIs.
//
// Every change re-reads the file, changes the record and writes it back, behind the
// counted loading overlay (closed again on every exit, failures included). Changes of the
// record run one after another (SaveFileLocks), so two changes started together both land.
//
// What never reaches the save file: the access token (kept in secure storage under
// AccessTokenKey; the record's member is written empty), the two-step secret and OTP URI
// (the URI lives in memory for the run; a secret read from an older file is kept in memory
// and dropped from the file), and the pass code itself (a salted PBKDF2 hash is stored; it
// is checked with VerifyPassCodeAsync and never handed out). An older file that still
// carries any of these is rewritten without them when it is first read.
//
// An existing file that cannot be read (damaged, or under another key) is moved aside to
// "<file>.unreadable" by the save-file loader (replacing an earlier one, with a warning
// naming it), and the run starts from the default record, written anew.

#include <functional>
#include <memory>
#include <string>

#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceBase.h"
#include "game/app/env/EnvUtil.h"
#include "game/protocol/Enums.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
class DataModelContainer;
class EventParameter;
}  // namespace kiv
namespace plat::native {
class SecureStorage;
}

namespace nerolu {

struct LocalUserData;

class LocalUserDataRepository final : public kiv::ServiceBase, public IUserEnvironmentSource {
 public:
  static constexpr const char* SaveFileName = "LocalUserData";
  static constexpr std::int32_t SaveFileVersion = 1;
  /// The secure-storage key of the access token.
  static constexpr const char* AccessTokenKey = "LocalUserData.AccessToken";

  LocalUserDataRepository(std::shared_ptr<kiv::DataModelContainer> dataModels,
                          std::shared_ptr<plat::native::SecureStorage> secureStorage);

  /// Loads the record, or creates and writes the empty one when the device has none (or
  /// only an unreadable one, which is moved aside); then listens for the two-step event.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override;
  /// Ends the event subscription.
  void Dispose() override;

  // --- stored-record operations --------------------------------------------------------------
  plat::Task<> CreateEmptyLocalUserDataAsync(plat::CancellationToken token);
  plat::Task<> SaveSignInUpAsync(std::string userId, std::string accessToken, plat::CancellationToken token);
  /// Forgets the sign-in: the user id and the access token.
  plat::Task<> ClearSignInAsync(plat::CancellationToken token);
  plat::Task<> SaveMaxOwnedTackleRarityAsync(std::string rarity, plat::CancellationToken token);
  plat::Task<> SaveIsStartGameAsync(bool isStartGame, plat::CancellationToken token);
  plat::Task<> SaveIsLoadedRemoteMasterAsync(bool isLoaded, plat::CancellationToken token);
  plat::Task<> SaveDownloadAssetVersionAsync(std::string version, plat::CancellationToken token);
  /// Stores a salted hash of `passCode`.
  plat::Task<> SavePassCodeAsync(std::string passCode, plat::CancellationToken token);
  plat::Task<> DeletePassCodeAsync(plat::CancellationToken token);
  /// Whether `passCode` is the stored one; a legacy plain value that matches is replaced by
  /// its hash. Tries are limited, for every pad alike: after PassCodeFreeTries wrong entries
  /// in a row no entry is checked (false at once) for PassCodeFirstWaitSeconds, a wait that
  /// doubles with each further wrong entry up to PassCodeLongestWaitSeconds. The count and
  /// the end of the wait are kept in the record, so a restart does not lift them; a correct
  /// entry clears both.
  plat::Task<bool> VerifyPassCodeAsync(std::string passCode, plat::CancellationToken token);
  static constexpr std::int32_t PassCodeFreeTries = 5;
  static constexpr std::int64_t PassCodeFirstWaitSeconds = 30;
  static constexpr std::int64_t PassCodeLongestWaitSeconds = 3600;
  /// Whole seconds (rounded up) until an entered pass code is checked again; 0 when now.
  [[nodiscard]] std::int64_t PassCodeWaitSeconds() const;
  plat::Task<> ClearTowStepVerificationSecretKeyAsync(plat::CancellationToken token);
  /// Keeps the URI for this run only; nothing is written.
  plat::Task<> SetTowStepVerificationOtpUriAsync(std::string uri, plat::CancellationToken token);
  plat::Task<> ClearTowStepVerificationOtpUriAsync(plat::CancellationToken token);
  plat::Task<> SetBiometricEnableAsync(bool isEnable, plat::CancellationToken token);
  /// Appends the hash; a text that reads as a number not above zero changes nothing.
  plat::Task<> AddSendToServerTransactionHashAsync(std::string hash, plat::CancellationToken token);
  /// Removes the first entry equal to the hash.
  plat::Task<> RemoveSendToServerTransactionHashAsync(std::string hash, plat::CancellationToken token);
  /// Reads only: the file's record becomes the store's record.
  plat::Task<> LoadLocalUserDataAsync(plat::CancellationToken token);
  /// Writes the store's record as it is.
  plat::Task<> SaveLocalUserDataAsync(plat::CancellationToken token);
  /// Deletes the file, the stored access token and the record; then runs `onEnd`.
  plat::Task<> DeleteLocalUserDataAsync(plat::CancellationToken token, std::function<void()> onEnd = {});

  // --- reads ------------------------------------------------------------------------------------
  /// The store's record (a new empty one when the store holds none).
  [[nodiscard]] std::shared_ptr<LocalUserData> GetLocalUserData() const;
  [[nodiscard]] bool IsSetPassCode() const;
  [[nodiscard]] bool IsTowStepVerificationEnable() const;
  [[nodiscard]] std::string UserId() const;
  [[nodiscard]] std::string TowStepVerificationOtpUri() const { return otpUri_; }
  [[nodiscard]] std::string TowStepVerificationSecretKey() const { return secretKey_; }
  [[nodiscard]] bool IsEnableBiometric() const;

  // IUserEnvironmentSource
  [[nodiscard]] std::string AccessToken() const override;
  [[nodiscard]] std::string DownloadAssetVersion() const override;
  [[nodiscard]] std::string EnvironmentVersion() const override { return environmentVersion_; }

  // --- memory only -------------------------------------------------------------------------------
  bool IsEnableOpt = false;
  bool IsEnablePasskey = false;
  void SetEnvironmentVersion(std::string version) { environmentVersion_ = std::move(version); }
  [[nodiscard]] bool IsReviewMode() const;
  /// Sets IsEnableOpt when the event is the game's SetEnableOpt.
  void OnProjectEvent(const kiv::EventParameter& event);

 private:
  using Change = std::function<void(nerolu::LocalUserData&)>;
  plat::Task<> ReadChangeWriteAsync(Change change, plat::CancellationToken token);
  plat::Task<> ReadAsync(plat::CancellationToken token);
  plat::Task<> WriteAsync(plat::CancellationToken token);
  // Moves what must not be written out of the store's record; true when it held any.
  bool TakeSecrets(LocalUserData& record);
  enum class SecureRead { Missing, Found, Unreadable };
  /// Reads the access token into `token`; an entry that cannot be read is logged and left.
  SecureRead ReadAccessToken(std::string* token = nullptr) const;

  std::shared_ptr<kiv::DataModelContainer> dataModels_;
  std::shared_ptr<plat::native::SecureStorage> secureStorage_;
  std::string environmentVersion_;
  std::string otpUri_;
  std::string secretKey_;
  bool heldSecrets_ = false;  // the last read found secrets in the file
  kiv::Handle projectEventHandle_;
};

}  // namespace nerolu
