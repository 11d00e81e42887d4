#pragma once
// UIAddNewZoneDialogViewModel: the view model of UIAddNewZoneDialog, the deck's add-cell dialog (a
// container singleton that the view binds).

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIConsumePointValueViewModel;
class UILevelUpTextViewModel;

/// The add-cell dialog: the cell count before and after, one row per currency cost, whether
/// a cell can be added now (else the reason shown), and whether the player's zavo pays it.
class UIAddNewZoneDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAddNewZoneDialogViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UILevelUpTextViewModel> ZoneNumTextViewModel;
  std::vector<std::shared_ptr<UIConsumePointValueViewModel>> CostPointViewModelList;
  bool IsEnableAddNewZone = false;
  std::string ErrorMessage;
  bool IsEnoughZavo = false;
};

}  // namespace nerolu
