#pragma once
// UICutSceneSettings: the settings asset that lists the cut scenes. The three
// text-asset references feed the editor's code generation only.
//
// JSON: {"builderCsTextAsset": ref, "constCsTextAsset": ref, "utilCsTextAsset": ref,
//        "cutSceneSettingsDataList": [entry, ...]}
// entry: {"name": "InGameGet", "cutSceneAssetRef": ref, "isResident": false, "IsNotExists": false}
// Missing members take their defaults.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AssetReference.h"

namespace kiv {

/// One cut scene of the list.
struct UICutSceneSettingsData {
  /// The cut scene's name; it is found by Kiv::H of it.
  std::string name;
  /// The cut scene's template; its GUID text is the load address.
  plat::AssetReference cutSceneAssetRef;
  /// Created at start and kept for the whole run; otherwise created on first use and
  /// destroyed at the end of each page lifetime.
  bool isResident = false;
  /// Editor data.
  bool IsNotExists = false;
};

struct UICutSceneSettings {
  /// Editor code-generation inputs; not read at run time.
  plat::AssetReference builderCsTextAsset;
  plat::AssetReference constCsTextAsset;
  plat::AssetReference utilCsTextAsset;
  /// The cut scenes, in order.
  std::vector<UICutSceneSettingsData> cutSceneSettingsDataList;
};

void from_json(const nlohmann::json& j, UICutSceneSettingsData& data);
void from_json(const nlohmann::json& j, UICutSceneSettings& settings);

}  // namespace kiv
