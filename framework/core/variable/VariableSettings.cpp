/*
 * Converts variable settings to and from JSON, the list conversion relying on the one for single
 * entries, which nlohmann finds by argument-dependent lookup.
 */
#include "framework/core/variable/VariableSettings.h"

#include <nlohmann/json.hpp>

namespace kiv {

void from_json(const nlohmann::json& j, VariableSettingsData& data) {
  // A lookup with find, unlike at, does not throw on a missing key, so the field keeps what it
  // held; a present value of the wrong JSON type still throws.
  if (const auto it = j.find("name"); it != j.end()) it->get_to(data.name);
  // The type travels as its enum number, so 5 reads as Vector3.
  if (const auto it = j.find("type"); it != j.end())
    data.type = static_cast<VariableContainerType>(it->get<std::int32_t>());
  if (const auto it = j.find("initValue"); it != j.end()) it->get_to(data.initValue);
  if (const auto it = j.find("isConst"); it != j.end()) it->get_to(data.isConst);
}

void to_json(nlohmann::json& j, const VariableSettingsData& data) {
  j = nlohmann::json{{"name", data.name},
                     {"type", static_cast<std::int32_t>(data.type)},
                     {"initValue", data.initValue},
                     {"isConst", data.isConst}};
}

void from_json(const nlohmann::json& j, VariableSettings& settings) {
  if (const auto it = j.find("variableSettingsDataList"); it != j.end()) it->get_to(settings.variableSettingsDataList);
}

void to_json(nlohmann::json& j, const VariableSettings& settings) {
  j = nlohmann::json{{"variableSettingsDataList", settings.variableSettingsDataList}};
}

}  // namespace kiv
