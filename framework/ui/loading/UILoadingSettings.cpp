/*
 * Fills the loading settings from JSON through nlohmann's from_json hooks, which are found by
 * argument type and so must stay in the namespace of the settings types.
 */
#include "framework/ui/loading/UILoadingSettings.h"

#include "framework/core/serialize/JsonField.h"

#include <nlohmann/json.hpp>

namespace kiv {

void from_json(const nlohmann::json& j, UILoadingSettingsData& data) {
  // The quoted keys are the stored format, so renaming one here cuts off data saved under the old
  // key.
  ReadOptional(j, "name", data.name);
  ReadOptional(j, "loadingAssetRef", data.loadingAssetRef);
  ReadOptional(j, "isDisable", data.isDisable);
  ReadOptional(j, "isUseExistingLoadingClass", data.isUseExistingLoadingClass);
  ReadOptional(j, "isFrameworkUI", data.isFrameworkUI);
  ReadOptional(j, "IsNotExists", data.IsNotExists);
}

void from_json(const nlohmann::json& j, UILoadingSettings& settings) {
  ReadOptional(j, "loadingConstTextAsset", settings.loadingConstTextAsset);
  ReadOptional(j, "loadingUtilTextAsset", settings.loadingUtilTextAsset);
  ReadOptional(j, "loadingBuilderTextAsset", settings.loadingBuilderTextAsset);
  ReadOptional(j, "loadingSettingsDataList", settings.loadingSettingsDataList);
}

}  // namespace kiv
