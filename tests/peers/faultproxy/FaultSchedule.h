#pragma once
// The fault proxy's seeded schedule: the n-th request's fate depends only on the seed and
// n, so a run is repeated by its seed (and the game server's scripted hits).

#include <cstdint>
#include <random>

#include "tests/peers/faultproxy/FaultRates.h"

namespace kiv::test {

/// One request's draw: its kind, and for `ErrorStatus` the status (502 or 503).
struct FaultDraw {
  FaultKind kind = FaultKind::None;
  int status = 0;
};

class FaultSchedule {
 public:
  /// Throws std::invalid_argument when a rate is outside [0, 1] or their sum above 1.
  FaultSchedule(std::uint64_t seed, FaultRates rates);

  /// The next request's draw. Every request takes one, whether faults apply yet or not.
  FaultDraw Next();

 private:
  std::mt19937_64 engine_;
  FaultRates rates_;
};

}  // namespace kiv::test
