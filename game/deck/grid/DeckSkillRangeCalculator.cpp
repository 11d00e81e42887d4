/*
 * Answers which deck positions a skill reaches. A range value becomes a shape, and
 * GetPositionsInRange resolves that shape in one of two ways. Shapes fixed by the source's place
 * on the grid read a table built at compile time and keep the entries found in a bit mask of the
 * active set; the whole-deck and lure shapes walk the active list itself. The first way answers in
 * table order, the second in the caller's order. Three item ranges name a lure type and go to the
 * lure search without a shape. No state is kept between calls.
 */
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

// The range value is an index into the table above, not a Shape number: value 1 gives
// VerticalNeighbor, whose own number is 6. Values below 0 or above 8 give None, which
// GetPositionsInRange answers with an empty list.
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
  // Bit p stands for position p, so bit 0 stays clear: active {1, 3, 3, 20} gives 2 + 8 = 10, with
  // the repeat folded in and 20 left out. The range check has to come before the shift, since
  // shifting a 32-bit value by a negative count or by 32 or more is undefined.
  std::uint32_t mask = 0;
  for (std::int32_t p : active)
    if (IsDefinedPosition(p)) mask |= 1u << p;
  return mask;
}

// The candidates of the shapes that depend on the source alone, per source and shape,
// made at compile time from the grid in the order the shapes list them.
struct ShapeCandidates {
  // The first count entries are the list; the rest is zero filler. Add doesn't check the capacity
  // of nine: a tenth entry would index past the array, which constant evaluation rejects, so the
  // table below would fail to compile.
  std::int32_t count = 0;
  std::array<std::int32_t, 9> positions{};
  constexpr void Add(std::int32_t p) { positions[static_cast<std::size_t>(count++)] = p; }
  [[nodiscard]] constexpr bool Has(std::int32_t p) const {
    for (std::int32_t i = 0; i < count; ++i)
      if (positions[static_cast<std::size_t>(i)] == p) return true;
    return false;
  }
};

// Gives 0 for a cell off the grid, so the neighbour shapes can ask for row - 1 or col + 1 at an
// edge without a check of their own; addIf then drops the 0. A grid cell that holds 0 is dropped
// the same way.
constexpr std::int32_t GridAt(int row, int col) {
  if (row < 0 || row >= DeckPositionLayout::GridSize || col < 0 || col >= DeckPositionLayout::GridSize) return 0;
  return DeckPositionLayout::PositionByRowCol[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// The order of the Add calls is the order callers get back. Neighbour shapes put the source first;
// the line shapes run upward from index 0, with the source at its own place among them. None, All
// and SameLureType fall to the default and stay empty.
constexpr ShapeCandidates BuildCandidates(std::int32_t source, Shape shape) {
  ShapeCandidates c;
  int row = 0;
  int col = 0;
  if (!DeckPositionLayout::TryGetRowCol(source, row, col)) return c;
  auto addIf = [&c](std::int32_t p) {
    if (p != 0) c.Add(p);
  };
  switch (shape) {
    case Shape::Self: c.Add(source); break;
    case Shape::Vertical:
      for (int r = 0; r < DeckPositionLayout::GridSize; ++r) addIf(GridAt(r, col));
      break;
    case Shape::Horizontal:
      for (int k = 0; k < DeckPositionLayout::GridSize; ++k) addIf(GridAt(row, k));
      break;
    case Shape::Cross:
      for (int k = 0; k < DeckPositionLayout::GridSize; ++k) addIf(GridAt(row, k));
      // The source lies in both its row and its column, so the column pass must skip what the row
      // pass added, or the source would be listed twice.
      for (int r = 0; r < DeckPositionLayout::GridSize; ++r)
        if (const std::int32_t p = GridAt(r, col); p != 0 && !c.Has(p)) c.Add(p);
      break;
    case Shape::VerticalNeighbor:
      c.Add(source);
      addIf(GridAt(row - 1, col));
      addIf(GridAt(row + 1, col));
      break;
    case Shape::HorizontalNeighbor:
      c.Add(source);
      addIf(GridAt(row, col - 1));
      addIf(GridAt(row, col + 1));
      break;
    case Shape::CrossNeighbor:
      c.Add(source);
      addIf(GridAt(row - 1, col));
      addIf(GridAt(row + 1, col));
      addIf(GridAt(row, col - 1));
      addIf(GridAt(row, col + 1));
      break;
    default: break;
  }
  return c;
}

constexpr auto BuildCandidateTable() {
  // Row 0 stays empty so that a position indexes the table directly. The 10 covers Shape numbers 0
  // to 9, which are indexes too; a new Shape needs this size and the loop bound raised before it
  // can be looked up here.
  std::array<std::array<ShapeCandidates, 10>, DeckPositionLayout::PositionCount + 1> table{};
  for (std::int32_t source = 1; source <= DeckPositionLayout::PositionCount; ++source)
    for (int s = 0; s < 10; ++s)
      table[static_cast<std::size_t>(source)][static_cast<std::size_t>(s)] = BuildCandidates(source, static_cast<Shape>(s));
  return table;
}

constexpr auto kShapeCandidates = BuildCandidateTable();
// The cross of position 1 fills all nine slots, so a layout change that alters its number of cells
// stops the build here.
static_assert(kShapeCandidates[1][static_cast<int>(Shape::Cross)].count == 9);

// Candidate order and repeats survive, while the order of the active set has no effect: candidates
// {3, 7, 20, 3} with active {7, 3} give {3, 7, 3}. The position check runs before the shift for
// the same reason as in ActiveMask.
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
  // The three cases fix the lure type themselves, so the source's own lure isn't asked for. Every
  // other range value takes the shape path, including the one that maps to SameLureType, where the
  // source's lure decides.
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
  // Builds the whole list and searches it, so a target that lies within the shape but isn't active
  // counts as out of range.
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
  // The table lookup below relies on this check, since it uses the source position as an index.
  if (!IsDefinedPosition(sourcePosition) || activePositions.empty()) return {};
  switch (shape) {
    case Shape::All: {
      // Repeats in the active list are kept here, whereas the mask folds them for the table
      // shapes: active {5, 5, 2} gives {5, 5, 2}.
      std::vector<std::int32_t> result;
      result.reserve(activePositions.size());
      for (std::int32_t p : activePositions)  // the active order; every member is active
        if (IsDefinedPosition(p)) result.push_back(p);
      return result;
    }
    case Shape::SameLureType: {
      // Without a resolver the value chosen here has no effect, because GetSameLureTypePositions
      // returns an empty list before it compares lures.
      const ELureType lure = lureTypeResolver ? lureTypeResolver(sourcePosition) : ELureType::BUG;
      return GetSameLureTypePositions(sourcePosition, activePositions, lureTypeResolver, lure);
    }
    case Shape::Self:
    case Shape::Vertical:
    case Shape::Horizontal:
    case Shape::Cross:
    case Shape::VerticalNeighbor:
    case Shape::HorizontalNeighbor:
    case Shape::CrossNeighbor: {
      const ShapeCandidates& c =
          kShapeCandidates[static_cast<std::size_t>(sourcePosition)][static_cast<std::size_t>(shape)];
      const std::uint32_t mask = ActiveMask(activePositions);
      // Nine matches the capacity of ShapeCandidates, so the kept entries can't outgrow the
      // buffer. Keep the two sizes equal.
      std::int32_t kept[9];
      std::size_t n = 0;
      for (std::int32_t i = 0; i < c.count; ++i) {
        const std::int32_t p = c.positions[static_cast<std::size_t>(i)];
        if ((mask & (1u << p)) != 0) kept[n++] = p;
      }
      return std::vector<std::int32_t>(kept, kept + n);
    }
    case Shape::None:
    default: return {};
  }
}

std::vector<std::int32_t> DeckSkillRangeCalculator::GetSameLureTypePositions(std::int32_t,
                                                                            ActivePositions activePositions,
                                                                            const LureTypeResolver& lureTypeResolver,
                                                                            ELureType sourceLureType) {
  if (activePositions.empty() || !lureTypeResolver) return {};
  // Sixteen slots hold any active list without repeats, so the usual case needs no allocation
  // until the result is made. With 18 matching entries, the first 16 land here and the last two in
  // overflow.
  std::int32_t kept[DeckPositionLayout::PositionCount];
  std::vector<std::int32_t> overflow;  // more active entries than positions (repeats)
  std::size_t n = 0;
  for (std::int32_t p : activePositions) {
    // The resolver is called for grid positions only, since the range check comes first.
    if (!IsDefinedPosition(p) || lureTypeResolver(p) != sourceLureType) continue;
    if (n < std::size(kept)) {
      kept[n++] = p;
    } else {
      overflow.push_back(p);
    }
  }
  std::vector<std::int32_t> result;
  // Reserving the full size keeps the two copies below to one allocation. Overflow receives
  // entries only once the buffer is full, so appending it last preserves the active order.
  result.reserve(n + overflow.size());
  result.assign(kept, kept + n);
  result.insert(result.end(), overflow.begin(), overflow.end());
  return result;
}

std::vector<std::int32_t> DeckSkillRangeCalculator::FilterActive(std::span<const std::int32_t> candidates,
                                                                ActivePositions activePositions) {
  return KeepActive(std::vector<std::int32_t>(candidates.begin(), candidates.end()), activePositions);
}

}  // namespace nerolu
