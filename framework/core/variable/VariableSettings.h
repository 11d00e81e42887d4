#pragma once
// VariableSettings: a settings asset listing variables with their types, initial values
// and constant flags; VariableContainer::LoadSettings fills a container from it.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/variable/VariableContainerType.h"

namespace kiv {

/// One variable of the settings asset.
struct VariableSettingsData {
  std::string name;
  VariableContainerType type = VariableContainerType::String;
  /// The initial value as text: a number in the invariant culture for Float, Int and
  /// Hash, "True" or "False" for Bool, three comma-separated floats for Vector3.
  std::string initValue;
  bool isConst = false;
};

struct VariableSettings {
  std::vector<VariableSettingsData> variableSettingsDataList;
};

/// JSON of the settings asset, members named as the fields ("type" a number); members
/// missing from the JSON keep their defaults.
void from_json(const nlohmann::json& j, VariableSettingsData& data);
void to_json(nlohmann::json& j, const VariableSettingsData& data);
void from_json(const nlohmann::json& j, VariableSettings& settings);
void to_json(nlohmann::json& j, const VariableSettings& settings);

}  // namespace kiv
