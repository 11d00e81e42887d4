/*
 * Registers three shop pages, each as a pair: a page component filled from its JSON template and a
 * lifetime scope that reads nothing from it. The page readers first let UIBase take the shared
 * fields, then store the paths of the objects the page works with. The market and shop pages also
 * take a stateSettings text.
 */
#include "game/pages/shop/ShopPageRegistrations.h"

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/shop/landdetail/UILandDetail.h"
#include "game/pages/shop/landdetail/UILandDetailLifeTimeScope.h"
#include "game/pages/shop/market/UIMarket.h"
#include "game/pages/shop/market/UIMarketLifeTimeScope.h"
#include "game/pages/shop/shop/UIShop.h"
#include "game/pages/shop/shop/UIShopLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

void ShopPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UILandDetail>("UILandDetail", [](UILandDetail& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    // The target is a generic reference because the linked fields may differ in type; each needs
    // just a SetPath that takes a string. An absent or non-string entry leaves the target
    // untouched, so a template may leave out a link.
    const auto link = [&j](const char* key, auto& target) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
    };
    // Keys must match the template's spelling exactly. A field renamed on one side alone is
    // skipped without an error and keeps an unset path.
    link("landNameText", ui.landNameText);
    link("landIdText", ui.landIdText);
    link("commissionPercentText", ui.commissionPercentText);
    link("landImage", ui.landImage);
    link("capacityGage", ui.capacityGage);
    link("capacityRatio", ui.capacityRatio);
    link("trendCircleGauge", ui.trendCircleGauge);
    link("capacityHelpPopup", ui.capacityHelpPopup);
    link("commissionHelpPopup", ui.commissionHelpPopup);
    link("fishingTrendHelpPopup", ui.fishingTrendHelpPopup);
    link("leftArrowButton", ui.leftArrowButton);
    link("rightArrowButton", ui.rightArrowButton);
    link("capacityIBtn", ui.capacityIBtn);
    link("commissionIBtn", ui.commissionIBtn);
    link("fishingTrendIBtn", ui.fishingTrendIBtn);
  });
  // The scope is registered under its name with an empty reader, since it has no fields to fill
  // from the template.
  plat::ComponentRegistry::Register<UILandDetailLifeTimeScope>("UILandDetailLifeTimeScope",
                                                               [](UILandDetailLifeTimeScope&, const nlohmann::json&) {});
  // The market page.
  plat::ComponentRegistry::Register<UIMarket>("UIMarket", [](UIMarket& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    const auto link = [&j](const char* key, auto& target) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
    };
    link("webViewController", ui.webViewController);
    link("backButton", ui.backButton);
    link("buyButton", ui.buyButton);
    link("footerButtonAnimationPlayer", ui.footerButtonAnimationPlayer);
    link("centerLoading", ui.centerLoading);
    // This field is plain text, not a link with a path, so it is assigned directly instead of
    // going through link.
    if (const auto it = j.find("stateSettings"); it != j.end() && it->is_string()) ui.stateSettings = it->get<std::string>();
  });
  plat::ComponentRegistry::Register<UIMarketLifeTimeScope>("UIMarketLifeTimeScope",
                                                           [](UIMarketLifeTimeScope&, const nlohmann::json&) {});
  // The shop page.
  plat::ComponentRegistry::Register<UIShop>("UIShop", [](UIShop& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    if (const auto it = j.find("listFrame"); it != j.end() && it->is_string()) ui.listFrame.SetPath(it->get<std::string>());
    if (const auto it = j.find("stateSettings"); it != j.end() && it->is_string()) ui.stateSettings = it->get<std::string>();
  });
  plat::ComponentRegistry::Register<UIShopLifeTimeScope>("UIShopLifeTimeScope",
                                                         [](UIShopLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
