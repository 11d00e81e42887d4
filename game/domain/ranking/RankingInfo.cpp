/*
 * Fetches ranking data from the server and files the replies in the domain's cache. A repository
 * method builds one operation, fills in its parameters and hands it to RunOperation; the domain
 * load of the same name awaits the reply and passes it to the matching setter. Kinds with a map
 * store a reply with an id there and one without an id in a single entry, whose flag is then
 * raised. The loads do not look at the cache first, so calling one means a request; the clears
 * drop flags and map entries.
 */
#include "game/domain/ranking/RankingInfo.h"

#include <utility>

#include "game/domain/common/DomainCall.h"
#include "game/protocol/RankingOperations.h"

namespace nerolu {

namespace {

/// The reply's array, or an empty one: a stored array is never absent.
template <class R>
RecordArray<R> ArrayOf(const std::optional<RecordArray<R>>& records) {
  // Copies the vector of pointers, not the records, so the entity and the reply share them. An
  // absent array and an empty one look the same afterwards: both have size 0.
  return records ? *records : RecordArray<R>{};
}

// Common start of the queries whose operation takes an avatar size; the caller then adds its id or
// limit. The season, prizes and period queries build their operation directly instead.
template <class Api>
std::shared_ptr<Api> WithAvatarSize() {
  auto api = std::make_shared<Api>();
  api->SetSize(EAvatarImageSize::W256);
  return api;
}

}  // namespace

// --- repository ------------------------------------------------------------------------------

plat::Task<std::shared_ptr<GetCurrentRankingSeasonApiResult>> RankingInfoRepository::LoadCurrentRankingSeasonAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetCurrentRankingSeasonGraphQLApi>(), "GetCurrentRankingSeasonGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetCurrentRankingSeasonResultsApiResult>>
RankingInfoRepository::LoadCurrentRankingSeasonResultsAsync(std::optional<std::uint64_t> id,
                                                            plat::CancellationToken token) const {
  auto api = WithAvatarSize<GetCurrentRankingSeasonResultsGraphQLApi>();
  // The id goes out as the item master id, and the same value becomes the map key once the domain
  // stores the reply.
  api->SetItemMasterId(id);
  return RunOperation(std::move(api), "GetCurrentRankingSeasonResultsGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetCurrentRankingSeasonPrizesApiResult>>
RankingInfoRepository::LoadCurrentRankingSeasonPrizesAsync(std::optional<std::uint64_t> id,
                                                           plat::CancellationToken token) const {
  auto api = std::make_shared<GetCurrentRankingSeasonPrizesGraphQLApi>();
  api->SetItemMasterId(id);
  return RunOperation(std::move(api), "GetCurrentRankingSeasonPrizesGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetCurrentUserGroupRankingApiResult>> RankingInfoRepository::LoadCurrentUserGroupRankingAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetCurrentUserGroupRankingGraphQLApi>(), "GetCurrentUserGroupRankingGraphQLApi",
                      token);
}

plat::Task<std::shared_ptr<GetCurrentUserGroupRankingResultsApiResult>>
RankingInfoRepository::LoadCurrentUserGroupRankingResultsAsync(plat::CancellationToken token) const {
  return RunOperation(WithAvatarSize<GetCurrentUserGroupRankingResultsGraphQLApi>(),
                      "GetCurrentUserGroupRankingResultsGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetCurrentUserGroupRankingMemberResultsApiResult>>
RankingInfoRepository::LoadCurrentUserGroupRankingMemberResultsAsync(std::optional<std::uint64_t> userGroupId,
                                                                     std::optional<std::int32_t> limit,
                                                                     plat::CancellationToken token) const {
  auto api = WithAvatarSize<GetCurrentUserGroupRankingMemberResultsGraphQLApi>();
  api->SetUserGroupId(userGroupId);
  // The limit shapes the request only. The stored entry does not record it, so nothing on the
  // entry tells how many members were asked for.
  api->SetLimit(limit);
  return RunOperation(std::move(api), "GetCurrentUserGroupRankingMemberResultsGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetCurrentUserGroupRankingResultApiResult>>
RankingInfoRepository::LoadCurrentUserGroupRankingResultAsync(std::uint64_t userGroupId,
                                                              plat::CancellationToken token) const {
  auto api = WithAvatarSize<GetCurrentUserGroupRankingResultGraphQLApi>();
  // A plain integer, unlike the optional group of the member query, so this request cannot be
  // built without a group.
  api->SetUserGroupId(userGroupId);
  return RunOperation(std::move(api), "GetCurrentUserGroupRankingResultGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetCurrentUserGroupRankingGlobalResultsApiResult>>
RankingInfoRepository::LoadCurrentUserGroupRankingGlobalResultsAsync(std::optional<std::int32_t> limit,
                                                                     plat::CancellationToken token) const {
  auto api = WithAvatarSize<GetCurrentUserGroupRankingGlobalResultsGraphQLApi>();
  api->SetLimit(limit);
  return RunOperation(std::move(api), "GetCurrentUserGroupRankingGlobalResultsGraphQLApi", token);
}

// --- domain loads ----------------------------------------------------------------------------

plat::Task<> RankingInfoDomain::LoadCurrentRankingSeasonAsync(plat::CancellationToken token) {
  // The await finishes before the setter runs, so a load that throws leaves the previous season in
  // place. The reply pointer is a temporary that lives to the end of the full expression, which
  // keeps the reference given to the setter valid.
  SetCurrentRankingSeason(*co_await rankingInfoRepository_.LoadCurrentRankingSeasonAsync(token));
}

plat::Task<> RankingInfoDomain::LoadCurrentRankingSeasonResultsAsync(std::optional<std::uint64_t> id,
                                                                     plat::CancellationToken token) {
  // Request and stored entry must use the same id, because the service looks the entry up under it
  // right after this load.
  SetCurrentRankingSeasonResults(id, *co_await rankingInfoRepository_.LoadCurrentRankingSeasonResultsAsync(id, token));
}

plat::Task<> RankingInfoDomain::LoadCurrentRankingSeasonPrizesAsync(std::optional<std::uint64_t> id,
                                                                    plat::CancellationToken token) {
  SetCurrentRankingSeasonPrizes(id, *co_await rankingInfoRepository_.LoadCurrentRankingSeasonPrizesAsync(id, token));
}

plat::Task<> RankingInfoDomain::LoadCurrentUserGroupRankingAsync(plat::CancellationToken token) {
  SetCurrentUserGroupRanking(*co_await rankingInfoRepository_.LoadCurrentUserGroupRankingAsync(token));
}

plat::Task<> RankingInfoDomain::LoadCurrentUserGroupRankingResultsAsync(std::optional<std::uint64_t> id,
                                                                        plat::CancellationToken token) {
  // The reply does not depend on the id, so the entry goes into a single slot rather than a map.
  SetCurrentUserGroupRankingResults(id, *co_await rankingInfoRepository_.LoadCurrentUserGroupRankingResultsAsync(token));
}

plat::Task<> RankingInfoDomain::LoadCurrentUserGroupRankingMemberResultsAsync(std::optional<std::uint64_t> id,
                                                                              std::optional<std::int32_t> limit,
                                                                              plat::CancellationToken token) {
  // With id 12 and limit 50 the request asks for group 12 with a limit of 50, and the entry is
  // stored under key 12.
  SetCurrentUserGroupRankingMemberResults(
      id, *co_await rankingInfoRepository_.LoadCurrentUserGroupRankingMemberResultsAsync(id, limit, token));
}

plat::Task<> RankingInfoDomain::LoadCurrentUserGroupRankingResultAsync(std::uint64_t id, plat::CancellationToken token) {
  // The plain id converts to a filled optional, so from here the setter takes its map branch.
  SetCurrentUserGroupRankingResult(id, *co_await rankingInfoRepository_.LoadCurrentUserGroupRankingResultAsync(id, token));
}

plat::Task<> RankingInfoDomain::LoadCurrentUserGroupRankingGlobalResultsAsync(std::optional<std::int32_t> limit,
                                                                              plat::CancellationToken token) {
  SetCurrentUserGroupRankingGlobalResults(
      *co_await rankingInfoRepository_.LoadCurrentUserGroupRankingGlobalResultsAsync(limit, token));
}

// --- domain sets and clears ------------------------------------------------------------------

void RankingInfoDomain::SetCurrentRankingSeason(const GetCurrentRankingSeasonApiResult& result) {
  // No flag is raised here: for the season the service itself keeps both the flag and the load
  // time.
  rankingSeasonEntity_.RankingSeason = result.currentRankingSeason;
}

void RankingInfoDomain::SetCurrentRankingSeasonResults(std::optional<std::uint64_t> id,
                                                       const GetCurrentRankingSeasonResultsApiResult& result) {
  RankingSeasonResultsEntity entity{id, ArrayOf(result.currentRankingSeasonResults)};
  // The two places never stand in for each other: a reply for id 7 leaves the flag as it is, and a
  // reply without an id adds nothing to the map. A reader has to ask the way the load did.
  if (id) {
    // Replaces an entry that is already there. A plain insert or emplace would keep the old one,
    // and a forced reload would then hand back the former data.
    RankingSeasonResultsEntityMap.insert_or_assign(*id, std::move(entity));
  } else {
    allRankingSeasonResultsEntity_ = std::move(entity);
    // Raised after the entry is filled. Without the flag, an entry that was never loaded would
    // look like a valid empty result.
    IsAllRankingSeasonResultsCached = true;
  }
}

void RankingInfoDomain::SetCurrentRankingSeasonPrizes(std::optional<std::uint64_t> id,
                                                      const GetCurrentRankingSeasonPrizesApiResult& result) {
  RankingSeasonPrizesEntity entity{id, ArrayOf(result.currentRankingSeasonPrizes)};
  if (id) {
    // This class has no clear for prizes, so an entry normally stays until a load for the same id
    // replaces it.
    RankingSeasonPrizesEntityMap.insert_or_assign(*id, std::move(entity));
  } else {
    allRankingSeasonPrizesEntity_ = std::move(entity);
    IsAllRankingSeasonPrizesCached = true;
  }
}

void RankingInfoDomain::SetCurrentUserGroupRanking(const GetCurrentUserGroupRankingApiResult& result) {
  // Flag and load time for the period are kept by the service, as for the season.
  userGroupRankingEntity_.UserGroupRanking = result.currentUserGroupRanking;
}

void RankingInfoDomain::SetCurrentUserGroupRankingResults(std::optional<std::uint64_t> id,
                                                          const GetCurrentUserGroupRankingResultsApiResult& result) {
  // The slot holds whichever load came last; the id is a label on it and takes no part in a
  // lookup.
  allUserGroupRankingResultsEntity_ = UserGroupRankingResultsEntity{id, ArrayOf(result.currentUserGroupRankingResults)};
  IsAllUserGroupRankingResultsCached = true;
}

void RankingInfoDomain::SetCurrentUserGroupRankingResult(std::optional<std::uint64_t> id,
                                                         const GetCurrentUserGroupRankingResultApiResult& result) {
  // Holds one record, not an array, so the reply's value is taken as it is, without ArrayOf.
  UserGroupRankingResultEntity entity{id, result.currentUserGroupRankingResult};
  if (id) {
    UserGroupRankingResultEntityMap.insert_or_assign(*id, std::move(entity));
  } else {
    // Reached only by a direct call without an id, since the domain's own load requires one.
    allUserGroupRankingResultEntity_ = std::move(entity);
    IsAllUserGroupRankingResultCached = true;
  }
}

void RankingInfoDomain::SetCurrentUserGroupRankingGlobalResults(
    const GetCurrentUserGroupRankingGlobalResultsApiResult& result) {
  allUserGroupRankingGlobalResultsEntity_ =
      UserGroupRankingGlobalResultsEntity{ArrayOf(result.currentUserGroupRankingGlobalResults)};
  IsAllUserGroupRankingGlobalResultsCached = true;
}

void RankingInfoDomain::SetCurrentUserGroupRankingMemberResults(
    std::optional<std::uint64_t> id, const GetCurrentUserGroupRankingMemberResultsApiResult& result) {
  UserGroupRankingMemberResultsEntity entity{id, ArrayOf(result.currentUserGroupRankingMemberResults)};
  // A reload for group 3 replaces only the entry under 3; the other groups and the entry without
  // an id stay as they were.
  if (id) {
    UserGroupRankingMemberResultsEntityMap.insert_or_assign(*id, std::move(entity));
  } else {
    allUserGroupRankingMemberResultsEntity_ = std::move(entity);
    IsAllUserGroupRankingMemberResultsCached = true;
  }
}

// Both parts have to go: lookups with an id consult the map, those without one the flag. Leaving
// either would keep serving half of the old cache.
void RankingInfoDomain::ClearRankingSeasonResultsCache() {
  IsAllRankingSeasonResultsCached = false;
  RankingSeasonResultsEntityMap.clear();
}

void RankingInfoDomain::ClearUserGroupRankingResultCache() {
  IsAllUserGroupRankingResultCached = false;
  UserGroupRankingResultEntityMap.clear();
}

// The service calls this when the entries are too old, on a group change and before a forced
// reload without an id, so the per-group entries always go together with the flag.
void RankingInfoDomain::ClearUserGroupRankingMemberResultsCache() {
  IsAllUserGroupRankingMemberResultsCached = false;
  UserGroupRankingMemberResultsEntityMap.clear();
}

}  // namespace nerolu
