#pragma once
// DeckSkillRangeCalculator: the deck positions that a tackle or item skill reaches from
// its source position, over the grid of DeckPositionLayout. Pure functions: positions
// outside the grid, range values without a shape, an absent lure resolver and an empty
// active set all give an empty answer.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "game/protocol/Enums.h"

namespace nerolu {

class DeckSkillRangeCalculator {
 public:
  enum class SkillRangeShape : std::int32_t {
    None = 0,
    Self = 1,
    All = 2,
    Vertical = 3,
    Horizontal = 4,
    Cross = 5,
    VerticalNeighbor = 6,
    HorizontalNeighbor = 7,
    CrossNeighbor = 8,
    SameLureType = 9,
  };

  /// The lure type of the tackle at a position; an empty function stands for no resolver.
  using LureTypeResolver = std::function<ELureType(std::int32_t)>;
  /// The active positions (cells holding a tackle), in the caller's order.
  using ActivePositions = std::span<const std::int32_t>;

  [[nodiscard]] static std::vector<std::int32_t> GetTacklePositionsInRange(std::int32_t sourcePosition,
                                                                           ETackleSkillRangeType rangeType,
                                                                           ActivePositions activePositions,
                                                                           const LureTypeResolver& lureTypeResolver);
  [[nodiscard]] static std::vector<std::int32_t> GetItemPositionsInRange(std::int32_t sourcePosition,
                                                                         EItemSkillRangeType rangeType,
                                                                         ActivePositions activePositions,
                                                                         const LureTypeResolver& lureTypeResolver);
  [[nodiscard]] static bool IsTackleTargetInRange(std::int32_t sourcePosition, std::int32_t targetPosition,
                                                  ETackleSkillRangeType rangeType, ActivePositions activePositions,
                                                  const LureTypeResolver& lureTypeResolver);
  [[nodiscard]] static bool IsItemTargetInRange(std::int32_t sourcePosition, std::int32_t targetPosition,
                                                EItemSkillRangeType rangeType, ActivePositions activePositions,
                                                const LureTypeResolver& lureTypeResolver);

  [[nodiscard]] static SkillRangeShape MapTackleRangeShape(ETackleSkillRangeType rangeType) noexcept;
  [[nodiscard]] static SkillRangeShape MapItemRangeShape(EItemSkillRangeType rangeType) noexcept;

  /// The shape's candidates from the source, kept where active.
  [[nodiscard]] static std::vector<std::int32_t> GetPositionsInRange(std::int32_t sourcePosition,
                                                                     ActivePositions activePositions,
                                                                     const LureTypeResolver& lureTypeResolver,
                                                                     SkillRangeShape shape);
  /// The active positions whose tackle has the lure type, in the active order.
  [[nodiscard]] static std::vector<std::int32_t> GetSameLureTypePositions(std::int32_t sourcePosition,
                                                                          ActivePositions activePositions,
                                                                          const LureTypeResolver& lureTypeResolver,
                                                                          ELureType sourceLureType);
  /// The candidates, in their order, that are active.
  [[nodiscard]] static std::vector<std::int32_t> FilterActive(std::span<const std::int32_t> candidates,
                                                              ActivePositions activePositions);
};

}  // namespace nerolu
