/*
 * Flattens the grid into one compile-time list of positions and hands out a view of that static
 * array.
 */
#include "game/deck/grid/DeckPositionLayout.h"

namespace nerolu {

namespace {
constexpr std::array<std::int32_t, DeckPositionLayout::PositionCount> BuildRowColByPositionKeys() {
  std::array<std::int32_t, DeckPositionLayout::PositionCount> keys{};
  std::size_t n = 0;
  for (const auto& row : DeckPositionLayout::PositionByRowCol)
    for (std::int32_t p : row)
      if (p != 0) keys[n++] = p;
  return keys;
}
constexpr auto kDeckLayoutKeys = BuildRowColByPositionKeys();
// Rows 0 and 1 give five positions, then 15 and 4 precede 1, hence index 7.
static_assert(kDeckLayoutKeys[0] == 11 && kDeckLayoutKeys[7] == 1 && kDeckLayoutKeys[15] == 12);
}  // namespace

std::span<const std::int32_t> DeckPositionLayout::GetAllDefinedPositions() noexcept { return kDeckLayoutKeys; }

}  // namespace nerolu
