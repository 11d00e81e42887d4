#pragma once
// What the open-game command gathers from the deck for the game's opening: the item-use
// effects (one per deck item with an item) and the skill effects (one per effect type,
// the positions of its tackles and the cells in their range, each without repeats, in
// first-seen order).

#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

struct InGameItemUseEffectData {
  ::nerolu::DeckPosition DeckPosition;
  std::string ImageUrl;
};

struct InGameItemUseEffectParameter {
  std::vector<InGameItemUseEffectData> ItemUseEffectDataArray;
};

struct InGameSkillEffectParameter {
  std::vector<DeckPosition> SkillTackleDeckPositionArray;
  std::vector<DeckPosition> EffectDeckCellPositionArray;
  ETackleSkillEffectType SkillEffectType = ETackleSkillEffectType::BONUS;
  /// The items used, with the positions whose deck-item effect shows their image.
  std::vector<InGameItemUseEffectData> InGameItemUseEffectDataArray;
};

struct InGameSkillEffectParameterContainer {
  std::vector<ETackleSkillEffectType> SkillEffectTypeArray;
  std::vector<InGameSkillEffectParameter> InGameSkillEffectParameterArray;

  /// The first parameter of `type`; null when the deck has none.
  [[nodiscard]] const InGameSkillEffectParameter* GetSkillParameter(ETackleSkillEffectType type) const noexcept {
    for (const auto& parameter : InGameSkillEffectParameterArray) {
      if (parameter.SkillEffectType == type) return &parameter;
    }
    return nullptr;
  }
};

}  // namespace nerolu
