#pragma once
// The ranking service: the rankings the ranking pages show, answered from the ranking
// domain while fresh. Freshness is a flag or a per-id map and one time stamp per kind;
// every read of a kind with an age limit tests its age (rankingCacheExpirationDateSec)
// before it looks at isForce or the cache. The season results and prizes never age.

#include <cstdint>
#include <memory>
#include <optional>

#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/ReadTask.h"
#include "game/domain/ranking/RankingInfo.h"

namespace nerolu {

class RankingInfoService : public DomainServiceBase {
 public:
  explicit RankingInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                              plat::di::IObjectResolver* lifetimeScope = nullptr);

  [[nodiscard]] ReadTask<RankingSeasonEntity> LoadCurrentRankingSeasonAsync(plat::CancellationToken token = {});
  [[nodiscard]] ReadTask<RankingSeasonResultsEntity> LoadCurrentRankingSeasonResultsAsync(
      bool isForce, std::optional<std::uint64_t> id, plat::CancellationToken token = {});
  [[nodiscard]] ReadTask<RankingSeasonPrizesEntity> LoadCurrentRankingSeasonPrizesAsync(
      bool isForce, std::optional<std::uint64_t> id, plat::CancellationToken token = {});
  [[nodiscard]] ReadTask<UserGroupRankingEntity> LoadCurrentUserGroupRankingAsync(plat::CancellationToken token = {});
  /// The ranking of all groups: one cache, whatever `id` (which is kept on the entry).
  [[nodiscard]] ReadTask<UserGroupRankingResultsEntity> LoadCurrentUserGroupRankingResultsAsync(
      bool isForce, std::optional<std::uint64_t> id, plat::CancellationToken token = {});
  /// One group's result, per group, with one time stamp for all groups.
  [[nodiscard]] ReadTask<UserGroupRankingResultEntity> LoadCurrentUserGroupRankingResultAsync(
      bool isForce, std::uint64_t id, plat::CancellationToken token = {});
  /// One cache, whatever `limit`.
  [[nodiscard]] ReadTask<UserGroupRankingGlobalResultsEntity> LoadCurrentUserGroupRankingGlobalResultsAsync(
      bool isForce, std::optional<std::int32_t> limit, plat::CancellationToken token = {});
  /// Per group, or without one; one time stamp for both, whatever `limit`.
  [[nodiscard]] ReadTask<UserGroupRankingMemberResultsEntity> LoadCurrentUserGroupRankingMemberResultsAsync(
      bool isForce, std::optional<std::uint64_t> id, std::optional<std::int32_t> limit, plat::CancellationToken token = {});

  void ClearCurrentRankingSeasonCache() noexcept { isCurrentRankingSeasonCached_ = false; }
  void ClearCurrentRankingSeasonResultsCache() { rankingInfoDomain_->ClearRankingSeasonResultsCache(); }
  void ClearCurrentUserGroupRankingCache() noexcept { isCurrentUserGroupRankingCached_ = false; }
  void ClearCurrentUserGroupRankingResultsCache();
  void ClearCurrentUserGroupRankingMemberResultsCache() { rankingInfoDomain_->ClearUserGroupRankingMemberResultsCache(); }
  void ClearCurrentUserGroupRankingResultCache() { rankingInfoDomain_->ClearUserGroupRankingResultCache(); }
  void ClearCurrentUserGroupRankingGlobalResultsCache() { rankingInfoDomain_->ClearUserGroupRankingGlobalResultsCache(); }
  /// What a change of the player's group makes stale: every result that names groups or
  /// members, and the season results; the season, the prizes and the period stay.
  void ClearCachesAffectedByUserGroupChange();

  [[nodiscard]] const std::shared_ptr<RankingInfoDomain>& Domain() const noexcept { return rankingInfoDomain_; }
  [[nodiscard]] bool IsCurrentRankingSeasonCached() const noexcept { return isCurrentRankingSeasonCached_; }
  [[nodiscard]] bool IsCurrentUserGroupRankingCached() const noexcept { return isCurrentUserGroupRankingCached_; }
  [[nodiscard]] bool IsCurrentUserGroupRankingResultsCached() const noexcept {
    return isCurrentUserGroupRankingResultsCached_;
  }

 private:
  [[nodiscard]] bool Expired(const plat::DateTime& stamp) const {
    return IsExpired(stamp, projectSettings_->rankingCacheExpirationDateSec);
  }
  plat::Task<RankingSeasonEntity> LoadSeasonAsync(plat::CancellationToken token);
  plat::Task<RankingSeasonResultsEntity> LoadSeasonResultsAsync(std::optional<std::uint64_t> id,
                                                                plat::CancellationToken token);
  plat::Task<RankingSeasonPrizesEntity> LoadSeasonPrizesAsync(std::optional<std::uint64_t> id,
                                                              plat::CancellationToken token);
  plat::Task<UserGroupRankingEntity> LoadPeriodAsync(plat::CancellationToken token);
  plat::Task<UserGroupRankingResultsEntity> LoadGroupResultsAsync(std::optional<std::uint64_t> id,
                                                                  plat::CancellationToken token);
  plat::Task<UserGroupRankingResultEntity> LoadGroupResultAsync(std::uint64_t id, plat::CancellationToken token);
  plat::Task<UserGroupRankingGlobalResultsEntity> LoadGlobalResultsAsync(std::optional<std::int32_t> limit,
                                                                         plat::CancellationToken token);
  plat::Task<UserGroupRankingMemberResultsEntity> LoadMemberResultsAsync(std::optional<std::uint64_t> id,
                                                                         std::optional<std::int32_t> limit,
                                                                         plat::CancellationToken token);

  std::shared_ptr<const ProjectSettings> projectSettings_;
  std::shared_ptr<RankingInfoDomain> rankingInfoDomain_ = std::make_shared<RankingInfoDomain>();
  bool isCurrentRankingSeasonCached_ = false;
  bool isCurrentUserGroupRankingCached_ = false;
  bool isCurrentUserGroupRankingResultsCached_ = false;
  plat::DateTime rankingCacheUtcDateTime_;
  plat::DateTime userGroupRankingCacheUtcDateTime_;
  plat::DateTime userGroupRankingResultsCacheUtcDateTime_;
  plat::DateTime userGroupRankingResultCacheUtcDateTime_;
  plat::DateTime userGroupRankingGlobalResultsCacheUtcDateTime_;
  plat::DateTime userGroupRankingMemberResultsCacheUtcDateTime_;
};

}  // namespace nerolu
