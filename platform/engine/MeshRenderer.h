#pragma once
// Mesh and MeshRenderer: geometry and the renderer that draws it. Headless, a mesh is
// its arrays and a renderer its sorting layer and per-renderer property block.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace plat {

/// Vertex arrays of one sub-mesh: positions, normals, the first UV channel, triangle
/// indices (three per triangle) and tangents (x, y, z and the handedness w).
class Mesh : public Object {
 public:
  Mesh() = default;

  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<std::int32_t> triangles;
  std::vector<glm::vec4> tangents;

  [[nodiscard]] int vertexCount() const noexcept { return static_cast<int>(vertices.size()); }
};

class MeshRenderer : public Cloneable<MeshRenderer, Component>, public RendererPropertyBlock {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other) = default;

  [[nodiscard]] int sortingLayerID() const noexcept { return sortingLayerID_; }
  void set_sortingLayerID(int id) noexcept { sortingLayerID_ = id; }
  [[nodiscard]] std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
  void set_sortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }
  int sortingOrder = 0;

 private:
  int sortingLayerID_ = 0;
};

}  // namespace plat
