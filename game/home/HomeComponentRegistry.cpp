#include "game/home/HomeComponentRegistry.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/home/chat/UIHomeChatOverlayView.h"
#include "game/home/page/UIHome.h"
#include "game/home/parts/UIDrawLine.h"
#include "game/home/parts/UIFishingDeckCellSetInfo.h"
#include "game/home/parts/UIHomeStaminaInfo.h"
#include "game/home/parts/UIHomeTickerAreas.h"
#include "game/home/scope/UIHomeLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/ClipAnimation.h"
#include "platform/ui/Image.h"

namespace nerolu {
namespace {

/// A localised text with arguments written as {"table", "key"}; none when the member is absent.
std::optional<plat::LocalizeStringEvent> LocalizedText(const nlohmann::json& j, const char* member) {
  const auto it = j.find(member);
  if (it == j.end() || !it->is_object()) return std::nullopt;
  plat::LocalizeStringEvent text;
  if (const auto table = it->find("table"); table != it->end() && table->is_string())
    text.table = plat::TableReference::ByName(table->get<std::string>());
  text.key = it->value("key", std::string());
  return text;
}

}  // namespace
namespace {

/// A director as the page's templates give it: a timeline of `duration` seconds with the
/// timeline's own markers (`markers`: name and time), its wrap mode ("Hold", "Loop" or
/// "None") and whether it plays on waking (off unless told).
void ReadDirectorTemplate(plat::PlayableDirector& director, const nlohmann::json& j) {
  director.playOnAwake = j.value("playOnAwake", false);
  const std::string wrap = j.value("wrapMode", std::string("Hold"));
  director.set_extrapolationMode(wrap == "Loop"   ? plat::DirectorWrapMode::Loop
                                 : wrap == "None" ? plat::DirectorWrapMode::None
                                                  : plat::DirectorWrapMode::Hold);
  auto timeline = std::make_shared<plat::TimelineAsset>();
  timeline->fixedDuration = j.value("duration", 1.0);
  if (const auto it = j.find("markers"); it != j.end() && it->is_array()) {
    for (const auto& entry : *it) {
      if (!entry.is_object()) continue;
      timeline->markers.push_back(
          std::make_shared<plat::Marker>(entry.value("name", std::string()), entry.value("time", 0.0)));
    }
  }
  director.set_playableAsset(std::move(timeline));
}

/// Clip players as the page's templates give them: `states`, each a name and a length in
/// seconds, optionally "loop".
void ReadClipAnimationTemplate(plat::ClipAnimation& clips, const nlohmann::json& j) {
  const auto it = j.find("states");
  if (it == j.end() || !it->is_array()) return;
  for (const auto& entry : *it) {
    if (!entry.is_object()) continue;
    clips.AddState(entry.value("name", std::string()), entry.value("length", 0.0f),
                   entry.value("loop", false) ? plat::ClipWrapMode::Loop : plat::ClipWrapMode::Once);
  }
}

}  // namespace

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
  plat::ComponentRegistry::Register<UIFishingDeckCellSetInfo>(
      "UIFishingDeckCellSetInfo", [](UIFishingDeckCellSetInfo& panel, const nlohmann::json& j) {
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
        panel.titleLocalizeStringEvent = LocalizedText(j, "titleLocalizeStringEvent");
      });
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
        panel.notFullDisplayTimeLocalizeStringEvent = LocalizedText(j, "notFullDisplayTimeLocalizeStringEvent");
        panel.notFullDisplayTimeLocalizeStringMinOnlyEvent =
            LocalizedText(j, "notFullDisplayTimeLocalizeStringMinOnlyEvent");
        if (const auto it = j.find("easeType"); it != j.end() && it->is_number_integer())
          panel.easeType = static_cast<kiv::Ease>(it->get<int>());
      });
  plat::ComponentRegistry::Register<UIDrawLine>("UIDrawLine", [](UIDrawLine& drawer, const nlohmann::json& j) {
    const auto link = [&j](const char* key, auto& target) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
    };
    link("lineRenderer1", drawer.lineRenderer1);
    link("lineRenderer2", drawer.lineRenderer2);
    link("startFollowPoint", drawer.startFollowPoint);
    link("endFollowPoint", drawer.endFollowPoint);
    link("breakFollowPoint1", drawer.breakFollowPoint1);
    link("breakFollowPoint2", drawer.breakFollowPoint2);
  });
  if (!plat::ComponentRegistry::Contains("LineRenderer")) {
    plat::ComponentRegistry::Register<plat::LineRenderer>("LineRenderer", [](plat::LineRenderer& line, const nlohmann::json& j) {
      line.useWorldSpace = j.value("useWorldSpace", line.useWorldSpace);
      line.startWidth = j.value("startWidth", line.startWidth);
      line.endWidth = j.value("endWidth", line.endWidth);
      const auto colour = [&j](const char* key, glm::vec4& target) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_array() || it->size() != 4) return;
        for (glm::length_t i = 0; i < 4; ++i) target[i] = (*it)[static_cast<std::size_t>(i)].get<float>();
      };
      colour("startColor", line.startColor);
      colour("endColor", line.endColor);
    });
  }
  // The page's buttons (the fishing button first) and the labels of its texts; another layer
  // may have named the types already.
  if (!plat::ComponentRegistry::Contains("Button")) plat::ComponentRegistry::Register<plat::Button>("Button");
  if (!plat::ComponentRegistry::Contains("RichText")) plat::ComponentRegistry::Register<plat::RichText>("RichText");
  // The whale button's picture, its timelines and the page's clip players.
  if (!plat::ComponentRegistry::Contains("Image"))
    plat::ComponentRegistry::Register<plat::Image>("Image", [](plat::Image& image, const nlohmann::json& j) {
      image.set_spriteName(j.value("sprite", std::string()));
    });
  if (!plat::ComponentRegistry::Contains("PlayableDirector"))
    plat::ComponentRegistry::Register<plat::PlayableDirector>("PlayableDirector", ReadDirectorTemplate);
  if (!plat::ComponentRegistry::Contains("ClipAnimation"))
    plat::ComponentRegistry::Register<plat::ClipAnimation>("ClipAnimation", ReadClipAnimationTemplate);
  plat::ComponentRegistry::Register<UIHomeLifeTimeScope>("UIHomeLifeTimeScope",
                                                         [](UIHomeLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
