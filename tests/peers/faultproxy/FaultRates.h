#pragma once
// How often the fault proxy applies each kind of fault: a share of the requests, 0 to 1.

#include "tests/peers/faultproxy/FaultKind.h"

namespace kiv::test {

struct FaultRates {
  double resetBeforeForwarding = 0.02;
  double resetAfterReply = 0.02;
  double errorStatus = 0.02;
  double silence = 0.02;
  double hold = 0.02;

  /// Every kind at `rate`.
  static FaultRates All(double rate) { return FaultRates{rate, rate, rate, rate, rate}; }

  /// The rate of one kind (0 for `None`), and setting it.
  [[nodiscard]] double Of(FaultKind kind) const;
  void Set(FaultKind kind, double rate);
};

}  // namespace kiv::test
