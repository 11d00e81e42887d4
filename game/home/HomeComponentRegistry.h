#pragma once
// HomeComponentRegistry: names the home page's component types for templates ("UIHome",
// "UIHomeLifeTimeScope", the tickers "UIChatArea" and "UINewsArea", the panels
// "UIFishingDeckCellSetInfo" and "UIHomeStaminaInfo"; the fishing-line drawer "UIDrawLine" is
// named with the cut scenes).
// The toolkit's and the engine's types its templates hold are the platform's, named at
// the framework's start. The client calls it after the game's UI registry.

namespace nerolu {

class HomeComponentRegistry {
 public:
  /// Registers every home component type (again: replaces the earlier fillers).
  static void RegisterAll();
};

}  // namespace nerolu
