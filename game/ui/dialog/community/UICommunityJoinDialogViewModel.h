#pragma once
// UICommunityJoinDialogViewModel: the view model of UICommunityJoinDialog (a container
// singleton). The page sets the display mode, the communities to offer (Default) or the
// chosen one (DirectJoin, LeaveAndJoin) and the join preview; the dialog writes the chosen
// community back. The preview sets IsJoinable, CommunityName and ErrorMessage (empty when
// joinable, else the server's reasons joined by "\n") before it completes. IsLeaveable and
// LeaveErrorMessage are the page's own leave preview in LeaveAndJoin; the dialog reads
// neither.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/dialog/community/UICommonCommunityContentViewModel.h"
#include "game/ui/dialog/community/UICommunityJoinDialogDisplayMode.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UICommunityJoinDialogViewModel : public kiv::ViewModelBase {
 public:
  enum ViewUpdateFlag : std::int32_t { All = 1, Part = 2 };
  /// The join preview: (community id text, token).
  using PrepareJoiningUserGroupApiActionDelegate = std::function<plat::Task<>(std::string, plat::CancellationToken)>;

  UICommunityJoinDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UICommunityJoinDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UICommunityJoinDialogViewModel>();
  }

  UICommunityJoinDialogDisplayMode DisplayMode = UICommunityJoinDialogDisplayMode::Default;
  /// The communities offered in Default, in display order.
  std::vector<std::shared_ptr<UICommonCommunityContentViewModel>> CommunityContentViewModelList;
  /// The chosen community's id (decimal text of the server's unsigned 64-bit id).
  std::string CommunityId;
  bool IsJoinable = false;
  std::string CommunityName;
  std::string ErrorMessage;
  PrepareJoiningUserGroupApiActionDelegate PrepareJoiningUserGroupApiAction;
  bool IsLeaveable = false;
  std::string LeaveErrorMessage;

  /// Marks the model changed with flag 1; completes at once.
  plat::Task<> LoadAsync(plat::CancellationToken) {
    SetChanged(ViewUpdateFlag::All);
    return plat::Task<>::CompletedTask();
  }
};

}  // namespace nerolu
