/*
 * Fills the cut scene settings structs from JSON. nlohmann::json finds both overloads by
 * argument-dependent lookup, so they must stay in the structs' namespace.
 */
#include "framework/ui/cutscene/UICutSceneSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace kiv {

void from_json(const nlohmann::json& j, UICutSceneSettingsData& data) {
  ReadOptional(j, "name", data.name);
  ReadOptional(j, "cutSceneAssetRef", data.cutSceneAssetRef);
  ReadOptional(j, "isResident", data.isResident);
  ReadOptional(j, "IsNotExists", data.IsNotExists);
}

void from_json(const nlohmann::json& j, UICutSceneSettings& settings) {
  ReadOptional(j, "builderCsTextAsset", settings.builderCsTextAsset);
  ReadOptional(j, "constCsTextAsset", settings.constCsTextAsset);
  ReadOptional(j, "utilCsTextAsset", settings.utilCsTextAsset);
  // Elements of this list are read by the entry overload above, which fills one
  // UICutSceneSettingsData each.
  ReadOptional(j, "cutSceneSettingsDataList", settings.cutSceneSettingsDataList);
}

}  // namespace kiv
