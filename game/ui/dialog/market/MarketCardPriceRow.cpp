/*
 * Maps the display mode to the one card whose buy button supplies price and token, and wraps both
 * in a newly made row.
 */
#include "game/ui/dialog/market/MarketCardPriceRow.h"

#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UITokenImg.h"

namespace nerolu {

std::shared_ptr<UIConsumePointValueViewModel> MarketCardPriceRow(const UIDetailInfoDisplayPartsViewModel& display) {
  // Stays null when the mode's card data is absent, which leads to the null return below.
  std::shared_ptr<UIBuyButtonViewModel> button;
  switch (display.DisplayMode) {
    case UIDetailInfoDisplayParts::Mode::TackleMode:
      if (display.TackleDetailInfoData) button = display.TackleDetailInfoData->BuyBtnViewModel;
      break;
    case UIDetailInfoDisplayParts::Mode::TackleBoxMode:
      if (display.TackleBoxDetailInfoData) button = display.TackleBoxDetailInfoData->BuyButtonViewModel;
      break;
    case UIDetailInfoDisplayParts::Mode::OtherMode:
      if (display.OtherDetailInfoData) button = display.OtherDetailInfoData->BuyButtonViewModel;
      break;
    default:
      break;
  }
  if (!button) return nullptr;
  // A button without a token image counts as priced in UT, so the row still gets a token.
  const ETokenType token = button->TokenImage ? button->TokenImage->TokenType() : ETokenType::UT;
  return std::make_shared<UIConsumePointValueViewModel>(button->PriceValue, token);
}

}  // namespace nerolu
