/*
 * Declares the ranking entities, the repository that queries the server and the domain that caches
 * its replies. A domain load asks its own repository, runs the matching setter, and the reader
 * then picks the entity up from a public map or through a getter. Maps and flags carry the
 * validity, while the getters hand out whatever was stored last, so a reader has to test first. No
 * load time is kept at this level; ageing is the service's business.
 */
#pragma once
// The ranking data: the current fishing season with its results and prizes (per zavo, or
// without one), and the user-group rankings (the period, all groups, one group's result,
// the global member ranking and the members of one group). The domain keeps the last
// load of each kind, per id where a kind has a map; the ranking service decides when to
// load. The records inside the entities are shared and never changed here.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/protocol/RankingRecords.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

// Copying such an array, or an entity holding one, copies pointers and not records. Entities can
// therefore be returned by value, but two copies still see the same record objects.
template <class R>
using RecordArray = std::vector<std::shared_ptr<R>>;

// The pointer is null until a season has been stored.
struct RankingSeasonEntity {
  // The type is written with its full path because the member has the same name; unqualified, the
  // name would change its meaning inside the struct, which the language does not allow.
  std::shared_ptr<::nerolu::RankingSeason> RankingSeason;
};
struct RankingSeasonResultsEntity {
  // The id the entry was loaded with, empty for a load without one. It repeats the map key, so an
  // entity still tells what it belongs to once it is copied out of the map.
  std::optional<std::uint64_t> Id;
  RecordArray<CurrentRankingSeasonResult> CurrentRankingSeasonResults;
};
struct RankingSeasonPrizesEntity {
  std::optional<std::uint64_t> Id;
  // An empty array can mean a reply without prizes or an entry that was never loaded; only the map
  // or the flag tells the two apart.
  RecordArray<RankingSeasonPrize> RankingSeasonPrizes;
};
struct UserGroupRankingEntity {
  std::shared_ptr<::nerolu::UserGroupRanking> UserGroupRanking;
};
struct UserGroupRankingResultEntity {
  std::optional<std::uint64_t> Id;
  // A single record for one group, null until one is stored.
  std::shared_ptr<UserGroupRankingResult> CurrentUserGroupRankingResult;
};
// Carries no id because the query behind it takes only a limit.
struct UserGroupRankingGlobalResultsEntity {
  RecordArray<UserGroupRankingMemberResult> CurrentUserGroupRankingGlobalResults;
};
struct UserGroupRankingResultsEntity {
  // A label given by the caller that loaded the list; lookups ignore it.
  std::optional<std::uint64_t> Id;
  RecordArray<UserGroupRankingResult> CurrentUserGroupRankingResults;
};
struct UserGroupRankingMemberResultsEntity {
  // The group asked for, or empty when the load named none.
  std::optional<std::uint64_t> Id;
  RecordArray<UserGroupRankingMemberResult> CurrentUserGroupRankingMemberResults;
};

/// The eight ranking queries. Every avatar image is asked at 256 pixels; an absent
/// optional is sent as null.
class RankingInfoRepository {
 public:
  // The class has no fields and its methods are const, so a call depends only on its arguments and
  // nothing is cached at this level.
  [[nodiscard]] plat::Task<std::shared_ptr<GetCurrentRankingSeasonApiResult>> LoadCurrentRankingSeasonAsync(
      plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<GetCurrentRankingSeasonResultsApiResult>> LoadCurrentRankingSeasonResultsAsync(
      std::optional<std::uint64_t> id, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<GetCurrentRankingSeasonPrizesApiResult>> LoadCurrentRankingSeasonPrizesAsync(
      std::optional<std::uint64_t> id, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<GetCurrentUserGroupRankingApiResult>> LoadCurrentUserGroupRankingAsync(
      plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<GetCurrentUserGroupRankingResultsApiResult>>
  LoadCurrentUserGroupRankingResultsAsync(plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<GetCurrentUserGroupRankingMemberResultsApiResult>>
  LoadCurrentUserGroupRankingMemberResultsAsync(std::optional<std::uint64_t> userGroupId, std::optional<std::int32_t> limit,
                                                plat::CancellationToken token) const;
  // The group is required here, whereas the member query also accepts an empty one.
  [[nodiscard]] plat::Task<std::shared_ptr<GetCurrentUserGroupRankingResultApiResult>>
  LoadCurrentUserGroupRankingResultAsync(std::uint64_t userGroupId, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<GetCurrentUserGroupRankingGlobalResultsApiResult>>
  LoadCurrentUserGroupRankingGlobalResultsAsync(std::optional<std::int32_t> limit, plat::CancellationToken token) const;
};

// Keeps the latest replies in two separate kinds of place. A season results load for id 5 is found
// under key 5 of the map; one without an id sits in a private entry guarded by its IsAll flag.
// Loading id 5 does not raise that flag, so a later read without an id still needs a load of its
// own.
class RankingInfoDomain {
 public:
  // Per-id entries and the flags of the entries without id, read by the ranking service.
  std::map<std::uint64_t, RankingSeasonResultsEntity> RankingSeasonResultsEntityMap;
  // Speaks only for the entry without an id; whether a given id is cached is answered by the map
  // alone.
  bool IsAllRankingSeasonResultsCached = false;
  std::map<std::uint64_t, RankingSeasonPrizesEntity> RankingSeasonPrizesEntityMap;
  // Nothing in this class lowers it again once prizes without an id have been stored.
  bool IsAllRankingSeasonPrizesCached = false;
  // The service keeps a second flag for this kind and decides by that one, so the two have to be
  // reset together.
  bool IsAllUserGroupRankingResultsCached = false;
  // The service keeps one load time for the whole map, so its entries expire together and not one
  // by one.
  std::map<std::uint64_t, UserGroupRankingResultEntity> UserGroupRankingResultEntityMap;
  bool IsAllUserGroupRankingResultCached = false;
  bool IsAllUserGroupRankingGlobalResultsCached = false;
  std::map<std::uint64_t, UserGroupRankingMemberResultsEntity> UserGroupRankingMemberResultsEntityMap;
  bool IsAllUserGroupRankingMemberResultsCached = false;

  // Returns a copy, so a later load does not change the entity a caller already holds. The return
  // type needs its full path because the getter has the same name.
  [[nodiscard]] ::nerolu::RankingSeasonEntity RankingSeasonEntity() const { return rankingSeasonEntity_; }
  // Meaningful only while IsAllRankingSeasonResultsCached is true; before the first load it
  // returns no id and an empty array.
  [[nodiscard]] RankingSeasonResultsEntity AllRankingSeasonResultsEntity() const { return allRankingSeasonResultsEntity_; }
  [[nodiscard]] RankingSeasonPrizesEntity AllRankingSeasonPrizesEntity() const { return allRankingSeasonPrizesEntity_; }
  [[nodiscard]] ::nerolu::UserGroupRankingEntity UserGroupRankingEntity() const { return userGroupRankingEntity_; }
  [[nodiscard]] UserGroupRankingResultsEntity AllUserGroupRankingResultsEntity() const {
    return allUserGroupRankingResultsEntity_;
  }
  [[nodiscard]] UserGroupRankingResultEntity AllUserGroupRankingResultEntity() const {
    return allUserGroupRankingResultEntity_;
  }
  [[nodiscard]] UserGroupRankingGlobalResultsEntity AllUserGroupRankingGlobalResultsEntity() const {
    return allUserGroupRankingGlobalResultsEntity_;
  }
  [[nodiscard]] UserGroupRankingMemberResultsEntity AllUserGroupRankingMemberResultsEntity() const {
    return allUserGroupRankingMemberResultsEntity_;
  }

  // The loads do not consult flags or maps, so avoiding a needless request is up to the caller.
  // One that throws leaves the stored entries as they were.
  plat::Task<> LoadCurrentRankingSeasonAsync(plat::CancellationToken token);
  plat::Task<> LoadCurrentRankingSeasonResultsAsync(std::optional<std::uint64_t> id, plat::CancellationToken token);
  plat::Task<> LoadCurrentRankingSeasonPrizesAsync(std::optional<std::uint64_t> id, plat::CancellationToken token);
  plat::Task<> LoadCurrentUserGroupRankingAsync(plat::CancellationToken token);
  /// The ranking of all groups; `id` is kept on the entry, never sent.
  plat::Task<> LoadCurrentUserGroupRankingResultsAsync(std::optional<std::uint64_t> id, plat::CancellationToken token);
  plat::Task<> LoadCurrentUserGroupRankingMemberResultsAsync(std::optional<std::uint64_t> id,
                                                             std::optional<std::int32_t> limit,
                                                             plat::CancellationToken token);
  plat::Task<> LoadCurrentUserGroupRankingResultAsync(std::uint64_t id, plat::CancellationToken token);
  plat::Task<> LoadCurrentUserGroupRankingGlobalResultsAsync(std::optional<std::int32_t> limit,
                                                             plat::CancellationToken token);

  // The setters are the only writers of the private entries. Being public, they also let a caller
  // that already holds a reply store it without a request.
  void SetCurrentRankingSeason(const GetCurrentRankingSeasonApiResult& result);
  void SetCurrentRankingSeasonResults(std::optional<std::uint64_t> id, const GetCurrentRankingSeasonResultsApiResult& result);
  void SetCurrentRankingSeasonPrizes(std::optional<std::uint64_t> id, const GetCurrentRankingSeasonPrizesApiResult& result);
  void SetCurrentUserGroupRanking(const GetCurrentUserGroupRankingApiResult& result);
  void SetCurrentUserGroupRankingResults(std::optional<std::uint64_t> id,
                                         const GetCurrentUserGroupRankingResultsApiResult& result);
  void SetCurrentUserGroupRankingResult(std::optional<std::uint64_t> id,
                                        const GetCurrentUserGroupRankingResultApiResult& result);
  void SetCurrentUserGroupRankingGlobalResults(const GetCurrentUserGroupRankingGlobalResultsApiResult& result);
  void SetCurrentUserGroupRankingMemberResults(std::optional<std::uint64_t> id,
                                               const GetCurrentUserGroupRankingMemberResultsApiResult& result);

  // A clear drops the flag (and the map); the entry without id keeps its last arrays.
  void ClearRankingSeasonResultsCache();
  // No map belongs to this kind, so lowering the flag is the whole clear.
  void ClearUserGroupRankingResultsCache() { IsAllUserGroupRankingResultsCached = false; }
  void ClearUserGroupRankingResultCache();
  void ClearUserGroupRankingGlobalResultsCache() { IsAllUserGroupRankingGlobalResultsCached = false; }
  void ClearUserGroupRankingMemberResultsCache();

 private:
  ::nerolu::RankingSeasonEntity rankingSeasonEntity_;
  RankingSeasonResultsEntity allRankingSeasonResultsEntity_;
  RankingSeasonPrizesEntity allRankingSeasonPrizesEntity_;
  ::nerolu::UserGroupRankingEntity userGroupRankingEntity_;
  UserGroupRankingResultsEntity allUserGroupRankingResultsEntity_;
  UserGroupRankingResultEntity allUserGroupRankingResultEntity_;
  UserGroupRankingGlobalResultsEntity allUserGroupRankingGlobalResultsEntity_;
  UserGroupRankingMemberResultsEntity allUserGroupRankingMemberResultsEntity_;
  // Held by value: it has no state, so a domain can be built without passing anything in.
  RankingInfoRepository rankingInfoRepository_;
};

}  // namespace nerolu
