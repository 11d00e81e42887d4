/*
 * Turns a result rank into one barrel variant by a weighted random pick. The rank selects a
 * constant table, the engine's random number is scaled by the table's total weight, and a running
 * sum finds the entry it falls in. Weights are relative to that total, so a changed entry shifts
 * the odds of the others and the draw still works.
 */
#include "game/ui/cutscene/buyandopen/BuyAndOpenBarrelDraw.h"

#include <array>

#include "framework/core/util/RandomUtil.h"

namespace nerolu {

namespace {

// With r = 0.8 the target is 80: the running sum reaches 70, then 90, so the one-loop sway without
// a pause is drawn.
constexpr std::array<BarrelEffectChance, 3> kRareBarrelChances{{
    {70.0f, BarrelEffect::Normal()},
    {20.0f, BarrelEffect::Sway(1, 0.0f)},
    {10.0f, BarrelEffect::Sway(1, 0.5f)},
}};
constexpr std::array<BarrelEffectChance, 6> kEpicBarrelChances{{
    {52.0f, BarrelEffect::Normal()},
    {15.0f, BarrelEffect::Sway(1, 0.0f)},
    {12.0f, BarrelEffect::Sway(2, 0.0f)},
    {10.0f, BarrelEffect::Sway(1, 0.5f)},
    {8.0f, BarrelEffect::Sway(2, 0.5f)},
    {3.0f, BarrelEffect::VerticalStop()},
}};
constexpr std::array<BarrelEffectChance, 6> kLegendaryBarrelChances{{
    {25.0f, BarrelEffect::Normal()},
    {5.0f, BarrelEffect::Sway(1, 0.0f)},
    {20.0f, BarrelEffect::Sway(2, 0.0f)},
    {5.0f, BarrelEffect::Sway(1, 0.5f)},
    {25.0f, BarrelEffect::Sway(2, 0.5f)},
    {20.0f, BarrelEffect::VerticalStop()},
}};
// The vertical stop gains weight with the rank, 3 for epic, 20 for legendary and 45 here, while
// the plain barrel falls from 52 to 25 to 10.
constexpr std::array<BarrelEffectChance, 6> kGrailBarrelChances{{
    {10.0f, BarrelEffect::Normal()},
    {2.0f, BarrelEffect::Sway(1, 0.0f)},
    {15.0f, BarrelEffect::Sway(2, 0.0f)},
    {3.0f, BarrelEffect::Sway(1, 0.5f)},
    {25.0f, BarrelEffect::Sway(2, 0.5f)},
    {45.0f, BarrelEffect::VerticalStop()},
}};

}  // namespace

std::span<const BarrelEffectChance> BuyAndOpenBarrelDraw::RareBarrelEffectChances() { return kRareBarrelChances; }
std::span<const BarrelEffectChance> BuyAndOpenBarrelDraw::EpicBarrelEffectChances() { return kEpicBarrelChances; }
std::span<const BarrelEffectChance> BuyAndOpenBarrelDraw::LegendaryBarrelEffectChances() {
  return kLegendaryBarrelChances;
}
std::span<const BarrelEffectChance> BuyAndOpenBarrelDraw::GrailBarrelEffectChances() { return kGrailBarrelChances; }

std::span<const BarrelEffectChance> BuyAndOpenBarrelDraw::ChancesFor(EBuyAndOpenShopItemResultRank rank) {
  switch (rank) {
    case EBuyAndOpenShopItemResultRank::RARE: return RareBarrelEffectChances();
    case EBuyAndOpenShopItemResultRank::EPIC: return EpicBarrelEffectChances();
    case EBuyAndOpenShopItemResultRank::LEGENDARY: return LegendaryBarrelEffectChances();
    case EBuyAndOpenShopItemResultRank::GRAIL: return GrailBarrelEffectChances();
    default: return {};
  }
}

BarrelEffect BuyAndOpenBarrelDraw::ResolveBarrelEffect(EBuyAndOpenShopItemResultRank rank) {
  const std::span<const BarrelEffectChance> table = ChancesFor(rank);
  if (table.empty()) return BarrelEffect::Normal();
  return PickBarrelEffect(table);
}

BarrelEffect BuyAndOpenBarrelDraw::PickBarrelEffect(std::span<const BarrelEffectChance> table) {
  return PickBarrelEffect(table, kiv::RandomUtil::Get());
}

BarrelEffect BuyAndOpenBarrelDraw::PickBarrelEffect(std::span<const BarrelEffectChance> table, float r) {
  if (table.empty()) return BarrelEffect::Normal();
  float total = 0.0f;
  for (const BarrelEffectChance& chance : table) total += chance.Weight;
  const float target = total * r;
  float running = 0.0f;
  for (const BarrelEffectChance& chance : table) {
    running += chance.Weight;
    // Strictly greater, so r = 0 gives the first entry with a positive weight, and an entry of
    // weight 0 is never returned from this loop.
    if (running > target) return chance.Effect;
  }
  return table.back().Effect;
}

}  // namespace nerolu
