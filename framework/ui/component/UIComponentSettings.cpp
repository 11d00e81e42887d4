/*
 * Fills the catalogue structs from JSON, the list reader relying on the entry reader through
 * nlohmann's overload lookup.
 */
#include "framework/ui/component/UIComponentSettings.h"

#include "framework/core/serialize/JsonField.h"

#include <nlohmann/json.hpp>

namespace kiv {

void from_json(const nlohmann::json& j, UIComponentSettingsData& data) {
  ReadOptional(j, "name", data.name);
  ReadOptional(j, "dirName", data.dirName);
  ReadOptional(j, "category", data.category);
  ReadOptional(j, "isResident", data.isResident);
  ReadOptional(j, "componentAssetRef", data.componentAssetRef);
  // This key starts with a capital letter, unlike its neighbours, and JSON keys are matched
  // case-sensitively.
  ReadOptional(j, "IsNotExists", data.IsNotExists);
}

void from_json(const nlohmann::json& j, UIComponentSettings& settings) {
  ReadOptional(j, "componentSettingsDataList", settings.componentSettingsDataList);
}

}  // namespace kiv
