#pragma once
// TouchParameter: the snapshot of every finger slot that the gesture dispatcher hands to
// its subscribers. Accessors take a finger index in 0 .. FingerMaxNum-1 (std::out_of_range
// otherwise).

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "framework/page/gesture/FingerState.h"

namespace kiv {

struct TouchGestureDispatcherConst {
  /// Finger slots tracked.
  static constexpr int FingerMaxNum = 5;
};

struct TouchParameter {
  /// UI objects under the position of the slot updated last.
  int HitObjectNum = 0;
  std::array<FingerState, TouchGestureDispatcherConst::FingerMaxNum> FingerStateArray{};

  [[nodiscard]] const FingerState& Finger(int index = 0) const { return FingerStateArray.at(static_cast<std::size_t>(index)); }
  [[nodiscard]] int GetState(int index = 0) const { return Finger(index).State; }
  [[nodiscard]] EGestureKind GetGestureKind(int index = 0) const { return Finger(index).GestureKind; }
  [[nodiscard]] glm::vec2 GetTouchBeginPosition(int index = 0) const { return Finger(index).TouchBeginPosition; }
  [[nodiscard]] glm::vec2 GetTouchBeforePosition(int index = 0) const { return Finger(index).TouchBeforePosition; }
  [[nodiscard]] glm::vec2 GetTouchPosition(int index = 0) const { return Finger(index).TouchPosition; }
  [[nodiscard]] double GetTouchTime(int index = 0) const { return Finger(index).TouchTime; }
  [[nodiscard]] glm::vec2 GetTouchPositionDelta(int index = 0) const { return Finger(index).TouchPositionDelta(); }
  [[nodiscard]] float GetTouchBeginNowDistance(int index = 0) const { return Finger(index).TouchBeginNowDistance(); }
  [[nodiscard]] float GetTouchBeginNowDistanceX(int index = 0) const {
    return Finger(index).TouchBeginNowDistanceX();
  }
  [[nodiscard]] float GetTouchBeginNowDistanceY(int index = 0) const {
    return Finger(index).TouchBeginNowDistanceY();
  }
  /// True when a finished tap in any slot waits for its decision.
  [[nodiscard]] bool IsToucheStart() const noexcept {
    for (const FingerState& f : FingerStateArray) {
      if (f.IsDoubleTapEnable) return true;
    }
    return false;
  }
};

}  // namespace kiv
