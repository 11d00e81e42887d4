#pragma once
// BarrelEffect: one teaser variant of the buy-and-open barrel: extra sway loops, the pause
// before each of them, and whether the barrel freezes at its pause signal. It changes only
// the animation and its sounds, never the result.

#include <cstdint>

namespace nerolu {

struct BarrelEffect {
  std::int32_t SwayLoopCount = 0;
  float SwayLoopPauseSeconds = 0.0f;
  bool VerticalShrinkStop = false;

  [[nodiscard]] static constexpr BarrelEffect Normal() noexcept { return {}; }
  [[nodiscard]] static constexpr BarrelEffect Sway(std::int32_t count, float pauseSeconds) noexcept {
    return {count, pauseSeconds, false};
  }
  [[nodiscard]] static constexpr BarrelEffect VerticalStop() noexcept { return {0, 0.0f, true}; }

  friend constexpr bool operator==(const BarrelEffect&, const BarrelEffect&) = default;
};

}  // namespace nerolu
