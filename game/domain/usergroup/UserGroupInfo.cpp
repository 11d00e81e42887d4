/*
 * Asks the server about user groups and turns each reply into an entity that carries its own
 * success flag. The repository runs the operation and yields a pair of flag and record, the domain
 * builds a new entity from the pair and stores it, and the service returns a copy of what was
 * stored. Nothing is answered from an earlier reply. Joining and leaving have one more step: on
 * success the service clears the ranking and page-common caches before it returns.
 */
#include "game/domain/usergroup/UserGroupInfo.h"

#include <stdexcept>
#include <utility>

#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/protocol/RankingOperations.h"

namespace nerolu {

namespace {

/// Runs `api`; its record only when this run succeeded.
template <class Api>
plat::Task<Outcome<ResultOf<Api>>> RunForOutcome(std::shared_ptr<Api> api, plat::CancellationToken token) {
  co_await kiv::KivDataApi::ExecuteAsync(api, token);
  // Cancellation leaves by an exception, while an unsuccessful reply comes back as an ordinary
  // value; callers have to handle the two separately.
  token.ThrowIfCancellationRequested();  // an answer to a call given up meanwhile is dropped
  // The null record is what lets the domain methods test the pointer alone before they copy any
  // fields.
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return Outcome<ResultOf<Api>>(false, nullptr);
  co_return Outcome<ResultOf<Api>>(true, api->GetResult());
}

}  // namespace

// --- repository ------------------------------------------------------------------------------

plat::Task<Outcome<GetUserGroupsApiResult>> UserGroupInfoRepository::LoadUserGroupsAsync(plat::CancellationToken token) const {
  return RunForOutcome(std::make_shared<GetUserGroupsGraphQLApi>(), std::move(token));
}

plat::Task<Outcome<PrepareJoiningUserGroupApiResult>> UserGroupInfoRepository::PrepareJoiningUserGroupAsync(
    std::string userGroupId, plat::CancellationToken token) const {
  auto api = std::make_shared<PrepareJoiningUserGroupGraphQLApi>();
  // The preview takes the group id as text, while JoinUserGroupAsync takes a 64-bit number, so a
  // caller that previews and then joins needs both forms.
  api->SetUserGroupId(std::optional<std::string>(std::move(userGroupId)));
  return RunForOutcome(std::move(api), std::move(token));
}

plat::Task<Outcome<JoinUserGroupApiResult>> UserGroupInfoRepository::JoinUserGroupAsync(std::uint64_t userGroupId,
                                                                                        plat::CancellationToken token) const {
  auto api = std::make_shared<JoinUserGroupGraphQLApi>();
  api->SetUserGroupId(userGroupId);
  return RunForOutcome(std::move(api), std::move(token));
}

plat::Task<Outcome<PrepareLeavingUserGroupApiResult>> UserGroupInfoRepository::PrepareLeavingUserGroupAsync(
    plat::CancellationToken token) const {
  return RunForOutcome(std::make_shared<PrepareLeavingUserGroupGraphQLApi>(), std::move(token));
}

plat::Task<Outcome<LeaveUserGroupApiResult>> UserGroupInfoRepository::LeaveUserGroupAsync(plat::CancellationToken token) const {
  return RunForOutcome(std::make_shared<LeaveUserGroupGraphQLApi>(), std::move(token));
}

// --- domain ----------------------------------------------------------------------------------

plat::Task<> UserGroupInfoDomain::LoadUserGroupsAsync(plat::CancellationToken token) {
  const auto [success, result] = co_await userGroupInfoRepository_.LoadUserGroupsAsync(token);
  ::nerolu::UserGroupsEntity entity;
  // The entity starts from its defaults on each call, so nothing of an earlier reply survives.
  // After a failure UserGroups has no value, which differs from a successful reply holding an
  // empty list.
  entity.IsSuccess = success;
  if (result) entity.UserGroups = result->userGroups;
  userGroupsEntity_ = std::move(entity);
}

plat::Task<> UserGroupInfoDomain::PrepareJoiningUserGroupAsync(std::string userGroupId, plat::CancellationToken token) {
  const auto [success, result] = co_await userGroupInfoRepository_.PrepareJoiningUserGroupAsync(std::move(userGroupId), token);
  ::nerolu::PrepareJoiningUserGroupEntity entity;
  entity.IsSuccess = success;
  // The record and the preview inside it are tested separately, since either may be null. A
  // successful reply without a preview gives IsSuccess true, Joinable false, no Reasons and a null
  // UserGroup, so Joinable false alone does not mean that a reason was given.
  if (result && result->prepareJoiningUserGroup) {
    entity.Joinable = result->prepareJoiningUserGroup->joinable;
    entity.Reasons = result->prepareJoiningUserGroup->reasons;
    entity.UserGroup = result->prepareJoiningUserGroup->userGroup;
  }
  // Stored in one assignment after the await, so the accessor shows either the previous preview or
  // the complete new one.
  prepareJoiningUserGroupEntity_ = std::move(entity);
}

plat::Task<> UserGroupInfoDomain::JoinUserGroupAsync(std::uint64_t userGroupId, plat::CancellationToken token) {
  const auto [success, result] = co_await userGroupInfoRepository_.JoinUserGroupAsync(userGroupId, token);
  ::nerolu::JoinUserGroupEntity entity;
  entity.IsSuccess = success;
  // A failed join leaves UserGroup null here, even if an earlier join had stored a group.
  if (result) entity.UserGroup = result->joinUserGroup;
  joinUserGroupEntity_ = std::move(entity);
}

plat::Task<> UserGroupInfoDomain::PrepareLeavingUserGroupAsync(plat::CancellationToken token) {
  const auto [success, result] = co_await userGroupInfoRepository_.PrepareLeavingUserGroupAsync(token);
  ::nerolu::PrepareLeavingUserGroupEntity entity;
  entity.IsSuccess = success;
  // Works as in the joining preview: without a record Leaveable stays false and Reasons stays
  // without a value.
  if (result && result->prepareLeavingUserGroup) {
    entity.Leaveable = result->prepareLeavingUserGroup->leaveable;
    entity.Reasons = result->prepareLeavingUserGroup->reasons;
    entity.UserGroup = result->prepareLeavingUserGroup->userGroup;
  }
  prepareLeavingUserGroupEntity_ = std::move(entity);
}

plat::Task<> UserGroupInfoDomain::LeaveUserGroupAsync(plat::CancellationToken token) {
  const auto [success, result] = co_await userGroupInfoRepository_.LeaveUserGroupAsync(token);
  ::nerolu::LeaveUserGroupEntity entity;
  entity.IsSuccess = success;
  // Two separate answers: IsSuccess says that the call went through, LeaveUserGroup is what the
  // server replied. IsSuccess true with LeaveUserGroup false is possible; after a failed call both
  // are false.
  if (result) entity.LeaveUserGroup = result->leaveUserGroup;
  leaveUserGroupEntity_ = entity;
}

// --- service ---------------------------------------------------------------------------------

UserGroupInfoService::UserGroupInfoService(std::shared_ptr<RankingInfoService> rankingInfoService,
                                           std::shared_ptr<PageCommonInfoService> pageCommonInfoService,
                                           plat::di::IObjectResolver* lifetimeScope)
    : DomainServiceBase(lifetimeScope),
      rankingInfoService_(std::move(rankingInfoService)),
      pageCommonInfoService_(std::move(pageCommonInfoService)) {
  // Both services are required because a successful join or leave uses them without a further
  // check.
  if (!rankingInfoService_ || !pageCommonInfoService_)
    throw std::invalid_argument("UserGroupInfoService needs the ranking and page-common services");
}

plat::Task<UserGroupsEntity> UserGroupInfoService::LoadUserGroupsAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  // Holds the domain for the whole coroutine, so it outlives the await even if the service lets go
  // of its pointer.
  auto domain = userGroupInfoDomain_;
  co_await domain->LoadUserGroupsAsync(token);
  // Returns a copy, so a later call that replaces the domain's entity does not change the one the
  // caller holds; the group records inside are still shared through their pointers.
  co_return domain->UserGroupsEntity();
}

plat::Task<PrepareJoiningUserGroupEntity> UserGroupInfoService::PrepareJoiningUserGroupAsync(
    std::string userGroupId, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = userGroupInfoDomain_;
  co_await domain->PrepareJoiningUserGroupAsync(std::move(userGroupId), token);
  co_return domain->PrepareJoiningUserGroupEntity();
}

plat::Task<JoinUserGroupEntity> UserGroupInfoService::JoinUserGroupAsync(std::uint64_t userGroupId,
                                                                         plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = userGroupInfoDomain_;
  co_await domain->JoinUserGroupAsync(userGroupId, token);
  // Cleared before the result is returned, so a caller that reloads the ranking or page-common
  // data after awaiting the join does not meet the old group's caches. An unsuccessful join leaves
  // them as they are.
  if (domain->JoinUserGroupEntity().IsSuccess) ClearCachesAffectedByUserGroupChange();
  co_return domain->JoinUserGroupEntity();
}

plat::Task<PrepareLeavingUserGroupEntity> UserGroupInfoService::PrepareLeavingUserGroupAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = userGroupInfoDomain_;
  co_await domain->PrepareLeavingUserGroupAsync(token);
  co_return domain->PrepareLeavingUserGroupEntity();
}

plat::Task<LeaveUserGroupEntity> UserGroupInfoService::LeaveUserGroupAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = userGroupInfoDomain_;
  co_await domain->LeaveUserGroupAsync(token);
  // Tests IsSuccess and not LeaveUserGroup: a reply with IsSuccess true and LeaveUserGroup false
  // still clears the caches, at the cost of a reload at most.
  if (domain->LeaveUserGroupEntity().IsSuccess) ClearCachesAffectedByUserGroupChange();
  co_return domain->LeaveUserGroupEntity();
}

void UserGroupInfoService::ClearCachesAffectedByUserGroupChange() {
  // Touches only the two other services; the entities held by this service's domain stay, since
  // each call replaces its own.
  rankingInfoService_->ClearCachesAffectedByUserGroupChange();
  pageCommonInfoService_->ClearPageCommonInfoCache();
}

}  // namespace nerolu
