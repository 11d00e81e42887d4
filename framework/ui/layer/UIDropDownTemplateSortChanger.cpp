/*
 * Looks the canvas up again on every Update, so one added later is picked up without any
 * notification.
 */
#include "framework/ui/layer/UIDropDownTemplateSortChanger.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"

namespace kiv {

void UIDropDownTemplateSortChanger::Update() {
  if (const auto canvas = gameObject().GetComponent<plat::Canvas>()) canvas->set_sortingLayerName(newLayer);
}

}  // namespace kiv
