#pragma once
// EaseCurve: the easing curves in 32-bit floats. Curves 1 to 31 are the standard
// easing equations (back overshoot 1.70158; elastic amplitude 1, period 0.3, or 0.45
// for in-out). Unset, and any number outside the enumeration, is OutQuad. The flash
// curves change the value without flashing: Flash is linear, InFlash, OutFlash and
// InOutFlash are InQuad, OutQuad and InOutQuad.

#include "framework/core/ease/Ease.h"

namespace kiv {

class EaseCurve {
 public:
  /// The curve's value at `fraction` (0 at 0 and 1 at 1, within rounding). The fraction
  /// is used as given, also outside 0..1.
  [[nodiscard]] static float Evaluate(Ease ease, float fraction) noexcept;
  /// from + (to - from) * Evaluate(ease, fraction).
  [[nodiscard]] static float Lerp(Ease ease, float from, float to, float fraction) noexcept {
    return from + (to - from) * Evaluate(ease, fraction);
  }
};

}  // namespace kiv
