#pragma once
// BarrelEffectChance: a barrel variant with its weight in a rank's draw table.

#include "game/ui/cutscene/buyandopen/BarrelEffect.h"

namespace nerolu {

struct BarrelEffectChance {
  float Weight = 0.0f;
  BarrelEffect Effect;
};

}  // namespace nerolu
