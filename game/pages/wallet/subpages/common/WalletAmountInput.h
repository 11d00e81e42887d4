#pragma once
// WalletAmountInput: how the wallet's sub-pages (swap, send token) read their amount
// fields and fill them with the whole balance. The reading is the wallet dialogs' strict
// one (TokenAmountText): digits with at most one decimal point, at least one digit, no
// signs, blanks, separators or exponents, and a value the decimal holds exactly. A typed
// amount may have as many places as the token itself has on the chain (one wei of an
// 18-decimal coin), not only the places its balance is shown with: the page does not know
// the token's decimals, so the chain refuses an amount with more places than the token
// has when it estimates the send or quotes the swap, and the page shows that refusal on
// the field. The whole balance is written cut toward zero to the display places, so that
// "all" never asks for more than the wallet holds, and its text always reads back.
//
//   const auto reading = WalletAmountInput::Read(field->text());
//   if (reading.IsAboveZero()) StartQuote(reading.amount);

#include <string>
#include <string_view>

#include "game/protocol/Enums.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

/// What an amount field holds.
enum class WalletAmountInputKind {
  Empty,         ///< no text at all
  Refused,       ///< text that is no amount of the token
  NotAboveZero,  ///< an amount of 0 (written with any number of zeros)
  AboveZero,     ///< an amount greater than 0
};

struct WalletAmountInputReading {
  WalletAmountInputKind kind = WalletAmountInputKind::Empty;
  /// The amount read; 0 unless `kind` is NotAboveZero or AboveZero.
  plat::Decimal amount;

  [[nodiscard]] bool IsAboveZero() const noexcept { return kind == WalletAmountInputKind::AboveZero; }
};

class WalletAmountInput {
 public:
  /// Reads `text` with at most `places` decimals.
  [[nodiscard]] static WalletAmountInputReading ReadWithPlaces(std::string_view text, int places);
  /// Reads `text` with up to the most places a decimal has (28): the token's own decimals
  /// are the chain's to check.
  [[nodiscard]] static WalletAmountInputReading Read(std::string_view text);

  /// The field text of the whole `balance`: cut toward zero to `places`, written with the
  /// invariant culture; "0" for a balance not above zero (an unread balance is -1).
  [[nodiscard]] static std::string AllTextWithPlaces(const plat::Decimal& balance, int places);
  /// AllTextWithPlaces with the display places of `tokenType`.
  [[nodiscard]] static std::string AllText(ETokenType tokenType, const plat::Decimal& balance);
};

}  // namespace nerolu
