#pragma once
// UsdEquivalentText: a UT balance as a dollar amount, and that amount's text with 2 to 6
// decimals by its size (2 from 0.01 up, then one more for each smaller decade, 6 below
// 0.00001), halves rounded away from zero, no thousands separators.

#include <optional>
#include <string>

#include "platform/numeric/Decimal.h"

namespace nerolu {

class UsdEquivalentText {
 public:
  /// balance × rate when a rate above 0 is given, else none.
  [[nodiscard]] static std::optional<plat::Decimal> CalcUtUsdValue(const plat::Decimal& utBalance,
                                                                   const std::optional<plat::Decimal>& utUsdRate);
  [[nodiscard]] static std::string Format(const plat::Decimal& usdValue);
  /// The number of decimals Format writes for `usdValue`.
  [[nodiscard]] static int Decimals(const plat::Decimal& usdValue);
};

}  // namespace nerolu
