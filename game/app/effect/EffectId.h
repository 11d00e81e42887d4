/*
 * Numbers the effects from 0 without gaps and pairs them with a name table indexed by that number,
 * so both lists have to stay in the same order. EffectUtil walks the table and casts each index
 * back to an EffectId.
 */
#pragma once
// EffectId: the game's particle effects; each member's name is its template's file name.

#include <cstdint>
#include <string_view>

#include "game/protocol/EnumText.h"

namespace nerolu {

enum class EffectId : std::int32_t {
  HitStart = 0,
  BoostUp_001 = 1,
  BoostUp_002 = 2,
  Charge_001 = 3,
  TestEffect_001 = 4,
  ef_ReelBoost_skill = 5,
  ef_LureBoost_skill = 6,
  ef_Repair_skill = 7,
  ef_Repair_skill_mark = 8,
  ef_Revival_skill = 9,
  ef_Revival_skill_mark = 10,
  ef_Buff = 11,
  ef_Shield_skill = 12,
  ef_Shield_skill_mark = 13,
  HitLost = 14,
  HitLoop = 15,
  ef_Zavo = 16,
  ef_DeckItem = 17,
  ef_ItemUse = 18,
  ef_RevivalEffect = 19,
};

template <>
struct EnumTraits<EffectId> {
  // The position is the member's value: names[7] is "ef_Repair_skill" because that member is 7. A
  // new member needs the next number, its name in that place and a larger array.
  static constexpr std::string_view names[20] = {
      "HitStart",           "BoostUp_001",        "BoostUp_002",          "Charge_001",      "TestEffect_001",
      "ef_ReelBoost_skill", "ef_LureBoost_skill", "ef_Repair_skill",      "ef_Repair_skill_mark",
      "ef_Revival_skill",   "ef_Revival_skill_mark", "ef_Buff",           "ef_Shield_skill", "ef_Shield_skill_mark",
      "HitLost",            "HitLoop",            "ef_Zavo",              "ef_DeckItem",     "ef_ItemUse",
      "ef_RevivalEffect"};
};

}  // namespace nerolu
