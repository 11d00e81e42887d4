#pragma once
// The tackle lists' answers kept between requests. A list answers every tackle of the player
// on every request (300 in the soak's seeded inventory), and a tackle's answer changes only
// with its state, so the server keeps the last answer of each tackle with the state it was
// built from, and builds it again only when that state changed.

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/GameSchema.h"

namespace kiv::test::gameserver {

class TackleJsonCache {
 public:
  /// The tackle's answer (TackleRecordJson), the kept one while the tackle's state is the one
  /// it was built from (of the request's clock, `settledAtMs`, only whether the mint cool time
  /// is over counts).
  [[nodiscard]] json Of(const TackleState& tackle);

 private:
  std::unordered_map<std::uint64_t, std::pair<TackleState, json>> built_;
};

}  // namespace kiv::test::gameserver
