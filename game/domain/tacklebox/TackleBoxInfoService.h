#pragma once
// The tackle-box service: the player's boxes (an expiring cached read), lookups by id, and
// the box operations. Every clear of the box cache (an explicit one, an expiry, a forced
// read) also clears the page-common information and announces UpdateTackleBoxListCache
// to every subscriber. Opening and minting change the tackle service's owned list.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/ReadTask.h"
#include "game/domain/tacklebox/TackleBoxInfo.h"

namespace nerolu {

class PageCommonInfoService;

struct TackleBoxEvent {
  static constexpr std::int64_t UpdateTackleBoxListCache = kiv::Kiv::H("UpdateTackleBoxListCache");
};

class TackleBoxInfoService : public DomainServiceBase {
 public:
  /// `tackleInfoService` is handed to the domain here, so the service works unstarted.
  TackleBoxInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                       std::shared_ptr<PageCommonInfoService> pageCommonInfoService,
                       std::shared_ptr<ITackleInfoService> tackleInfoService,
                       plat::di::IObjectResolver* lifetimeScope = nullptr);

  /// Loaded when never loaded, cleared, older than collectionCacheExpirationDateSec or
  /// forced; an expired and forced read clears (and announces) twice.
  [[nodiscard]] ReadTask<TackleBoxEntityList> GetTackleBoxInfoAsync(bool isForce, plat::CancellationToken token = {});
  void ClearTackleBoxEntityListCache();
  [[nodiscard]] TackleBoxEntity GetTackleBoxInfoUseId(const TackleBoxId& id) const;

  /// The listing preview (also kept by the domain); the lists stay as they are.
  plat::Task<std::shared_ptr<PrepareListingTackleBoxResult>> PrepareListingTackleBoxAsync(
      TackleBoxId id, std::string price, plat::CancellationToken token = {});
  /// Lists the box on the market at `price`, or withdraws it; yields the server's record as
  /// stored in the owned boxes (appended when they lacked it; unstored when never loaded).
  plat::Task<TackleBoxEntity> ListTackleBoxAsync(ObjectId id, std::string price, plat::CancellationToken token = {});
  plat::Task<TackleBoxEntity> CancelListingTackleBoxAsync(TackleBoxId id, plat::CancellationToken token = {});

  /// Opens the box; the box leaves the owned boxes and its tackle joins the owned tackles.
  plat::Task<TackleEntity> OpenTackleBoxAsync(TackleBoxId id, plat::CancellationToken token = {});
  /// Mints from two tackles; yields the new boxes, which join the owned boxes (when loaded).
  plat::Task<TackleBoxEntityList> MintTackleBoxAsync(TackleId parentTackleAId, TackleId parentTackleBId,
                                                     plat::CancellationToken token = {});
  plat::Task<TackleBoxEntity> AddOrUpdateTackleBoxApiAsync(TackleBoxId id, plat::CancellationToken token = {});

  [[nodiscard]] const std::shared_ptr<TackleBoxInfoDomain>& Domain() const noexcept { return tackleBoxInfoDomain_; }
  [[nodiscard]] bool IsTackleBoxEntityListCached() const noexcept { return isTackleBoxEntityListCached_; }
  [[nodiscard]] const plat::DateTime& TackleBoxInfoCacheUtcDateTime() const noexcept {
    return tackleBoxInfoCacheUtcDateTime_;
  }

 private:
  plat::Task<TackleBoxEntityList> LoadAsync(plat::CancellationToken token);

  std::shared_ptr<const ProjectSettings> projectSettings_;
  std::shared_ptr<PageCommonInfoService> pageCommonInfoService_;
  std::shared_ptr<TackleBoxInfoDomain> tackleBoxInfoDomain_ = std::make_shared<TackleBoxInfoDomain>();
  bool isTackleBoxEntityListCached_ = false;
  plat::DateTime tackleBoxInfoCacheUtcDateTime_;
};

}  // namespace nerolu
