#pragma once
// The price row of a market card dialog: the token cost row made from the buy button of
// the card that the display mode shows (the tackle card's BuyBtnViewModel, the tackle-box
// or other-item card's BuyButtonViewModel): its price and the token of its token image.

#include <memory>

#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "game/ui/controls/point/UIConsumePointValue.h"

namespace nerolu {

/// The row for the card `display` shows; none for another mode or a card without a
/// buy button.
[[nodiscard]] std::shared_ptr<UIConsumePointValueViewModel> MarketCardPriceRow(const UIDetailInfoDisplayPartsViewModel& display);

}  // namespace nerolu
