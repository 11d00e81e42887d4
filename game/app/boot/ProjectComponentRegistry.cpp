/*
 * Ties type names in scene data to component types, each with a function that copies JSON fields
 * into the component. These functions only store settings; the components act on them later, as
 * ProjectFrameworkSetup::Awake does when it builds its child objects. A setting therefore has to
 * be read before its component wakes. Key names belong to the scene data's format, so renaming one
 * here means changing the scenes too.
 */
#include "game/app/boot/ProjectComponentRegistry.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/cache/CacheContainerSettings.h"
#include "framework/page/settings/PageSettingsBase.h"
#include "game/app/boot/AppBooter.h"
#include "game/app/boot/ProjectFrameworkSetup.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

/// The framework's image cache as a scene component (scene objects are cloned).
class SceneCacheContainer final : public plat::Cloneable<SceneCacheContainer, kiv::CacheContainer> {
 public:
  // Has to be spelled out, because declaring the copy constructor below removes the implicit
  // default one.
  SceneCacheContainer() = default;
  SceneCacheContainer(const SceneCacheContainer& other) : Cloneable(other) {}
};

}  // namespace

void ProjectComponentRegistry::RegisterAll() {
  kiv::PageSettingsBase::RegisterSettingsTypes();
  plat::ComponentRegistry::Register<ProjectLifeTimeScope>(
      "ProjectLifeTimeScope", [](ProjectLifeTimeScope& scope, const nlohmann::json& j) {
        // Writes through the pointer instead of replacing it, so code that already shares the
        // settings object sees the new values. The whole object is assigned from a newly read one,
        // so earlier values are not merged in. A missing or non-object entry changes nothing.
        if (const auto it = j.find("projectSettings"); it != j.end() && it->is_object())
          *scope.projectSettings = it->get<ProjectSettings>();
        kiv::ReadOptional(j, "currentChainKind", scope.currentChainKind);
      });
  plat::ComponentRegistry::Register<AppBooter>("AppBooter", [](AppBooter& booter, const nlohmann::json& j) {
    // The key and the member have different names: {"startSceneName": "Game/Start.scene"} sets
    // nextSceneName, which AppBooter loads after its delay.
    kiv::ReadOptional(j, "startSceneName", booter.nextSceneName);
  });

  // The image cache of the framework scope, with its folder and expiry: without them its
  // folder is the data folder itself and every start would delete every file there.
  plat::ComponentRegistry::Register<SceneCacheContainer>(
      "CacheContainer", [](SceneCacheContainer& cache, const nlohmann::json& j) {
        // Converts the component's whole JSON object, so the cache keys sit at its top level and
        // not in a section of their own.
        cache.set_CacheSettings(j.get<kiv::CacheContainerSettings>());
      });
  plat::ComponentRegistry::Register<ProjectFrameworkSetup>(
      "ProjectFrameworkSetup", [](ProjectFrameworkSetup& setup, const nlohmann::json& j) {
        // The order in the data matters, because Awake creates the layers in this order and later
        // ones lie on top.
        kiv::ReadOptional(j, "uiLayers", setup.uiLayers);
        // Each section is optional. If it is absent or not an object, its strings keep their
        // initial empty values, and Awake then creates no provider for it.
        if (const auto loading = j.find("loading"); loading != j.end() && loading->is_object()) {
          kiv::ReadOptional(*loading, "settings", setup.loadingSettings);
          kiv::ReadOptional(*loading, "layerName", setup.loadingLayerName);
        }
        if (const auto banner = j.find("notification"); banner != j.end() && banner->is_object()) {
          kiv::ReadOptional(*banner, "settings", setup.notificationSettings);
          kiv::ReadOptional(*banner, "layerName", setup.notificationLayerName);
        }
        if (const auto dialog = j.find("dialog"); dialog != j.end() && dialog->is_object()) {
          kiv::ReadOptional(*dialog, "settings", setup.dialogSettings);
          kiv::ReadOptional(*dialog, "layerName", setup.dialogLayerName);
        }
        if (const auto cutScene = j.find("cutScene"); cutScene != j.end() && cutScene->is_object()) {
          kiv::ReadOptional(*cutScene, "settings", setup.cutSceneSettings);
          kiv::ReadOptional(*cutScene, "layerName", setup.cutSceneLayerName);
        }
        const auto it = j.find("pageChanger");
        // This return leaves the whole reader, so a section added below it would be skipped
        // whenever "pageChanger" is absent. Add new sections above.
        if (it == j.end() || !it->is_object()) return;
        kiv::ReadOptional(*it, "pageSettings", setup.pageSettings);
        kiv::ReadOptional(*it, "defaultScene", setup.defaultScene);
        kiv::ReadOptional(*it, "firstPageName", setup.firstPageName);
        kiv::ReadOptional(*it, "pageLayerName", setup.pageLayerName);
        kiv::ReadOptional(*it, "pageBackLayerName", setup.pageBackLayerName);
        kiv::ReadOptional(*it, "debugUILayerName", setup.debugUILayerName);
      });
}

}  // namespace nerolu
