#pragma once
// UISettingProfileTestMainViewModel: the profile page's offline twin. It sends nothing:
// loading only binds the join dialog's preview to this class's own, which answers
// "TestErrorMessage" with the community joinable; the avatar list only binds the (empty)
// update; `me`, the group list, the join and the leave do nothing and report no change.

#include <memory>

#include "game/pages/settings/profile/UISettingProfileMainViewModel.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialogViewModel.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"

namespace nerolu {

class UISettingProfileTestMainViewModel final : public UISettingProfileMainViewModel {
 public:
  static constexpr const char* TestErrorMessage = "TestErrorMessage";

  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override {
    if (const auto join = CommunityJoinDialogViewModel) {
      const std::weak_ptr<UISettingProfileMainViewModel> weak = weak_from_this();
      join->PrepareJoiningUserGroupApiAction = [weak](std::string id, plat::CancellationToken t) -> plat::Task<> {
        const auto self = weak.lock();
        if (!self) return plat::Task<>::CompletedTask();
        return self->OnPrepareJoiningUserGroupApiAsync(std::move(id), std::move(t));
      };
    }
    co_return;
  }
  plat::Task<> OnGetMeApiAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetAvatarsApiAsync(plat::CancellationToken) override {
    if (const auto dialog = AvatarSelectDialogViewModel) {
      const std::weak_ptr<UISettingProfileMainViewModel> weak = weak_from_this();
      dialog->UpdateAvatarApiAction = [weak](std::int32_t avatarId, plat::CancellationToken t) -> plat::Task<> {
        const auto self = weak.lock();
        if (!self) return plat::Task<>::CompletedTask();
        return self->OnUpdateMyAvatarApiAsync(avatarId, std::move(t));
      };
    }
    co_return;
  }
  plat::Task<> OnUpdateMyAvatarApiAsync(std::int32_t, plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetUserGroupsApiAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnPrepareJoiningUserGroupApiAsync(std::string, plat::CancellationToken) override {
    if (const auto join = CommunityJoinDialogViewModel) {
      join->ErrorMessage = TestErrorMessage;
      join->IsJoinable = true;
    }
    co_return;
  }
  plat::Task<bool> OnJoinUserGroupApiAsync(std::uint64_t, plat::CancellationToken) override { co_return false; }
  plat::Task<> OnPrepareLeavingUserGroupApiAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> OnLeaveUserGroupApiAsync(plat::CancellationToken) override { co_return false; }
};

}  // namespace nerolu
