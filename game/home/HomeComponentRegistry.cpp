/*
 * Ties the names that templates use for home components to callbacks that copy JSON members into a
 * component's fields. One call makes all the registrations, and the callbacks run later, whenever
 * the registry hands them a component and its JSON. References are stored as paths through
 * SetPath, plain strings and numbers are copied, and localised texts go through one shared helper.
 * The callbacks keep no state between calls. Reference members are optional: one that is missing
 * or is not a string is skipped without an error.
 */
#include "game/home/HomeComponentRegistry.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/home/chat/UIHomeChatOverlayView.h"
#include "game/home/page/UIHome.h"
#include "game/home/parts/UIFishingDeckCellSetInfo.h"
#include "game/home/parts/UIHomeStaminaInfo.h"
#include "game/home/parts/UIHomeTickerAreas.h"
#include "game/home/scope/UIHomeLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {
namespace {

/// A localised text with arguments written as {"table", "key"}; none when the member is absent.
std::optional<plat::LocalizeStringEvent> LocalizedText(const nlohmann::json& j, const char* member) {
  const auto it = j.find(member);
  // A member that is present but is not an object, null for instance, counts as absent.
  if (it == j.end() || !it->is_object()) return std::nullopt;
  plat::LocalizeStringEvent text;
  // Without a text for "table" the default table reference stays, and the result still holds a
  // value.
  if (const auto table = it->find("table"); table != it->end() && table->is_string())
    text.table = plat::TableReference::ByName(table->get<std::string>());
  // A missing "key" gives an empty text, but value() throws when the member exists with another
  // type, null included.
  text.key = it->value("key", std::string());
  return text;
}

}  // namespace

// The registrations don't depend on one another, so their order is free. The name given as text is
// what templates are matched by: a C++ class can be renamed without touching templates as long as
// that text stays the same.
void HomeComponentRegistry::RegisterAll() {
  plat::ComponentRegistry::Register<UIHome>("UIHome", [](UIHome& ui, const nlohmann::json& j) {
    // The inherited fields are filled by the base's own reader; the lines below handle only what
    // is read for UIHome itself.
    kiv::UIBase::ReadTemplateFields(ui, j);
    ui.stateSettings = j.value("stateSettings", std::string());
    // Generic in its target because the fields can be of different reference types; SetPath is all
    // it asks of them. A missing or non-string member leaves the target untouched. It holds the
    // JSON by reference, so it must not outlive this callback.
    const auto link = [&j](const char* key, auto& target) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
    };
    // In this list the JSON key is spelled exactly like the field it fills. A misspelt key raises
    // no error; the reference simply gets no path, so keep the two in step when renaming a field.
    link("gameStartBtn", ui.gameStartBtn);
    link("resultHistoryBtn", ui.resultHistoryBtn);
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
    link("newsArea", ui.newsArea);
    link("chatArea", ui.chatArea);
    link("campaignBannerArea", ui.campaignBannerArea);
    link("campaignBannerUrlImage", ui.campaignBannerUrlImage);
    link("whaleImage", ui.whaleImage);
    link("whaleRewardValueTxt", ui.whaleRewardValueTxt);
    link("whaleBaloonObj", ui.whaleBaloonObj);
    link("whaleHistoryTxtObj", ui.whaleHistoryTxtObj);
    link("deckCellSetInfo", ui.deckCellSetInfo);
    link("homeChatOverlay", ui.homeChatOverlay);
    link("staminaInfo", ui.staminaInfo);
    link("whaleRewardBtnImg", ui.whaleRewardBtnImg);
    // The sprites are kept as plain strings and not as reference paths. Unlike link, a missing
    // member here overwrites the field with an empty text.
    ui.whaleRewardBtnAppearSprite = j.value("whaleRewardBtnAppearSprite", std::string());
    ui.whaleRewardBtnDisappearSprite = j.value("whaleRewardBtnDisappearSprite", std::string());
    link("whaleRewardBtnLoopTimeline", ui.whaleRewardBtnLoopTimeline);
    link("whaleBaloonTimeline", ui.whaleBaloonTimeline);
    link("whaleBaloonLoopTimeline", ui.whaleBaloonLoopTimeline);
    link("deckCellInfoAnimationPlayer", ui.deckCellInfoAnimationPlayer);
    link("listAnimationPlayer", ui.listAnimationPlayer);
    link("commonListFrame", ui.commonListFrame);
    link("staminaHelpPopup", ui.staminaHelpPopup);
    link("autoZavoHelpPopup", ui.autoZavoHelpPopup);
  });
  plat::ComponentRegistry::Register<UIChatArea>("UIChatArea", [](UIChatArea& area, const nlohmann::json& j) {
    // The same rule as link in UIHome's callback, written out because there are few references to
    // fill.
    if (const auto it = j.find("chatText"); it != j.end() && it->is_string()) area.chatText.SetPath(it->get<std::string>());
    if (const auto it = j.find("rectMySelf"); it != j.end() && it->is_string()) area.rectMySelf.SetPath(it->get<std::string>());
    if (const auto it = j.find("newChatBadge"); it != j.end() && it->is_string())
      area.newChatBadge.SetPath(it->get<std::string>());
    // The field's present value is the fallback, so a template sets only what it wants to change:
    // one that holds just "endOffset" keeps the component's own moveSpeed.
    area.moveSpeed = j.value("moveSpeed", area.moveSpeed);
    area.endOffset = j.value("endOffset", area.endOffset);
  });
  plat::ComponentRegistry::Register<UINewsArea>("UINewsArea", [](UINewsArea& area, const nlohmann::json& j) {
    if (const auto it = j.find("newsText"); it != j.end() && it->is_string()) area.newsText.SetPath(it->get<std::string>());
    if (const auto it = j.find("rectMySelf"); it != j.end() && it->is_string()) area.rectMySelf.SetPath(it->get<std::string>());
    // As for the chat ticker, absent numbers keep the values the component was made with.
    area.moveSpeed = j.value("moveSpeed", area.moveSpeed);
    area.endOffset = j.value("endOffset", area.endOffset);
  });
  plat::ComponentRegistry::Register<UIFishingDeckCellSetInfo>(
      "UIFishingDeckCellSetInfo", [](UIFishingDeckCellSetInfo& panel, const nlohmann::json& j) {
        // Each callback that uses link makes its own, since it captures the JSON of that one call.
        const auto link = [&j](const char* key, auto& target) {
          if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
        };
        link("tackleDetailInfo", panel.tackleDetailInfo);
        link("landDetailInfo", panel.landDetailInfo);
        link("itemDetailInfo", panel.itemDetailInfo);
        link("leftSelectBg", panel.leftSelectBg);
        link("rightSelectBg", panel.rightSelectBg);
        link("middleSelectBg", panel.middleSelectBg);
        link("emptySelectBg", panel.emptySelectBg);
        link("emptyItemSelectBg", panel.emptyItemSelectBg);
        link("removeBtnObject", panel.removeBtnObject);
        link("removeItemBtnObject", panel.removeItemBtnObject);
        link("emptyTackle", panel.emptyTackle);
        link("emptyItem", panel.emptyItem);
        link("tabButton", panel.tabButton);
        link("statusObject", panel.statusObject);
        link("skillObject", panel.skillObject);
        link("bonusValueText", panel.bonusValueText);
        link("autoRepairValueText", panel.autoRepairValueText);
        link("shieldValueText", panel.shieldValueText);
        link("reelValueText", panel.reelValueText);
        link("lureValueText", panel.lureValueText);
        link("revivalValueText", panel.revivalValueText);
        link("titleText", panel.titleText);
        // Assigned whether or not the member exists: without it the field becomes empty, whereas
        // the links above leave theirs as they were.
        panel.titleLocalizeStringEvent = LocalizedText(j, "titleLocalizeStringEvent");
      });
  // Registered by name alone, with no callback: it takes no fields from the template here. Its
  // overlay is built later, by Setup.
  plat::ComponentRegistry::Register<UIHomeChatOverlayView>("UIHomeChatOverlayView");
  plat::ComponentRegistry::Register<UIHomeStaminaInfo>(
      "UIHomeStaminaInfo", [](UIHomeStaminaInfo& panel, const nlohmann::json& j) {
        const auto link = [&j](const char* key, auto& target) {
          if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
        };
        link("simpleAnimation", panel.simpleAnimation);
        link("deckNumTxt", panel.deckNumTxt);
        link("deckNumGauge", panel.deckNumGauge);
        link("fullDisplayRect", panel.fullDisplayRect);
        link("fullDisplayTxt", panel.fullDisplayTxt);
        link("notFullDisplayRect", panel.notFullDisplayRect);
        link("notFullDisplayTitleTxt", panel.notFullDisplayTitleTxt);
        link("notFullDisplayValueTxt", panel.notFullDisplayValueTxt);
        link("notFullDisplayValueTxtMinOnly", panel.notFullDisplayValueTxtMinOnly);
        link("notFullDisplayFullTitleTxt", panel.notFullDisplayFullTitleTxt);
        link("notFullDisplayFullValueTxt", panel.notFullDisplayFullValueTxt);
        link("initGameTxt", panel.initGameTxt);
        // Two separate texts are read, the second for the "MinOnly" form. Either may be absent
        // without affecting the other.
        panel.notFullDisplayTimeLocalizeStringEvent = LocalizedText(j, "notFullDisplayTimeLocalizeStringEvent");
        panel.notFullDisplayTimeLocalizeStringMinOnlyEvent =
            LocalizedText(j, "notFullDisplayTimeLocalizeStringMinOnlyEvent");
        // The integer is taken as the enumerator's value. A name in quotes or a number written
        // with a fraction, such as 1.0, is not an integer to the JSON library, so the component
        // keeps its own easing.
        if (const auto it = j.find("easeType"); it != j.end() && it->is_number_integer())
          panel.easeType = static_cast<kiv::Ease>(it->get<int>());
      });
  // The callback is empty because this component reads nothing from its JSON.
  plat::ComponentRegistry::Register<UIHomeLifeTimeScope>("UIHomeLifeTimeScope",
                                                         [](UIHomeLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
