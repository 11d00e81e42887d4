#pragma once
// UIFadeSettings: the settings asset that lists the fades. The three text-asset
// references feed the editor's code generation only.
//
// JSON: {"fadeBuilderTextAsset": ref, "fadeConstTextAsset": ref, "fadeUtilTextAsset": ref,
//        "fadeSettingsDataList": [entry, ...]}
// entry: {"name": "Color", "fadeAssetRef": ref, "isFrameworkUI": true, "IsNotExists": false}
// Missing members take their defaults.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AssetReference.h"

namespace kiv {

/// One fade of the list.
struct UIFadeSettingsData {
  /// The fade's name; it is found by Kiv::H of it.
  std::string name;
  /// The fade's template.
  plat::AssetReference fadeAssetRef;
  /// A framework fade (created at start) rather than a game one.
  bool isFrameworkUI = false;
  /// Editor data.
  bool IsNotExists = false;
};

struct UIFadeSettings {
  /// Editor code-generation inputs; not read at run time.
  plat::AssetReference fadeBuilderTextAsset;
  plat::AssetReference fadeConstTextAsset;
  plat::AssetReference fadeUtilTextAsset;
  /// The fades, in order.
  std::vector<UIFadeSettingsData> fadeSettingsDataList;
};

void from_json(const nlohmann::json& j, UIFadeSettingsData& data);
void from_json(const nlohmann::json& j, UIFadeSettings& settings);

}  // namespace kiv
