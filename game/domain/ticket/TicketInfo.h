#pragma once
// Tickets: the player's vouchers for shop items and capsules, an expiring cached read
// (collectionCacheExpirationDateSec) without a load guard. The shop and the craft page clear
// it after changes, so that the next read shows the new amounts.

#include <memory>

#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/Entities.h"
#include "game/domain/common/ReadTask.h"
#include "game/protocol/ItemRecords.h"

namespace nerolu {

NEROLU_ENTITY(TicketEntity, UserTicket, Ticket);
NEROLU_ENTITY_LIST(TicketEntityList, TicketEntity, Tickets);

class TicketInfoRepository {
 public:
  /// The tickets, with 256-pixel images.
  [[nodiscard]] plat::Task<std::shared_ptr<GetTicketInfoApiResult>> LoadTicketInfoAsync(plat::CancellationToken token) const;
};

class TicketInfoDomain {
 public:
  [[nodiscard]] const ::nerolu::TicketEntityList& TicketEntityList() const noexcept { return ticketEntityList_; }
  plat::Task<> LoadTicketInfoAsync(plat::CancellationToken token);
  void SetTicketInfo(const GetTicketInfoApiResult& result) { ticketEntityList_ = ::nerolu::TicketEntityList(result.tickets); }
  /// Appends, creating the list when none is held.
  void AddTicketEntity(const TicketEntity& entity);

 private:
  ::nerolu::TicketEntityList ticketEntityList_;
  TicketInfoRepository ticketInfoRepository_;
};

class TicketInfoService : public DomainServiceBase {
 public:
  explicit TicketInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                             plat::di::IObjectResolver* lifetimeScope = nullptr);

  /// Loads when `isForce`, never loaded, cleared, or more than the expiry after the last load.
  [[nodiscard]] ReadTask<TicketEntityList> GetTicketInfoAsync(bool isForce, plat::CancellationToken token = {});
  void ClearTicketEntityListCache() noexcept { isTicketEntityListCached_ = false; }
  /// Appends to the held list (made when none is held); the cache state stays as it is.
  void AddTicketEntity(const TicketEntity& entity) { ticketInfoDomain_->AddTicketEntity(entity); }

  [[nodiscard]] const std::shared_ptr<TicketInfoDomain>& Domain() const noexcept { return ticketInfoDomain_; }
  [[nodiscard]] bool IsTicketEntityListCached() const noexcept { return isTicketEntityListCached_; }

 private:
  plat::Task<TicketEntityList> LoadAsync(plat::CancellationToken token);

  std::shared_ptr<const ProjectSettings> projectSettings_;
  std::shared_ptr<TicketInfoDomain> ticketInfoDomain_ = std::make_shared<TicketInfoDomain>();
  bool isTicketEntityListCached_ = false;
  plat::DateTime ticketInfoCacheUtcDateTime_;
};

}  // namespace nerolu
