#pragma once
// HomeComponentRegistry: names the home page's component types for templates ("UIHome",
// "UIHomeLifeTimeScope"). The client calls it after the game's UI registry.

namespace nerolu {

class HomeComponentRegistry {
 public:
  /// Registers every home component type (again: replaces the earlier fillers).
  static void RegisterAll();
};

}  // namespace nerolu
