#pragma once
// ListKindComponentRegistry: registers the lists and rows of the list kinds beside the
// tackle kind, and the cards of the wallet, ranking, member and whale lists, with
// plat::ComponentRegistry (GameUIComponentRegistry::RegisterAll calls it). A row's card
// links carry the kind's own names ("zavoDetailLeft", "zavoDetailRight"; "rankingDetail";
// one-card rows also "detail"), the links are paths from the component's object, and
// "displayListType" is a number of CommonListType. The transfer history row adds
// "openWebViewButton"; the new cards take their fields under their own names, the card
// base's links as every card does, sprites as sprite names and the colour lists as
// [{"chainEnum": n, "buttonSprite" | "selectedSprite": name}].

namespace nerolu {

class ListKindComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
