/*
 * Sorts an amount field's text into four kinds with a value, and writes a balance back as text for
 * such a field. Parsing, cutting and the display places come from TokenAmountText.
 */
#include "game/pages/wallet/subpages/common/WalletAmountInput.h"

#include "game/ui/dialog/transfer/TokenAmountText.h"

namespace nerolu {

WalletAmountInputReading WalletAmountInput::ReadWithPlaces(std::string_view text, int places) {
  if (text.empty()) return {};
  const auto value = TokenAmountText::Parse(text, places);
  if (!value) return {WalletAmountInputKind::Refused, plat::Decimal::Zero};
  // Zero is kept apart from refused text: "0.00" parses and ends here, while text that Parse
  // rejects has already left as Refused.
  if (value->IsZero()) return {WalletAmountInputKind::NotAboveZero, plat::Decimal::Zero};
  return {WalletAmountInputKind::AboveZero, *value};
}

WalletAmountInputReading WalletAmountInput::Read(std::string_view text) {
  return ReadWithPlaces(text, plat::Decimal::kMaxScale);
}

std::string WalletAmountInput::AllTextWithPlaces(const plat::Decimal& balance, int places) {
  if (balance <= plat::Decimal::Zero) return "0";
  return TokenAmountText::Truncate(balance, places).ToString();
}

std::string WalletAmountInput::AllText(ETokenType tokenType, const plat::Decimal& balance) {
  return AllTextWithPlaces(balance, TokenAmountText::DisplayPlaces(tokenType));
}

}  // namespace nerolu
