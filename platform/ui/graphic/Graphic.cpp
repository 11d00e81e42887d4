/*
 * Answers where a graphic sits and whether a pointer hits it; the cheap flag checks in Raycast
 * come before the rectangle geometry and the canvas-group query.
 */
#include "platform/ui/graphic/Graphic.h"

#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/layout/RectGeometry.h"

namespace plat {

RectTransform* Graphic::rectTransform() const { return gameObject().rectTransformOrNull(); }

Canvas* Graphic::canvas() const { return Canvas::FindCanvasAbove(gameObject()); }

bool Graphic::Raycast(const glm::vec2& screenPoint, const Camera* eventCamera) const {
  if (!raycastTarget_ || !isActiveAndEnabled()) return false;
  const RectTransform* rect = rectTransform();
  // A plain Transform has no rectangle, so such a graphic is never hit.
  if (!rect || !RectangleContainsScreenPoint(*rect, screenPoint, eventCamera)) return false;
  return CanvasGroup::AllowsRaycasts(gameObject());
}

}  // namespace plat
