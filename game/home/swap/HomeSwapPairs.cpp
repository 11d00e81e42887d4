/*
 * Keeps the pending swaps as an ordered list and condenses it by way of a permutation. Adding a
 * swap looks only at the newest pair that shares a cell with it; minimizing replays the list into
 * a permutation and writes new pairs from its cycles.
 */
#include "game/home/swap/HomeSwapPairs.h"

namespace nerolu {

bool HomeSwapPairs::SwapTouchesCell(const Pair& pair, std::int32_t a, std::int32_t b) noexcept {
  return pair.first == a || pair.first == b || pair.second == a || pair.second == b;
}

bool HomeSwapPairs::IsSameSwapEdge(const Pair& pair, std::int32_t a, std::int32_t b) noexcept {
  return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
}

void HomeSwapPairs::AddOrCancelPendingSwapPair(std::vector<Pair>& pairs, std::int32_t a, std::int32_t b) {
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    if (!SwapTouchesCell(*it, a, b)) continue;
    if (IsSameSwapEdge(*it, a, b)) {
      // A reverse iterator's base() is one element further on, so it is advanced once to make
      // base() point at the pair itself.
      pairs.erase(std::next(it).base());
      return;
    }
    // Older pairs must not be cancelled past a newer one that touches the same cells: with (1,2),
    // (2,3) pending, another (1,2) is appended.
    break;
  }
  pairs.emplace_back(a, b);
}

void HomeSwapPairs::ApplySwapToPerm(Perm& perm, std::int32_t a, std::int32_t b, std::int32_t first, std::int32_t last) {
  for (std::int32_t i = first; i <= last; ++i) {
    auto& v = perm[static_cast<std::size_t>(i)];
    if (v == a)
      v = b;
    else if (v == b)
      v = a;
  }
}

HomeSwapPairs::Perm HomeSwapPairs::PermutationOf(const std::vector<Pair>& pairs) {
  Perm perm{};
  for (std::int32_t i = FirstPosition; i <= LastPosition; ++i) perm[static_cast<std::size_t>(i)] = i;
  const auto inside = [](std::int32_t p) { return p >= FirstPosition && p <= LastPosition; };
  for (const auto& [a, b] : pairs)
    if (inside(a) && inside(b)) ApplySwapToPerm(perm, a, b, FirstPosition, LastPosition);
  return perm;
}

// Example: (1,2), (2,3), (1,2) moves 1 to 3 and 3 to 1 and leaves 2 in place, so the single pair
// (1,3) remains.
void HomeSwapPairs::MinimizePendingSwapPairs(std::vector<Pair>& pairs) {
  if (pairs.empty()) return;
  const Perm perm = PermutationOf(pairs);
  std::array<bool, LastPosition + 1> visited{};
  std::vector<Pair> result;
  for (std::int32_t i = FirstPosition; i <= LastPosition; ++i) {
    if (visited[static_cast<std::size_t>(i)] || perm[static_cast<std::size_t>(i)] == i) continue;
    std::int32_t c = i;
    do {
      visited[static_cast<std::size_t>(c)] = true;
      if (c != i) result.emplace_back(i, c);
      c = perm[static_cast<std::size_t>(c)];
    } while (c != i);
  }
  pairs = std::move(result);
}

}  // namespace nerolu
