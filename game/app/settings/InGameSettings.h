#pragma once
// InGameSettings: the in-game settings asset (values set in the editor). The in-game
// background reads its wave pace: every waveSpeedChangeIntervalSec (whole seconds) it
// draws whether the waves run at the normal or the fast pace (fast when the draw of
// 0..99 is at most waveSpeedChangePercent) and eases to it over waveSpeedAccelerationSec.

#include <cstdint>

namespace nerolu {

struct InGameSettings {
  float waveSpeedChangeIntervalSec = 10.0f;
  std::int32_t waveSpeedChangePercent = 30;
  std::int32_t waveSpeedNormalMilliSec = 1000;
  std::int32_t waveSpeedFastMilliSec = 500;
  float waveSpeedAccelerationSec = 1.0f;
};

}  // namespace nerolu
