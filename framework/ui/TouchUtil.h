#pragma once
// Pointer distances measured against the screen: the fraction of the diagonal of the
// screen's current resolution that a pixel distance covers.

namespace kiv {

/// Pointer distance helpers.
class TouchUtil {
 public:
  TouchUtil() = delete;

  /// |distance| divided by the diagonal of the current resolution (0 on an empty screen).
  [[nodiscard]] static float GetPanelDistanceRate(float pixelDistance);
  /// True when `rate` is at most GetPanelDistanceRate(pixelDistance).
  [[nodiscard]] static bool CheckPanelDistanceRate(float pixelDistance, float rate);
};

}  // namespace kiv
