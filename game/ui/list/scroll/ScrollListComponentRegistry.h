#pragma once
// ScrollListComponentRegistry: the template readers of a list's scroll view and its
// virtualised rows, and the plain button that selects a list card.
//
//   {"$type": "ScrollRect", "content": "Content", "horizontal": false, "vertical": true,
//    "movementType": "Clamped", "elasticity": 0.1, "inertia": true, "decelerationRate": 0.135}
// The content is a rectangle child of that name, made by the reader (first among the
// object's children) when the object has none yet; "movementType" is "Unrestricted",
// "Elastic" or "Clamped".
//
//   {"$type": "VirtualList", "rowHeight": 260, "viewHeight": 780,
//    "rowTemplate": {"name": "Row", "rect": true, "components": [...], "children": [...]}}
// The scroll view is the ScrollRect listed before it on the same object; the row
// template is written inline in the object-tree form and read as a template of its own
// (never in a scene), which every copy of the list shares.
//
//   {"$type": "UICardSelectButton"} beside a "Button": its click calls the tap handler
// (OnClick) of the nearest card at or above it, as a tap on the card's select button does.
//
// Each name is registered only when no other layer has named it.

namespace nerolu {

class ScrollListComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
