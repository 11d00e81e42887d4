/*
 * Loads the home banners and keeps them in one domain object that the service owns for its whole
 * life. A request is answered at once from that object while the cached flag is set; otherwise
 * LoadAsync runs the server operation through the repository and the domain replaces its list.
 */
#include "game/domain/banner/HomeBanner.h"

#include <utility>

#include "game/protocol/PageCommonOperations.h"

namespace nerolu {

plat::Task<std::shared_ptr<GetHomeBannersApiResult>> HomeBannerRepository::GetHomeBannersAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetHomeBannersGraphQLApi>(), "GetHomeBannersGraphQLApi", token);
}

plat::Task<> HomeBannerDomain::LoadHomeBannersAsync(plat::CancellationToken token) {
  auto result = co_await homeBannerRepository_.GetHomeBannersAsync(token);
  SetHomeBanners(*result);
}

void HomeBannerDomain::SetHomeBanners(const GetHomeBannersApiResult& result) {
  homeBannerEntityList_ = ::nerolu::HomeBannerEntityList(result.homeBanners);
}

HomeBannerService::HomeBannerService(plat::di::IObjectResolver* lifetimeScope) : DomainServiceBase(lifetimeScope) {}

ReadTask<std::shared_ptr<HomeBannerDomain>> HomeBannerService::GetHomeBannerAsync(bool isForce,
                                                                                 plat::CancellationToken token) {
  // The flag is cleared before the load, so a forced load that fails leaves the service uncached
  // and the next plain call asks the server again. The domain still holds the earlier banners
  // meanwhile.
  if (isForce)
    isCached_ = false;
  else if (isCached_)
    return ReadTask<std::shared_ptr<HomeBannerDomain>>::Ready(homeBannerDomain_);
  return ReadTask<std::shared_ptr<HomeBannerDomain>>(LoadAsync(std::move(token)));
}

plat::Task<std::shared_ptr<HomeBannerDomain>> HomeBannerService::LoadAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = homeBannerDomain_;
  co_await domain->LoadHomeBannersAsync(token);
  isCached_ = true;
  co_return domain;
}

}  // namespace nerolu
