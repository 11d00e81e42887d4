/*
 * Teaches the component registry to build the two whale pages and their scope components from
 * template JSON. Each registration pairs the type name with a reader that copies JSON fields into
 * the component. Links receive only a path here; the pages look the component up later through
 * Get.
 */
#include "game/pages/whale/WhalePageRegistrations.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/whale/history/UIWhaleHistory.h"
#include "game/pages/whale/history/UIWhaleHistoryLifeTimeScope.h"
#include "game/pages/whale/reward/UIWhaleReward.h"
#include "game/pages/whale/reward/UIWhaleRewardLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

template <class T>
void WhalePageLink(const nlohmann::json& j, const char* key, T& target) {
  // A missing key or a value that is not a string leaves the link untouched and raises nothing, so
  // page code must cope with a link that finds no component.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
}

}  // namespace

void WhalePageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UIWhaleHistory>("UIWhaleHistory", [](UIWhaleHistory& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    // An absent key gives an empty address, with which the page later refuses to open; a value of
    // another type throws here.
    ui.stateSettings = j.value("stateSettings", std::string());
    WhalePageLink(j, "pageListTab", ui.pageListTab);
    WhalePageLink(j, "blueWhaleButton", ui.blueWhaleButton);
    WhalePageLink(j, "spermWhaleButton", ui.spermWhaleButton);
    WhalePageLink(j, "belugaButton", ui.belugaButton);
    WhalePageLink(j, "listFrame", ui.listFrame);
  });
  plat::ComponentRegistry::Register<UIWhaleHistoryLifeTimeScope>(
      "UIWhaleHistoryLifeTimeScope", [](UIWhaleHistoryLifeTimeScope&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<UIWhaleReward>("UIWhaleReward", [](UIWhaleReward& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    WhalePageLink(j, "scrollContentBg", ui.scrollContentBg);
    WhalePageLink(j, "refreshFunction", ui.refreshFunction);
    // Absent and null both leave the prefab unset, while a string or an array, for example,
    // throws.
    if (const auto it = j.find("whaleRewardPrefab"); it != j.end() && !it->is_null()) {
      if (!it->is_object()) throw std::invalid_argument("whaleRewardPrefab is an object written inline");
      ui.whaleRewardPrefab = plat::ObjectTreeReader::ReadDetached(*it);
    }
  });
  plat::ComponentRegistry::Register<UIWhaleRewardLifeTimeScope>(
      "UIWhaleRewardLifeTimeScope", [](UIWhaleRewardLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
