/*
 * Works out how wide a row's children want to be and places them left to right in one pass.
 * ForceRebuildLayoutImmediate finds the enabled group, which then asks GetPreferredWidth for each
 * child whose width it controls.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/text/RichText.h"

namespace plat {

float LayoutRebuilder::GetPreferredWidth(GameObject& object) {
  ILayoutElement* best = nullptr;
  for (const auto& component : object.GetComponents<Component>()) {
    auto* element = dynamic_cast<ILayoutElement*>(component.get());
    if (!element) continue;
    element->CalculateLayoutInputHorizontal();
    // A negative width means the element has no say, whatever its priority. On equal priorities
    // the first one found stays.
    if (element->preferredWidth() < 0) continue;
    if (!best || element->layoutPriority() > best->layoutPriority()) best = element;
  }
  if (best) return best->preferredWidth();
  if (auto text = object.GetComponent<RichText>()) return text->preferredWidth();
  auto* rect = dynamic_cast<RectTransform*>(&object.transform());
  return rect ? rect->sizeDelta.x : 0.0f;
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
  Transform& row = transform();
  float x = paddingLeft;
  bool first = true;
  for (int i = 0; i < row.childCount(); ++i) {
    GameObject& child = row.GetChild(i).gameObject();
    if (!child.activeSelf()) continue;
    auto* rect = dynamic_cast<RectTransform*>(&child.transform());
    if (!rect) continue;
    // The gap goes before every placed child but the first, so skipped children leave no double
    // gap.
    if (!first) x += spacing;
    first = false;
    const float width = childControlWidth ? LayoutRebuilder::GetPreferredWidth(child) : rect->sizeDelta.x;
    if (childControlWidth) rect->sizeDelta.x = width;
    // The anchored position is where the pivot lies. With padding 10, spacing 5, widths 100 and 50
    // and pivots 0.5, x becomes 60, then 140.
    rect->anchoredPosition.x = x + width * rect->pivot.x;
    x += width;
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  auto group = rect.gameObject().GetComponent<HorizontalLayoutGroup>();
  if (group && group->enabled()) group->SetLayoutHorizontal();
}

}  // namespace plat
