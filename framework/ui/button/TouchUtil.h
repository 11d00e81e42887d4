#pragma once
// Pointer distances measured against the screen: the fraction of the diagonal of the
// screen's current resolution that a pixel distance covers.

#include <glm/glm.hpp>

namespace kiv {

/// Pointer distance helpers.
class TouchUtil {
 public:
  TouchUtil() = delete;

  /// The point as fractions of the screen: (x ÷ width, y ÷ height); zero on an empty
  /// screen.
  [[nodiscard]] static glm::vec2 ConvertNormalize(glm::vec2 point);

  /// |distance| divided by the diagonal of the current resolution (0 on an empty screen).
  [[nodiscard]] static float GetPanelDistanceRate(float pixelDistance);
  /// True when `rate` is at most GetPanelDistanceRate(pixelDistance).
  [[nodiscard]] static bool CheckPanelDistanceRate(float pixelDistance, float rate);
};

}  // namespace kiv
