#include "game/app/boot/ProjectComponentRegistry.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/JsonField.h"
#include "framework/page/PageChanger.h"
#include "framework/page/PageSettingsBase.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UILayer.h"
#include "game/app/boot/AppBooter.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/pages/UIAppBoot.h"
#include "game/app/pages/UIPlaceholderPage.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

void ReadReference(const nlohmann::json& j, const char* name, plat::AssetReference& out) {
  if (const auto it = j.find(name); it != j.end() && it->is_string()) out = plat::AssetReference(it->get<std::string>());
}

}  // namespace

void ProjectComponentRegistry::RegisterAll() {
  kiv::PageSettingsBase::RegisterSettingsTypes();
  plat::ComponentRegistry::Register<ProjectLifeTimeScope>(
      "ProjectLifeTimeScope", [](ProjectLifeTimeScope& scope, const nlohmann::json& j) {
        if (const auto it = j.find("projectSettings"); it != j.end() && it->is_object())
          *scope.projectSettings = it->get<ProjectSettings>();
      });
  plat::ComponentRegistry::Register<AppBooter>("AppBooter", [](AppBooter& booter, const nlohmann::json& j) {
    kiv::ReadOptional(j, "startSceneName", booter.nextSceneName);
  });
  plat::ComponentRegistry::Register<UIAppBoot>(
      "UIAppBoot", [](UIAppBoot& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
  plat::ComponentRegistry::Register<UIAppBootLifeTimeScope>("UIAppBootLifeTimeScope",
                                                            [](UIAppBootLifeTimeScope&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<UIPlaceholderPage>(
      "UIPlaceholderPage", [](UIPlaceholderPage& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });

  plat::ComponentRegistry::Register<kiv::PageChanger>("PageChanger", [](kiv::PageChanger& changer,
                                                                        const nlohmann::json& j) {
    ReadReference(j, "pageSettings", changer.pageSettings);
    ReadReference(j, "defaultScene", changer.defaultScene);
    kiv::ReadOptional(j, "firstPageName", changer.firstPageName);
    kiv::ReadOptional(j, "pageLayerName", changer.pageLayerName);
    kiv::ReadOptional(j, "pageBackLayerName", changer.pageBackLayerName);
    kiv::ReadOptional(j, "debugUILayerName", changer.debugUILayerName);
  });
  plat::ComponentRegistry::Register<kiv::UILayer>("UILayer", [](kiv::UILayer& layer, const nlohmann::json& j) {
    const auto it = j.find("layers");
    if (it == j.end() || !it->is_array()) return;
    for (const auto& name : *it) {
      auto object = plat::GameObject::CreateUI(name.get<std::string>(), &layer.gameObject());
      layer.uiLayerList().push_back({object->GetComponent<plat::RectTransform>()});
    }
  });
}

}  // namespace nerolu
