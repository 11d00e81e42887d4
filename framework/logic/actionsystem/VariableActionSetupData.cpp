/*
 * Fills the setup fields that the variable systems share.
 */
#include "framework/logic/actionsystem/VariableActionSetupData.h"

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"

namespace kiv {

void ReadVariableActionSetup(const nlohmann::json& j, VariableActionSetupData& setup) {
  setup.variableName = j.value("variableName", setup.variableName);
  setup.isGlobal = j.value("isGlobal", setup.isGlobal);
  // Must follow the read of variableName; an absent name hashes the default already held.
  setup.VariableKey = Kiv::H(setup.variableName);
}

}  // namespace kiv
