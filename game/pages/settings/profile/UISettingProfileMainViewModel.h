#pragma once
// UISettingProfileMainViewModel: the profile page's view model. It loads the player's own
// record (`me`: name, avatar, community, invitation code, support id and the two web
// addresses), offers the avatars and stores the chosen one (`avatars`, `updateMyAvatar`),
// and runs the community calls through UserGroupInfoService: the list, the join and leave
// previews (answered into the shared dialogs' view models) and the join and the leave.
//
// The three dialog view models are the container's shared instances; LoadAsync binds their
// server delegates to this view model's operations, through their virtual slots, so the
// offline twin's overrides reach the dialogs too. A successful avatar change refreshes the
// shared player icon of the page header and footer.
//
// Made once per page by Create: online this class, offline
// UISettingProfileTestMainViewModel, which sends nothing.
//
//   auto vm = UISettingProfileMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("", {}, token);            // rows from `me`
//   bool joined = co_await vm->OnJoinUserGroupApiAsync(7, token);

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIAvatarSelectDialogViewModel;
class UIBlueSettingButtonViewModel;
class UICommunityJoinDialogViewModel;
class UICommunityLeaveDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIProfileIconButtonViewModel;
class UserGroupInfoService;

class UISettingProfileMainViewModel : public UIProjectMainViewModelBase,
                                      public std::enable_shared_from_this<UISettingProfileMainViewModel> {
 public:
  static constexpr const char* ProfileTable = "SettingProfileString";
  static constexpr const char* UnaffiliatedKey = "Unaffiliated";

  /// The page scope's factory: online this class, offline the test view model.
  [[nodiscard]] static std::shared_ptr<UISettingProfileMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UISettingProfileMainViewModel();
  ~UISettingProfileMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UIAvatarSelectDialogViewModel> AvatarSelectDialogViewModel;
  std::shared_ptr<UICommunityJoinDialogViewModel> CommunityJoinDialogViewModel;
  std::shared_ptr<UICommunityLeaveDialogViewModel> CommunityLeaveDialogViewModel;

  /// The avatar shown; a new object after each `me` reply and each avatar change.
  std::shared_ptr<UIProfileIconButtonViewModel> ProfileIconButtonViewModel;
  std::shared_ptr<UIBlueSettingButtonViewModel> ProfileNameButtonViewModel;
  /// The community's name, or the "Unaffiliated" text.
  std::shared_ptr<UIBlueSettingButtonViewModel> CommunityButtonViewModel;
  std::shared_ptr<UIBlueSettingButtonViewModel> InvitationCodeButtonViewModel;
  /// The player's community id as decimal text (empty for none); set only by `me`.
  std::string CommunityId;
  bool IsJoinedCommunity = false;
  std::string SupportId;
  std::string ProfileWebViewUrl;
  std::string InvitationDashboardUrl;

  /// Binds the dialogs' delegates and clears their messages, sets the footer (back button)
  /// and hides the header, then asks `me`.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The `me` query: the fields above when the reply succeeds, else unchanged.
  virtual plat::Task<> OnGetMeApiAsync(plat::CancellationToken token);
  /// Gives the avatar dialog a new list (filled from `avatars` when the reply succeeds), the
  /// current avatar and the update delegate.
  virtual plat::Task<> OnGetAvatarsApiAsync(plat::CancellationToken token);
  /// `updateMyAvatar`; on success the new avatar here and on the header and footer icon.
  virtual plat::Task<> OnUpdateMyAvatarApiAsync(std::int32_t avatarId, plat::CancellationToken token);
  /// Empties the join dialog's list and fills it from the server's groups.
  virtual plat::Task<> OnGetUserGroupsApiAsync(plat::CancellationToken token);
  /// The join preview for the picked group, answered into the join dialog's view model.
  virtual plat::Task<> OnPrepareJoiningUserGroupApiAsync(std::string communityId, plat::CancellationToken token);
  /// The join; true when the service reported success and the group (the rows changed).
  virtual plat::Task<bool> OnJoinUserGroupApiAsync(std::uint64_t communityId, plat::CancellationToken token);
  /// The leave preview, answered into the leave dialog's view model.
  virtual plat::Task<> OnPrepareLeavingUserGroupApiAsync(plat::CancellationToken token);
  /// The leave; true when the service reported success and the server says the player
  /// left (the rows changed).
  virtual plat::Task<bool> OnLeaveUserGroupApiAsync(plat::CancellationToken token);

  /// The "Unaffiliated" text of the current locale.
  [[nodiscard]] static std::string UnaffiliatedText();

 protected:
  std::shared_ptr<UserGroupInfoService> _userGroupInfoService;
};

}  // namespace nerolu
