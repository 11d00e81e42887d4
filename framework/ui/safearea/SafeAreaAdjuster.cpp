/*
 * Converts the safe area from pixels to screen fractions once, at start, and uses them as anchors.
 */
#include "framework/ui/safearea/SafeAreaAdjuster.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace kiv {

void SafeAreaAdjuster::Start() {
  auto* rect = dynamic_cast<plat::RectTransform*>(&gameObject().transform());
  const auto w = static_cast<float>(plat::Screen::width());
  const auto h = static_cast<float>(plat::Screen::height());
  // Both sizes are divisors below.
  if (rect == nullptr || w <= 0.0f || h <= 0.0f) return;
  const plat::ScreenRect area = plat::Screen::safeArea();
  // With w 1000, area.x 50 and area.width 900, x runs from 0.05 to 0.95.
  rect->anchorMin = {left ? area.x / w : 0.0f, bottom ? area.y / h : 0.0f};
  rect->anchorMax = {right ? (area.x + area.width) / w : 1.0f, top ? (area.y + area.height) / h : 1.0f};
}

}  // namespace kiv
