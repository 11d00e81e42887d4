#pragma once
// Which deck cells of a skill a skill presentation acts on, and the enumerations the
// presentation kinds' setups name.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/ingame/state/InGameSkillEffectParameter.h"

namespace nerolu {

/// The cells of a skill a kind acts on.
enum class SkillTackleTargetType : std::int32_t {
  SkillTackle = 0,       ///< the cells of the tackles that own the skill
  OtherSkillTackle = 1,  ///< the skill's effect cells that are not its own tackles' cells
  All = 2,               ///< every effect cell of the skill
};

/// The skill's positions for `targetType`, in their order: the effect positions (All), the
/// effect positions without the skill tackles' (OtherSkillTackle), or the skill tackles'
/// positions (SkillTackle). A walk over them stops at the first cell that is not enabled.
[[nodiscard]] inline std::vector<DeckPosition> SkillTargetPositions(const InGameSkillEffectParameter& parameter,
                                                                    SkillTackleTargetType targetType) {
  switch (targetType) {
    case SkillTackleTargetType::SkillTackle:
      return parameter.SkillTackleDeckPositionArray;
    case SkillTackleTargetType::OtherSkillTackle: {
      std::vector<DeckPosition> positions;
      for (const DeckPosition& position : parameter.EffectDeckCellPositionArray) {
        const auto& own = parameter.SkillTackleDeckPositionArray;
        if (std::find(own.begin(), own.end(), position) == own.end()) positions.push_back(position);
      }
      return positions;
    }
    case SkillTackleTargetType::All:
    default:
      return parameter.EffectDeckCellPositionArray;
  }
}

}  // namespace nerolu
