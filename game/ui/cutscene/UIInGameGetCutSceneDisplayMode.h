#pragma once
// UIInGameGetCutSceneDisplayMode: how the in-game catch cut scene shows one catch attempt.
// The in-game fishing code writes it (into the catch parameter and the cut scene's view
// model); the cut scene reads it.

#include <cstdint>

namespace nerolu {

/// How the catch cut scene shows the outcome. 5 to 10 are the modes of other scenes.
enum class UIInGameGetCutSceneDisplayMode : std::int32_t {
  GetZavoMode = 0,
  GetWhaleMode = 1,
  GetSquidMode = 2,
  LineBreakMode = 3,
  TackleBrokeMode = 4,
  FightMode = 5,
  TackleBreakingMode = 6,
  FishingMode = 7,
  WhaleFishingMode = 8,
  TackleBreakNoTapMode = 9,
  LineBreakingMode = 10,
};

}  // namespace nerolu
