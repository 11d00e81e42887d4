#pragma once
// The whale service: the whales out now, the catch history, the whales of that history and
// the splashes, each fresh on its own flag for whaleCacheExpirationDateSec after its load.
// The home page loads the current whales and the splashes together: that load makes all
// three fresh, and a single load (or clear) of either makes the home pair stale.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/ReadTask.h"
#include "game/domain/whale/WhaleInfo.h"

namespace nerolu {

/// The home page's pair: the current whales and the splashes of one load.
using HomeWhalesInfo = std::pair<WhaleCurrentEntityList, WhaleSplashesEntityList>;

class WhaleInfoService : public DomainServiceBase {
 public:
  explicit WhaleInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                            plat::di::IObjectResolver* lifetimeScope = nullptr);

  [[nodiscard]] ReadTask<WhaleCurrentEntityList> GetWhaleCurrentAsync(bool isForce, plat::CancellationToken token = {});
  /// One cache for whichever item master was loaded last.
  [[nodiscard]] ReadTask<WhaleHistoryEntityList> GetWhaleHistoryAsync(std::optional<std::uint64_t> itemMasterId,
                                                                      bool isForce, plat::CancellationToken token = {});
  [[nodiscard]] ReadTask<WhaleHistoryWhalesEntityList> GetWhaleHistoryWhalesAsync(bool isForce,
                                                                                  plat::CancellationToken token = {});
  /// One cache for whichever time was asked last.
  [[nodiscard]] ReadTask<WhaleSplashesEntityList> GetWhaleSplashesAsync(std::optional<plat::DateTime> checkSince,
                                                                        bool isForce, plat::CancellationToken token = {});
  [[nodiscard]] ReadTask<HomeWhalesInfo> GetHomeWhalesInfoAsync(std::optional<plat::DateTime> checkSince, bool isForce,
                                                                plat::CancellationToken token = {});

  void ClearInfoCache() noexcept { isInfoCached_ = isHomeWhalesInfoCached_ = false; }
  void ClearHistoryCache() noexcept { isHistoryCached_ = false; }
  void ClearHistoryWhalesCache() noexcept { isHistoryWhalesCached_ = false; }
  void ClearSplashesCache() noexcept { isSplashesCached_ = isHomeWhalesInfoCached_ = false; }

  [[nodiscard]] const std::shared_ptr<WhaleInfoDomain>& Domain() const noexcept { return whaleInfoDomain_; }
  [[nodiscard]] bool IsInfoCached() const noexcept { return isInfoCached_; }
  [[nodiscard]] bool IsHistoryCached() const noexcept { return isHistoryCached_; }
  [[nodiscard]] bool IsHistoryWhalesCached() const noexcept { return isHistoryWhalesCached_; }
  [[nodiscard]] bool IsSplashesCached() const noexcept { return isSplashesCached_; }
  [[nodiscard]] bool IsHomeWhalesInfoCached() const noexcept { return isHomeWhalesInfoCached_; }

 private:
  [[nodiscard]] bool Expired(const plat::DateTime& stamp) const {
    return IsExpired(stamp, projectSettings_->whaleCacheExpirationDateSec);
  }
  plat::Task<WhaleCurrentEntityList> LoadCurrentAsync(plat::CancellationToken token);
  plat::Task<WhaleHistoryEntityList> LoadHistoryAsync(std::optional<std::uint64_t> itemMasterId,
                                                      plat::CancellationToken token);
  plat::Task<WhaleHistoryWhalesEntityList> LoadHistoryWhalesAsync(plat::CancellationToken token);
  plat::Task<WhaleSplashesEntityList> LoadSplashesAsync(std::optional<plat::DateTime> checkSince,
                                                        plat::CancellationToken token);
  plat::Task<HomeWhalesInfo> LoadHomeAsync(std::optional<plat::DateTime> checkSince, plat::CancellationToken token);

  std::shared_ptr<const ProjectSettings> projectSettings_;
  std::shared_ptr<WhaleInfoDomain> whaleInfoDomain_ = std::make_shared<WhaleInfoDomain>();
  bool isInfoCached_ = false;
  bool isHistoryCached_ = false;
  bool isHistoryWhalesCached_ = false;
  bool isSplashesCached_ = false;
  bool isHomeWhalesInfoCached_ = false;
  plat::DateTime whaleCurrentCacheUtcDateTime_;
  plat::DateTime whaleHistoryCacheUtcDateTime_;
  plat::DateTime whaleHistoryWhalesCacheUtcDateTime_;
  plat::DateTime whaleSplashesCacheUtcDateTime_;
  plat::DateTime whaleHomeWhalesInfoCacheUtcDateTime_;
};

}  // namespace nerolu
