#pragma once
// BuyAndOpenBarrelDraw: the weighted draw of the barrel's teaser variant by the result's
// rank. RARE, EPIC, LEGENDARY and GRAIL draw from their tables (each sums to 100, walked in
// order); COMMON and UNCOMMON always get Normal(). The draw takes the engine's uniform
// number from 0 to 1, both included (kiv::RandomUtil, seeded by its SetSeed).

#include <span>

#include "game/ui/cutscene/buyandopen/BarrelEffect.h"
#include "game/ui/cutscene/buyandopen/BarrelEffectChance.h"
#include "game/protocol/Enums.h"

namespace nerolu {

class BuyAndOpenBarrelDraw {
 public:
  [[nodiscard]] static std::span<const BarrelEffectChance> RareBarrelEffectChances();
  [[nodiscard]] static std::span<const BarrelEffectChance> EpicBarrelEffectChances();
  [[nodiscard]] static std::span<const BarrelEffectChance> LegendaryBarrelEffectChances();
  [[nodiscard]] static std::span<const BarrelEffectChance> GrailBarrelEffectChances();
  /// The rank's table; empty for COMMON, UNCOMMON and values outside the members.
  [[nodiscard]] static std::span<const BarrelEffectChance> ChancesFor(EBuyAndOpenShopItemResultRank rank);

  /// Draws the rank's variant with one engine draw (none for the ranks without a table).
  [[nodiscard]] static BarrelEffect ResolveBarrelEffect(EBuyAndOpenShopItemResultRank rank);
  /// Draws from the table with one engine draw.
  [[nodiscard]] static BarrelEffect PickBarrelEffect(std::span<const BarrelEffectChance> table);
  /// The entry for the draw r in [0, 1]: target = total weight × r; the first entry whose
  /// running sum of weights is greater than the target, else the last (r = 1). Normal()
  /// for an empty table.
  [[nodiscard]] static BarrelEffect PickBarrelEffect(std::span<const BarrelEffectChance> table, float r);
};

}  // namespace nerolu
