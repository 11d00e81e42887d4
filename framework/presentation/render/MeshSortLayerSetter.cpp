/*
 * Applies a sorting layer name read from scene JSON to the object's mesh renderer.
 */
#include "framework/presentation/render/MeshSortLayerSetter.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"

namespace kiv {

// Copies layerName once, so the field must be filled before this runs.
void MeshSortLayerSetter::Awake() {
  if (auto renderer = gameObject().GetComponent<plat::MeshRenderer>()) renderer->set_sortingLayerName(layerName);
}

void from_json(const nlohmann::json& j, MeshSortLayerSetter& setter) { ReadOptional(j, "layerName", setter.layerName); }

}  // namespace kiv
