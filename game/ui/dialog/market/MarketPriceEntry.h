#pragma once
// The price entry of the sell and price-edit dialogs: the field and the unit label they
// share. Start empties the field for a new opening (listeners of an earlier opening still
// hear that change), then makes `check` its only listener; UnitName is the token's name
// as the unit label shows it (empty when the token has none); DrawCardAsync draws the card
// of the item whose price is entered.

#include <functional>
#include <memory>
#include <string>

#include "game/protocol/Enums.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "game/ui/controls/input/UIInputField.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class MarketPriceEntry {
 public:
  /// Validator back to normal, the text emptied, `check` the one listener of its changes.
  static void Start(UIInputField* field, std::function<void(const std::string&)> check);
  /// Empties the text (the listener hears it).
  static void Clear(UIInputField* field);
  [[nodiscard]] static std::string UnitName(ETokenType tokenType);
  /// Draws `display` into `card` (nothing without either); a tackle's sale label shown as
  /// `isShowSellLabel` says (a tackle about to be listed has none yet, a listed one shows the
  /// label whose price is being changed).
  static plat::Task<> DrawCardAsync(const std::shared_ptr<UIDetailInfoDisplayParts>& card,
                                    const std::shared_ptr<UIDetailInfoDisplayPartsViewModel>& display, bool isShowSellLabel,
                                    plat::CancellationToken token);
};

}  // namespace nerolu
