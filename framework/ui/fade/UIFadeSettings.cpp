/*
 * Fills the fade settings from JSON, the list's entries going through the UIFadeSettingsData
 * overload.
 */
#include "framework/ui/fade/UIFadeSettings.h"

#include "framework/core/serialize/JsonField.h"

#include <nlohmann/json.hpp>

namespace kiv {

// nlohmann finds from_json by argument-dependent lookup, so both overloads must stay in the
// structs' namespace. Keys are case-sensitive: "IsNotExists" starts with a capital.
void from_json(const nlohmann::json& j, UIFadeSettingsData& data) {
  ReadOptional(j, "name", data.name);
  ReadOptional(j, "fadeAssetRef", data.fadeAssetRef);
  ReadOptional(j, "isFrameworkUI", data.isFrameworkUI);
  ReadOptional(j, "IsNotExists", data.IsNotExists);
}

void from_json(const nlohmann::json& j, UIFadeSettings& settings) {
  ReadOptional(j, "fadeBuilderTextAsset", settings.fadeBuilderTextAsset);
  ReadOptional(j, "fadeConstTextAsset", settings.fadeConstTextAsset);
  ReadOptional(j, "fadeUtilTextAsset", settings.fadeUtilTextAsset);
  ReadOptional(j, "fadeSettingsDataList", settings.fadeSettingsDataList);
}

}  // namespace kiv
