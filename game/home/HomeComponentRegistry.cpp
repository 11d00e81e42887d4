#include "game/home/HomeComponentRegistry.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/home/page/UIHome.h"
#include "game/home/parts/UIHomeTickerAreas.h"
#include "game/home/scope/UIHomeLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace nerolu {

void HomeComponentRegistry::RegisterAll() {
  plat::ComponentRegistry::Register<UIHome>("UIHome", [](UIHome& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    ui.stateSettings = j.value("stateSettings", std::string());
    const auto link = [&j](const char* key, auto& target) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
    };
    link("gameStartBtn", ui.gameStartBtn);
    link("autoZavoArea", ui.autoZavoArea);
    link("autoZavoLevelTxt", ui.autoZavoLevelTxt);
    link("quickZavoLogo", ui.quickZavoLogo);
    link("turboZavoLogo", ui.turboZavoLogo);
    link("infoBtnObj", ui.infoBtnObj);
    link("historyBtnObj", ui.historyBtnObj);
    link("warningArea", ui.warningArea);
    link("swapTextArea", ui.swapTextArea);
    link("swapZoneBtnObj", ui.swapZoneBtnObj);
    link("buyZavoButton", ui.buyZavoButton);
    link("registerEmailButton", ui.registerEmailButton);
  });
  plat::ComponentRegistry::Register<UIChatArea>("UIChatArea", [](UIChatArea& area, const nlohmann::json& j) {
    if (const auto it = j.find("chatText"); it != j.end() && it->is_string()) area.chatText.SetPath(it->get<std::string>());
    if (const auto it = j.find("rectMySelf"); it != j.end() && it->is_string()) area.rectMySelf.SetPath(it->get<std::string>());
    if (const auto it = j.find("newChatBadge"); it != j.end() && it->is_string())
      area.newChatBadge.SetPath(it->get<std::string>());
    area.moveSpeed = j.value("moveSpeed", area.moveSpeed);
    area.endOffset = j.value("endOffset", area.endOffset);
  });
  plat::ComponentRegistry::Register<UINewsArea>("UINewsArea", [](UINewsArea& area, const nlohmann::json& j) {
    if (const auto it = j.find("newsText"); it != j.end() && it->is_string()) area.newsText.SetPath(it->get<std::string>());
    if (const auto it = j.find("rectMySelf"); it != j.end() && it->is_string()) area.rectMySelf.SetPath(it->get<std::string>());
    area.moveSpeed = j.value("moveSpeed", area.moveSpeed);
    area.endOffset = j.value("endOffset", area.endOffset);
  });
  // The page's buttons (the fishing button first); another layer may have named the type already.
  if (!plat::ComponentRegistry::Contains("Button")) plat::ComponentRegistry::Register<plat::Button>("Button");
  plat::ComponentRegistry::Register<UIHomeLifeTimeScope>("UIHomeLifeTimeScope",
                                                         [](UIHomeLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
