/*
 * Measures the four gaps between safe area and screen edge once, at start, and widens the
 * rectangle's offsets by those on the chosen sides.
 */
#include "framework/ui/safearea/SafeAreaAdjusterCanceler.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace kiv {

void SafeAreaAdjusterCanceler::Start() {
  auto* rect = dynamic_cast<plat::RectTransform*>(&gameObject().transform());
  if (rect == nullptr) return;
  const auto w = static_cast<float>(plat::Screen::width());
  const auto h = static_cast<float>(plat::Screen::height());
  const plat::ScreenRect area = plat::Screen::safeArea();
  const float insetLeft = area.x;
  // With w 1000, area.x 50 and area.width 900, the right gap is 50.
  const float insetRight = w - (area.x + area.width);
  const float insetBottom = area.y;
  const float insetTop = h - (area.y + area.height);
  glm::vec2 offsetMin = rect->offsetMin();
  glm::vec2 offsetMax = rect->offsetMax();
  // Outwards means down for the minimum corner and up for the maximum, hence the opposite signs.
  if (left) offsetMin.x -= insetLeft;
  if (right) offsetMax.x += insetRight;
  if (bottom) offsetMin.y -= insetBottom;
  if (top) offsetMax.y += insetTop;
  rect->set_offsetMin(offsetMin);
  rect->set_offsetMax(offsetMax);
}

}  // namespace kiv
