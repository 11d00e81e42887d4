#pragma once
// The settings assets of a scene-object provider: named object templates. Objects are
// asked for by Kiv::H of an entry's name; the template is loaded on first use and kept
// in the entry for later creations.
//
// JSON: {"sceneObjectDataList": [{"name": "Seagull", "templateRef": "Animals/Seagull.prefab"}]}

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetReference.h"
#include "platform/engine/GameObject.h"

namespace kiv {

/// One named template of a settings asset.
struct SceneObjectSettingsData {
  /// The data name; objects are asked for by Kiv::H of it.
  std::string name;
  /// The object template to load.
  plat::AssetReference templateRef;
  /// The loaded template, filled at run time and kept for later creations.
  std::shared_ptr<plat::GameObject> Template;
};

/// A settings asset: its entries in order.
struct SceneObjectDataSettings {
  std::vector<SceneObjectSettingsData> sceneObjectDataList;
};

void from_json(const nlohmann::json& j, SceneObjectSettingsData& data);
void from_json(const nlohmann::json& j, SceneObjectDataSettings& settings);

}  // namespace kiv
