#pragma once
// PageAddSettings: what a page adds besides its main UI: additive scenes and added UIs
// (header, footer and the like).
//
// JSON: {"addSceneList": [{"sceneRef": ref, "isActive": false}, ...],
//        "pageAddUIList": [{"layerName": "Header", "partsUiRef": ref}, ...]}

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/page/settings/PageSettingsBase.h"
#include "platform/assets/AssetReference.h"

namespace kiv {

/// One additive scene of a page.
struct SceneReferenceData {
  /// The scene asset.
  plat::AssetReference sceneRef;
  /// After loading, the scene becomes the active scene.
  bool isActive = false;
};

/// One added UI of a page.
struct PageAddUIData {
  /// The UI layer that receives the UI, by Kiv::H of the name.
  std::string layerName;
  /// The UI parts template.
  plat::AssetReference partsUiRef;
};

class PageAddSettings : public PageSettingsBase {
 public:
  /// Additive scenes, loaded in order.
  std::vector<SceneReferenceData> addSceneList;
  /// Added UIs, created in order.
  std::vector<PageAddUIData> pageAddUIList;
};

void from_json(const nlohmann::json& j, SceneReferenceData& data);
void from_json(const nlohmann::json& j, PageAddUIData& data);
void from_json(const nlohmann::json& j, PageAddSettings& settings);

}  // namespace kiv
