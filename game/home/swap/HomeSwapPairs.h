#pragma once
// HomeSwapPairs: the swap zone's pending swaps of whole deck cells, oldest first. A swap
// that exactly undoes the most recent swap touching either of its cells cancels it; before
// anything is sent the list is reduced to the fewest swaps giving the same deck: each cycle
// of k moved positions becomes k - 1 swaps with its first position. Pure functions.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace nerolu {

class HomeSwapPairs {
 public:
  using Pair = std::pair<std::int32_t, std::int32_t>;
  static constexpr std::int32_t FirstPosition = 1;
  static constexpr std::int32_t LastPosition = 16;
  /// perm[c]: the position where the content that started at c is now (entry 0 unused).
  using Perm = std::array<std::int32_t, LastPosition + 1>;

  [[nodiscard]] static bool SwapTouchesCell(const Pair& pair, std::int32_t a, std::int32_t b) noexcept;
  [[nodiscard]] static bool IsSameSwapEdge(const Pair& pair, std::int32_t a, std::int32_t b) noexcept;
  /// From the newest pair back: the first one touching a or b is removed when it is the
  /// same edge (and nothing is added), else (a, b) is appended.
  static void AddOrCancelPendingSwapPair(std::vector<Pair>& pairs, std::int32_t a, std::int32_t b);
  /// Exchanges the values a and b among perm[first..last].
  static void ApplySwapToPerm(Perm& perm, std::int32_t a, std::int32_t b, std::int32_t first, std::int32_t last);
  /// Where each position's content ends up after the pairs, in order; pairs with a member
  /// outside 1..16 take no part.
  [[nodiscard]] static Perm PermutationOf(const std::vector<Pair>& pairs);
  /// The least pairs with the same permutation: (c0, c1), (c0, c2), ... per cycle.
  static void MinimizePendingSwapPairs(std::vector<Pair>& pairs);
};

}  // namespace nerolu
