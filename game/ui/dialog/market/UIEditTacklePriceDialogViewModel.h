#pragma once
// UIEditTacklePriceDialogViewModel: the view model of UIEditTacklePriceDialog (a container singleton): the card
// of the item (its display mode picks the tackle, tackle-box or other-item card), the price
// as the player typed it (written by the dialog, read by the page after "Decision") and
// the market's token.

#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIEditTacklePriceDialogViewModel : public kiv::ViewModelBase {
 public:
  UIEditTacklePriceDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIEditTacklePriceDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIEditTacklePriceDialogViewModel>();
  }

  std::shared_ptr<UIDetailInfoDisplayPartsViewModel> DetailInfoDisplayData;
  std::string Price;
  ETokenType TokenType = ETokenType::UT;
};

}  // namespace nerolu
