#include "game/deck/grid/DeckSkillRangeCalculator.h"

#include <algorithm>
#include <array>

#include "game/deck/grid/DeckPositionLayout.h"

namespace nerolu {

namespace {

using Shape = DeckSkillRangeCalculator::SkillRangeShape;

// Range value 0 to 8 to shape; both range enumerations share it.
constexpr std::array<Shape, 9> kRangeShapeByValue{
    Shape::Self,     Shape::VerticalNeighbor, Shape::HorizontalNeighbor, Shape::Vertical,      Shape::Horizontal,
    Shape::Cross,    Shape::SameLureType,     Shape::All,                Shape::CrossNeighbor,
};

Shape ShapeOfRangeValue(std::int32_t value) noexcept {
  if (value < 0 || value >= static_cast<std::int32_t>(kRangeShapeByValue.size())) return Shape::None;
  return kRangeShapeByValue[static_cast<std::size_t>(value)];
}

bool IsDefinedPosition(std::int32_t position) noexcept {
  return position >= 1 && position <= DeckPositionLayout::PositionCount;
}

// Membership of the active set: deck positions are 1 to 16, so one bit each; a member
// outside the grid can never be a candidate.
std::uint32_t ActiveMask(DeckSkillRangeCalculator::ActivePositions active) noexcept {
  std::uint32_t mask = 0;
  for (std::int32_t p : active)
    if (IsDefinedPosition(p)) mask |= 1u << p;
  return mask;
}

void TryAddPosition(int row, int col, std::vector<std::int32_t>& result) {
  std::int32_t position = 0;
  if (DeckPositionLayout::TryGetPosition(row, col, position)) result.push_back(position);
}

void CollectLine(DeckPositionLayout::LineView line, std::vector<std::int32_t>& result) {
  for (std::int32_t p : line) result.push_back(p);
}

void CollectCross(int row, int col, std::vector<std::int32_t>& result) {
  CollectLine(DeckPositionLayout::GetRowPositions(row), result);
  const auto rowEnd = result.size();
  for (std::int32_t p : DeckPositionLayout::GetColumnPositions(col))
    if (std::find(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(rowEnd), p) ==
        result.begin() + static_cast<std::ptrdiff_t>(rowEnd))
      result.push_back(p);
}

std::vector<std::int32_t> KeepActive(std::vector<std::int32_t> candidates,
                                     DeckSkillRangeCalculator::ActivePositions active) {
  if (candidates.empty() || active.empty()) return {};
  const std::uint32_t mask = ActiveMask(active);
  std::erase_if(candidates, [mask](std::int32_t p) { return !IsDefinedPosition(p) || (mask & (1u << p)) == 0; });
  return candidates;
}

}  // namespace

DeckSkillRangeCalculator::SkillRangeShape DeckSkillRangeCalculator::MapTackleRangeShape(
    ETackleSkillRangeType rangeType) noexcept {
  return ShapeOfRangeValue(static_cast<std::int32_t>(rangeType));
}

DeckSkillRangeCalculator::SkillRangeShape DeckSkillRangeCalculator::MapItemRangeShape(
    EItemSkillRangeType rangeType) noexcept {
  return ShapeOfRangeValue(static_cast<std::int32_t>(rangeType));
}

std::vector<std::int32_t> DeckSkillRangeCalculator::GetTacklePositionsInRange(std::int32_t sourcePosition,
                                                                             ETackleSkillRangeType rangeType,
                                                                             ActivePositions activePositions,
                                                                             const LureTypeResolver& lureTypeResolver) {
  return GetPositionsInRange(sourcePosition, activePositions, lureTypeResolver, MapTackleRangeShape(rangeType));
}

std::vector<std::int32_t> DeckSkillRangeCalculator::GetItemPositionsInRange(std::int32_t sourcePosition,
                                                                           EItemSkillRangeType rangeType,
                                                                           ActivePositions activePositions,
                                                                           const LureTypeResolver& lureTypeResolver) {
  ELureType lure = ELureType::Unknown;
  switch (rangeType) {
    case EItemSkillRangeType::BUG_LURE_TYPE: lure = ELureType::BUG; break;
    case EItemSkillRangeType::SHRIMP_LURE_TYPE: lure = ELureType::SHRIMP; break;
    case EItemSkillRangeType::ZAVO_LURE_TYPE: lure = ELureType::ZAVO; break;
    default:
      return GetPositionsInRange(sourcePosition, activePositions, lureTypeResolver, MapItemRangeShape(rangeType));
  }
  return FilterActive(GetSameLureTypePositions(sourcePosition, activePositions, lureTypeResolver, lure),
                      activePositions);
}

bool DeckSkillRangeCalculator::IsTackleTargetInRange(std::int32_t sourcePosition, std::int32_t targetPosition,
                                                     ETackleSkillRangeType rangeType, ActivePositions activePositions,
                                                     const LureTypeResolver& lureTypeResolver) {
  const auto inRange = GetTacklePositionsInRange(sourcePosition, rangeType, activePositions, lureTypeResolver);
  return std::find(inRange.begin(), inRange.end(), targetPosition) != inRange.end();
}

bool DeckSkillRangeCalculator::IsItemTargetInRange(std::int32_t sourcePosition, std::int32_t targetPosition,
                                                   EItemSkillRangeType rangeType, ActivePositions activePositions,
                                                   const LureTypeResolver& lureTypeResolver) {
  const auto inRange = GetItemPositionsInRange(sourcePosition, rangeType, activePositions, lureTypeResolver);
  return std::find(inRange.begin(), inRange.end(), targetPosition) != inRange.end();
}

std::vector<std::int32_t> DeckSkillRangeCalculator::GetPositionsInRange(std::int32_t sourcePosition,
                                                                       ActivePositions activePositions,
                                                                       const LureTypeResolver& lureTypeResolver,
                                                                       SkillRangeShape shape) {
  int row = 0;
  int col = 0;
  if (!DeckPositionLayout::TryGetRowCol(sourcePosition, row, col)) return {};
  std::vector<std::int32_t> candidates;
  candidates.reserve(DeckPositionLayout::PositionCount);
  switch (shape) {
    case Shape::Self: candidates.push_back(sourcePosition); break;
    case Shape::All:
      for (std::int32_t p : activePositions)
        if (IsDefinedPosition(p)) candidates.push_back(p);
      break;
    case Shape::Vertical: CollectLine(DeckPositionLayout::GetColumnPositions(col), candidates); break;
    case Shape::Horizontal: CollectLine(DeckPositionLayout::GetRowPositions(row), candidates); break;
    case Shape::Cross: CollectCross(row, col, candidates); break;
    case Shape::VerticalNeighbor:
      candidates.push_back(sourcePosition);
      TryAddPosition(row - 1, col, candidates);
      TryAddPosition(row + 1, col, candidates);
      break;
    case Shape::HorizontalNeighbor:
      candidates.push_back(sourcePosition);
      TryAddPosition(row, col - 1, candidates);
      TryAddPosition(row, col + 1, candidates);
      break;
    case Shape::CrossNeighbor:
      candidates.push_back(sourcePosition);
      TryAddPosition(row - 1, col, candidates);
      TryAddPosition(row + 1, col, candidates);
      TryAddPosition(row, col - 1, candidates);
      TryAddPosition(row, col + 1, candidates);
      break;
    case Shape::SameLureType: {
      const ELureType lure = lureTypeResolver ? lureTypeResolver(sourcePosition) : ELureType::BUG;
      candidates = GetSameLureTypePositions(sourcePosition, activePositions, lureTypeResolver, lure);
      break;
    }
    case Shape::None:
    default: return {};
  }
  return KeepActive(std::move(candidates), activePositions);
}

std::vector<std::int32_t> DeckSkillRangeCalculator::GetSameLureTypePositions(std::int32_t,
                                                                            ActivePositions activePositions,
                                                                            const LureTypeResolver& lureTypeResolver,
                                                                            ELureType sourceLureType) {
  std::vector<std::int32_t> result;
  if (activePositions.empty() || !lureTypeResolver) return result;
  for (std::int32_t p : activePositions)
    if (IsDefinedPosition(p) && lureTypeResolver(p) == sourceLureType) result.push_back(p);
  return result;
}

std::vector<std::int32_t> DeckSkillRangeCalculator::FilterActive(std::span<const std::int32_t> candidates,
                                                                ActivePositions activePositions) {
  return KeepActive(std::vector<std::int32_t>(candidates.begin(), candidates.end()), activePositions);
}

}  // namespace nerolu
