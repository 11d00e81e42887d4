/*
 * Answers ranking reads from the domain's cache or loads what is lacking. The outer methods check
 * age, flag or map and return a finished ReadTask on a hit; on a miss they wrap a coroutine that
 * runs the domain load, notes the time where the kind has an age, and reads the entity back.
 * Season, period and group rankings have an age, season results and prizes do not. The deciding
 * flags for the season, the period and the list of groups live in this class, the others in the
 * domain, so a new clear must reach the right place.
 */
#include "game/domain/ranking/RankingInfoService.h"

#include <stdexcept>
#include <utility>

namespace nerolu {

RankingInfoService::RankingInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                                       plat::di::IObjectResolver* lifetimeScope)
    : DomainServiceBase(lifetimeScope), projectSettings_(std::move(projectSettings)) {
  // Tests the member because the parameter has already been moved from. Throwing here means no
  // service object exists without settings.
  if (!projectSettings_) throw std::invalid_argument("RankingInfoService needs the project settings");
}

// --- the season and the period: a flag and an age ---------------------------------------------

ReadTask<RankingSeasonEntity> RankingInfoService::LoadCurrentRankingSeasonAsync(plat::CancellationToken token) {
  // The age comes first, so an expired season is not served even though its flag is still up. Only
  // a fresh time together with a raised flag gives the stored entity; otherwise the load below
  // runs.
  if (Expired(rankingCacheUtcDateTime_))
    isCurrentRankingSeasonCached_ = false;
  else if (isCurrentRankingSeasonCached_)
    return ReadTask<RankingSeasonEntity>::Ready(rankingInfoDomain_->RankingSeasonEntity());
  return ReadTask<RankingSeasonEntity>(LoadSeasonAsync(std::move(token)));
}

plat::Task<RankingSeasonEntity> RankingInfoService::LoadSeasonAsync(plat::CancellationToken token) {
  // Kept in a local so that it lives across the await, until the coroutine ends.
  const auto call = BeginCall(token);
  // A local copy of the pointer: the entity is read from the same domain the load wrote to, even
  // if the member changes while the coroutine is suspended.
  auto domain = rankingInfoDomain_;
  co_await domain->LoadCurrentRankingSeasonAsync(token);
  // Flag and time are set after the await. If the load throws, both keep their former values and
  // the next call tries again.
  isCurrentRankingSeasonCached_ = true;
  rankingCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->RankingSeasonEntity();
}

ReadTask<UserGroupRankingEntity> RankingInfoService::LoadCurrentUserGroupRankingAsync(plat::CancellationToken token) {
  // The period has its own flag and time, so a freshly loaded season does not prolong it.
  if (Expired(userGroupRankingCacheUtcDateTime_))
    isCurrentUserGroupRankingCached_ = false;
  else if (isCurrentUserGroupRankingCached_)
    return ReadTask<UserGroupRankingEntity>::Ready(rankingInfoDomain_->UserGroupRankingEntity());
  return ReadTask<UserGroupRankingEntity>(LoadPeriodAsync(std::move(token)));
}

plat::Task<UserGroupRankingEntity> RankingInfoService::LoadPeriodAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = rankingInfoDomain_;
  co_await domain->LoadCurrentUserGroupRankingAsync(token);
  isCurrentUserGroupRankingCached_ = true;
  // The age counts from the moment the reply was stored, not from the request.
  userGroupRankingCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->UserGroupRankingEntity();
}

// --- season results and prizes: per id, no age -------------------------------------------------

ReadTask<RankingSeasonResultsEntity> RankingInfoService::LoadCurrentRankingSeasonResultsAsync(
    bool isForce, std::optional<std::uint64_t> id, plat::CancellationToken token) {
  const auto& domain = *rankingInfoDomain_;
  // With id 7 in the map its entry is returned; with 7 missing a load follows, even when the
  // results without an id are cached. A forced read skips both checks but removes nothing, so the
  // old entry survives a load that fails.
  if (!isForce) {
    if (id) {
      if (auto it = domain.RankingSeasonResultsEntityMap.find(*id); it != domain.RankingSeasonResultsEntityMap.end())
        return ReadTask<RankingSeasonResultsEntity>::Ready(it->second);
    } else if (domain.IsAllRankingSeasonResultsCached) {
      // The flag has to be tested before this getter, which would return the arrays of a cleared
      // cache just as readily.
      return ReadTask<RankingSeasonResultsEntity>::Ready(domain.AllRankingSeasonResultsEntity());
    }
  }
  return ReadTask<RankingSeasonResultsEntity>(LoadSeasonResultsAsync(id, std::move(token)));
}

plat::Task<RankingSeasonResultsEntity> RankingInfoService::LoadSeasonResultsAsync(std::optional<std::uint64_t> id,
                                                                                  plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = rankingInfoDomain_;
  co_await domain->LoadCurrentRankingSeasonResultsAsync(id, token);
  // The load has just stored this id, so at() finds it. If that link were broken, at() would throw
  // std::out_of_range, where operator[] would quietly add an empty entity.
  if (id) co_return domain->RankingSeasonResultsEntityMap.at(*id);
  co_return domain->AllRankingSeasonResultsEntity();
}

ReadTask<RankingSeasonPrizesEntity> RankingInfoService::LoadCurrentRankingSeasonPrizesAsync(
    bool isForce, std::optional<std::uint64_t> id, plat::CancellationToken token) {
  const auto& domain = *rankingInfoDomain_;
  // This service drops prizes neither by age nor on a group change, so a cached entry is served
  // until a forced read replaces it.
  if (!isForce) {
    if (id) {
      if (auto it = domain.RankingSeasonPrizesEntityMap.find(*id); it != domain.RankingSeasonPrizesEntityMap.end())
        return ReadTask<RankingSeasonPrizesEntity>::Ready(it->second);
    } else if (domain.IsAllRankingSeasonPrizesCached) {
      return ReadTask<RankingSeasonPrizesEntity>::Ready(domain.AllRankingSeasonPrizesEntity());
    }
  }
  return ReadTask<RankingSeasonPrizesEntity>(LoadSeasonPrizesAsync(id, std::move(token)));
}

plat::Task<RankingSeasonPrizesEntity> RankingInfoService::LoadSeasonPrizesAsync(std::optional<std::uint64_t> id,
                                                                                plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = rankingInfoDomain_;
  co_await domain->LoadCurrentRankingSeasonPrizesAsync(id, token);
  if (id) co_return domain->RankingSeasonPrizesEntityMap.at(*id);
  co_return domain->AllRankingSeasonPrizesEntity();
}

// --- group rankings: an age per kind --------------------------------------------------------------

ReadTask<UserGroupRankingResultsEntity> RankingInfoService::LoadCurrentUserGroupRankingResultsAsync(
    bool isForce, std::optional<std::uint64_t> id, plat::CancellationToken token) {
  // Goes through the service's own clear, not the domain's, because the check below reads the flag
  // kept here.
  if (Expired(userGroupRankingResultsCacheUtcDateTime_)) ClearCurrentUserGroupRankingResultsCache();
  // The id plays no part in the check: a list loaded with id 5 also answers a call with id 9, and
  // the returned entity then still carries id 5.
  if (isCurrentUserGroupRankingResultsCached_ && !isForce)
    return ReadTask<UserGroupRankingResultsEntity>::Ready(rankingInfoDomain_->AllUserGroupRankingResultsEntity());
  return ReadTask<UserGroupRankingResultsEntity>(LoadGroupResultsAsync(id, std::move(token)));
}

plat::Task<UserGroupRankingResultsEntity> RankingInfoService::LoadGroupResultsAsync(std::optional<std::uint64_t> id,
                                                                                    plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = rankingInfoDomain_;
  co_await domain->LoadCurrentUserGroupRankingResultsAsync(id, token);
  // This flag belongs to the service; the domain has already raised its own while storing the
  // reply.
  isCurrentUserGroupRankingResultsCached_ = true;
  userGroupRankingResultsCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->AllUserGroupRankingResultsEntity();
}

ReadTask<UserGroupRankingResultEntity> RankingInfoService::LoadCurrentUserGroupRankingResultAsync(
    bool isForce, std::uint64_t id, plat::CancellationToken token) {
  auto& domain = *rankingInfoDomain_;
  // One time covers the groups' entries as a whole, so when it expires the entire map goes, not
  // just the group asked for.
  if (Expired(userGroupRankingResultCacheUtcDateTime_)) domain.ClearUserGroupRankingResultCache();
  if (!isForce)
    if (auto it = domain.UserGroupRankingResultEntityMap.find(id); it != domain.UserGroupRankingResultEntityMap.end())
      return ReadTask<UserGroupRankingResultEntity>::Ready(it->second);
  return ReadTask<UserGroupRankingResultEntity>(LoadGroupResultAsync(id, std::move(token)));
}

plat::Task<UserGroupRankingResultEntity> RankingInfoService::LoadGroupResultAsync(std::uint64_t id,
                                                                                  plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = rankingInfoDomain_;
  co_await domain->LoadCurrentUserGroupRankingResultAsync(id, token);
  // Restarts the age of the whole map: loading group 8 after group 7 makes the entries of both
  // count from the later load.
  userGroupRankingResultCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->UserGroupRankingResultEntityMap.at(id);
}

ReadTask<UserGroupRankingGlobalResultsEntity> RankingInfoService::LoadCurrentUserGroupRankingGlobalResultsAsync(
    bool isForce, std::optional<std::int32_t> limit, plat::CancellationToken token) {
  auto& domain = *rankingInfoDomain_;
  if (Expired(userGroupRankingGlobalResultsCacheUtcDateTime_)) domain.ClearUserGroupRankingGlobalResultsCache();
  // The limit is not compared: a list loaded with limit 100 also answers a call with limit 20
  // until it expires, is cleared or a read is forced.
  if (domain.IsAllUserGroupRankingGlobalResultsCached && !isForce)
    return ReadTask<UserGroupRankingGlobalResultsEntity>::Ready(domain.AllUserGroupRankingGlobalResultsEntity());
  return ReadTask<UserGroupRankingGlobalResultsEntity>(LoadGlobalResultsAsync(limit, std::move(token)));
}

plat::Task<UserGroupRankingGlobalResultsEntity> RankingInfoService::LoadGlobalResultsAsync(
    std::optional<std::int32_t> limit, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = rankingInfoDomain_;
  co_await domain->LoadCurrentUserGroupRankingGlobalResultsAsync(limit, token);
  userGroupRankingGlobalResultsCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->AllUserGroupRankingGlobalResultsEntity();
}

ReadTask<UserGroupRankingMemberResultsEntity> RankingInfoService::LoadCurrentUserGroupRankingMemberResultsAsync(
    bool isForce, std::optional<std::uint64_t> id, std::optional<std::int32_t> limit, plat::CancellationToken token) {
  auto& domain = *rankingInfoDomain_;
  if (Expired(userGroupRankingMemberResultsCacheUtcDateTime_)) domain.ClearUserGroupRankingMemberResultsCache();
  // The id decides how far a forced read reaches. With id 3 and isForce the lookup is skipped and
  // only entry 3 is replaced by the load; without an id, isForce drops the cached groups as well.
  if (id) {
    if (!isForce)
      if (auto it = domain.UserGroupRankingMemberResultsEntityMap.find(*id);
          it != domain.UserGroupRankingMemberResultsEntityMap.end())
        return ReadTask<UserGroupRankingMemberResultsEntity>::Ready(it->second);
  } else if (isForce) {
    // Clears before the load, so if that load fails, the former member lists are no longer served
    // and the next read asks the server again.
    domain.ClearUserGroupRankingMemberResultsCache();
  } else if (domain.IsAllUserGroupRankingMemberResultsCached) {
    return ReadTask<UserGroupRankingMemberResultsEntity>::Ready(domain.AllUserGroupRankingMemberResultsEntity());
  }
  return ReadTask<UserGroupRankingMemberResultsEntity>(LoadMemberResultsAsync(id, limit, std::move(token)));
}

plat::Task<UserGroupRankingMemberResultsEntity> RankingInfoService::LoadMemberResultsAsync(
    std::optional<std::uint64_t> id, std::optional<std::int32_t> limit, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = rankingInfoDomain_;
  co_await domain->LoadCurrentUserGroupRankingMemberResultsAsync(id, limit, token);
  // Set for loads with and without an id alike, since the map and the single entry share this one
  // age.
  userGroupRankingMemberResultsCacheUtcDateTime_ = plat::DateTime::UtcNow();
  if (id) co_return domain->UserGroupRankingMemberResultsEntityMap.at(*id);
  co_return domain->AllUserGroupRankingMemberResultsEntity();
}

// --- clears ----------------------------------------------------------------------------------------

void RankingInfoService::ClearCurrentUserGroupRankingResultsCache() {
  // Both flags fall together: this one decides the reads in this class, the other one is public on
  // the domain.
  isCurrentUserGroupRankingResultsCached_ = false;
  rankingInfoDomain_->ClearUserGroupRankingResultsCache();
}

// Drops what depends on the user's group, with or without an id. The season, the period and the
// prizes stay cached. The load times are left alone, because a lowered flag or an empty map is
// enough to bring about the next load.
void RankingInfoService::ClearCachesAffectedByUserGroupChange() {
  ClearCurrentUserGroupRankingResultsCache();
  rankingInfoDomain_->ClearUserGroupRankingResultCache();
  rankingInfoDomain_->ClearUserGroupRankingGlobalResultsCache();
  rankingInfoDomain_->ClearUserGroupRankingMemberResultsCache();
  // Season results have no age, so apart from forced reads this call is the service's only way to
  // get rid of them.
  rankingInfoDomain_->ClearRankingSeasonResultsCache();
}

}  // namespace nerolu
