/*
 * Answers a tackle's JSON from the entry kept under its id, rebuilding it when the state differs.
 */
#include "tests/peers/gameserver/TackleJsonCache.h"

#include "tests/peers/gameserver/GameResolvers.h"

namespace kiv::test::gameserver {

json TackleJsonCache::Of(const TackleState& tackle) {
  TackleState state = tackle;
  // Folded to 0 or 1, since the raw clock would make nearly every request a miss.
  state.settledAtMs = tackle.mintableAtMs && *tackle.mintableAtMs > tackle.settledAtMs ? 1 : 0;
  if (const auto it = built_.find(tackle.id); it != built_.end() && it->second.first == state)
    return it->second.second;
  // Built from the real tackle, not from `state` with its folded clock.
  json answer = TackleRecordJson(tackle);
  built_.insert_or_assign(tackle.id, std::make_pair(std::move(state), answer));
  return answer;
}

}  // namespace kiv::test::gameserver
