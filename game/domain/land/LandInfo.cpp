/*
 * Answers land reads from the held list once a load has succeeded; otherwise the call goes from
 * service to domain to the repository's GraphQL operation, and the domain keeps the reply for
 * later reads and id lookups.
 */
#include "game/domain/land/LandInfo.h"

#include <utility>

#include "game/protocol/ItemOperations.h"

namespace nerolu {

plat::Task<std::shared_ptr<GetLandInfoApiResult>> LandInfoRepository::LoadLandInfoAsync(plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetLandInfoGraphQLApi>(), "GetLandInfoGraphQLApi", token);
}

plat::Task<> LandInfoDomain::LoadLandInfoAsync(plat::CancellationToken token) {
  auto result = co_await landInfoRepository_.LoadLandInfoAsync(token);
  SetLandInfo(*result);
}

void LandInfoDomain::SetLandInfo(const GetLandInfoApiResult& result) {
  landEntityList_ = ::nerolu::LandEntityList(result.lands);
}

LandInfoService::LandInfoService(plat::di::IObjectResolver* lifetimeScope) : DomainServiceBase(lifetimeScope) {}

ReadTask<LandEntityList> LandInfoService::GetLandInfoAsync(bool isForce, plat::CancellationToken token) {
  // Forcing lowers the flag before the load begins, so if that load throws, the next unforced call
  // asks the server again instead of returning the old list.
  if (isForce)
    isCached_ = false;
  else if (isCached_)
    return ReadTask<LandEntityList>::Ready(landInfoDomain_->LandEntityList());
  return ReadTask<LandEntityList>(LoadAsync(std::move(token)));
}

plat::Task<LandEntityList> LandInfoService::LoadAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = landInfoDomain_;
  co_await domain->LoadLandInfoAsync(token);
  isCached_ = true;
  co_return domain->LandEntityList();
}

LandEntity LandInfoService::GetLandInfoUseId(const LandId& id) const {
  return FindById(landInfoDomain_->LandEntityList().Lands, id.Value);
}

}  // namespace nerolu
