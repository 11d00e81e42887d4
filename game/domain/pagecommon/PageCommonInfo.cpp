/*
 * Keeps the page-common records in one shared domain object that the service refreshes and hands
 * out. A read passes from the service's cache check to the domain, which stores the repository's
 * reply and then starts the wallet read on its own. Callers receive the domain itself, so a later
 * load or a finished wallet read changes what they see. Inventory counts take a separate path with
 * their own flag and no loading guard.
 */
#include "game/domain/pagecommon/PageCommonInfo.h"

#include <stdexcept>
#include <utility>

#include "framework/core/event/EventParameter.h"
#include "framework/core/event/KivEvent.h"
#include "game/domain/common/DomainCall.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "game/domain/version/VersionInfo.h"
#include "game/protocol/PageCommonOperations.h"

namespace nerolu {

// --- repository ------------------------------------------------------------------------------

plat::Task<std::shared_ptr<GetPageCommonInfoApiResult>> PageCommonInfoRepository::GetPageCommonInfoAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetPageCommonInfoGraphQLApi>(), "GetPageCommonInfoGraphQLApi", std::move(token));
}

plat::Task<std::shared_ptr<GetInventoryStatsApiResult>> PageCommonInfoRepository::GetInventoryStatsAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetInventoryStatsGraphQLApi>(), "GetInventoryStatsGraphQLApi", std::move(token));
}

// --- domain ----------------------------------------------------------------------------------

plat::Task<> PageCommonInfoDomain::LoadPageCommonInfoAsync(plat::CancellationToken token) {
  // Holds the domain across the await. This requires a domain owned by a shared_ptr; on any other
  // instance shared_from_this throws.
  auto self = shared_from_this();
  auto result = co_await repository_->GetPageCommonInfoAsync(token);
  // Storing comes first because it replaces the balance entity: the wallet read must mark and
  // update the new one.
  SetPageCommonInfo(*result);
  GetWalletNtAsync(token).Forget();  // forget: holds the domain (shared_from_this) and ends with the caller's token
}

plat::Task<> PageCommonInfoDomain::LoadInventoryStatsAsync(plat::CancellationToken token) {
  auto self = shared_from_this();
  auto result = co_await repository_->GetInventoryStatsAsync(token);
  SetInventoryStats(*result);
}

void PageCommonInfoDomain::SetPageCommonInfo(const GetPageCommonInfoApiResult& result) {
  // Taken before the replacement, since a new entity starts at 0. With 5 held, the amount stays 5
  // after the reload, and a wallet read of 5 then publishes nothing; without the carry-over it
  // would look like a change from 0.
  const plat::Decimal heldWalletNt = balanceEntity_.WalletNt;
  balanceEntity_ = ::nerolu::BalanceEntity(result.balance);
  energyEntity_ = ::nerolu::EnergyEntity(result.energy);
  myselfEntity_ = ::nerolu::MyselfEntity(result.me);
  topNewsEntity_ = ::nerolu::TopNewsEntity(result.topNews);
  marketInfoEntity_ = ::nerolu::MarketInfoEntity(result.marketInfo);
  if (WalletBalanceFacade::IsWalletCreated()) balanceEntity_.WalletNt = heldWalletNt;
}

void PageCommonInfoDomain::SetInventoryStats(const GetInventoryStatsApiResult& result) {
  inventoryStatsEntity_ = ::nerolu::InventoryStatsEntity(result.inventoryStats);
}

plat::Task<> PageCommonInfoDomain::GetWalletNtAsync(plat::CancellationToken token) {
  if (!VersionInfoUtil::IsWalletEnable() || !WalletBalanceFacade::IsWalletCreated()) co_return;
  auto self = shared_from_this();
  const NativeTokenRead read = co_await WalletBalanceFacade::GetNativeTokenAsync(LocalUserWalletCacheKind::UnUseCache, token);
  // A read that reports an error has no amount to trust: the held one stays, not loaded.
  if (!read.error.empty()) co_return;
  // The entity held now, which a later load may have replaced meanwhile.
  balanceEntity_.IsWalletNtLoaded = true;
  // The loaded flag is set even when the amount is equal, but only a difference publishes. The new
  // amount is stored first, so a handler reading the entity sees it.
  if (read.amount != balanceEntity_.WalletNt) {
    balanceEntity_.WalletNt = read.amount;
    kiv::KivEvent::Publish(PageCommonEvent::UpdateWalletNt);
  }
}

// --- service ---------------------------------------------------------------------------------

PageCommonInfoService::PageCommonInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                                             plat::di::IObjectResolver* lifetimeScope)
    : DomainServiceBase(lifetimeScope), projectSettings_(std::move(projectSettings)) {
  // The cache checks read the expiry through this pointer without testing it, so null is refused
  // here.
  if (!projectSettings_) throw std::invalid_argument("PageCommonInfoService needs the project settings");
}

ReadTask<std::shared_ptr<PageCommonInfoDomain>> PageCommonInfoService::GetPageCommonInfoAsync(
    bool isForce, plat::CancellationToken token) {
  // While nothing loads, a fresh cache answers at once; everything else takes the guard.
  if (!isForce && !isLoadingPageCommonInfoCached_ && isCachedPageCommonInfo_ &&
      !IsExpired(pageCommonInfoCacheUtcDateTime_, projectSettings_->pageCommonInfoCacheExpirationDateSec))
    return ReadTask<std::shared_ptr<PageCommonInfoDomain>>::Ready(pageCommonInfoDomain_);
  return ReadTask<std::shared_ptr<PageCommonInfoDomain>>(GuardedLoadAsync(isForce, std::move(token)));
}

plat::Task<std::shared_ptr<PageCommonInfoDomain>> PageCommonInfoService::GuardedLoadAsync(bool isForce,
                                                                                           plat::CancellationToken token) {
  const auto call = BeginCall(token);
  // The wait must precede the hold: a call that raised the flag first would wait for itself.
  co_await WaitWhileLoading(isLoadingPageCommonInfoCached_, token);
  LoadingFlagHold loading(isLoadingPageCommonInfoCached_);
  auto domain = pageCommonInfoDomain_;
  // The cache is judged again after the wait. If A loads while an unforced B waits, B finds A's
  // fresh time and raised flag and returns without a request; if A threw, the flag is still down
  // and B loads itself.
  if (IsExpired(pageCommonInfoCacheUtcDateTime_, projectSettings_->pageCommonInfoCacheExpirationDateSec))
    isCachedPageCommonInfo_ = false;
  if (isForce)
    isCachedPageCommonInfo_ = false;
  else if (isCachedPageCommonInfo_)
    co_return domain;
  co_await domain->LoadPageCommonInfoAsync(token);
  // Reached only when the load did not throw, so a failed one leaves the cache unfilled. The
  // expiry period counts from completion, not from the request.
  isCachedPageCommonInfo_ = true;
  pageCommonInfoCacheUtcDateTime_ = plat::DateTime::UtcNow();
  // A completed load without an energy record has no full-energy time to announce.
  if (const auto& energy = domain->EnergyEntity().Energy) {
    kiv::EventParameter ep(PageCommonEvent::UpdateEnergyFullRecovery);
    ep.AddAttribute(PageCommonEvent::EventAtt);
    ep.AddParameter(PageCommonEvent::Time, FullRecoveryTime(*energy));
    kiv::KivEvent::Publish(ep);
  }
  co_return domain;
}

plat::DateTime PageCommonInfoService::FullRecoveryTime(const Energy& energy) {
  // A full gauge is decided first, so its refill time is not consulted. MinValue therefore means a
  // gauge that is not full and has no refill time, which receivers of the event must handle.
  if (energy.current == energy.max) return plat::DateTime::UtcNow();
  if (energy.IsWillBeFullyRefilledAtNull()) return plat::DateTime::MinValue();
  return energy.willBeFullyRefilledAtDateTime().ToUniversalTime();
}

// Used with ForceEnablePageCommonInfoCache, this makes the held records count as fresh for a whole
// expiry period without a load.
void PageCommonInfoService::ResetPageCommonInfoCacheTime() { pageCommonInfoCacheUtcDateTime_ = plat::DateTime::UtcNow(); }

std::string PageCommonInfoService::GetSupportId() const {
  const auto& me = pageCommonInfoDomain_->MyselfEntity().Myself;
  // A missing player record and a record without a support id both give the empty string.
  return me && me->supportId ? *me->supportId : std::string();
}

ReadTask<InventoryStatsEntity> PageCommonInfoService::GetInventoryStatsAsync(bool isForce, plat::CancellationToken token) {
  if (isForce)
    isCachedInventoryStats_ = false;
  else if (isCachedInventoryStats_)
    return ReadTask<InventoryStatsEntity>::Ready(pageCommonInfoDomain_->InventoryStatsEntity());
  return ReadTask<InventoryStatsEntity>(LoadInventoryStatsAsync(std::move(token)));
}

plat::Task<InventoryStatsEntity> PageCommonInfoService::LoadInventoryStatsAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = pageCommonInfoDomain_;
  co_await domain->LoadInventoryStatsAsync(token);
  // Raised only after the counts are stored; a load that throws leaves the flag as it was.
  isCachedInventoryStats_ = true;
  co_return domain->InventoryStatsEntity();
}

}  // namespace nerolu
