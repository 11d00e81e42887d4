#pragma once
// UIComponentSettings: the settings asset that catalogues UI component templates for the
// editor; the run time does not read it.
//
// JSON: {"componentSettingsDataList": [entry, ...]}
// entry: {"name": "", "dirName": "", "category": "", "isResident": false,
//         "componentAssetRef": ref, "IsNotExists": false}
// Missing members take their defaults.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AssetReference.h"

namespace kiv {

/// One UI component template of the catalogue.
struct UIComponentSettingsData {
  std::string name;                        ///< the component's name
  std::string dirName;                     ///< the folder it lives in
  std::string category;                    ///< its category in the editor
  bool isResident = false;                 ///< kept loaded
  plat::AssetReference componentAssetRef;  ///< the component's template
  bool IsNotExists = false;                ///< editor data
};

/// The catalogue of UI component templates.
struct UIComponentSettings {
  std::vector<UIComponentSettingsData> componentSettingsDataList;  ///< the entries, in order
};

void from_json(const nlohmann::json& j, UIComponentSettingsData& data);
void from_json(const nlohmann::json& j, UIComponentSettings& settings);

}  // namespace kiv
