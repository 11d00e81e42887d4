#pragma once
// SpriteRenderer: a 2D sprite drawn by the engine; headless, only its sorting and colour
// are kept.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace plat {

class Material;

class SpriteRenderer : public Cloneable<SpriteRenderer, Component> {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other) = default;

  [[nodiscard]] int sortingLayerID() const noexcept { return sortingLayerID_; }
  void set_sortingLayerID(int id) noexcept { sortingLayerID_ = id; }
  [[nodiscard]] std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
  void set_sortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }
  int sortingOrder = 0;
  /// The tint the sprite is drawn with (red, green, blue, alpha; 0 to 1).
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  /// The name of the sprite drawn (empty: none).
  std::string sprite;
  /// The material it is drawn with (null: the default sprite material).
  std::shared_ptr<Material> material;

 private:
  int sortingLayerID_ = 0;
};

}  // namespace plat
