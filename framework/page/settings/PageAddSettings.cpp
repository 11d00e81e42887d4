/*
 * Reads a page's added scenes and UIs from JSON; the overloads sit in the namespace of their types
 * because nlohmann finds from_json by argument-dependent lookup, including for the elements of the
 * two lists.
 */
#include "framework/page/settings/PageAddSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace kiv {

void from_json(const nlohmann::json& j, SceneReferenceData& data) {
  ReadOptional(j, "sceneRef", data.sceneRef);
  ReadOptional(j, "isActive", data.isActive);
}

void from_json(const nlohmann::json& j, PageAddUIData& data) {
  ReadOptional(j, "layerName", data.layerName);
  ReadOptional(j, "partsUiRef", data.partsUiRef);
}

void from_json(const nlohmann::json& j, PageAddSettings& settings) {
  ReadOptional(j, "addSceneList", settings.addSceneList);
  ReadOptional(j, "pageAddUIList", settings.pageAddUIList);
}

}  // namespace kiv
