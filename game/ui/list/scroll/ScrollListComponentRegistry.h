#pragma once
// ScrollListComponentRegistry: the plain button that selects a list card. A list's scroll
// view and its virtualised rows ("ScrollRect", "VirtualList") are the UI toolkit's types,
// named by the platform (plat::UIComponentTypes).
//
//   {"$type": "UICardSelectButton"} beside a "Button": its click calls the tap handler
// (OnClick) of the nearest card at or above it, as a tap on the card's select button does.

namespace nerolu {

class ScrollListComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
