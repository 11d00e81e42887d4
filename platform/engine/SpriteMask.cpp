/*
 * Tells whether a mask's sorting range covers a renderer.
 */
#include "platform/engine/SpriteMask.h"

#include <tuple>

namespace plat {

bool SpriteMask::Affects(int sortingLayerID, int sortingOrder) const noexcept {
  if (!isCustomRangeActive) return true;
  const auto at = std::tie(sortingLayerID, sortingOrder);
  // Back (0, 5), front (1, 2): (0, 5) is out, (0, 6) and (1, 2) are in.
  return std::tie(backSortingLayerID, backSortingOrder) < at && at <= std::tie(frontSortingLayerID, frontSortingOrder);
}

}  // namespace plat
