/*
 * Fills the page-common settings from JSON, one key at a time; reading the area list relies on the
 * entry overload, which nlohmann finds by argument-dependent lookup, so it must stay in the
 * namespace of its type.
 */
#include "framework/ui/pagecommon/UIPageCommonSettings.h"

#include "framework/core/serialize/JsonField.h"

#include <nlohmann/json.hpp>

namespace kiv {

void from_json(const nlohmann::json& j, UIPageCommonSettingsData& data) {
  ReadOptional(j, "name", data.name);
  ReadOptional(j, "dirName", data.dirName);
  ReadOptional(j, "isResident", data.isResident);
  ReadOptional(j, "pageCommonAssetRef", data.pageCommonAssetRef);
  // Keys are case-sensitive: this one starts with a capital, unlike its siblings.
  ReadOptional(j, "IsNotExists", data.IsNotExists);
}

void from_json(const nlohmann::json& j, UIPageCommonSettings& settings) {
  ReadOptional(j, "pageCommonBuilderTextAsset", settings.pageCommonBuilderTextAsset);
  ReadOptional(j, "pageCommonConstTextAsset", settings.pageCommonConstTextAsset);
  ReadOptional(j, "pageCommonUtilTextAsset", settings.pageCommonUtilTextAsset);
  ReadOptional(j, "pageCommonSettingsDataList", settings.pageCommonSettingsDataList);
}

}  // namespace kiv
