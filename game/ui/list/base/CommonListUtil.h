#pragma once
// CommonListUtil: the process-wide request that list rows skip their entry animation
// (screens raise it around their data loads). Requests are counted: each raise opens the
// loading overlay once, each lowering closes it once while raises are outstanding, and the
// flag holds while any raise is outstanding, so overlapping loads of two screens neither
// drop the flag early nor leave the overlay open.
//
// UICommonListSetting: the touch timings every list hands to its cards.

#include <cstdint>

namespace nerolu {

struct UICommonListSetting {
  /// Milliseconds a press must last to count as a long press.
  std::int32_t longTapTimeMs = 500;
  /// Milliseconds between a selection and the screen's select callback.
  std::int32_t selectIntervalTimeMs = 200;
  /// The largest movement between press and release that is still a tap (of the screen diagonal).
  float touchEnableDistanceRate = 0.004f;
};

class CommonListUtil {
 public:
  /// True: one more request (opens the overlay); false: one fewer while any is outstanding.
  static void SetListAnimationForceEnd(bool isForceEnd);
  /// True while a request is outstanding.
  [[nodiscard]] static bool IsListAnimationForceEnd() noexcept { return forceEndCount_ > 0; }
  [[nodiscard]] static std::int32_t ForceEndCount() noexcept { return forceEndCount_; }

 private:
  static inline std::int32_t forceEndCount_ = 0;
};

}  // namespace nerolu
