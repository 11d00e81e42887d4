/*
 * Serves the player's tackles and passes tackle operations on to one shared domain object. The
 * lists live in that domain, while the cached flags, the loading flag and the load time live in
 * the service, so clearing a cache resets a flag and leaves the old list in place. A read of the
 * owned list is answered at once when the cache holds and nothing loads; otherwise it enters a
 * coroutine that takes the loading flag and decides again. The operations await the domain first
 * and then hand back its answer, without touching the flags or the load time.
 */
#include "game/domain/tackle/TackleInfoService.h"

#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace nerolu {

TackleInfoService::TackleInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                                     plat::di::IObjectResolver* lifetimeScope)
    : DomainServiceBase(lifetimeScope), projectSettings_(std::move(projectSettings)) {
  // Tests the member because the parameter has already been moved from. The age checks dereference
  // the settings without a test of their own and rely on this throw.
  if (!projectSettings_) throw std::invalid_argument("TackleInfoService needs the project settings");
}

// An ordinary function, not a coroutine: it either wraps the held list in a finished ReadTask or
// hands all three arguments to GuardedLoadAsync. A query, a forced call or a running load skips
// the short path.
ReadTask<TackleEntityList> TackleInfoService::GetTackleInfoAsync(std::shared_ptr<TacklesQueryInput> input, bool isForce,
                                                                 plat::CancellationToken token) {
  // While nothing loads, the guard would be taken and released at once: a hit needs no frame.
  if (!isLoadingTackleInfoCached_ && !input && !isForce) {
    // Age only lowers the flag; the list itself stays until a load replaces it. With a setting of
    // 300, a list loaded 400 seconds ago fails the next test and goes to the guarded load, while
    // one loaded 100 seconds ago is returned.
    if (IsExpired(tackleInfoCacheUtcDateTime_, projectSettings_->collectionCacheExpirationDateSec))
      isTackleInfoCached_ = false;
    if (isTackleInfoCached_) return ReadTask<TackleEntityList>::Ready(tackleInfoDomain_->TackleEntityList());
  }
  return ReadTask<TackleEntityList>(GuardedLoadAsync(std::move(input), isForce, std::move(token)));
}

plat::Task<TackleEntityList> TackleInfoService::GuardedLoadAsync(std::shared_ptr<TacklesQueryInput> input, bool isForce,
                                                                 plat::CancellationToken token) {
  const auto call = BeginCall(token);
  // Only a call that finds a load running gives up its force. After the wait it goes through the
  // same checks as a fresh call: if the other load succeeded, the cached list answers it, and if
  // that load threw, the flag is still false and this call sends its own request.
  if (isLoadingTackleInfoCached_) {
    isForce = false;  // the running call's answer serves this one
    co_await WaitWhileLoading(isLoadingTackleInfoCached_, token);
  }
  // Taken after the wait and before the first request, and held by a local until the coroutine
  // ends. Query calls hold it too, so a plain read that arrives during a query waits as well.
  LoadingFlagHold loading(isLoadingTackleInfoCached_);
  // The copied pointer keeps the domain alive in the coroutine frame while a request is suspended.
  auto domain = tackleInfoDomain_;
  // Age is tested here again because time may have passed in the wait, and because calls that
  // skipped the short path have not tested it yet.
  if (IsExpired(tackleInfoCacheUtcDateTime_, projectSettings_->collectionCacheExpirationDateSec))
    isTackleInfoCached_ = false;
  // Returns before the flag and time are written below, so a filtered answer is never recorded as
  // a load of the full list.
  if (input) co_return co_await domain->LoadTackleInfoAsync(std::move(input), token);
  if (!isForce && isTackleInfoCached_) co_return domain->TackleEntityList();
  // Lowered before the request, so a load that throws leaves the list marked as not cached and the
  // next call tries again. This matters for a forced call, which may arrive with the flag still
  // true.
  isTackleInfoCached_ = false;
  (void)co_await domain->LoadTackleInfoAsync(nullptr, token);
  isTackleInfoCached_ = true;
  // Age counts from the moment the reply is in, not from the request. No other place sets this
  // time, so storing a single tackle does not prolong the life of the list.
  tackleInfoCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->TackleEntityList();
}

// Unlike the owned list, this one has no age limit and no loading guard: a cached list serves
// until it is cleared or forced, and calls that overlap before the first reply each send a
// request. Force lowers the flag first, so a failed reload is not followed by a cached answer.
ReadTask<TackleEntityList> TackleInfoService::GetMintableTackleInfoAsync(bool isForce, plat::CancellationToken token) {
  if (isForce)
    isMintableCached_ = false;
  else if (isMintableCached_)
    return ReadTask<TackleEntityList>::Ready(tackleInfoDomain_->MintableTackleEntityList());
  return ReadTask<TackleEntityList>(LoadMintableAsync(std::move(token)));
}

plat::Task<TackleEntityList> TackleInfoService::LoadMintableAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_await domain->LoadMintableTackleInfoAsync(token);
  // Reached only when the load did not throw; a failure leaves the flag false.
  isMintableCached_ = true;
  co_return domain->MintableTackleEntityList();
}

// Searches the list as it is held now and starts no load, so an id that has not been loaded yet
// gives the empty entity.
TackleEntity TackleInfoService::GetTackleInfoUseId(const TackleId& id) const {
  return FindById(tackleInfoDomain_->TackleEntityList().Tackles, id.Value);
}

// Same domain call as AddOrUpdateTackleApiAsync below, for callers that want the list refreshed
// and not the record. A failure still reaches whoever awaits the task.
plat::Task<> TackleInfoService::ReloadTackleInfoCacheUseIdAsync(TackleId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  (void)co_await domain->AddOrUpdateTackleApiAsync(std::move(id), token);
}

plat::Task<TackleEntity> TackleInfoService::AddOrUpdateTackleApiAsync(TackleId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_return co_await domain->AddOrUpdateTackleApiAsync(std::move(id), token);
}

// The prepare calls share one pattern: the domain stores the reply in an entity of its own, and
// the result is read from there after the await. Reading it earlier would give the entity of a
// previous call. The stored entity also stays readable through Domain().
plat::Task<std::shared_ptr<PrepareUpgradingTackleLevelResult>> TackleInfoService::PrepareUpgradingTackleLevelAsync(
    TackleId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_await domain->PrepareUpgradingTackleLevelAsync(std::move(id), token);
  co_return domain->PrepareUpgradingTackleLevelEntity().PrepareUpgradingTackleLevelResult;
}

plat::Task<std::shared_ptr<PrepareBoostingTackleLevelUpgradeResult>>
TackleInfoService::PrepareBoostingTackleLevelUpgradeAsync(TackleId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_await domain->PrepareBoostingTackleLevelUpgradeAsync(std::move(id), token);
  co_return domain->PrepareBoostingTackleLevelUpgradeEntity().PrepareBoostingTackleLevelUpgradeResult;
}

plat::Task<std::shared_ptr<PrepareListingTackleResult>> TackleInfoService::PrepareListingTackleAsync(
    TackleId id, std::string price, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_await domain->PrepareListingTackleAsync(std::move(id), std::move(price), token);
  co_return domain->PrepareListingTackleEntity().PrepareListingTackleResult;
}

plat::Task<std::shared_ptr<PrepareUnlockingTackleSkillResult>> TackleInfoService::PrepareUnlockingTackleSkillAsync(
    TackleId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_await domain->PrepareUnlockingTackleSkillAsync(std::move(id), token);
  co_return domain->PrepareUnlockingTackleSkillEntity().PrepareUnlockingTackleSkillResult;
}

plat::Task<std::shared_ptr<PrepareRepairingTackleResult>> TackleInfoService::PrepareRepairingTackleAsync(
    TackleId tackleId, TackleId consumingTackleId, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_await domain->PrepareRepairingTackleAsync(std::move(tackleId), std::move(consumingTackleId), token);
  co_return domain->PrepareRepairingTackleEntity().PrepareRepairingTackleResult;
}

plat::Task<std::shared_ptr<PrepareMintingTackleBoxResult>> TackleInfoService::PrepareMintingTackleBoxAsync(
    TackleId parentTackleAId, TackleId parentTackleBId, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_await domain->PrepareMintingTackleBoxAsync(std::move(parentTackleAId), std::move(parentTackleBId), token);
  co_return domain->PrepareMintingTackleBoxEntity().PrepareMintingTackleBoxResult;
}

// From here on the answer comes straight from the awaited domain call, which also takes care of
// the owned list; nothing is read back from a stored entity as in the prepare calls.
plat::Task<TackleEntity> TackleInfoService::UpgradeTackleLevelAsync(TackleId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_return co_await domain->UpgradeTackleLevelAsync(std::move(id), token);
}

plat::Task<TackleEntity> TackleInfoService::BoostTackleLevelUpgradeAsync(TackleId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_return co_await domain->BoostTackleLevelUpgradeAsync(std::move(id), token);
}

// Takes an ObjectId, whereas preparing and cancelling a listing take a TackleId.
plat::Task<TackleEntity> TackleInfoService::ListTackleAsync(ObjectId id, std::string price, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_return co_await domain->ListTackleAsync(std::move(id), std::move(price), token);
}

plat::Task<TackleEntity> TackleInfoService::CancelListingTackleAsync(TackleId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_return co_await domain->CancelListingTackleAsync(std::move(id), token);
}

plat::Task<TackleEntity> TackleInfoService::ConsumeRemainingPointAsync(TackleId id,
                                                                       std::shared_ptr<ConsumeRemainingPointInput> points,
                                                                       plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  co_return co_await domain->ConsumeRemainingPointAsync(std::move(id), std::move(points), token);
}

plat::Task<std::shared_ptr<UnlockTackleSkillResult>> TackleInfoService::UnlockTackleSkillAsync(
    TackleId id, std::optional<std::string> retryToken, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  // The domain's answer is a wrapper; only the result pointer inside it goes to the caller.
  // RepairTackleApiAsync below does the same.
  auto unlocked = co_await domain->UnlockTackleSkillAsync(std::move(id), std::move(retryToken), token);
  co_return unlocked.UnlockTackleSkillResult;
}

plat::Task<std::shared_ptr<RepairTackleResult>> TackleInfoService::RepairTackleApiAsync(TackleId tackleId,
                                                                                        TackleId consumingTackleId,
                                                                                        plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleInfoDomain_;
  auto repaired = co_await domain->RepairTackleApiAsync(std::move(tackleId), std::move(consumingTackleId), token);
  co_return repaired.RepairTackleResult;
}

// Reads the held list whatever the cached flag says, so after ClearTackleInfoCache it still
// answers from the old tackles until a load replaces them.
ETackleRarity TackleInfoService::GetCurrentHaveTackleMaxRarity() const noexcept {
  return MaxTackleRarity(tackleInfoDomain_->TackleEntityList());
}

// Makes one pass with a rising floor. DEFAULT is returned only for an absent or empty list; a list
// whose entries all lack a tackle or a rarity text still yields COMMON.
ETackleRarity MaxTackleRarity(const TackleEntityList& list) noexcept {
  if (!list.Tackles || list.Tackles->empty()) return ETackleRarity::DEFAULT;
  // The member names, matched exactly: any other text (another case, a number, none) is COMMON.
  const auto& names = EnumTraits<ETackleRarity>::names;
  std::size_t highest = static_cast<std::size_t>(ETackleRarity::COMMON);
  for (const auto& entity : *list.Tackles) {
    if (!entity.Tackle || !entity.Tackle->rarity) continue;
    const std::string_view text = *entity.Tackle->rarity;
    // Only names above the current highest are compared, which relies on each name's index being
    // its enum value and on higher values being rarer. With highest at 3, a text naming index 2
    // finds no match and changes nothing, while one naming index 5 raises highest to 5.
    for (std::size_t i = highest + 1; i < std::size(names); ++i)
      if (names[i] == text) {
        highest = i;
        break;
      }
  }
  return static_cast<ETackleRarity>(highest);
}

}  // namespace nerolu
