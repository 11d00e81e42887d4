#pragma once
// The 2D skeletal-animation renderer, as far as the game uses it headless: the materials a
// skeleton is drawn with and the renderer's map of material overrides (a material of the
// skeleton to the material drawn in its place). Nothing is drawn; the map is what the
// renderer would consult per draw, and what tests read.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Component.h"

namespace plat {

/// A material: its name, shader and main texture, as the material asset gives them.
class Material {
 public:
  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}
  std::string name;
  std::string shader;
  std::string mainTexture;
};

class SkeletonRenderer : public Cloneable<SkeletonRenderer, Component> {
 public:
  using MaterialOverrideMap = std::unordered_map<std::shared_ptr<Material>, std::shared_ptr<Material>>;

  SkeletonRenderer() = default;
  SkeletonRenderer(const SkeletonRenderer& other) = default;

  /// Materials of the skeleton drawn with another material in their place.
  [[nodiscard]] MaterialOverrideMap& CustomMaterialOverride() noexcept { return overrides_; }
  [[nodiscard]] const MaterialOverrideMap& CustomMaterialOverride() const noexcept { return overrides_; }
  /// The material drawn for `original`: its override, else `original` itself.
  [[nodiscard]] std::shared_ptr<Material> DrawnMaterial(const std::shared_ptr<Material>& original) const {
    const auto it = overrides_.find(original);
    return it == overrides_.end() ? original : it->second;
  }

 private:
  MaterialOverrideMap overrides_;
};

}  // namespace plat
