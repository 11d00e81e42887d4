#pragma once
// The 2D skeletal-animation renderer, as far as the game uses it headless: the materials a
// skeleton is drawn with and the renderer's map of material overrides (a material of the
// skeleton to the material drawn in its place). Nothing is drawn; the map is what the
// renderer would consult per draw, and what tests read.

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include <glm/vec4.hpp>

#include "platform/engine/Component.h"

namespace plat {

/// A material: its name, shader and main texture, as the material asset gives them, and
/// its named shader properties (floats, colours or vectors, textures by name). A copy
/// (`Material(const Material&)`) has the same values and changes apart from the original.
class Material {
 public:
  using Property = std::variant<float, glm::vec4, std::string>;

  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}
  std::string name;
  std::string shader;
  std::string mainTexture;

  void SetFloat(const std::string& property, float value) { properties_[property] = value; }
  void SetColor(const std::string& property, const glm::vec4& value) { properties_[property] = value; }
  void SetVector(const std::string& property, const glm::vec4& value) { properties_[property] = value; }
  void SetTexture(const std::string& property, std::string textureName) { properties_[property] = std::move(textureName); }
  [[nodiscard]] bool HasProperty(const std::string& property) const { return properties_.count(property) != 0; }
  /// The value set, or 0 / the zero vector / the empty name when none of that kind is.
  [[nodiscard]] float GetFloat(const std::string& property) const { return Get<float>(property, 0.0f); }
  [[nodiscard]] glm::vec4 GetColor(const std::string& property) const { return Get<glm::vec4>(property, glm::vec4(0.0f)); }
  [[nodiscard]] glm::vec4 GetVector(const std::string& property) const { return GetColor(property); }
  [[nodiscard]] std::string GetTexture(const std::string& property) const { return Get<std::string>(property, {}); }

 private:
  template <class T>
  [[nodiscard]] T Get(const std::string& property, T fallback) const {
    const auto it = properties_.find(property);
    if (it == properties_.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
  }
  std::unordered_map<std::string, Property> properties_;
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
