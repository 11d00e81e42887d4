#include "game/ui/dialog/transfer/TokenAmountText.h"

#include <algorithm>
#include <cstddef>

#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

std::optional<plat::Decimal> TokenAmountText::Parse(std::string_view text, int decimals) {
  decimals = std::clamp(decimals, 0, plat::Decimal::kMaxScale);
  std::string coefficient;
  std::size_t fraction = 0;
  bool point = false;
  for (const char c : text) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    coefficient.push_back(c);
    if (point) ++fraction;
  }
  if (coefficient.empty() || static_cast<int>(fraction) > decimals) return std::nullopt;
  const auto value = plat::Decimal::TryParse(text);
  if (!value) return std::nullopt;
  // The decimal rounds a coefficient beyond 96 bits: such a text is not held exactly.
  const std::size_t first = coefficient.find_first_not_of('0');
  const std::string digits = first == std::string::npos ? std::string("0") : coefficient.substr(first);
  if (value->CoefficientDigits() != digits) return std::nullopt;
  return value;
}

plat::Decimal TokenAmountText::Truncate(const plat::Decimal& value, int decimals) {
  return plat::Decimal::Round(value, std::clamp(decimals, 0, plat::Decimal::kMaxScale), plat::MidpointRounding::ToZero);
}

int TokenAmountText::DisplayPlaces(ETokenType tokenType) {
  // The display rounding keeps the places it rounds to: the smallest step rounds to zero
  // with exactly the token's places (or stays as it is at the most places a decimal has).
  const plat::Decimal smallest(1, 0, 0, false, static_cast<std::uint8_t>(plat::Decimal::kMaxScale));
  return LocalUserWalletUtil::ConvertTokenToDisplayValue(tokenType, smallest).Scale();
}

std::optional<plat::Decimal> TokenAmountText::ParseTyped(std::string_view text) {
  return Parse(text, plat::Decimal::kMaxScale);
}

plat::Decimal TokenAmountText::TruncateFor(ETokenType tokenType, const plat::Decimal& value) {
  return Truncate(value, DisplayPlaces(tokenType));
}

std::string TokenAmountText::WithUnit(ETokenType tokenType, const plat::Decimal& value) {
  return TruncateFor(tokenType, value).ToString() + " " + LocalUserWalletUtil::GetTokenUnitName(tokenType);
}

}  // namespace nerolu
