#include "game/home/parts/HomeSetInfoText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/numeric/Decimal.h"

namespace nerolu {

bool HomeSetInfoText::IsApproximatelyZero(float value) {
  const float magnitude = std::fabs(value);
  return magnitude < std::max(1e-6f * magnitude, std::numeric_limits<float>::denorm_min() * 8.0f);
}

HomeSetInfoText::SkillValue HomeSetInfoText::SkillValueText(float skillValue) {
  if (IsApproximatelyZero(skillValue)) return {"-", true};
  // The float as its 7 significant digits, then at most two decimals, midpoints away from zero.
  const plat::Decimal rounded = plat::Decimal::Round(plat::Decimal(skillValue), 2, plat::MidpointRounding::AwayFromZero);
  if (rounded.IsZero()) return {"0%", false};  // rounds to zero: the zero section
  std::string digits = plat::Decimal::Abs(rounded).ToString();
  if (const auto point = digits.find('.'); point != std::string::npos) {
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return {(rounded.IsNegative() ? " -" : "+") + digits + "%", false};
}

}  // namespace nerolu
