#pragma once
// FingerState: what the gesture dispatcher knows of one finger slot. Times are seconds of
// the engine's real-time clock (plat::Time::realtimeSinceStartup), which never jumps
// with the wall clock.

#include <cmath>
#include <optional>

#include <glm/glm.hpp>

#include "framework/page/gesture/EGestureKind.h"
#include "framework/page/gesture/TowPointTouchParameter.h"

namespace kiv {

struct FingerState {
  /// 0 idle, 1 touching (set when a touch begins, cleared when it ends).
  int State = 0;
  /// The gesture recognised for this finger.
  EGestureKind GestureKind = EGestureKind::None;
  /// Screen pixels where the touch began.
  glm::vec2 TouchBeginPosition{0.0f};
  /// The position before the latest update.
  glm::vec2 TouchBeforePosition{0.0f};
  /// The latest position; zero when the finger has no position.
  glm::vec2 TouchPosition{0.0f};
  /// Stamped while the first finger's touch is in phase Began.
  double TouchTime = 0.0;
  /// A tap has ended and a second tap may follow.
  bool IsDoubleTapEnable = false;
  /// When that tap ended.
  double DoubleTapEnableStartTime = 0.0;
  /// Made on the first two-point touch of this slot.
  std::optional<TowPointTouchParameter> TowPointTouchState;

  [[nodiscard]] glm::vec2 TouchPositionDelta() const noexcept { return TouchPosition - TouchBeforePosition; }
  [[nodiscard]] float TouchBeginNowDistance() const noexcept { return glm::length(TouchBeginPosition - TouchPosition); }
  [[nodiscard]] float TouchBeginNowDistanceX() const noexcept {
    return std::fabs(TouchBeginPosition.x - TouchPosition.x);
  }
  [[nodiscard]] float TouchBeginNowDistanceY() const noexcept {
    return std::fabs(TouchBeginPosition.y - TouchPosition.y);
  }

  /// Idle, no gesture, the three positions zero.
  void Reset() noexcept {
    State = 0;
    GestureKind = EGestureKind::None;
    TouchBeginPosition = TouchBeforePosition = TouchPosition = glm::vec2(0.0f);
  }
};

}  // namespace kiv
