#pragma once
// The settings assets of the in-game action kinds that have one (hit sign, sound, seagull,
// catch cut scene, vibration): each is read from its JSON by its "$type" name and carries
// no fields of its own; its ActionName and ActionId name its system.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "framework/logic/actionstate/ActionSettingsBase.h"

namespace nerolu {

/// Registers `TSettings` under its TypeName; returns true (for a namespace-scope flag in
/// the kind's own file, so the type is known wherever the kind is linked).
template <class TSettings>
bool RegisterInGameActionSettingsType() {
  kiv::ActionSettingsBase::RegisterType(TSettings::TypeName, [](const nlohmann::json& /*json*/) {
    return std::shared_ptr<kiv::ActionSettingsBase>(std::make_shared<TSettings>());
  });
  return true;
}

}  // namespace nerolu
