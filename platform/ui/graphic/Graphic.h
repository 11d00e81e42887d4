#pragma once
// Graphic: the base of the UI elements that a canvas would draw (images, texts).
// Headless, nothing is drawn: a graphic keeps its colour, its material and whether it
// catches pointer rays, and the event system's raycast tests its rectangle.

#include <memory>
#include <utility>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/base/Color.h"

namespace plat {

class Canvas;
class Camera;
class Material;

class Graphic : public Behaviour {
 public:
  Graphic() = default;

  [[nodiscard]] const Color& color() const noexcept { return color_; }
  void set_color(const Color& color) noexcept { color_ = color; }

  /// The material the graphic is drawn with (null: the default UI material). A clone shares it.
  [[nodiscard]] const std::shared_ptr<Material>& material() const noexcept { return material_; }
  void set_material(std::shared_ptr<Material> material) noexcept { material_ = std::move(material); }

  /// Whether the event system's raycast can hit this graphic (true by default).
  [[nodiscard]] bool raycastTarget() const noexcept { return raycastTarget_; }
  void set_raycastTarget(bool value) noexcept { raycastTarget_ = value; }

  /// The renderer's cull flag: a culled graphic draws nothing (it is still raycast).
  [[nodiscard]] bool cull() const noexcept { return cull_; }
  void set_cull(bool value) noexcept { cull_ = value; }

  /// The object's rectangle; null when the object has a plain Transform.
  [[nodiscard]] RectTransform* rectTransform() const;
  /// The nearest enabled canvas on this object or above it, or null.
  [[nodiscard]] Canvas* canvas() const;

  /// True when a pointer at `screenPoint`, seen through `eventCamera` (null for a
  /// screen-overlay canvas), hits this graphic: it is a raycast target, enabled and
  /// active, the point lies in its rectangle, and no canvas group above it (up to one
  /// that ignores its parents, or to a canvas with its own sorting) stops rays.
  [[nodiscard]] bool Raycast(const glm::vec2& screenPoint, const Camera* eventCamera) const;

 protected:
  Graphic(const Graphic& other) = default;

 private:
  Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  std::shared_ptr<Material> material_;
  bool raycastTarget_ = true;
  bool cull_ = false;
};

}  // namespace plat
