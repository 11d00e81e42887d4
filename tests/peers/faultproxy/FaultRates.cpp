#include "tests/peers/faultproxy/FaultRates.h"

namespace kiv::test {

double FaultRates::Of(FaultKind kind) const {
  switch (kind) {
    case FaultKind::ResetBeforeForwarding: return resetBeforeForwarding;
    case FaultKind::ResetAfterReply: return resetAfterReply;
    case FaultKind::ErrorStatus: return errorStatus;
    case FaultKind::Silence: return silence;
    case FaultKind::Hold: return hold;
    case FaultKind::None: break;
  }
  return 0;
}

void FaultRates::Set(FaultKind kind, double rate) {
  switch (kind) {
    case FaultKind::ResetBeforeForwarding: resetBeforeForwarding = rate; break;
    case FaultKind::ResetAfterReply: resetAfterReply = rate; break;
    case FaultKind::ErrorStatus: errorStatus = rate; break;
    case FaultKind::Silence: silence = rate; break;
    case FaultKind::Hold: hold = rate; break;
    case FaultKind::None: break;
  }
}

}  // namespace kiv::test
