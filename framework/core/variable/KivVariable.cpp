#include "framework/core/variable/KivVariable.h"

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "platform/numeric/NumberParse.h"

namespace kiv {
namespace {

FacadeSlot<VariableService> g_kivVariableSlot{"KivVariable"};

}  // namespace

void KivVariable::Bind(VariableService* service) noexcept { g_kivVariableSlot.Bind(service); }

void KivVariable::Unbind(const VariableService* service) noexcept {
  g_kivVariableSlot.Unbind(service);
}

VariableService* KivVariable::Service() noexcept { return g_kivVariableSlot.Raw(); }

std::string KivVariable::GetVoV(const std::string& value, const VariableContainer* variableContainer) {
  if (variableContainer == nullptr) return value;
  return variableContainer->Get(Kiv::H(value), value);
}

float KivVariable::GetVoV(const std::string& value, const VariableContainer* variableContainer, float initValue) {
  if (const auto number = plat::TryParse<float>(value)) return *number;
  if (variableContainer == nullptr) return initValue;
  return variableContainer->Get(Kiv::H(value), initValue);
}

std::int32_t KivVariable::GetVoV(const std::string& value, const VariableContainer* variableContainer,
                                 std::int32_t initValue) {
  if (const auto number = plat::TryParse<std::int32_t>(value)) return *number;
  if (variableContainer == nullptr) return initValue;
  return variableContainer->Get(Kiv::H(value), initValue);
}

}  // namespace kiv
