#pragma once
// LocalUserDataUtil: the static facade of the local user record for pages, dialogs, the
// wallet and the environment code. One instance is made with the repository; it binds the
// facade (held weakly) and Dispose unbinds it. While none is bound every read answers
// empty or false and every operation completes without effect.
//
// The pass code is never handed out: callers verify an entered code with
// VerifyPassCodeAsync, which also records the time of a correct entry.

#include <cstdint>
#include <memory>
#include <string>

#include "game/protocol/Enums.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/time/DateTime.h"

namespace nerolu {

class LocalUserDataRepository;

class LocalUserDataUtil final : public plat::IDisposable {
 public:
  explicit LocalUserDataUtil(const std::shared_ptr<LocalUserDataRepository>& repository);
  ~LocalUserDataUtil() override;
  LocalUserDataUtil(const LocalUserDataUtil&) = delete;
  LocalUserDataUtil& operator=(const LocalUserDataUtil&) = delete;
  void Dispose() override;

  [[nodiscard]] static std::shared_ptr<LocalUserDataRepository> Repository();

  [[nodiscard]] static bool IsNewGame();
  [[nodiscard]] static std::string GetUserId();
  [[nodiscard]] static std::string GetAccessToken();
  [[nodiscard]] static std::string GetTowStepVerificationSecretKey();
  [[nodiscard]] static std::string GetTowStepVerificationOtpUri();
  [[nodiscard]] static bool IsStartGame();
  [[nodiscard]] static bool IsLoadedRemoteMaster();
  [[nodiscard]] static bool IsDownloadAssetVersionSet();
  /// The stored asset version; without one, config "App.Version" (default "1.0.0") and ".0".
  [[nodiscard]] static std::string GetDownloadAssetVersion();
  [[nodiscard]] static bool IsOptEnable();
  [[nodiscard]] static bool IsPasskeyEnable();
  static void SetPasskeyEnable(bool isEnable);
  [[nodiscard]] static bool IsReviewMode();
  static void SetEnvironmentVersion(std::string version);
  [[nodiscard]] static std::string GetEnvironmentVersion();
  [[nodiscard]] static bool IsSetPassCode();

  static void SetInputSuccessTime();
  /// The pass-code re-entry interval in seconds (the project settings give it).
  static void SetInputPassCodeIntervalTimeSec(float seconds);
  /// True when strictly more than the interval has passed since the last correct entry.
  [[nodiscard]] static bool IsInputPassCodeIntervalTimePassed();

  /// Whether `passCode` is the stored one; a correct entry sets the input success time.
  /// Wrong entries in a row lead to waits in which nothing is checked (the repository's
  /// VerifyPassCodeAsync says how); every pad goes through here.
  [[nodiscard]] static plat::Task<bool> VerifyPassCodeAsync(std::string passCode, plat::CancellationToken token);
  /// Whole seconds until an entered pass code is checked again (0: now, or unbound).
  [[nodiscard]] static std::int64_t GetPassCodeWaitSeconds();
  [[nodiscard]] static plat::Task<bool> IsBiometricEnable(plat::CancellationToken token);
  [[nodiscard]] static plat::Task<ETackleRarity> GetMaxOwnedTackleRarityAsync(plat::CancellationToken token);

  static plat::Task<> LoadLocalUserDataAsync(plat::CancellationToken token);
  static plat::Task<> SaveSignInUpAsync(std::string userId, std::string accessToken, plat::CancellationToken token);
  static plat::Task<> SavePassCodeAsync(std::string passCode, plat::CancellationToken token);
  static plat::Task<> DeletePassCodeAsync(plat::CancellationToken token);
  static plat::Task<> SaveIsStartGameAsync(bool value, plat::CancellationToken token);
  static plat::Task<> SaveIsLoadedRemoteMasterAsync(bool value, plat::CancellationToken token);
  static plat::Task<> SaveDownloadAssetVersionAsync(std::string version, plat::CancellationToken token);
  static plat::Task<> SaveMaxOwnedTackleRarityAsync(std::string rarity, plat::CancellationToken token);
  static plat::Task<> SetBiometricEnableAsync(bool value, plat::CancellationToken token);
  static plat::Task<> SetTowStepVerificationOtpUriAsync(std::string uri, plat::CancellationToken token);
  static plat::Task<> ClearTowStepVerificationOtpUriAsync(plat::CancellationToken token);
  static plat::Task<> ClearTowStepVerificationSecretKeyAsync(plat::CancellationToken token);
  static plat::Task<> AddSendToServerTransactionHashAsync(std::string hash, plat::CancellationToken token);
  static plat::Task<> RemoveSendToServerTransactionHashAsync(std::string hash, plat::CancellationToken token);
  static plat::Task<> ClearUserDataAsync(plat::CancellationToken token);
  /// Deletes the record, then reboots the game (the boot controller's reboot, unless a
  /// test has set its own action).
  static plat::Task<> ClearUserDataAndRebootAsync(plat::CancellationToken token);
  /// Replaces the reboot that ClearUserDataAndRebootAsync runs (tests); null restores it.
  static void SetRebootAction(std::function<void()> reboot);
};

}  // namespace nerolu
