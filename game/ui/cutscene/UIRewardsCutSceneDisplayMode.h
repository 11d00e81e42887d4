#pragma once
// UIRewardsCutSceneDisplayMode: what kind of item the rewards cut scene shows; it chooses
// the title.

#include <cstdint>

namespace nerolu {

enum class UIRewardsCutSceneDisplayMode : std::int32_t { Tackle = 0, TackleBox = 1, Squid = 2 };

}  // namespace nerolu
