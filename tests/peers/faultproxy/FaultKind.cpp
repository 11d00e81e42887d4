#include "tests/peers/faultproxy/FaultKind.h"

#include <array>
#include <utility>

namespace kiv::test {

namespace {

constexpr std::array<std::pair<FaultKind, std::string_view>, 6> kNames{{
    {FaultKind::None, "none"},
    {FaultKind::ResetBeforeForwarding, "reset-before"},
    {FaultKind::ResetAfterReply, "reset-after"},
    {FaultKind::ErrorStatus, "error-status"},
    {FaultKind::Silence, "silence"},
    {FaultKind::Hold, "hold"},
}};

}  // namespace

std::string_view FaultKindName(FaultKind kind) {
  for (const auto& [k, name] : kNames)
    if (k == kind) return name;
  return "none";
}

bool ParseFaultKind(std::string_view name, FaultKind& kind) {
  for (const auto& [k, n] : kNames)
    if (n == name) {
      kind = k;
      return true;
    }
  return false;
}

}  // namespace kiv::test
