// The swap zone's pending pairs: the cancel rule as a table, and the minimisation as a
// property over random pair lists, checked against a plain simulation of the deck's contents.

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "game/home/swap/HomeSwapPairs.h"

namespace nerolu::test {
namespace {

using Pair = HomeSwapPairs::Pair;
using Contents = std::array<int, 17>;  // contents[position]: the position the content started on

/// The deck's contents after the swaps, simulated cell by cell (members outside 1..16 skipped).
Contents SwapPairsSimulate(const std::vector<Pair>& pairs) {
  // Slot 0 is padding, so that positions 1 to 16 index the array directly. Each slot starts out
  // holding its own number, so an empty pair list gives back the identity.
  Contents contents{};
  std::iota(contents.begin(), contents.end(), 0);
  for (const auto& [a, b] : pairs)
    if (a >= 1 && a <= 16 && b >= 1 && b <= 16)
      std::swap(contents[static_cast<std::size_t>(a)], contents[static_cast<std::size_t>(b)]);
  return contents;
}

/// The sum of (cycle length - 1) over the cycles of the contents' permutation.
std::size_t SwapPairsLeastSwaps(const Contents& contents) {
  // Starting at each unseen cell, the walk follows the contents until it meets a cell it has seen.
  // After 1-2 then 2-3 the contents of cells 1, 2, 3 are 2, 3, 1: one cycle of length 3, which
  // needs 2 swaps, while the 13 untouched cells are cycles of length 1 and add 0.
  std::array<bool, 17> seen{};
  std::size_t swaps = 0;
  for (int i = 1; i <= 16; ++i) {
    if (seen[static_cast<std::size_t>(i)]) continue;
    std::size_t length = 0;
    for (int c = i; !seen[static_cast<std::size_t>(c)]; c = contents[static_cast<std::size_t>(c)]) {
      seen[static_cast<std::size_t>(c)] = true;
      ++length;
    }
    // The start cell was unseen, so length is at least 1 here and the unsigned subtraction cannot
    // wrap.
    swaps += length - 1;
  }
  return swaps;
}

TEST(HomeSwapPairsCancel, AnImmediateUndoOfTheLatestSwapTouchingEitherCellCancelsIt) {
  struct Case {
    const char* name;
    std::vector<Pair> taps;
    std::vector<Pair> pending;
  };
  const std::vector<Case> cases = {
      {"1-2 then 2-1", {{1, 2}, {2, 1}}, {}},
      {"1-2 then 1-2", {{1, 2}, {1, 2}}, {}},
      {"1-2, 3-4, 1-2: the untouched 3-4 is passed", {{1, 2}, {3, 4}, {1, 2}}, {{3, 4}}},
      {"1-2 then 1-3 keeps both", {{1, 2}, {1, 3}}, {{1, 2}, {1, 3}}},
      {"1-2, 2-3, 1-2: 2-3 stops the walk", {{1, 2}, {2, 3}, {1, 2}}, {{1, 2}, {2, 3}, {1, 2}}},
      {"1-2, 2-3, 3-2, 2-1 cancel in turn", {{1, 2}, {2, 3}, {3, 2}, {2, 1}}, {}},
  };
  // The taps go one at a time into the same list, so each tap meets what the earlier ones left. In
  // the last case the third tap removes 2-3, which makes 1-2 the latest pair again and lets the
  // fourth tap remove it.
  for (const auto& c : cases) {
    std::vector<Pair> pending;
    for (const auto& [a, b] : c.taps) HomeSwapPairs::AddOrCancelPendingSwapPair(pending, a, b);
    EXPECT_EQ(pending, c.pending) << c.name;
  }
}

TEST(HomeSwapPairsMinimise, TheWorkedExamplesGiveTheirPairs) {
  struct Case {
    std::vector<Pair> pending;
    std::vector<Pair> minimised;
  };
  // The order of the result matters. For 1-2 then 2-3 the cells 1, 2, 3 end as 2, 3, 1; the
  // expected 1-3 gives 3, 2, 1 and the following 1-2 gives 2, 3, 1 again. Adding 1-3 to the
  // pending pairs leaves 1, 3, 2, which is the single swap 2-3.
  const std::vector<Case> cases = {
      {{{1, 2}, {2, 3}}, {{1, 3}, {1, 2}}},
      {{{1, 2}, {2, 3}, {1, 3}}, {{2, 3}}},
      {{{1, 2}, {1, 3}}, {{1, 2}, {1, 3}}},
      {{{1, 2}, {2, 1}}, {}},
      {{{0, 3}, {3, 17}, {5, 6}}, {{5, 6}}},  // members outside 1..16 take no part
      {{}, {}},
  };
  for (const auto& c : cases) {
    auto pairs = c.pending;
    HomeSwapPairs::MinimizePendingSwapPairs(pairs);
    EXPECT_EQ(pairs, c.minimised) << ::testing::PrintToString(c.pending);
  }
}

RC_GTEST_PROP(HomeSwapPairsMinimise, TheMinimisedPairsMoveTheSameContentsInTheLeastSwaps, ()) {
  // The upper bound of inRange is exclusive, so members run from 0 to 17 and the lists include
  // pairs just off both ends of the deck.
  const auto pending = *rc::gen::container<std::vector<Pair>>(
      rc::gen::pair(rc::gen::inRange<std::int32_t>(0, 18), rc::gen::inRange<std::int32_t>(0, 18)));
  auto minimised = pending;
  HomeSwapPairs::MinimizePendingSwapPairs(minimised);
  const auto expected = SwapPairsSimulate(pending);
  RC_ASSERT(SwapPairsSimulate(minimised) == expected);
  RC_ASSERT(minimised.size() == SwapPairsLeastSwaps(expected));
  Contents identity{};
  std::iota(identity.begin(), identity.end(), 0);
  if (expected == identity) RC_ASSERT(minimised.empty());
  // The smaller member comes first, which also rules out a pair of a cell with itself.
  for (const auto& [a, b] : minimised) RC_ASSERT(a >= 1 && a < b && b <= 16);
}

RC_GTEST_PROP(HomeSwapPairsMinimise, AListFollowedByItsUndoMinimisesToNothing, ()) {
  const auto half = *rc::gen::container<std::vector<Pair>>(
      rc::gen::pair(rc::gen::inRange<std::int32_t>(1, 17), rc::gen::inRange<std::int32_t>(1, 17)));
  auto pending = half;
  // The undo has to run backwards: 1-2, 2-3 followed by 1-2, 2-3 would still leave three cells
  // rotated. Copying from `half` rather than from `pending` keeps the iterators valid while
  // `pending` grows.
  pending.insert(pending.end(), half.rbegin(), half.rend());
  HomeSwapPairs::MinimizePendingSwapPairs(pending);
  RC_ASSERT(pending.empty());
}

}  // namespace
}  // namespace nerolu::test
