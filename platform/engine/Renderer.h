#pragma once
// SpriteRenderer: a 2D sprite drawn by the engine; headless, its sorting, colour, sprite,
// material, per-renderer property block and mask interaction are kept for what reads them.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Time.h"

namespace plat {

class SpriteRenderer : public Cloneable<SpriteRenderer, Component>, public RendererPropertyBlock {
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
  /// The material it is drawn with (null: the default sprite material). A material
  /// assigned here is the renderer's own: changes to it are its owner's business.
  std::shared_ptr<Material> material;
  /// How the sprite masks that act on it clip it.
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  /// Draws with a material that other renderers draw with too; the next OwnMaterial()
  /// makes this renderer a copy of it rather than change it for all of them.
  void set_sharedMaterial(std::shared_ptr<Material> shared) {
    material = std::move(shared);
    shared_ = material;
  }
  /// The material drawn (shared or own).
  [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const noexcept { return material; }
  /// Whether the material drawn is one set as shared (and not yet copied).
  [[nodiscard]] bool IsMaterialShared() const noexcept { return material && material == shared_.lock(); }
  /// The material to change for this renderer alone: a shared one is first replaced by a
  /// copy, once; without a material, a new empty one. Never null.
  [[nodiscard]] const std::shared_ptr<Material>& OwnMaterial();

  /// The value drawn for a property: the property block's, else the material's.
  [[nodiscard]] float DrawnFloat(std::int32_t id) const;
  [[nodiscard]] glm::vec4 DrawnColor(std::int32_t id) const;

 private:
  int sortingLayerID_ = 0;
  std::weak_ptr<Material> shared_;
};

}  // namespace plat
