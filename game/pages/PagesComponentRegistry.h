#pragma once
// PagesComponentRegistry: registers the component types of every page of game/pages
// with plat::ComponentRegistry, one registration per sub-folder (boot/:
// BootPageRegistrations). The client calls it after the home and in-game registries; a
// new sub-folder of pages adds its registration here.

namespace nerolu {

class PagesComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
