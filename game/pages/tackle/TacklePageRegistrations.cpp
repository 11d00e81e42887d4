#include "game/pages/tackle/TacklePageRegistrations.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/tackle/list/UITackleList.h"
#include "game/pages/tackle/list/UITackleListLifeTimeScope.h"
#include "game/pages/tackle/repair/UITackleRepair.h"
#include "game/pages/tackle/repair/UITackleRepairLifeTimeScope.h"
#include "game/pages/tackle/tackleboxget/UITackleBoxGet.h"
#include "game/pages/tackle/tackleboxget/UITackleBoxGetLifeTimeScope.h"
#include "game/pages/tackle/ticketdetail/UITicketDetail.h"
#include "game/pages/tackle/ticketdetail/UITicketDetailLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

template <class T>
void TacklePageLink(const nlohmann::json& j, const char* key, T& target) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
}

template <class T>
void TacklePageLinks(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& target) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  target.clear();
  for (const auto& path : *it)
    if (path.is_string()) target.emplace_back().SetPath(path.get<std::string>());
}

}  // namespace

void TacklePageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UITackleList>("UITackleList", [](UITackleList& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    ui.stateSettings = j.value("stateSettings", std::string());
    TacklePageLink(j, "pageListTab", ui.pageListTab);
    TacklePageLinks(j, "countObjList", ui.countObjList);
    TacklePageLinks(j, "countTextList", ui.countTextList);
    TacklePageLink(j, "listFrame", ui.listFrame);
    TacklePageLink(j, "craftBtn", ui.craftBtn);
  });
  plat::ComponentRegistry::Register<UITackleListLifeTimeScope>(
      "UITackleListLifeTimeScope", [](UITackleListLifeTimeScope&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<UITicketDetail>("UITicketDetail", [](UITicketDetail& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    TacklePageLink(j, "ticketDetailInfo", ui.ticketDetailInfo);
    TacklePageLink(j, "leftArrowButton", ui.leftArrowButton);
    TacklePageLink(j, "rightArrowButton", ui.rightArrowButton);
    TacklePageLink(j, "usageLimitArea", ui.usageLimitArea);
    TacklePageLink(j, "usageLimitTxt", ui.usageLimitTxt);
  });
  plat::ComponentRegistry::Register<UITicketDetailLifeTimeScope>(
      "UITicketDetailLifeTimeScope", [](UITicketDetailLifeTimeScope&, const nlohmann::json&) {});
  // The tackle repair page and the tackle box acquisition page.
  plat::ComponentRegistry::Register<UITackleRepair>("UITackleRepair", [](UITackleRepair& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    TacklePageLink(j, "urlImage", ui.urlImage);
    TacklePageLink(j, "tackleHp", ui.tackleHp);
    TacklePageLink(j, "raritySymbol", ui.raritySymbol);
    TacklePageLink(j, "listFrame", ui.listFrame);
    TacklePageLink(j, "touchGuard", ui.touchGuard);
    TacklePageLink(j, "playableDirector", ui.playableDirector);
  });
  plat::ComponentRegistry::Register<UITackleRepairLifeTimeScope>(
      "UITackleRepairLifeTimeScope", [](UITackleRepairLifeTimeScope&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<UITackleBoxGet>(
      "UITackleBoxGet", [](UITackleBoxGet& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
  plat::ComponentRegistry::Register<UITackleBoxGetLifeTimeScope>(
      "UITackleBoxGetLifeTimeScope", [](UITackleBoxGetLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
