#include "game/ui/controls/point/UIPointIconAndValue.h"

#include "platform/text/Format.h"

namespace nerolu {

std::string PointIconAndValueText::Format(double value) {
  if (value == 0.0) return "0.000";
  return plat::Format("{0:0.####}", value);
}

void UIPointIconAndValue::SetValue(double value) {
  const auto text = txtValue.Get(*this);
  if (!text) return;
  text->SetText(value >= 0.0 ? "+" + PointIconAndValueText::Format(value) : PointIconAndValueText::Format(value));
}

}  // namespace nerolu
