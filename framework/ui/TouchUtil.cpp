/*
 * Converts pixel distances to fractions of the screen diagonal: on a 600x800 screen the diagonal
 * is 1000, so 50 or -50 pixels give 0.05.
 */
#include "framework/ui/TouchUtil.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace kiv {

float TouchUtil::GetPanelDistanceRate(float pixelDistance) {
  const plat::Resolution r = plat::Screen::currentResolution();
  const double diagonal = std::hypot(static_cast<double>(r.width), static_cast<double>(r.height));
  if (diagonal <= 0.0) return 0.0f;
  return static_cast<float>(std::fabs(static_cast<double>(pixelDistance)) / diagonal);
}

bool TouchUtil::CheckPanelDistanceRate(float pixelDistance, float rate) {
  return rate <= GetPanelDistanceRate(pixelDistance);
}

}  // namespace kiv
