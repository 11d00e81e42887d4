#pragma once
// BarrelSwayLoop: the extra sway loops of the buy-and-open barrel. While loops remain, the
// barrel timeline reaching the end of its sway section (35/24 s) holds it (speed 0) for the
// drawn pause, then sends it back to the section's start (speed 1) with one loop fewer. A
// pause of 0 still holds the timeline for one frame. The caller steps it once per frame
// while the director plays the barrel timeline and plays the sounds each step asks for.
// Allocates nothing.

#include <cstdint>

#include "game/ui/cutscene/buyandopen/BarrelEffect.h"

namespace plat {
class PlayableDirector;
}

namespace nerolu {

class BarrelSwayLoop {
 public:
  static constexpr float TimelineFrameRate = 24.0f;
  static constexpr int SwayLoopStartFrame = 0;
  static constexpr int SwayLoopEndFrame = 35;
  static constexpr float SwayLoopStartSeconds = 0.0f;
  static constexpr float SwayLoopEndSeconds = static_cast<float>(SwayLoopEndFrame) / TimelineFrameRate;

  /// What a step did.
  enum class Step : std::uint8_t {
    None,
    PauseStarted,   ///< the timeline is held (speed 0): pause the sound-effect channel
    LoopRestarted,  ///< the timeline is back at the section's start (speed 1): start the sway sound
  };

  /// Starts over with the drawn variant's loops and pause, not pausing.
  void Reset(const BarrelEffect& effect) noexcept;
  /// One frame of `deltaTime` seconds on `director` (which plays the barrel timeline).
  Step Update(plat::PlayableDirector& director, float deltaTime);

  [[nodiscard]] std::int32_t RemainingLoops() const noexcept { return remainingLoops_; }
  [[nodiscard]] float PauseSeconds() const noexcept { return pauseSeconds_; }
  [[nodiscard]] bool IsSwayPausing() const noexcept { return swayPausing_; }

 private:
  std::int32_t remainingLoops_ = 0;
  float pauseSeconds_ = 0.0f;
  bool swayPausing_ = false;
  float elapsedPauseSeconds_ = 0.0f;
};

}  // namespace nerolu
