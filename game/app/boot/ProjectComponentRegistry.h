#pragma once
// ProjectComponentRegistry: registers the component types that the game's scenes and page
// templates may hold with plat::ComponentRegistry:
//   "ProjectLifeTimeScope"    {"projectSettings": {...}}            the game's root scope
//   "AppBooter"               {"startSceneName": "Game/Start.scene"}
//   "UIAppBoot", "UIAppBootLifeTimeScope", "UIPlaceholderPage"      page main UIs
// and the scene data of two framework services the game's boot scene sets up:
//   "PageChanger"  {"pageSettings": ref, "firstPageName": "AppBoot", "defaultScene": ref,
//                   "pageLayerName": "Page", "pageBackLayerName": "PageBack",
//                   "debugUILayerName": "Debug"}
//   "UILayer"      {"layers": ["Page", ...]}: one UI rectangle per name is made under the
//                   component's object and listed as a layer.
// Call after kiv::FrameworkComponentRegistry::RegisterAll.

namespace nerolu {

class ProjectComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
