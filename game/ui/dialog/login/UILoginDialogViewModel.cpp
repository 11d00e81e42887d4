/*
 * Makes a new view model with its default values; the resolver goes unused.
 */
#include "game/ui/dialog/login/UILoginDialogViewModel.h"

#include "platform/di/Container.h"

namespace nerolu {

std::shared_ptr<UILoginDialogViewModel> UILoginDialogViewModel::Create(plat::di::IObjectResolver&) {
  return std::make_shared<UILoginDialogViewModel>();
}

}  // namespace nerolu
