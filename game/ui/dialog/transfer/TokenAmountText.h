#pragma once
// TokenAmountText: how the wallet dialogs read and write token amounts. One strict reading
// on every path: digits with at most one decimal point, at least one digit, no signs,
// blanks, group separators or exponents; a value the decimal cannot hold exactly is
// refused too. A typed amount may have more places than the token's balance is shown with
// (one wei of an 18-decimal coin): the places the token itself has are the chain's to
// check, and a send with more is refused there, not cut. Written amounts are cut toward
// zero to the token's display places, so that what a dialog shows (and the all button
// passes) never exceeds the balance it came from.

#include <optional>
#include <string>
#include <string_view>

#include "game/protocol/Enums.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class TokenAmountText {
 public:
  /// The amount `text` reads as with at most `decimals` places; none when it does not read.
  [[nodiscard]] static std::optional<plat::Decimal> Parse(std::string_view text, int decimals);
  /// `value` cut toward zero to `decimals` places (0..28).
  [[nodiscard]] static plat::Decimal Truncate(const plat::Decimal& value, int decimals);
  /// The display places of `tokenType` from the wallet's token table (0..28).
  [[nodiscard]] static int DisplayPlaces(ETokenType tokenType);
  /// Parse with as many places as a decimal holds (28): the reading of a typed amount.
  [[nodiscard]] static std::optional<plat::Decimal> ParseTyped(std::string_view text);
  /// Truncate to the display places of `tokenType`.
  [[nodiscard]] static plat::Decimal TruncateFor(ETokenType tokenType, const plat::Decimal& value);
  /// "{value} {unit}" of `value` cut for display and the token's unit name.
  [[nodiscard]] static std::string WithUnit(ETokenType tokenType, const plat::Decimal& value);
};

}  // namespace nerolu
