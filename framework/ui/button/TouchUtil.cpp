/*
 * Turns pointer positions and pixel distances into fractions of the screen, so that thresholds
 * hold at different resolutions.
 */
#include "framework/ui/button/TouchUtil.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace kiv {

glm::vec2 TouchUtil::ConvertNormalize(glm::vec2 point) {
  const float width = static_cast<float>(plat::Screen::width());
  const float height = static_cast<float>(plat::Screen::height());
  return {width > 0.0f ? point.x / width : 0.0f, height > 0.0f ? point.y / height : 0.0f};
}

float TouchUtil::GetPanelDistanceRate(float pixelDistance) {
  const plat::Resolution r = plat::Screen::currentResolution();
  const double diagonal = std::hypot(static_cast<double>(r.width), static_cast<double>(r.height));
  if (diagonal <= 0.0) return 0.0f;
  return static_cast<float>(std::fabs(static_cast<double>(pixelDistance)) / diagonal);
}

// True means the pointer moved at least that far: at 1920 by 1080 the diagonal is about 2203
// pixels, so 10 pixels give 0.0045 and pass 0.004.
bool TouchUtil::CheckPanelDistanceRate(float pixelDistance, float rate) {
  return rate <= GetPanelDistanceRate(pixelDistance);
}

}  // namespace kiv
