#pragma once
// GraphicRaycaster: lets the event system's raycast hit the graphics of the canvas on
// the same object. A canvas without one (a nested canvas included) catches no rays;
// graphics under a nested canvas belong to that canvas, not to the one above.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/event/RaycastResult.h"

namespace plat {

class Canvas;

class GraphicRaycaster : public Cloneable<GraphicRaycaster> {
 public:
  GraphicRaycaster() = default;
  GraphicRaycaster(const GraphicRaycaster& other) = default;

  /// The canvas on this object, or null.
  [[nodiscard]] Canvas* canvas() const;
  /// Appends a result for every graphic of this canvas that a pointer at `screenPoint`
  /// hits (see Graphic::Raycast), in no particular order. Nothing when the raycaster is
  /// not enabled and active or its object has no canvas.
  void Raycast(const glm::vec2& screenPoint, std::vector<RaycastResult>& results) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace plat
