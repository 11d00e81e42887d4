/*
 * Formats a point amount with its sign and at most four decimals.
 */
#include "game/ui/controls/point/UIPointIconAndValue.h"

#include "platform/text/Format.h"

namespace nerolu {

std::string PointIconAndValueText::Format(const plat::Decimal& value) {
  if (value.IsZero()) return "0.000";
  return plat::Format("{0:0.####}", value);
}

void UIPointIconAndValue::SetValue(const plat::Decimal& value) {
  const auto text = txtValue.Get(*this);
  if (!text) return;
  // Zero also gets a plus, giving "+0.000"; a negative amount brings its own minus.
  text->SetText(value.Sign() >= 0 ? "+" + PointIconAndValueText::Format(value) : PointIconAndValueText::Format(value));
}

}  // namespace nerolu
