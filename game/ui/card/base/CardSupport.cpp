/*
 * Gathers a card's unfinished draws and returns them as one task; a lone draw is handed back
 * without a WhenAll around it.
 */
#include "game/ui/card/base/CardSupport.h"

#include <utility>

#include "platform/async/WhenAll.h"

namespace nerolu::card {

void PendingParts::Keep(plat::Task<> draw) { draws_.push_back(std::move(draw)); }

plat::Task<> PendingParts::Take() {
  if (draws_.empty()) return {};
  if (draws_.size() == 1) return std::move(draws_.front());
  return plat::WhenAll(std::move(draws_));
}

}  // namespace nerolu::card
