#pragma once
// UISaleOfExhibitDialogViewModel: the view model of UISaleOfExhibitDialog (a container
// singleton): the sold item's card (its buy button carries the price) and its name.

#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISaleOfExhibitDialogViewModel : public kiv::ViewModelBase {
 public:
  UISaleOfExhibitDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UISaleOfExhibitDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UISaleOfExhibitDialogViewModel>();
  }

  std::shared_ptr<UIDetailInfoDisplayPartsViewModel> DetailInfoDisplayData;
  std::string HeaderTitle;
};

}  // namespace nerolu
