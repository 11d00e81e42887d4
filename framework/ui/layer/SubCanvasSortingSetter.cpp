/*
 * Applies the two sorting fields to the object's canvas inside Awake only, so changing them later
 * does not reach the canvas.
 */
#include "framework/ui/layer/SubCanvasSortingSetter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"

namespace kiv {

void SubCanvasSortingSetter::Awake() {
  const auto canvas = gameObject().GetComponent<plat::Canvas>();
  if (!canvas) return;
  canvas->set_overrideSorting(true);
  canvas->set_sortingLayerName(sortingLayerName);
  canvas->set_sortingOrder(sortingOrder);
}

}  // namespace kiv
