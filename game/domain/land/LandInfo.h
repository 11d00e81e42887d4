#pragma once
// The land domain: the lands the player may place on the deck. A plain cached read
// without expiry and a lookup by id in the cached list.

#include <memory>

#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/Entities.h"
#include "game/domain/common/ReadTask.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

NEROLU_ENTITY(LandEntity, Land, Land);
NEROLU_ENTITY_LIST(LandEntityList, LandEntity, Lands);

class LandInfoRepository {
 public:
  [[nodiscard]] plat::Task<std::shared_ptr<GetLandInfoApiResult>> LoadLandInfoAsync(plat::CancellationToken token) const;
};

class LandInfoDomain {
 public:
  [[nodiscard]] const ::nerolu::LandEntityList& LandEntityList() const noexcept { return landEntityList_; }
  plat::Task<> LoadLandInfoAsync(plat::CancellationToken token);
  void SetLandInfo(const GetLandInfoApiResult& result);

 private:
  ::nerolu::LandEntityList landEntityList_;
  LandInfoRepository landInfoRepository_;
};

class LandInfoService : public DomainServiceBase {
 public:
  explicit LandInfoService(plat::di::IObjectResolver* lifetimeScope = nullptr);

  [[nodiscard]] ReadTask<LandEntityList> GetLandInfoAsync(bool isForce, plat::CancellationToken token = {});
  void ClearCache() noexcept { isCached_ = false; }
  [[nodiscard]] bool IsCached() const noexcept { return isCached_; }
  /// The first cached land with that id; the empty entity when none has it or nothing was loaded.
  [[nodiscard]] LandEntity GetLandInfoUseId(const LandId& id) const;
  [[nodiscard]] const std::shared_ptr<LandInfoDomain>& Domain() const noexcept { return landInfoDomain_; }

 private:
  plat::Task<LandEntityList> LoadAsync(plat::CancellationToken token);

  std::shared_ptr<LandInfoDomain> landInfoDomain_ = std::make_shared<LandInfoDomain>();
  bool isCached_ = false;
};

}  // namespace nerolu
