/*
 * Splits the read into three layers: the repository runs the server operation, the domain holds
 * the resulting entity list, and the service decides whether a load is needed. Callers receive the
 * domain itself, not a snapshot of it.
 */
#pragma once
// The home banner domain: the banners the home page shows, a plain cached read without
// expiry and without mutations.

#include <memory>

#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/Entities.h"
#include "game/domain/common/ReadTask.h"
#include "game/protocol/PageCommonRecords.h"

namespace nerolu {

NEROLU_ENTITY(HomeBannerEntity, HomeBanner, HomeBanner);
NEROLU_ENTITY_LIST(HomeBannerEntityList, HomeBannerEntity, HomeBanners);

class HomeBannerRepository {
 public:
  [[nodiscard]] plat::Task<std::shared_ptr<GetHomeBannersApiResult>> GetHomeBannersAsync(plat::CancellationToken token) const;
};

class HomeBannerDomain {
 public:
  // The function hides the type of the same name inside this class, which is why the type is
  // written with its full namespace.
  [[nodiscard]] const ::nerolu::HomeBannerEntityList& HomeBannerEntityList() const noexcept { return homeBannerEntityList_; }
  plat::Task<> LoadHomeBannersAsync(plat::CancellationToken token);
  void SetHomeBanners(const GetHomeBannersApiResult& result);

 private:
  HomeBannerRepository homeBannerRepository_;
  ::nerolu::HomeBannerEntityList homeBannerEntityList_;
};

class HomeBannerService : public DomainServiceBase {
 public:
  explicit HomeBannerService(plat::di::IObjectResolver* lifetimeScope = nullptr);

  /// The domain, loaded first unless cached (`isForce` always loads).
  [[nodiscard]] ReadTask<std::shared_ptr<HomeBannerDomain>> GetHomeBannerAsync(bool isForce,
                                                                              plat::CancellationToken token = {});
  // Only makes the next GetHomeBannerAsync load again; the banners already in the domain stay
  // readable.
  void ClearCache() noexcept { isCached_ = false; }
  [[nodiscard]] bool IsCached() const noexcept { return isCached_; }
  // Never null and the same object throughout: a load updates it in place, so a holder of this
  // pointer sees the new banners without asking again.
  [[nodiscard]] const std::shared_ptr<HomeBannerDomain>& Domain() const noexcept { return homeBannerDomain_; }

 private:
  plat::Task<std::shared_ptr<HomeBannerDomain>> LoadAsync(plat::CancellationToken token);

  std::shared_ptr<HomeBannerDomain> homeBannerDomain_ = std::make_shared<HomeBannerDomain>();
  bool isCached_ = false;
};

}  // namespace nerolu
