#pragma once
// ProjectComponentRegistry: registers the component types that the game's scenes and page
// templates may hold with plat::ComponentRegistry:
//   "ProjectLifeTimeScope"    {"projectSettings": {...}}            the game's root scope
//   "AppBooter"               {"startSceneName": "Game/Start.scene"}
//   "UIAppBoot", "UIAppBootLifeTimeScope", "UIPlaceholderPage"      page main UIs
//   "ProjectFrameworkSetup"   the framework services' game settings (see its header)
// Call after kiv::FrameworkComponentRegistry::RegisterAll.

namespace nerolu {

class ProjectComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
