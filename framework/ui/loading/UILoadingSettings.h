#pragma once
// UILoadingSettings: the settings asset that lists the loading overlays. The three
// text-asset references feed the editor's code generation only.
//
// JSON: {"loadingConstTextAsset": ref, "loadingUtilTextAsset": ref,
//        "loadingBuilderTextAsset": ref, "loadingSettingsDataList": [entry, ...]}
// entry: {"name": "Loading", "loadingAssetRef": ref, "isDisable": false,
//         "isUseExistingLoadingClass": false, "isFrameworkUI": true, "IsNotExists": false}
// Missing members take their defaults.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AssetReference.h"

namespace kiv {

/// One loading overlay of the list.
struct UILoadingSettingsData {
  /// The overlay's name; it is found by Kiv::H of it.
  std::string name;
  /// The overlay's template.
  plat::AssetReference loadingAssetRef;
  /// Takes the entry out of the list.
  bool isDisable = false;
  /// Editor data.
  bool isUseExistingLoadingClass = false;
  /// A framework overlay (created at start) rather than a game one.
  bool isFrameworkUI = false;
  /// Editor data.
  bool IsNotExists = false;
};

struct UILoadingSettings {
  /// Editor code-generation inputs; not read at run time.
  plat::AssetReference loadingConstTextAsset;
  plat::AssetReference loadingUtilTextAsset;
  plat::AssetReference loadingBuilderTextAsset;
  /// The overlays, in order.
  std::vector<UILoadingSettingsData> loadingSettingsDataList;
};

void from_json(const nlohmann::json& j, UILoadingSettingsData& data);
void from_json(const nlohmann::json& j, UILoadingSettings& settings);

}  // namespace kiv
