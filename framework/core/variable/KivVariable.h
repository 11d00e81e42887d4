#pragma once
// KivVariable: the static facade of the variable service, with the lookups of values
// given either directly or as the name of a variable (GetVoV: "value or variable").
// The service binds itself when it is made and unbinds in Dispose.

#include <cstdint>
#include <string>

#include "framework/core/variable/VariableContainer.h"

namespace kiv {

class VariableService;

class KivVariable {
 public:
  /// Makes the facade hold `service` (called by the service).
  static void Bind(VariableService* service) noexcept;
  /// Forgets `service` if it is the bound one.
  static void Unbind(const VariableService* service) noexcept;
  /// The bound service, or null.
  [[nodiscard]] static VariableService* Service() noexcept;

  /// The text variable named `value` (Kiv::H of it) in the container chain, else
  /// `value` itself. A null container holds nothing.
  [[nodiscard]] static std::string GetVoV(const std::string& value, const VariableContainer* variableContainer);
  /// `value` read as a float (invariant culture) when it is one; else the float
  /// variable it names in the container chain; else `initValue`.
  [[nodiscard]] static float GetVoV(const std::string& value, const VariableContainer* variableContainer,
                                    float initValue);
  /// The same with 32-bit integers.
  [[nodiscard]] static std::int32_t GetVoV(const std::string& value, const VariableContainer* variableContainer,
                                           std::int32_t initValue);
};

}  // namespace kiv
