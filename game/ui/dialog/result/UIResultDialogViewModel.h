#pragma once
// UIResultDialogViewModel: the view model of UIResultDialog, the dialog of a finished game's
// result (a container singleton that the view binds).

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIResultContentViewModel;

/// One finished game's rows (list order) and its total weight (decimal text).
class UIResultDialogViewModel : public kiv::ViewModelBase {
 public:
  UIResultDialogViewModel() : kiv::ViewModelBase(true) {}

  std::vector<std::shared_ptr<UIResultContentViewModel>> ResultContentViewModelList;
  std::string TotalWeight;
};

}  // namespace nerolu
