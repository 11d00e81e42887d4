// The grid and the skill ranges: every source -1 to 17, every shape and every range value
// against answers derived here by brute force over a separately written copy of the grid,
// with subsets of active cells and each lure resolver.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "game/deck/grid/DeckPositionLayout.h"
#include "game/deck/grid/DeckSkillRangeCalculator.h"

namespace nerolu {
namespace {

using Shape = DeckSkillRangeCalculator::SkillRangeShape;
using Positions = std::vector<std::int32_t>;

// The grid as the layout's table states it, rows top to bottom.
constexpr int kRangeGrid[5][5] = {
    {0, 11, 16, 0, 0}, {10, 7, 5, 0, 0}, {15, 4, 1, 3, 14}, {0, 0, 2, 6, 9}, {0, 0, 13, 8, 12},
};

// Searches the grid for a position's square, for example 6 gives row 3, column 3. Zero marks a
// blank square and there are several of them, so it is refused rather than matched to the first
// blank. On failure row and col keep the caller's values.
bool RangeFind(int position, int& row, int& col) {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (kRangeGrid[r][c] == position && position != 0) {
        row = r;
        col = c;
        return true;
      }
  return false;
}

// A square outside the grid reads as 0, the same as a blank one, so callers need a single test for
// both. The bounds are checked before the array is indexed, which lets neighbour steps leave the
// grid freely.
int RangeAt(int r, int c) { return (r < 0 || r > 4 || c < 0 || c > 4) ? 0 : kRangeGrid[r][c]; }

bool RangeContains(const Positions& v, int p) { return std::find(v.begin(), v.end(), p) != v.end(); }

// Brute force: scan the squares for each shape's geometric rule, then keep the active ones.
Positions RangeExpected(int source, Shape shape, const Positions& active, const std::map<int, ELureType>* lures) {
  // A source that is not on the grid, such as -1, 0 or 17, gives an empty answer for every shape,
  // All included.
  int row = 0, col = 0;
  if (!RangeFind(source, row, col)) return {};
  Positions cand;
  // The source goes first and the neighbours follow in the order of the steps, because the tests
  // compare ordered lists. From 12 at (4, 4) the steps up, down, left, right read 9, outside, 8,
  // outside, so the candidates are 12, 9, 8.
  auto neighbours = [&](std::initializer_list<std::pair<int, int>> steps) {
    cand.push_back(source);
    for (auto [dr, dc] : steps)
      if (int p = RangeAt(row + dr, col + dc)) cand.push_back(p);
  };
  switch (shape) {
    // The source still passes the filter at the end, so an inactive source yields nothing.
    case Shape::Self: cand = {source}; break;
    // All follows the order of the active list, not the grid's, and the source only has to be on
    // the grid, not active.
    case Shape::All:
      for (int p : active)
        if (p >= 1 && p <= 16) cand.push_back(p);
      break;
    // Lines run top to bottom with the source in its natural place, not first: from 1 the column
    // reads 16, 5, 1, 2, 13.
    case Shape::Vertical:
      for (int r = 0; r < 5; ++r)
        if (int p = RangeAt(r, col)) cand.push_back(p);
      break;
    case Shape::Horizontal:
      for (int c = 0; c < 5; ++c)
        if (int p = RangeAt(row, c)) cand.push_back(p);
      break;
    // The whole row comes first, then the column without the source's own square, which would
    // otherwise be listed twice. From 11 the row gives 11, 16 and the column adds 7, 4.
    case Shape::Cross:
      for (int c = 0; c < 5; ++c)
        if (int p = RangeAt(row, c)) cand.push_back(p);
      for (int r = 0; r < 5; ++r)
        if (int p = RangeAt(r, col); p && r != row) cand.push_back(p);
      break;
    case Shape::VerticalNeighbor: neighbours({{-1, 0}, {1, 0}}); break;
    case Shape::HorizontalNeighbor: neighbours({{0, -1}, {0, 1}}); break;
    case Shape::CrossNeighbor: neighbours({{-1, 0}, {1, 0}, {0, -1}, {0, 1}}); break;
    // Also in the order of the active list. The lookups use at(), which throws on a missing key,
    // so a lure map has to hold all of 1 to 16.
    case Shape::SameLureType: {
      if (!lures) return {};
      const ELureType mine = lures->at(source);
      for (int p : active)
        if (p >= 1 && p <= 16 && lures->at(p) == mine) cand.push_back(p);
      break;
    }
    // Shape::None and numbers without a case of their own end here with no squares.
    default: return {};
  }
  // Walking the candidates rather than the active list keeps the order each shape has set up.
  Positions out;
  for (int p : cand)
    if (RangeContains(active, p)) out.push_back(p);
  return out;
}

// A null map becomes an empty function, which is how the tests pass "no resolver". Otherwise the
// lambda keeps only the pointer, so the map has to outlive the resolver.
DeckSkillRangeCalculator::LureTypeResolver RangeResolver(const std::map<int, ELureType>* lures) {
  if (!lures) return {};
  return [lures](std::int32_t p) { return lures->at(p); };
}

// Ascending order differs from the grid's reading order, so a result sorted the wrong way shows up
// in the comparisons.
Positions AllSixteen() {
  Positions v;
  for (int p = 1; p <= 16; ++p) v.push_back(p);
  return v;
}

TEST(DeckPositionLayoutTest, CoordinatesKeyOrderAndLines) {
  // Each entry is a position and its zero-based row and column, written out by hand so that the
  // layout is not checked against itself.
  const std::array<std::pair<int, std::pair<int, int>>, 16> expected{{{1, {2, 2}},  {2, {3, 2}},  {3, {2, 3}},
                                                                      {4, {2, 1}},  {5, {1, 2}},  {6, {3, 3}},
                                                                      {7, {1, 1}},  {8, {4, 3}},  {9, {3, 4}},
                                                                      {10, {1, 0}}, {11, {0, 1}}, {12, {4, 4}},
                                                                      {13, {4, 2}}, {14, {2, 4}}, {15, {2, 0}},
                                                                      {16, {0, 2}}}};
  for (auto [p, rc] : expected) {
    // No expected coordinate is negative, so a value the call failed to write cannot pass for a
    // right one.
    int r = -1, c = -1;
    ASSERT_TRUE(DeckPositionLayout::TryGetRowCol(p, r, c)) << p;
    EXPECT_EQ(std::make_pair(r, c), rc) << p;
    std::int32_t back = 0;
    EXPECT_TRUE(DeckPositionLayout::TryGetPosition(r, c, back));
    EXPECT_EQ(back, p);
  }
  for (int bad : {0, -1, 17}) {
    // Starting from 9 proves that a failed lookup writes zeros instead of leaving its outputs
    // alone.
    int r = 9, c = 9;
    EXPECT_FALSE(DeckPositionLayout::TryGetRowCol(bad, r, c));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
  }
  std::int32_t p = 9;
  EXPECT_FALSE(DeckPositionLayout::TryGetPosition(0, 0, p));  // an empty square
  EXPECT_EQ(p, 0);
  // Row 5 is one past the last and column -1 one before the first; both must be refused without
  // reading the table.
  EXPECT_FALSE(DeckPositionLayout::TryGetPosition(5, 1, p));
  EXPECT_FALSE(DeckPositionLayout::TryGetPosition(1, -1, p));

  // The defined positions come row by row from the top, left to right, with the blanks left out.
  const auto keys = DeckPositionLayout::GetAllDefinedPositions();
  EXPECT_EQ(Positions(keys.begin(), keys.end()), (Positions{11, 16, 10, 7, 5, 15, 4, 1, 3, 14, 2, 6, 9, 13, 8, 12}));

  auto collect = [](DeckPositionLayout::LineView v) { return Positions(v.begin(), v.end()); };
  const auto column2 = DeckPositionLayout::GetColumnPositions(2);
  EXPECT_EQ(collect(column2), (Positions{16, 5, 1, 2, 13}));
  EXPECT_EQ(collect(column2), (Positions{16, 5, 1, 2, 13}));  // enumerable again
  // Row 3 starts with two blank squares, which the view skips instead of yielding zeros.
  EXPECT_EQ(collect(DeckPositionLayout::GetRowPositions(3)), (Positions{2, 6, 9}));
  for (int bad : {5, -1}) {
    EXPECT_TRUE(collect(DeckPositionLayout::GetRowPositions(bad)).empty());
    EXPECT_TRUE(collect(DeckPositionLayout::GetColumnPositions(bad)).empty());
  }
}

// These answers are literal lists, so they hold the calculator to account even if the brute-force
// helper shared a mistake with it.
TEST(DeckSkillRangeTest, WorkedResultsWithEveryPositionActive) {
  const auto all = AllSixteen();
  struct Row {
    int source;
    Shape shape;
    Positions expected;
  };
  // Neighbour shapes list the source, then up, down, left, right. Position 10 at (1, 0) has a
  // blank above it, so its vertical neighbours are only 10 and 15.
  const Row rows[] = {
      {1, Shape::Vertical, {16, 5, 1, 2, 13}},
      {1, Shape::Horizontal, {15, 4, 1, 3, 14}},
      {1, Shape::Cross, {15, 4, 1, 3, 14, 16, 5, 2, 13}},
      {1, Shape::CrossNeighbor, {1, 5, 2, 4, 3}},
      {11, Shape::Cross, {11, 16, 7, 4}},
      {11, Shape::VerticalNeighbor, {11, 7}},
      {11, Shape::HorizontalNeighbor, {11, 16}},
      {12, Shape::CrossNeighbor, {12, 9, 8}},
      {10, Shape::VerticalNeighbor, {10, 15}},
  };
  // The empty resolver is enough here, since none of the rows asks for SameLureType.
  for (const auto& row : rows)
    EXPECT_EQ(DeckSkillRangeCalculator::GetPositionsInRange(row.source, all, {}, row.shape), row.expected)
        << "source " << row.source << " shape " << static_cast<int>(row.shape);
}

// Every source, every shape, with all cells, random subsets in random orders, and each
// lure assignment (none, all one type, mixed).
TEST(DeckSkillRangeTest, EveryShapeAndSourceAgainstBruteForce) {
  // The fixed seed gives the same sequence of numbers on each run, so a failing subset can be met
  // again.
  std::mt19937 rng(48);
  // The hand-picked lists cover the full deck, an empty one, a single cell and an unsorted
  // handful; forty random ones follow.
  std::vector<Positions> actives{AllSixteen(), {}, {1}, {16, 3, 1, 9}};
  for (int i = 0; i < 40; ++i) {
    // Shuffling all sixteen and cutting to a length of 0 to 16 gives a subset without duplicates,
    // in random order.
    Positions a = AllSixteen();
    std::shuffle(a.begin(), a.end(), rng);
    a.resize(static_cast<std::size_t>(rng() % 17));
    actives.push_back(a);
  }
  std::map<int, ELureType> oneType, mixed;
  for (int p = 1; p <= 16; ++p) {
    oneType[p] = ELureType::SHRIMP;
    mixed[p] = static_cast<ELureType>(p % 3);
  }
  // The null entry stands for having no resolver at all.
  const std::map<int, ELureType>* lureSets[] = {nullptr, &oneType, &mixed};
  for (const auto& active : actives)
    for (const auto* lures : lureSets) {
      const auto resolver = RangeResolver(lures);
      for (int source = -1; source <= 17; ++source)
        for (int s = 0; s <= 9; ++s) {
          const auto shape = static_cast<Shape>(s);
          // Without a resolver the source counts as BUG and nothing resolves: empty.
          const auto expected = RangeExpected(source, shape, active, lures);
          // With 44 active lists, 3 lure sets, 19 sources and 10 shape numbers this compares 25080
          // results, order included. ASSERT stops at the first mismatch instead of flooding the
          // log.
          ASSERT_EQ(DeckSkillRangeCalculator::GetPositionsInRange(source, active, resolver, shape), expected)
              << "source " << source << " shape " << s << " actives " << active.size();
        }
    }
}

TEST(DeckSkillRangeTest, RangeValuesMapToShapesAndOutOfRangeValuesGiveNothing) {
  // The index is the numeric value of the range, and the tackle and item enums must agree on it
  // from 0 to 8. Reordering either enum breaks this table.
  const Shape byValue[] = {Shape::Self,  Shape::VerticalNeighbor, Shape::HorizontalNeighbor,
                           Shape::Vertical, Shape::Horizontal,    Shape::Cross,
                           Shape::SameLureType, Shape::All,       Shape::CrossNeighbor};
  const auto all = AllSixteen();
  std::map<int, ELureType> mixed;
  for (int p = 1; p <= 16; ++p) mixed[p] = static_cast<ELureType>(p % 3);
  const auto resolver = RangeResolver(&mixed);
  for (int v = 0; v <= 8; ++v) {
    EXPECT_EQ(DeckSkillRangeCalculator::MapTackleRangeShape(static_cast<ETackleSkillRangeType>(v)), byValue[v]);
    EXPECT_EQ(DeckSkillRangeCalculator::MapItemRangeShape(static_cast<EItemSkillRangeType>(v)), byValue[v]);
    for (int source = 1; source <= 16; ++source) {
      const auto expected = RangeExpected(source, byValue[v], all, &mixed);
      EXPECT_EQ(DeckSkillRangeCalculator::GetTacklePositionsInRange(source, static_cast<ETackleSkillRangeType>(v), all,
                                                                    resolver),
                expected);
      EXPECT_EQ(DeckSkillRangeCalculator::GetItemPositionsInRange(source, static_cast<EItemSkillRangeType>(v), all,
                                                                  resolver),
                expected);
      // Targets 0 and 17 are in no expected list, so the yes-or-no query must answer false for
      // them as well.
      for (int target = 0; target <= 17; ++target)
        EXPECT_EQ(DeckSkillRangeCalculator::IsTackleTargetInRange(source, target, static_cast<ETackleSkillRangeType>(v),
                                                                  all, resolver),
                  RangeContains(expected, target));
    }
  }
  // NUM and Unknown have no shape.
  EXPECT_EQ(DeckSkillRangeCalculator::MapTackleRangeShape(ETackleSkillRangeType::NUM), Shape::None);
  EXPECT_EQ(DeckSkillRangeCalculator::MapItemRangeShape(EItemSkillRangeType::NUM), Shape::None);
  EXPECT_EQ(DeckSkillRangeCalculator::MapTackleRangeShape(ETackleSkillRangeType::Unknown), Shape::None);
  EXPECT_TRUE(DeckSkillRangeCalculator::GetTacklePositionsInRange(1, ETackleSkillRangeType::NUM, all, resolver).empty());
  EXPECT_TRUE(DeckSkillRangeCalculator::GetItemPositionsInRange(1, EItemSkillRangeType::NUM, all, resolver).empty());
  // SameLureType without a resolver gives nothing.
  EXPECT_TRUE(
      DeckSkillRangeCalculator::GetTacklePositionsInRange(1, ETackleSkillRangeType::SAME_LURE_TYPE, all, {}).empty());
  // Self on an inactive source, All from a bad source.
  const Positions some{3, 5};
  // Source 1 is on the grid but not among the active cells. That empties Self, while All still
  // returns both active cells; source 17 is off the grid and empties even All.
  EXPECT_TRUE(DeckSkillRangeCalculator::GetTacklePositionsInRange(1, ETackleSkillRangeType::SELF, some, {}).empty());
  EXPECT_EQ(DeckSkillRangeCalculator::GetTacklePositionsInRange(1, ETackleSkillRangeType::ALL, some, {}), some);
  EXPECT_TRUE(DeckSkillRangeCalculator::GetTacklePositionsInRange(17, ETackleSkillRangeType::ALL, some, {}).empty());
}

// These ranges name the lure type themselves, so nothing is looked up at the source: 0, -1 and 17
// must give the same list as 4 or 12.
TEST(DeckSkillRangeTest, ItemLureRangesIgnoreTheSourceAndKeepTheActiveOrder) {
  std::map<int, ELureType> mixed;
  for (int p = 1; p <= 16; ++p) mixed[p] = static_cast<ELureType>(p % 3);  // 3, 6, ... are BUG
  const auto resolver = RangeResolver(&mixed);
  // Deliberately unsorted, so a result in ascending or grid order would not match the rows below.
  const Positions active{12, 3, 7, 6, 1, 9, 2, 5};
  struct Row {
    EItemSkillRangeType range;
    Positions expected;
  };
  const Row rows[] = {{EItemSkillRangeType::BUG_LURE_TYPE, {12, 3, 6, 9}},
                      {EItemSkillRangeType::SHRIMP_LURE_TYPE, {7, 1}},
                      {EItemSkillRangeType::ZAVO_LURE_TYPE, {2, 5}}};
  for (const auto& row : rows)
    for (int source : {0, -1, 17, 4, 12}) {
      EXPECT_EQ(DeckSkillRangeCalculator::GetItemPositionsInRange(source, row.range, active, resolver), row.expected);
      EXPECT_TRUE(DeckSkillRangeCalculator::GetItemPositionsInRange(source, row.range, active, {}).empty());
      // The first expected position serves as the target, so each row needs at least one.
      EXPECT_EQ(DeckSkillRangeCalculator::IsItemTargetInRange(source, row.expected.front(), row.range, active, resolver),
                true);
    }
  // Position 7 leaves remainder 1 and is SHRIMP, so it lies outside the BUG range although it is
  // active.
  EXPECT_FALSE(
      DeckSkillRangeCalculator::IsItemTargetInRange(4, 7, EItemSkillRangeType::BUG_LURE_TYPE, active, resolver));
  EXPECT_TRUE(DeckSkillRangeCalculator::FilterActive(Positions{1, 2}, {}).empty());
  // The order comes from the first argument: 4 is dropped as inactive, and 2 stays ahead of 1
  // although the active list has them the other way round.
  EXPECT_EQ(DeckSkillRangeCalculator::FilterActive(Positions{2, 4, 1}, active), (Positions{2, 1}));
}

}  // namespace
}  // namespace nerolu
