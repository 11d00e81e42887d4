#include "platform/ui/Graphic.h"

#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectGeometry.h"

namespace plat {

RectTransform* Graphic::rectTransform() const {
  Transform& own = transform();
  // A UI object's transform is a plain RectTransform: a type check is cheaper than the cast.
  if (typeid(own) == typeid(RectTransform)) return static_cast<RectTransform*>(&own);
  return dynamic_cast<RectTransform*>(&own);
}

Canvas* Graphic::canvas() const { return Canvas::FindCanvasAbove(gameObject()); }

bool Graphic::Raycast(const glm::vec2& screenPoint, const Camera* eventCamera) const {
  if (!raycastTarget_ || !isActiveAndEnabled()) return false;
  const RectTransform* rect = rectTransform();
  if (!rect || !RectangleContainsScreenPoint(*rect, screenPoint, eventCamera)) return false;
  return CanvasGroup::AllowsRaycasts(gameObject());
}

}  // namespace plat
