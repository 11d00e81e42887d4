/*
 * Passes static calls from anywhere in the game to the one bound LocalUserDataRepository, so
 * callers need no reference to it. The constructor binds the repository and installs the clearing
 * steps in SaveDataHooks, and Dispose takes both back. Getters read what the repository holds at
 * that moment, two of the queries load the record first, and the saving and clearing operations
 * mostly go through Forward. The time of the last correct pass code and the re-entry interval live
 * here in file-level variables, not in the repository, so they work without a bound one.
 */
#include "game/app/user/LocalUserDataUtil.h"

#include "framework/core/facade/FacadeSlot.h"
#include "framework/data/config/KivEnv.h"
#include "framework/page/boot/KivBootController.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "game/protocol/save/SaveRecords.h"

namespace nerolu {

namespace {

// Shared by all the static methods; the instance itself holds no state and serves as the owner key
// for Bind and Unbind.
kiv::FacadeSlot<LocalUserDataRepository> g_repository{"LocalUserDataUtil.Repository"};
// Empty unless SetRebootAction fills it; ClearUserDataAndRebootAsync then falls back to the boot
// controller.
kiv::HookSlot<void()> g_reboot{"LocalUserDataUtil.Reboot"};
// MinValue stands for "no correct entry yet": the elapsed time is then huge, so the interval reads
// as passed.
plat::DateTime g_lastInputSuccessTime = plat::DateTime::MinValue();
// Unlike the time above, this is not reset by the constructor or Dispose, so an interval once set
// stays in force for later instances.
float g_inputIntervalSec = 0.0f;

// Runs one repository member function, or completes at once when nothing is bound. The arguments
// are taken by value so that they live in the coroutine frame; references to a caller's
// temporaries could dangle once the coroutine suspends.
template <class F, class... A>
plat::Task<> Forward(F operation, A... args) {
  // The shared pointer stays in scope across the await, which keeps the repository alive even if
  // the facade is unbound meanwhile.
  if (auto repository = g_repository.Get()) {
    auto run = ((*repository).*operation)(std::move(args)...);
    co_await run;
  }
}

}  // namespace

// Starts with no correct entry on record, so one made under an earlier instance does not count.
// The hook lambdas capture nothing and look up the repository when they are called, so they hold
// no pointer to this instance.
LocalUserDataUtil::LocalUserDataUtil(const std::shared_ptr<LocalUserDataRepository>& repository) {
  g_repository.Bind(repository, this);
  g_lastInputSuccessTime = plat::DateTime::MinValue();
  // The steps of deleting every save file that belong to the local user record.
  SaveDataHooks::ClearUserDataAsync = [](plat::CancellationToken token) { return ClearUserDataAsync(std::move(token)); };
  SaveDataHooks::ClearTowStepVerificationOtpUriAsync = [](plat::CancellationToken token) {
    return ClearTowStepVerificationOtpUriAsync(std::move(token));
  };
  SaveDataHooks::ClearTowStepVerificationSecretKeyAsync = [](plat::CancellationToken token) {
    return ClearTowStepVerificationSecretKeyAsync(std::move(token));
  };
}

// Can run after Dispose, so Unbind must accept a second call with the same owner.
LocalUserDataUtil::~LocalUserDataUtil() { g_repository.Unbind(this); }

// Clears the hooks as well as the binding, and forgets the last correct entry so that
// IsInputPassCodeIntervalTimePassed asks for a new one.
void LocalUserDataUtil::Dispose() {
  g_repository.Unbind(this);
  SaveDataHooks::ClearUserDataAsync = nullptr;
  SaveDataHooks::ClearTowStepVerificationOtpUriAsync = nullptr;
  SaveDataHooks::ClearTowStepVerificationSecretKeyAsync = nullptr;
  g_lastInputSuccessTime = plat::DateTime::MinValue();
}

std::shared_ptr<LocalUserDataRepository> LocalUserDataUtil::Repository() { return g_repository.Get(); }

// Also true while no repository is bound, because GetUserId is empty then too. A caller that must
// tell the two cases apart has to check Repository() as well.
bool LocalUserDataUtil::IsNewGame() { return GetUserId().empty(); }

std::string LocalUserDataUtil::GetUserId() {
  const auto r = Repository();
  return r ? r->UserId() : std::string();
}

std::string LocalUserDataUtil::GetAccessToken() {
  const auto r = Repository();
  return r ? r->AccessToken() : std::string();
}

std::string LocalUserDataUtil::GetTowStepVerificationSecretKey() {
  const auto r = Repository();
  return r ? r->TowStepVerificationSecretKey() : std::string();
}

std::string LocalUserDataUtil::GetTowStepVerificationOtpUri() {
  const auto r = Repository();
  return r ? r->TowStepVerificationOtpUri() : std::string();
}

bool LocalUserDataUtil::IsStartGame() {
  const auto r = Repository();
  // The null test must come first: && stops there when nothing is bound, and the record is not
  // touched.
  return r && r->GetLocalUserData()->IsStartGame;
}

bool LocalUserDataUtil::IsLoadedRemoteMaster() {
  const auto r = Repository();
  return r && r->GetLocalUserData()->IsLoadedRemoteMaster;
}

bool LocalUserDataUtil::IsDownloadAssetVersionSet() {
  const auto r = Repository();
  return r && !r->DownloadAssetVersion().empty();
}

std::string LocalUserDataUtil::GetDownloadAssetVersion() {
  const auto r = Repository();
  std::string version = r ? r->DownloadAssetVersion() : std::string();
  return version.empty() ? kiv::KivEnv::GetConfigAppVersion() + ".0" : version;
}

bool LocalUserDataUtil::IsOptEnable() {
  const auto r = Repository();
  return r && r->IsEnableOpt;
}

bool LocalUserDataUtil::IsPasskeyEnable() {
  const auto r = Repository();
  return r && r->IsEnablePasskey;
}

// Assigns the repository's member directly, with no task to await; while unbound the value is
// dropped.
void LocalUserDataUtil::SetPasskeyEnable(bool isEnable) {
  if (const auto r = Repository()) r->IsEnablePasskey = isEnable;
}

bool LocalUserDataUtil::IsReviewMode() {
  const auto r = Repository();
  return r && r->IsReviewMode();
}

void LocalUserDataUtil::SetEnvironmentVersion(std::string version) {
  if (const auto r = Repository()) r->SetEnvironmentVersion(std::move(version));
}

std::string LocalUserDataUtil::GetEnvironmentVersion() {
  const auto r = Repository();
  return r ? r->EnvironmentVersion() : std::string();
}

bool LocalUserDataUtil::IsSetPassCode() {
  const auto r = Repository();
  return r && r->IsSetPassCode();
}

void LocalUserDataUtil::SetInputSuccessTime() { g_lastInputSuccessTime = plat::DateTime::UtcNow(); }

void LocalUserDataUtil::SetInputPassCodeIntervalTimeSec(float seconds) { g_inputIntervalSec = seconds; }

// The comparison is strict: with an interval of 60, exactly 60 seconds gives false and 60.5 gives
// true. With the initial interval of 0, any positive elapsed time counts as passed.
bool LocalUserDataUtil::IsInputPassCodeIntervalTimePassed() {
  const double passed = (plat::DateTime::UtcNow() - g_lastInputSuccessTime).TotalSeconds();
  return passed > static_cast<double>(g_inputIntervalSec);
}

// False means either a wrong code or no bound repository. Only a true result moves the input
// success time, so a failed entry does not extend the interval.
plat::Task<bool> LocalUserDataUtil::VerifyPassCodeAsync(std::string passCode, plat::CancellationToken token) {
  const auto r = Repository();
  if (!r) co_return false;
  auto verify = r->VerifyPassCodeAsync(std::move(passCode), std::move(token));
  const bool ok = co_await verify;
  if (ok) SetInputSuccessTime();
  co_return ok;
}

std::int64_t LocalUserDataUtil::GetPassCodeWaitSeconds() {
  const auto r = Repository();
  return r ? r->PassCodeWaitSeconds() : 0;
}

// Awaits the load before reading, so the answer comes from the loaded record, whereas IsStartGame
// and the other plain getters start no load. The local pointer keeps the repository valid for the
// read after the await.
plat::Task<bool> LocalUserDataUtil::IsBiometricEnable(plat::CancellationToken token) {
  const auto r = Repository();
  if (!r) co_return false;
  co_await r->LoadLocalUserDataAsync(std::move(token));
  co_return r->GetLocalUserData()->IsEnableBiometric;
}

// Loads first, as IsBiometricEnable does; COMMON is the answer while unbound.
plat::Task<ETackleRarity> LocalUserDataUtil::GetMaxOwnedTackleRarityAsync(plat::CancellationToken token) {
  const auto r = Repository();
  if (!r) co_return ETackleRarity::COMMON;
  co_await r->LoadLocalUserDataAsync(std::move(token));
  co_return r->GetLocalUserData()->MaxOwnedTackleRarityValue();
}

// This and the following wrappers are not coroutines themselves: they move their arguments into
// Forward and return its task, so the caller need not keep the strings alive.
plat::Task<> LocalUserDataUtil::LoadLocalUserDataAsync(plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::LoadLocalUserDataAsync, std::move(token));
}
plat::Task<> LocalUserDataUtil::SaveSignInUpAsync(std::string userId, std::string accessToken,
                                                  plat::CancellationToken token) {
  // Both strings have the same type, so the compiler would not catch a swap; the order must match
  // the repository's parameters.
  return Forward(&LocalUserDataRepository::SaveSignInUpAsync, std::move(userId), std::move(accessToken),
                 std::move(token));
}
plat::Task<> LocalUserDataUtil::SavePassCodeAsync(std::string passCode, plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::SavePassCodeAsync, std::move(passCode), std::move(token));
}
plat::Task<> LocalUserDataUtil::DeletePassCodeAsync(plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::DeletePassCodeAsync, std::move(token));
}
plat::Task<> LocalUserDataUtil::SaveIsStartGameAsync(bool value, plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::SaveIsStartGameAsync, value, std::move(token));
}
plat::Task<> LocalUserDataUtil::SaveIsLoadedRemoteMasterAsync(bool value, plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::SaveIsLoadedRemoteMasterAsync, value, std::move(token));
}
plat::Task<> LocalUserDataUtil::SaveDownloadAssetVersionAsync(std::string version, plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::SaveDownloadAssetVersionAsync, std::move(version), std::move(token));
}
plat::Task<> LocalUserDataUtil::SaveMaxOwnedTackleRarityAsync(std::string rarity, plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::SaveMaxOwnedTackleRarityAsync, std::move(rarity), std::move(token));
}
plat::Task<> LocalUserDataUtil::SetBiometricEnableAsync(bool value, plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::SetBiometricEnableAsync, value, std::move(token));
}
plat::Task<> LocalUserDataUtil::SetTowStepVerificationOtpUriAsync(std::string uri, plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::SetTowStepVerificationOtpUriAsync, std::move(uri), std::move(token));
}
plat::Task<> LocalUserDataUtil::ClearTowStepVerificationOtpUriAsync(plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::ClearTowStepVerificationOtpUriAsync, std::move(token));
}
plat::Task<> LocalUserDataUtil::ClearTowStepVerificationSecretKeyAsync(plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::ClearTowStepVerificationSecretKeyAsync, std::move(token));
}
plat::Task<> LocalUserDataUtil::AddSendToServerTransactionHashAsync(std::string hash, plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::AddSendToServerTransactionHashAsync, std::move(hash), std::move(token));
}
plat::Task<> LocalUserDataUtil::RemoveSendToServerTransactionHashAsync(std::string hash, plat::CancellationToken token) {
  return Forward(&LocalUserDataRepository::RemoveSendToServerTransactionHashAsync, std::move(hash), std::move(token));
}

// Deletes without handing over a reboot action. The constructor installs this as a SaveDataHooks
// step, so a reboot added here would also run in the middle of deleting the save files.
plat::Task<> LocalUserDataUtil::ClearUserDataAsync(plat::CancellationToken token) {
  const auto r = Repository();
  if (r) co_await r->DeleteLocalUserDataAsync(std::move(token));
}

// While unbound this neither deletes nor reboots.
plat::Task<> LocalUserDataUtil::ClearUserDataAndRebootAsync(plat::CancellationToken token) {
  const auto r = Repository();
  if (!r) co_return;
  // Handed to the repository, which runs it as part of the deletion. The choice of action is made
  // when the lambda runs, so a SetRebootAction call made before that moment still takes effect.
  std::function<void()> reboot = [] {
    if (g_reboot) {
      g_reboot();
    } else {
      kiv::KivBootController::RebootGame();
    }
  };
  auto run = r->DeleteLocalUserDataAsync(std::move(token), std::move(reboot));
  co_await run;
}

void LocalUserDataUtil::SetRebootAction(std::function<void()> reboot) { g_reboot = std::move(reboot); }

}  // namespace nerolu
