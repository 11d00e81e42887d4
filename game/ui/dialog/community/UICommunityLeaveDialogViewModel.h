#pragma once
// UICommunityLeaveDialogViewModel: the view model of UICommunityLeaveDialog (a container
// singleton). The page sets the two rows' texts (the community's name and its id) and the
// leave preview, which sets IsLeaveable and AlertDialogMessage (empty when leaveable, else
// the server's reasons joined by "\n") before it completes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UICommunityLeaveDialogViewModel : public kiv::ViewModelBase {
 public:
  enum ViewUpdateFlag : std::int32_t { All = 1, Part = 2 };
  using PrepareLeavingUserGroupApiActionDelegate = std::function<plat::Task<>(plat::CancellationToken)>;

  UICommunityLeaveDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UICommunityLeaveDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UICommunityLeaveDialogViewModel>();
  }

  std::shared_ptr<UIBlueSettingButtonViewModel> CommunityNameButtonViewModel = std::make_shared<UIBlueSettingButtonViewModel>();
  std::shared_ptr<UIBlueSettingButtonViewModel> CommunityIdButtonViewModel = std::make_shared<UIBlueSettingButtonViewModel>();
  bool IsLeaveable = false;
  std::string AlertDialogMessage;
  PrepareLeavingUserGroupApiActionDelegate PrepareLeavingUserGroupApiAction;

  /// Marks the model changed with flag 1; completes at once.
  plat::Task<> LoadAsync(plat::CancellationToken) {
    SetChanged(ViewUpdateFlag::All);
    return plat::Task<>::CompletedTask();
  }
};

}  // namespace nerolu
