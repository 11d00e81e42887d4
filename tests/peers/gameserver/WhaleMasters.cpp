/*
 * Names the known whale masters and appends whales and catches to two separate lists of the model,
 * each record filled straight from the arguments. An id outside the three masters is stored as
 * given and simply has no name.
 */
#include "tests/peers/gameserver/WhaleMasters.h"

#include <utility>

namespace kiv::test::gameserver {

std::string WhaleMasterName(std::string_view itemMasterId) {
  if (itemMasterId == kBlueWhaleMasterId) return "Blue Whale";
  if (itemMasterId == kSpermWhaleMasterId) return "Sperm Whale";
  if (itemMasterId == kBelugaMasterId) return "Beluga";
  return {};
}

WhaleState& AddCurrentWhale(ModelState& state, std::string_view itemMasterId, std::uint64_t id, int difficulty,
                            int hitCount, std::string reward, std::int64_t appearsSinceMs) {
  WhaleState whale;
  whale.id = id;
  whale.itemMasterId = std::string(itemMasterId);
  whale.difficulty = difficulty;
  whale.hitCount = hitCount;
  whale.reward = std::move(reward);
  whale.appearsSinceMs = appearsSinceMs;
  // Returns the stored element, so a caller can still adjust the whale in the model.
  return state.currentWhales.emplace_back(std::move(whale));
}

WhaleCatchState& AddWhaleCatch(ModelState& state, std::string_view itemMasterId, std::uint64_t id, int hitCount,
                               std::string reward, std::int64_t caughtAtMs, std::string userName, bool isMe) {
  WhaleCatchState caught;
  caught.whale.id = id;
  caught.whale.itemMasterId = std::string(itemMasterId);
  // A catch is given no difficulty or time of appearance of its own: with `hitCount` 8 the
  // difficulty is 8 too, and the whale appears at the moment it is caught.
  caught.whale.difficulty = hitCount;
  caught.whale.hitCount = hitCount;
  caught.whale.reward = std::move(reward);
  caught.whale.appearsSinceMs = caughtAtMs;
  caught.caughtAtMs = caughtAtMs;
  caught.userName = std::move(userName);
  caught.isMe = isMe;
  return state.whaleCatches.emplace_back(std::move(caught));
}

}  // namespace kiv::test::gameserver
