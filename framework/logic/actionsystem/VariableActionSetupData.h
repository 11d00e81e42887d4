#pragma once
// VariableActionSetupData: the setup the action-state systems that work on a text
// variable share: which variable, and whether it is the variable service's global one or
// the player's.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/logic/actionstate/IActionData.h"

namespace kiv {

/// JSON members "variableName", "isGlobal". VariableKey is Kiv::H(variableName) once read.
struct VariableActionSetupData : IActionSetup {
  std::string variableName = "default";
  bool isGlobal = false;
  std::int64_t VariableKey = 0;
};

/// Reads the members above from `j` (absent ones keep their defaults) and sets VariableKey.
void ReadVariableActionSetup(const nlohmann::json& j, VariableActionSetupData& setup);

}  // namespace kiv
