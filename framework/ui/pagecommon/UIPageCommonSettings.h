#pragma once
// UIPageCommonSettings: the settings asset that lists the page-common areas. The three
// text-asset references feed the editor's code generation only.
//
// JSON: {"pageCommonBuilderTextAsset": ref, "pageCommonConstTextAsset": ref,
//        "pageCommonUtilTextAsset": ref, "pageCommonSettingsDataList": [entry, ...]}
// entry: {"name": "StreamVideo", "dirName": "", "isResident": false,
//         "pageCommonAssetRef": ref, "IsNotExists": false}
// Missing members take their defaults.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AssetReference.h"

namespace kiv {

/// One area of the list.
struct UIPageCommonSettingsData {
  /// The area's name; it is found by Kiv::H of it.
  std::string name;
  /// Editor data.
  std::string dirName;
  /// Created when the provider starts (else on the first request).
  bool isResident = false;
  /// The area's template.
  plat::AssetReference pageCommonAssetRef;
  /// Editor data.
  bool IsNotExists = false;
};

struct UIPageCommonSettings {
  /// Editor code-generation inputs; not read at run time.
  plat::AssetReference pageCommonBuilderTextAsset;
  plat::AssetReference pageCommonConstTextAsset;
  plat::AssetReference pageCommonUtilTextAsset;
  /// The areas, in order.
  std::vector<UIPageCommonSettingsData> pageCommonSettingsDataList;
};

void from_json(const nlohmann::json& j, UIPageCommonSettingsData& data);
void from_json(const nlohmann::json& j, UIPageCommonSettings& settings);

}  // namespace kiv
