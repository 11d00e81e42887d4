/*
 * Runs the profile page's server calls and writes the answers into the fields and dialog view
 * models that the views read. Create builds and injects the object; LoadAsync then binds the
 * community dialogs' delegates and asks for the player's record, while the avatar and group lists
 * have their own calls. The operations share one path: hold the object, await the reply, return
 * early if it failed, then copy the values over, with empty text for missing ones. The dialog,
 * header and footer view models come from the container and are checked for null before use.
 */
#include "game/pages/settings/profile/UISettingProfileMainViewModel.h"

#include <optional>
#include <utility>
#include <vector>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/page/change/PageChanger.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/pages/settings/profile/UISettingProfileTestMainViewModel.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/AccountRecords.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialogViewModel.h"
#include "game/ui/dialog/community/UICommonCommunityContentViewModel.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/dialog/community/UICommunityLeaveDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/WhenAll.h"
#include "platform/di/Container.h"

namespace nerolu {

namespace {

// Turns an absent text into an empty one. The two can't be told apart afterwards, so
// IsJoinedCommunity is taken from the group pointer and not from the id text.
std::string ProfileTextOr(const std::optional<std::string>& text) { return text.value_or(std::string()); }

/// The server's reasons one per line.
std::string ProfileReasonsText(const Reasons& reasons) {
  std::string joined;
  if (!reasons) return joined;
  bool first = true;
  for (const auto& reason : *reasons) {
    // The flag, not the length of the joined text, decides on the separator, so a null reason
    // keeps its own blank line: "Full", null, "Closed" gives "Full\n\nClosed", and null, "Full"
    // gives "\nFull".
    if (!first) joined += "\n";
    joined += reason.value_or(std::string());
    first = false;
  }
  return joined;
}

}  // namespace

// The online state is read once here, so a view model keeps its kind if the state changes later.
// The object has to be owned by a shared_ptr before an operation runs, because shared_from_this
// throws std::bad_weak_ptr on an unowned one.
std::shared_ptr<UISettingProfileMainViewModel> UISettingProfileMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UISettingProfileMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UISettingProfileMainViewModel>();
  else
    viewModel = std::make_shared<UISettingProfileTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

// These four are made here and not resolved, so they exist before the first load, and
// OnGetMeApiAsync can write to the name, community and invitation rows without a null check.
UISettingProfileMainViewModel::UISettingProfileMainViewModel()
    : ProfileIconButtonViewModel(std::make_shared<UIProfileIconButtonViewModel>()),
      ProfileNameButtonViewModel(std::make_shared<UIBlueSettingButtonViewModel>()),
      CommunityButtonViewModel(std::make_shared<UIBlueSettingButtonViewModel>()),
      InvitationCodeButtonViewModel(std::make_shared<UIBlueSettingButtonViewModel>()) {}

UISettingProfileMainViewModel::~UISettingProfileMainViewModel() = default;

// Has to run before LoadAsync. While these pointers are null, no dialog delegate is bound and the
// community calls end at once without asking the server.
void UISettingProfileMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  AvatarSelectDialogViewModel = resolver.TryResolve<UIAvatarSelectDialogViewModel>();
  CommunityJoinDialogViewModel = resolver.TryResolve<UICommunityJoinDialogViewModel>();
  CommunityLeaveDialogViewModel = resolver.TryResolve<UICommunityLeaveDialogViewModel>();
  _userGroupInfoService = resolver.TryResolve<UserGroupInfoService>();
}

// Looks the text up at each call. A ContentText filled from it earlier is a copy and keeps the old
// wording until it is written again.
std::string UISettingProfileMainViewModel::UnaffiliatedText() { return kiv::KivLocalize::Str(ProfileTable, UnaffiliatedKey); }

// Neither the previous page's name nor the parameter is used. The delegates and frame modes are
// set before the first await, so they are in place even if the `me` query then fails.
plat::Task<> UISettingProfileMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // The coroutine holds its own reference, so the fields written after an await still exist if the
  // page lets go of the view model meanwhile.
  auto keep = shared_from_this();
  // The dialogs outlive the page: they hold the view model weakly, and call the
  // overridable operations so that a replaced preview takes effect.
  const std::weak_ptr<UISettingProfileMainViewModel> weak = weak_from_this();
  if (const auto join = CommunityJoinDialogViewModel) {
    // The dialog's view model is shared and may still hold the message of an earlier visit.
    join->ErrorMessage.clear();
    // This view model owns the dialog's, so a strong capture would form a cycle and neither would
    // be freed. Once the page's view model is gone, the delegate gives back a finished task and
    // the dialog's caller simply goes on.
    join->PrepareJoiningUserGroupApiAction = [weak](std::string id, plat::CancellationToken t) -> plat::Task<> {
      const auto self = weak.lock();
      if (!self) return plat::Task<>::CompletedTask();
      return self->OnPrepareJoiningUserGroupApiAsync(std::move(id), std::move(t));
    };
  }
  if (const auto leave = CommunityLeaveDialogViewModel) {
    leave->AlertDialogMessage.clear();
    leave->PrepareLeavingUserGroupApiAction = [weak](plat::CancellationToken t) -> plat::Task<> {
      const auto self = weak.lock();
      if (!self) return plat::Task<>::CompletedTask();
      return self->OnPrepareLeavingUserGroupApiAsync(std::move(t));
    };
  }
  if (PageFooterViewModel) {
    PageFooterViewModel->IsAutoClearCallback = true;
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
  }
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  plat::Task<> me = OnGetMeApiAsync(std::move(token));
  co_await me;
}

plat::Task<> UISettingProfileMainViewModel::OnGetMeApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<GetMeGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  // On failure every row keeps what it showed before; nothing has been written up to this point.
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  const auto me = result ? result->me : nullptr;
  if (!me) co_return;
  const auto& group = me->userGroup;
  // The group pointer decides membership. A group with id "7" gives true and "7"; a group without
  // an id still gives true, with an empty CommunityId; no group gives false, an empty id and the
  // "Unaffiliated" text.
  IsJoinedCommunity = group != nullptr;
  CommunityId = group ? ProfileTextOr(group->id) : std::string();
  ProfileNameButtonViewModel->ContentText = ProfileTextOr(me->name);
  auto icon = std::make_shared<UIProfileIconButtonViewModel>();
  icon->AvatarId = me->avatar ? me->avatar->id : 0;
  icon->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(me->avatar ? ProfileTextOr(me->avatar->imageUrl) : std::string());
  // The icon is replaced as a whole once it is filled, so whoever kept the earlier pointer goes on
  // seeing the earlier avatar and has to read this field again.
  ProfileIconButtonViewModel = std::move(icon);
  CommunityButtonViewModel->ContentText = group ? ProfileTextOr(group->name) : UnaffiliatedText();
  // The leave dialog shows the same name and id as the page. It gets copies, so each place that
  // changes the community row has to decide whether to update these too, as the join does.
  if (const auto leave = CommunityLeaveDialogViewModel) {
    leave->CommunityNameButtonViewModel->ContentText = CommunityButtonViewModel->ContentText;
    leave->CommunityIdButtonViewModel->ContentText = CommunityId;
  }
  InvitationCodeButtonViewModel->ContentText = me->invitationCode ? ProfileTextOr(me->invitationCode->code) : std::string();
  SupportId = ProfileTextOr(me->supportId);
  ProfileWebViewUrl = ProfileTextOr(me->webProfileUrl);
  InvitationDashboardUrl = ProfileTextOr(me->invitationDashboardUrl);
}

plat::Task<> UISettingProfileMainViewModel::OnGetAvatarsApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  const auto dialog = AvatarSelectDialogViewModel;
  // The list is replaced before the request goes out, so a failed reply leaves the dialog with an
  // empty list instead of the avatars of an earlier opening.
  if (dialog) dialog->ProfileIconButtonGroupViewModel = std::make_shared<UIProfileIconButtonGroupViewModel>();
  auto api = std::make_shared<GetAvatarsGraphQLApi>();
  api->SetSize(EAvatarImageSize::W256);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  // Returning here leaves the dialog's selected avatar and update delegate as they were. A
  // successful reply without a list still sets both below.
  if (!dialog || api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  if (result && result->avatars) {
    for (const auto& avatar : *result->avatars) {
      if (!avatar) continue;
      auto entry = std::make_shared<UIProfileIconButtonViewModel>();
      entry->AvatarId = avatar->id;
      // The thumbnails are tied to the page's lifetime handle, in contrast to the shared player
      // icon in OnUpdateMyAvatarApiAsync, which takes an application-wide one.
      entry->UrlImageViewModel =
          std::make_shared<UIUrlImageViewModel>(ProfileTextOr(avatar->imageUrl), kiv::PageChanger::PageLifeTimeHandle());
      dialog->ProfileIconButtonGroupViewModel->ProfileIconButtonViewModelList.push_back(std::move(entry));
    }
  }
  // 0 stands for no avatar, the same value OnGetMeApiAsync stores when the player's record has
  // none.
  dialog->SelectedAvatarId = ProfileIconButtonViewModel ? ProfileIconButtonViewModel->AvatarId : 0;
  const std::weak_ptr<UISettingProfileMainViewModel> weak = weak_from_this();
  dialog->UpdateAvatarApiAction = [weak](std::int32_t avatarId, plat::CancellationToken t) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) return plat::Task<>::CompletedTask();
    return self->OnUpdateMyAvatarApiAsync(avatarId, std::move(t));
  };
}

plat::Task<> UISettingProfileMainViewModel::OnUpdateMyAvatarApiAsync(std::int32_t avatarId, plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<UpdateMyAvatarGraphQLApi>();
  api->SetAvatarId(avatarId);
  // The token is copied, not moved, because the header and footer redraws below need it again.
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  const auto& reply = result ? result->updateMyAvatar : nullptr;
  // Each level of the reply may be missing and falls through to null, so one test covers them all.
  // Without an avatar in the reply the icon stays as it is, even though the call succeeded.
  const auto avatar = reply && reply->me ? reply->me->avatar : nullptr;
  if (!avatar) co_return;
  const std::string imageUrl = ProfileTextOr(avatar->imageUrl);
  auto icon = std::make_shared<UIProfileIconButtonViewModel>();
  // The id is taken from the server's answer, not from the avatarId that was asked for, so the
  // page shows what was stored.
  icon->AvatarId = avatar->id;
  icon->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(imageUrl);
  ProfileIconButtonViewModel = std::move(icon);
  // The header and the footer share the player icon: it keeps the new picture for the
  // application's life.
  if (PageHeaderViewModel && PageHeaderViewModel->PlayerIconBtnViewModel) {
    const auto& playerIcon = PageHeaderViewModel->PlayerIconBtnViewModel;
    playerIcon->UrlImageViewModel =
        std::make_shared<UIUrlImageViewModel>(imageUrl, std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Application));
    playerIcon->IsUpdate = true;
  }
  // The redraws start after the shared icon has its new picture and its update flag; started
  // earlier, they could run on the old one. Both are under way before the wait, and a missing
  // header or footer is left out.
  std::vector<plat::Task<>> redraws;
  if (const auto header = UIUtil::GetPageHeader()) redraws.push_back(header->UpdateViewAsync(0, token));
  if (const auto footer = UIUtil::GetPageFooter()) redraws.push_back(footer->UpdateViewAsync(0, token));
  plat::Task<> all = plat::WhenAll(std::move(redraws));
  co_await all;
}

plat::Task<> UISettingProfileMainViewModel::OnGetUserGroupsApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  const auto dialog = CommunityJoinDialogViewModel;
  // Cleared before the service check and the request, so that a failure leaves an empty list and
  // not groups from an earlier opening.
  if (dialog) dialog->CommunityContentViewModelList.clear();
  const auto service = _userGroupInfoService;
  if (!service) co_return;
  plat::Task<UserGroupsEntity> load = service->LoadUserGroupsAsync(std::move(token));
  const UserGroupsEntity entity = co_await load;
  if (!dialog || !entity.IsSuccess || !entity.UserGroups) co_return;
  for (const auto& group : *entity.UserGroups) {
    // Null entries are dropped, so the dialog's list can be shorter than the reply: A, null, B
    // gives two rows.
    if (!group) continue;
    auto content = std::make_shared<UICommonCommunityContentViewModel>();
    content->CommunityId = ProfileTextOr(group->id);
    content->CommunityName = ProfileTextOr(group->name);
    content->ExternalLinkUrl = ProfileTextOr(group->externalUrl);
    dialog->CommunityContentViewModelList.push_back(std::move(content));
  }
}

// Asks whether the group can be joined and changes nothing but the join dialog; the page's own
// rows wait for OnJoinUserGroupApiAsync.
plat::Task<> UISettingProfileMainViewModel::OnPrepareJoiningUserGroupApiAsync(std::string communityId,
                                                                             plat::CancellationToken token) {
  auto keep = shared_from_this();
  const auto service = _userGroupInfoService;
  if (!service) co_return;
  plat::Task<PrepareJoiningUserGroupEntity> prepare = service->PrepareJoiningUserGroupAsync(std::move(communityId), token);
  const PrepareJoiningUserGroupEntity entity = co_await prepare;
  const auto dialog = CommunityJoinDialogViewModel;
  // A failed call leaves the dialog's flag, name and message untouched, so they don't tell the
  // player about the failure.
  if (!dialog || !entity.IsSuccess) co_return;
  dialog->IsJoinable = entity.Joinable;
  dialog->CommunityName = entity.UserGroup ? ProfileTextOr(entity.UserGroup->name) : std::string();
  // A joinable group clears the message even if reasons came with it. Otherwise the reasons "A"
  // and "B" are shown as "A\nB".
  dialog->ErrorMessage = entity.Joinable ? std::string() : ProfileReasonsText(entity.Reasons);
}

// Takes the id as a number, while the preview takes it as text, so a caller holding the list's
// CommunityId has to convert it. False means that no row changed.
plat::Task<bool> UISettingProfileMainViewModel::OnJoinUserGroupApiAsync(std::uint64_t communityId,
                                                                       plat::CancellationToken token) {
  auto keep = shared_from_this();
  const auto service = _userGroupInfoService;
  if (!service) co_return false;
  plat::Task<JoinUserGroupEntity> join = service->JoinUserGroupAsync(communityId, std::move(token));
  const JoinUserGroupEntity entity = co_await join;
  if (!entity.IsSuccess || !entity.UserGroup) co_return false;
  CommunityButtonViewModel->ContentText = ProfileTextOr(entity.UserGroup->name);
  if (const auto leave = CommunityLeaveDialogViewModel) {
    // The leave dialog is brought up to date from the join's answer, without a new `me` query.
    // CommunityId itself isn't written here and keeps the value of the last `me` reply.
    leave->CommunityNameButtonViewModel->ContentText = CommunityButtonViewModel->ContentText;
    leave->CommunityIdButtonViewModel->ContentText = ProfileTextOr(entity.UserGroup->id);
  }
  IsJoinedCommunity = true;
  co_return true;
}

plat::Task<> UISettingProfileMainViewModel::OnPrepareLeavingUserGroupApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  const auto service = _userGroupInfoService;
  if (!service) co_return;
  plat::Task<PrepareLeavingUserGroupEntity> prepare = service->PrepareLeavingUserGroupAsync(std::move(token));
  const PrepareLeavingUserGroupEntity entity = co_await prepare;
  const auto dialog = CommunityLeaveDialogViewModel;
  if (!dialog || !entity.IsSuccess) co_return;
  dialog->IsLeaveable = entity.Leaveable;
  // Written on each successful answer, so a refusal's text disappears once leaving becomes
  // possible.
  dialog->AlertDialogMessage = entity.Leaveable ? std::string() : ProfileReasonsText(entity.Reasons);
}

// Works without a preview having run; the server's answer alone decides. On false the name and the
// membership flag are unchanged.
plat::Task<bool> UISettingProfileMainViewModel::OnLeaveUserGroupApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  const auto service = _userGroupInfoService;
  if (!service) co_return false;
  plat::Task<LeaveUserGroupEntity> leave = service->LeaveUserGroupAsync(std::move(token));
  const LeaveUserGroupEntity entity = co_await leave;
  // The server's answer says whether the player left a community.
  if (!entity.IsSuccess || !entity.LeaveUserGroup) co_return false;
  // Both page fields change together with no await between them, so the name and the flag agree
  // when the caller sees true.
  CommunityButtonViewModel->ContentText = UnaffiliatedText();
  IsJoinedCommunity = false;
  co_return true;
}

}  // namespace nerolu
