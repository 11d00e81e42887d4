#pragma once
// UIAvatarSelectDialogViewModel: the view model of UIAvatarSelectDialog, the avatar choice
// dialog (a container singleton that the view binds). The page that opens the dialog fills
// the avatars the game server offers, the player's current avatar and the delegate that
// stores the choice on the server.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIAvatarSelectDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Stores the chosen avatar on the server; completes when the server has stored it.
  using UpdateAvatarApiActionDelegate = std::function<plat::Task<>(std::int32_t avatarId, plat::CancellationToken cancelToken)>;

  UIAvatarSelectDialogViewModel() : kiv::ViewModelBase(true) {}

  /// The grid: one entry per avatar offered, in display order.
  std::shared_ptr<UIProfileIconButtonGroupViewModel> ProfileIconButtonGroupViewModel =
      std::make_shared<UIProfileIconButtonGroupViewModel>();
  /// The avatar the player has now.
  std::int32_t SelectedAvatarId = 0;
  /// Bound by the page to its own update-my-avatar operation.
  UpdateAvatarApiActionDelegate UpdateAvatarApiAction;
  /// Refreshes the opener's own display of the avatar; started after the update and not
  /// awaited. May be unset.
  std::function<plat::Task<>(plat::CancellationToken cancelToken)> UpdateProfileIconButtonViewModelAsyncFunc;
};

}  // namespace nerolu
