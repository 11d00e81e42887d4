#pragma once
// ProjectComponentRegistry: registers the component types that the game's scenes and page
// templates may hold with plat::ComponentRegistry:
//   "ProjectLifeTimeScope"    {"projectSettings": {...}}            the game's root scope
//   "AppBooter"               {"startSceneName": "Game/Start.scene"}
//   "ProjectFrameworkSetup"   the framework services' game settings (see its header)
//   "CacheContainer"          {"cacheDirPath": "...", "cacheExpirationTimeSec": N}, the
//                             framework's image cache (a child of the framework object)
// Call after kiv::FrameworkComponentRegistry::RegisterAll. The boot pages' types are
// game/pages' (PagesComponentRegistry).

namespace nerolu {

class ProjectComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
