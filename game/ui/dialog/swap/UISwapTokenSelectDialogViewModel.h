#pragma once
// UISwapTokenSelectDialogViewModel: the view model of UISwapTokenSelectDialog, a swap dialog (a
// container singleton that the view binds). The token list starts empty.

#include <memory>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UICommonSwapTokenSelectListItemViewModel;

class UISwapTokenSelectDialogViewModel : public kiv::ViewModelBase {
 public:
  UISwapTokenSelectDialogViewModel() : kiv::ViewModelBase(true) {}

  std::vector<std::shared_ptr<UICommonSwapTokenSelectListItemViewModel>> TokenListViewModel;
};

}  // namespace nerolu
