/*
 * Serves the player's tackle boxes from a list held by the domain, and passes the box operations
 * on to that same domain. A read either answers at once from the held list or goes through
 * LoadAsync, which fills the domain first and only then marks the list as cached and stamps the
 * time. The listing, opening, minting and update calls leave that flag and time alone, so the next
 * unforced read inside the expiry returns whatever list the domain holds by then.
 */
#include "game/domain/tacklebox/TackleBoxInfoService.h"

#include <stdexcept>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "game/domain/pagecommon/PageCommonInfo.h"

namespace nerolu {

TackleBoxInfoService::TackleBoxInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                                           std::shared_ptr<PageCommonInfoService> pageCommonInfoService,
                                           std::shared_ptr<ITackleInfoService> tackleInfoService,
                                           plat::di::IObjectResolver* lifetimeScope)
    : DomainServiceBase(lifetimeScope),
      projectSettings_(std::move(projectSettings)),
      pageCommonInfoService_(std::move(pageCommonInfoService)) {
  // The members are tested, not the parameters, because the parameters have already been moved
  // from.
  if (!projectSettings_ || !pageCommonInfoService_)
    throw std::invalid_argument("TackleBoxInfoService needs the project settings and the page-common service");
  // The domain already exists here, since its default member initializer runs before the
  // constructor body.
  tackleBoxInfoDomain_->SetTackleInfoService(std::move(tackleInfoService));
}

void TackleBoxInfoService::ClearTackleBoxEntityListCache() {
  // Only the flag drops. The domain keeps its old list, so GetTackleBoxInfoUseId still searches
  // the previous boxes until a load replaces them.
  isTackleBoxEntityListCached_ = false;
  pageCommonInfoService_->ClearPageCommonInfoCache();
  // Published last, so that a subscriber that reads the boxes again finds the flag already down
  // and gets a load rather than the old list.
  kiv::KivEvent::Publish(TackleBoxEvent::UpdateTackleBoxListCache);
}

ReadTask<TackleBoxEntityList> TackleBoxInfoService::GetTackleBoxInfoAsync(bool isForce, plat::CancellationToken token) {
  // The time stamp moves only when a load completes, so after an expiry each further read clears
  // and announces again until one load succeeds.
  if (IsExpired(tackleBoxInfoCacheUtcDateTime_, projectSettings_->collectionCacheExpirationDateSec))
    ClearTackleBoxEntityListCache();
  if (isForce) ClearTackleBoxEntityListCache();
  if (isTackleBoxEntityListCached_) return ReadTask<TackleBoxEntityList>::Ready(tackleBoxInfoDomain_->TackleBoxEntityList());
  // The flag rises only at the end of a load, so a read made while another is still loading starts
  // a load of its own.
  return ReadTask<TackleBoxEntityList>(LoadAsync(std::move(token)));
}

plat::Task<TackleBoxEntityList> TackleBoxInfoService::LoadAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleBoxInfoDomain_;
  co_await domain->LoadTackleBoxInfoAsync(token);
  // Reached only when the load did not throw; a failed or cancelled load leaves the flag down and
  // the next read tries again. The time is taken on arrival, so the wait for the reply does not
  // count towards the expiry.
  isTackleBoxEntityListCached_ = true;
  tackleBoxInfoCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->TackleBoxEntityList();
}

// Searches the held list and never loads, so a read has to have filled the domain first.
TackleBoxEntity TackleBoxInfoService::GetTackleBoxInfoUseId(const TackleBoxId& id) const {
  return FindById(tackleBoxInfoDomain_->TackleBoxEntityList().TackleBoxes, id.Value);
}

plat::Task<std::shared_ptr<PrepareListingTackleBoxResult>> TackleBoxInfoService::PrepareListingTackleBoxAsync(
    TackleBoxId id, std::string price, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  // The local copy keeps the domain alive across the await, whatever happens to the service's own
  // pointer; the other operations do the same.
  auto domain = tackleBoxInfoDomain_;
  co_await domain->PrepareListingTackleBoxApiAsync(std::move(id), std::move(price), token);
  co_return domain->PrepareListingTackleBoxEntity().PrepareListingTackleBoxResult;
}

plat::Task<TackleBoxEntity> TackleBoxInfoService::ListTackleBoxAsync(ObjectId id, std::string price,
                                                                     plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleBoxInfoDomain_;
  co_return co_await domain->ListTackleBoxApiAsync(std::move(id), std::move(price), token);
}

plat::Task<TackleBoxEntity> TackleBoxInfoService::CancelListingTackleBoxAsync(TackleBoxId id,
                                                                              plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleBoxInfoDomain_;
  co_return co_await domain->CancelListingTackleBoxAsync(std::move(id), token);
}

plat::Task<TackleEntity> TackleBoxInfoService::OpenTackleBoxAsync(TackleBoxId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleBoxInfoDomain_;
  co_return co_await domain->OpenTackleBoxAsync(std::move(id), token);
}

plat::Task<TackleBoxEntityList> TackleBoxInfoService::MintTackleBoxAsync(TackleId parentTackleAId, TackleId parentTackleBId,
                                                                         plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleBoxInfoDomain_;
  co_await domain->MintTackleBoxAsync(std::move(parentTackleAId), std::move(parentTackleBId), token);
  // Yields only the domain's mint list, not the whole list of owned boxes.
  co_return domain->MintTackleBoxEntityList();
}

plat::Task<TackleBoxEntity> TackleBoxInfoService::AddOrUpdateTackleBoxApiAsync(TackleBoxId id,
                                                                               plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = tackleBoxInfoDomain_;
  co_return co_await domain->AddOrUpdateTackleBoxApiAsync(std::move(id), token);
}

}  // namespace nerolu
