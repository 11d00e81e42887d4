/*
 * Ties each boot page type, and the scope type that goes with it, to the name it is registered
 * under and to a function that fills a fresh instance from its template's JSON. Pages share the
 * field reader of UIBase, while scopes read nothing.
 */
#include "game/pages/boot/BootPageRegistrations.h"

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/boot/UIAppBoot.h"
#include "game/pages/boot/UIAssetDownload.h"
#include "game/pages/boot/UIGameBoot.h"
#include "game/pages/boot/UIPlaceholderPage.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

void BootPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UIAppBoot>(
      "UIAppBoot", [](UIAppBoot& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
  // The reader is empty because the scope takes no data from the template: it finds its page with
  // GetComponent on its own game object and gets its parent when it wakes.
  plat::ComponentRegistry::Register<UIAppBootLifeTimeScope>("UIAppBootLifeTimeScope",
                                                            [](UIAppBootLifeTimeScope&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<UIAssetDownload>(
      "UIAssetDownload", [](UIAssetDownload& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
  plat::ComponentRegistry::Register<UIAssetDownloadLifeTimeScope>(
      "UIAssetDownloadLifeTimeScope", [](UIAssetDownloadLifeTimeScope&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<UIGameBoot>(
      "UIGameBoot", [](UIGameBoot& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
  plat::ComponentRegistry::Register<UIGameBootLifeTimeScope>("UIGameBootLifeTimeScope",
                                                             [](UIGameBootLifeTimeScope&, const nlohmann::json&) {});
  // This page is registered without a scope of its own.
  plat::ComponentRegistry::Register<UIPlaceholderPage>(
      "UIPlaceholderPage", [](UIPlaceholderPage& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
}

}  // namespace nerolu
