#pragma once
// MeshSortLayerSetter: puts the mesh renderer of its object on the sorting layer
// `layerName` when the component is created (objects without one are left alone).
// Scene data: "layerName".

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Component.h"

namespace kiv {

class MeshSortLayerSetter : public plat::Cloneable<MeshSortLayerSetter> {
 public:
  MeshSortLayerSetter() = default;
  MeshSortLayerSetter(const MeshSortLayerSetter& other) = default;

  std::string layerName;

 protected:
  void Awake() override;
};

void from_json(const nlohmann::json& j, MeshSortLayerSetter& setter);

}  // namespace kiv
