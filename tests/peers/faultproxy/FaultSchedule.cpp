#include "tests/peers/faultproxy/FaultSchedule.h"

#include <array>
#include <stdexcept>

namespace kiv::test {

namespace {

constexpr std::array kKinds{FaultKind::ResetBeforeForwarding, FaultKind::ResetAfterReply, FaultKind::ErrorStatus,
                            FaultKind::Silence, FaultKind::Hold};

}  // namespace

FaultSchedule::FaultSchedule(std::uint64_t seed, FaultRates rates) : engine_(seed), rates_(rates) {
  double sum = 0;
  for (const FaultKind kind : kKinds) {
    const double rate = rates_.Of(kind);
    if (!(rate >= 0 && rate <= 1)) throw std::invalid_argument("a fault rate lies outside 0 to 1");
    sum += rate;
  }
  if (sum > 1 + 1e-12) throw std::invalid_argument("the fault rates add up to more than 1");
}

FaultDraw FaultSchedule::Next() {
  // Two words per request, taken whatever the draw, and mapped by hand rather than by a
  // library distribution, whose results may differ between library versions.
  const double u = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
  const int status = (engine_() & 1U) != 0 ? 503 : 502;
  double edge = 0;
  for (const FaultKind kind : kKinds) {
    edge += rates_.Of(kind);
    if (u < edge) return FaultDraw{kind, kind == FaultKind::ErrorStatus ? status : 0};
  }
  return FaultDraw{};
}

}  // namespace kiv::test
