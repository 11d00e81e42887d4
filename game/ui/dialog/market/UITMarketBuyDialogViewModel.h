#pragma once
// UITMarketBuyDialogViewModel: the view model of UITMarketBuyDialog (a container
// singleton): the listed item's card, whose buy button carries the price.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITMarketBuyDialogViewModel : public kiv::ViewModelBase {
 public:
  UITMarketBuyDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UITMarketBuyDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITMarketBuyDialogViewModel>();
  }

  std::shared_ptr<UIDetailInfoDisplayPartsViewModel> DetailInfoDisplayData;
};

}  // namespace nerolu
