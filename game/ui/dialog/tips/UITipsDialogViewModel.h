#pragma once
// UITipsDialogViewModel: the view model of UITipsDialog, the tips dialog (a container singleton
// that the view binds). The opener writes both fields before each opening.

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/dialog/tips/EUITipsDialogDisplayMode.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITipsDialogViewModel : public kiv::ViewModelBase {
 public:
  UITipsDialogViewModel() : kiv::ViewModelBase(true) {}
  /// A new model (it needs nothing from the container).
  [[nodiscard]] static std::shared_ptr<UITipsDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITipsDialogViewModel>();
  }

  /// The pages of the tutorial (Default mode), one text each, in order.
  std::vector<std::string> ContentTextList;
  EUITipsDialogDisplayMode DisplayMode = EUITipsDialogDisplayMode::Default;
};

}  // namespace nerolu
