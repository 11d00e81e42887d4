/*
 * Converts a balance by a rate and prints the result with a precision that grows as the amount
 * shrinks.
 */
#include "game/ui/controls/display/UsdEquivalentText.h"

#include "platform/text/Format.h"

namespace nerolu {

std::optional<plat::Decimal> UsdEquivalentText::CalcUtUsdValue(const plat::Decimal& utBalance,
                                                               const std::optional<plat::Decimal>& utUsdRate) {
  // No result, as opposed to zero, tells the caller that there is no usable rate.
  if (!utUsdRate || *utUsdRate <= plat::Decimal(0)) return std::nullopt;
  return utBalance * *utUsdRate;
}

int UsdEquivalentText::Decimals(const plat::Decimal& usdValue) {
  // The sign is dropped, so -0.005 gets 3 decimals just as 0.005 does.
  const plat::Decimal magnitude = plat::Decimal::Abs(usdValue);
  if (magnitude >= plat::Decimal::Parse("0.01")) return 2;
  if (magnitude >= plat::Decimal::Parse("0.001")) return 3;
  if (magnitude >= plat::Decimal::Parse("0.0001")) return 4;
  if (magnitude >= plat::Decimal::Parse("0.00001")) return 5;
  return 6;
}

std::string UsdEquivalentText::Format(const plat::Decimal& usdValue) {
  static constexpr const char* kPatterns[] = {"0.00", "0.000", "0.0000", "0.00000", "0.000000"};
  const int decimals = Decimals(usdValue);
  const plat::Decimal rounded = plat::Decimal::Round(usdValue, decimals, plat::MidpointRounding::AwayFromZero);
  // Decimals returns 2 to 6, which maps to pattern 0 to 4; a change to that range needs a matching
  // pattern. Precision is chosen before rounding, so 0.00996 gets 3 decimals and prints as
  // "0.010".
  return plat::ToString(rounded, kPatterns[decimals - 2]);
}

}  // namespace nerolu
