/*
 * Loads the player's tickets through a GraphQL operation and keeps them in the domain between
 * reads. The service alone decides whether to load, by a flag and a time stamp; the domain holds
 * the list, and the repository runs the operation. Clearing the cache lowers the flag but leaves
 * the held list in place.
 */
#include "game/domain/ticket/TicketInfo.h"

#include <stdexcept>
#include <utility>

#include "game/protocol/ItemOperations.h"

namespace nerolu {

plat::Task<std::shared_ptr<GetTicketInfoApiResult>> TicketInfoRepository::LoadTicketInfoAsync(
    plat::CancellationToken token) const {
  auto api = std::make_shared<GetTicketInfoGraphQLApi>();
  api->SetSize(EItemMasterImageSize::W256);
  return RunOperation(std::move(api), "GetTicketInfoGraphQLApi", std::move(token));
}

plat::Task<> TicketInfoDomain::LoadTicketInfoAsync(plat::CancellationToken token) {
  auto result = co_await ticketInfoRepository_.LoadTicketInfoAsync(token);
  // Replaces the whole list, so entries appended through AddTicketEntity last only until the next
  // load.
  SetTicketInfo(*result);
}

void TicketInfoDomain::AddTicketEntity(const TicketEntity& entity) {
  // The type is written with its namespace because inside this class the plain name
  // TicketEntityList means the accessor.
  if (!ticketEntityList_.Tickets) ticketEntityList_.Tickets = std::make_shared<::nerolu::TicketEntityList::Entities>();
  ticketEntityList_.Tickets->push_back(entity);
}

TicketInfoService::TicketInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                                     plat::di::IObjectResolver* lifetimeScope)
    : DomainServiceBase(lifetimeScope), projectSettings_(std::move(projectSettings)) {
  if (!projectSettings_) throw std::invalid_argument("TicketInfoService needs the project settings");
}

ReadTask<TicketEntityList> TicketInfoService::GetTicketInfoAsync(bool isForce, plat::CancellationToken token) {
  // An expired list is treated like a cleared one: the flag drops and the read falls through to
  // the load.
  if (IsExpired(ticketInfoCacheUtcDateTime_, projectSettings_->collectionCacheExpirationDateSec))
    isTicketEntityListCached_ = false;
  if (isForce)
    isTicketEntityListCached_ = false;
  else if (isTicketEntityListCached_)
    return ReadTask<TicketEntityList>::Ready(ticketInfoDomain_->TicketEntityList());
  return ReadTask<TicketEntityList>(LoadAsync(std::move(token)));
}

plat::Task<TicketEntityList> TicketInfoService::LoadAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = ticketInfoDomain_;
  co_await domain->LoadTicketInfoAsync(token);
  // Set after the await, so a load that throws leaves the list uncached.
  isTicketEntityListCached_ = true;
  ticketInfoCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->TicketEntityList();
}

}  // namespace nerolu
