#pragma once
// User groups (the player communities): the group list, the previews of joining and
// leaving, and the join and the leave, each asked of the server on every call. A reply the
// data layer did not mark as a success comes back with IsSuccess false and no record,
// never as a failure and never with a record of an earlier call. A successful join or
// leave makes stale what depends on the player's group: the ranking service's group
// caches and the page-common information.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/domain/common/DomainServiceBase.h"
#include "game/protocol/RankingRecords.h"

namespace nerolu {

class RankingInfoService;
class PageCommonInfoService;

using Reasons = std::optional<std::vector<std::optional<std::string>>>;

struct UserGroupsEntity {
  bool IsSuccess = false;
  std::optional<std::vector<std::shared_ptr<::nerolu::UserGroup>>> UserGroups;
};
struct PrepareJoiningUserGroupEntity {
  bool IsSuccess = false;
  bool Joinable = false;
  ::nerolu::Reasons Reasons;
  std::shared_ptr<::nerolu::UserGroup> UserGroup;
};
struct JoinUserGroupEntity {
  bool IsSuccess = false;
  std::shared_ptr<::nerolu::UserGroup> UserGroup;
};
struct PrepareLeavingUserGroupEntity {
  bool IsSuccess = false;
  bool Leaveable = false;
  ::nerolu::Reasons Reasons;
  std::shared_ptr<::nerolu::UserGroup> UserGroup;
};
struct LeaveUserGroupEntity {
  bool IsSuccess = false;
  bool LeaveUserGroup = false;
};

/// A reply of this call: whether it succeeded, and its record (none unless it did).
template <class R>
using Outcome = std::pair<bool, std::shared_ptr<R>>;

class UserGroupInfoRepository {
 public:
  [[nodiscard]] plat::Task<Outcome<GetUserGroupsApiResult>> LoadUserGroupsAsync(plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<Outcome<PrepareJoiningUserGroupApiResult>> PrepareJoiningUserGroupAsync(
      std::string userGroupId, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<Outcome<JoinUserGroupApiResult>> JoinUserGroupAsync(std::uint64_t userGroupId,
                                                                               plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<Outcome<PrepareLeavingUserGroupApiResult>> PrepareLeavingUserGroupAsync(
      plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<Outcome<LeaveUserGroupApiResult>> LeaveUserGroupAsync(plat::CancellationToken token) const;
};

class UserGroupInfoDomain {
 public:
  [[nodiscard]] const ::nerolu::UserGroupsEntity& UserGroupsEntity() const noexcept { return userGroupsEntity_; }
  [[nodiscard]] const ::nerolu::PrepareJoiningUserGroupEntity& PrepareJoiningUserGroupEntity() const noexcept {
    return prepareJoiningUserGroupEntity_;
  }
  [[nodiscard]] const ::nerolu::JoinUserGroupEntity& JoinUserGroupEntity() const noexcept { return joinUserGroupEntity_; }
  [[nodiscard]] const ::nerolu::PrepareLeavingUserGroupEntity& PrepareLeavingUserGroupEntity() const noexcept {
    return prepareLeavingUserGroupEntity_;
  }
  [[nodiscard]] const ::nerolu::LeaveUserGroupEntity& LeaveUserGroupEntity() const noexcept { return leaveUserGroupEntity_; }

  plat::Task<> LoadUserGroupsAsync(plat::CancellationToken token);
  plat::Task<> PrepareJoiningUserGroupAsync(std::string userGroupId, plat::CancellationToken token);
  plat::Task<> JoinUserGroupAsync(std::uint64_t userGroupId, plat::CancellationToken token);
  plat::Task<> PrepareLeavingUserGroupAsync(plat::CancellationToken token);
  plat::Task<> LeaveUserGroupAsync(plat::CancellationToken token);

 private:
  UserGroupInfoRepository userGroupInfoRepository_;
  ::nerolu::UserGroupsEntity userGroupsEntity_;
  ::nerolu::PrepareJoiningUserGroupEntity prepareJoiningUserGroupEntity_;
  ::nerolu::JoinUserGroupEntity joinUserGroupEntity_;
  ::nerolu::PrepareLeavingUserGroupEntity prepareLeavingUserGroupEntity_;
  ::nerolu::LeaveUserGroupEntity leaveUserGroupEntity_;
};

class UserGroupInfoService : public DomainServiceBase {
 public:
  UserGroupInfoService(std::shared_ptr<RankingInfoService> rankingInfoService,
                       std::shared_ptr<PageCommonInfoService> pageCommonInfoService,
                       plat::di::IObjectResolver* lifetimeScope = nullptr);

  plat::Task<UserGroupsEntity> LoadUserGroupsAsync(plat::CancellationToken token = {});
  plat::Task<PrepareJoiningUserGroupEntity> PrepareJoiningUserGroupAsync(std::string userGroupId,
                                                                         plat::CancellationToken token = {});
  /// A successful join clears the caches that depend on the player's group.
  plat::Task<JoinUserGroupEntity> JoinUserGroupAsync(std::uint64_t userGroupId, plat::CancellationToken token = {});
  plat::Task<PrepareLeavingUserGroupEntity> PrepareLeavingUserGroupAsync(plat::CancellationToken token = {});
  /// A successful leave clears them too, whatever the server's answer says.
  plat::Task<LeaveUserGroupEntity> LeaveUserGroupAsync(plat::CancellationToken token = {});
  /// The ranking service's group caches, then the page-common information.
  void ClearCachesAffectedByUserGroupChange();
  void ClearCache() { ClearCachesAffectedByUserGroupChange(); }

  [[nodiscard]] const std::shared_ptr<UserGroupInfoDomain>& Domain() const noexcept { return userGroupInfoDomain_; }

 private:
  std::shared_ptr<RankingInfoService> rankingInfoService_;
  std::shared_ptr<PageCommonInfoService> pageCommonInfoService_;
  std::shared_ptr<UserGroupInfoDomain> userGroupInfoDomain_ = std::make_shared<UserGroupInfoDomain>();
};

}  // namespace nerolu
