/*
 * Squeezes a label by horizontal scale, using a width that is measured at the first fit and then
 * kept.
 */
#include "game/ui/controls/text/AdjustTextWidth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace nerolu {

void AdjustTextWidth::AdjustWidth() {
  const auto label = text.Get(*this);
  if (!label) return;
  plat::RectTransform* rect = label->rectTransform();
  if (!rect) return;
  // 0 marks "not measured". With an original width of 100 and a preferred width of 125, the
  // rectangle becomes 126 and the scale 0.8.
  if (originalWidth_ == 0.0f) originalWidth_ = rect->sizeDelta.x * label->transform().localScale().x;
  label->set_overflowMode(plat::TextOverflowModes::Overflow);
  const float p = label->preferredWidth();
  rect->sizeDelta.x = std::max(originalWidth_, 2.0f * std::ceil(p / 2.0f));
  const float ratio = originalWidth_ / p;
  label->transform().set_localScale(ratio < 1.0f ? glm::vec3{ratio, 1.0f, 1.0f} : glm::vec3{1.0f, 1.0f, 1.0f});
}

void AdjustTextWidth::LateUpdate() {
  if (isResisterAdjustWidthEvent) AdjustWidth();
}

}  // namespace nerolu
