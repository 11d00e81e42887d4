/*
 * Fills UI component settings from JSON through one helper that treats a missing key and an
 * explicit null alike: the field keeps the value it had.
 */
#include "framework/ui/UIComponentSettings.h"

#include <nlohmann/json.hpp>

namespace kiv {

namespace {
// Defaults therefore come from the target object, and a value of an unconvertible type throws from
// get_to.
template <class T>
void ReadOptional(const nlohmann::json& j, const char* key, T& value) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(value);
}
}  // namespace

void from_json(const nlohmann::json& j, UIComponentSettingsData& data) {
  ReadOptional(j, "name", data.name);
  ReadOptional(j, "dirName", data.dirName);
  ReadOptional(j, "category", data.category);
  ReadOptional(j, "isResident", data.isResident);
  ReadOptional(j, "componentAssetRef", data.componentAssetRef);
  ReadOptional(j, "IsNotExists", data.IsNotExists);
}

void from_json(const nlohmann::json& j, UIComponentSettings& settings) {
  ReadOptional(j, "componentSettingsDataList", settings.componentSettingsDataList);
}

}  // namespace kiv
