/*
 * Gives the component registry one reader for each of the three help component types. A reader
 * takes the part's JSON object and hands its strings to the component's links as paths. The
 * registered names and the keys are the contract with the layout data, so renaming one here means
 * renaming it there too.
 */
#include "game/ui/help/HelpComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/help/UITableColumnTableColumn.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

template <class T>
void HelpLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // A missing key or a value that is not a string leaves the link as it was; without the type
  // check, get would throw on a number or null.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

void HelpComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<UIHelpPopup>("UIHelpPopup", [](UIHelpPopup& c, const nlohmann::json& j) {
    HelpLink(j, "iButtonRect", c.iButtonRect);
    HelpLink(j, "balloonPartRect", c.balloonPartRect);
    HelpLink(j, "bgRect", c.bgRect);
    HelpLink(j, "popupAreaRect", c.popupAreaRect);
    HelpLink(j, "scrollRect", c.scrollRect);
    HelpLink(j, "scrollContent", c.scrollContent);
    HelpLink(j, "popupContentPrefab", c.popupContentPrefab);
    HelpLink(j, "canvasGroup", c.canvasGroup);
    // Without the key the value is true, the field's own default. Unlike the links, a present
    // value that is not a boolean makes value() throw.
    c.setLayoutEnable = j.value("setLayoutEnable", true);
  });
  ComponentRegistry::Register<UIPopupContent>("UIPopupContent", [](UIPopupContent& c, const nlohmann::json& j) {
    HelpLink(j, "txtTitle", c.txtTitle);
    HelpLink(j, "txtContent", c.txtContent);
    HelpLink(j, "titleTMP", c.titleTMP);
    HelpLink(j, "discordButton", c.discordButton);
    HelpLink(j, "tableArea", c.tableArea);
    HelpLink(j, "tableBgRect", c.tableBgRect);
    HelpLink(j, "contentsArea", c.contentsArea);
    HelpLink(j, "tableColumnPrefab", c.tableColumnPrefab);
    HelpLink(j, "barArea", c.barArea);
  });
  ComponentRegistry::Register<UITableColumnTableColumn>(
      "UITableColumnTableColumn", [](UITableColumnTableColumn& c, const nlohmann::json& j) {
        HelpLink(j, "itemText", c.itemText);
        HelpLink(j, "priceText", c.priceText);
        HelpLink(j, "incentiveText", c.incentiveText);
      });
}

}  // namespace nerolu
