/*
 * Connects the result page to its data and its dependencies. RegisterAll gives the component
 * registry one JSON reader per component type, and each reader stores link paths and plain strings
 * in the new component; the views look the links up later, when they use them. The scope's reader
 * also builds the share settings, which Configure then puts in the container, so it has to run
 * before Configure. The page receives them, with its view model, in UIInGameResult::Inject.
 */
#include "game/ingame/result/UIInGameResultLifeTimeScope.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/ingame/result/UICommonResultHistory.h"
#include "game/ingame/result/UICommonWhaleRewardContent.h"
#include "game/ingame/result/UIInGameResult.h"
#include "game/ingame/result/UIInGameResultMainViewModel.h"
#include "game/ingame/result/UIResultContent.h"
#include "game/ingame/result/UIYieldTokenValue.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// A missing key or a value that is not a string leaves the link untouched and raises no error:
// {"bg": 5} gives an unset bg. Lookup goes through find because operator[] on a const json must
// not be used with an absent key.
template <class T>
void ResultLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// Follows the same rule for plain strings, so the member's default survives when the key is
// absent.
void ResultString(const nlohmann::json& j, const char* key, std::string& value) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) value = it->get<std::string>();
}

// Entries that are not strings are dropped and the order is kept: ["a", 3, "b"] gives "a", "b".
// Unlike the two readers above, an absent key yields an empty list, which replaces whatever the
// caller assigns it to.
std::vector<std::string> ResultStrings(const nlohmann::json& j, const char* key) {
  std::vector<std::string> values;
  if (const auto it = j.find(key); it != j.end() && it->is_array())
    for (const auto& value : *it)
      if (value.is_string()) values.push_back(value.get<std::string>());
  return values;
}

}  // namespace

// UIInGameResult::Inject looks up the settings and the view model by exactly these types. Without
// the view model registration the page would stop after its base initialisation and show the bare
// scene. The factory passes the resolver on, so Create can fetch what the view model itself needs.
void UIInGameResultLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.RegisterInstance<ShareSettings>(shareSettings);
  builder.Register<UIInGameResultMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIInGameResultMainViewModel::Create(r); });
  RegisterPageView<UIInGameResult>(builder);
}

// The registered names and the JSON keys must match the stored component data. A renamed key fails
// silently, because the readers skip what they don't find, and shows up only as a part that stays
// unfilled.
void InGameResultComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;

  ComponentRegistry::Register<UIInGameResultLifeTimeScope>(
      "UIInGameResultLifeTimeScope", [](UIInGameResultLifeTimeScope& scope, const nlohmann::json& j) {
        // Created even when the data has no "shareSettings" object, so a scope that was read from
        // data holds a settings object and not null.
        auto settings = std::make_shared<ShareSettings>();
        if (const auto it = j.find("shareSettings"); it != j.end() && it->is_object()) {
          settings->inGameResultShareHashtags = ResultStrings(*it, "inGameResultShareHashtags");
          settings->buyAndOpenShareHashtags = ResultStrings(*it, "buyAndOpenShareHashtags");
        }
        scope.shareSettings = std::move(settings);
      });
  ComponentRegistry::Register<UIInGameResult>("UIInGameResult", [](UIInGameResult& ui, const nlohmann::json& j) {
    // Reads the fields of the base class, which the list below does not cover.
    kiv::UIBase::ReadTemplateFields(ui, j);
    ResultLink(j, "playerIconBtn", ui.playerIconBtn);
    ResultLink(j, "UserNameText", ui.UserNameText);
    ResultLink(j, "CommunityNameText", ui.CommunityNameText);
    ResultLink(j, "txtNowDatetime", ui.txtNowDatetime);
    ResultLink(j, "scrollContentRect", ui.scrollContentRect);
    ResultLink(j, "scrollContentBg", ui.scrollContentBg);
    ResultLink(j, "resultContentPrefab", ui.resultContentPrefab);
    ResultLink(j, "coolerBoxObj", ui.coolerBoxObj);
    ResultLink(j, "zavoAreaBg", ui.zavoAreaBg);
    ResultLink(j, "weightTotalText", ui.weightTotalText);
    ResultLink(j, "playTimeText", ui.playTimeText);
    ResultLink(j, "playTimeContent", ui.playTimeContent);
    ResultLink(j, "turboZavoLogo", ui.turboZavoLogo);
    ResultLink(j, "gameIdText", ui.gameIdText);
    ResultLink(j, "horizontalLayoutGroup", ui.horizontalLayoutGroup);
    ResultLink(j, "resultShareBalloon", ui.resultShareBalloon);
    ResultLink(j, "zavoPointIconAndValue", ui.zavoPointIconAndValue);
    ResultLink(j, "energyPointIconAndValue", ui.energyPointIconAndValue);
    ResultLink(j, "txtUsd", ui.txtUsd);
    ResultLink(j, "balloonAreaRect", ui.balloonAreaRect);
    ResultLink(j, "shareBalloonImageRect", ui.shareBalloonImageRect);
    ResultLink(j, "homeButtonOverlapRect", ui.homeButtonOverlapRect);
    ResultLink(j, "balloonCanvasGroup", ui.balloonCanvasGroup);
    ResultLink(j, "homeButton", ui.homeButton);
  });
  ComponentRegistry::Register<UIResultContent>("UIResultContent", [](UIResultContent& row, const nlohmann::json& j) {
    ResultLink(j, "bgImage", row.bgImage);
    // The background and icon entries read with ResultString are values kept in the row itself,
    // not paths to components, so they must not be turned into links.
    ResultString(j, "getBg", row.getBg);
    ResultString(j, "missBg", row.missBg);
    ResultLink(j, "filterImage", row.filterImage);
    ResultLink(j, "newIcon", row.newIcon);
    ResultLink(j, "zavoUrlImage", row.zavoUrlImage);
    ResultLink(j, "tackleUrlImage", row.tackleUrlImage);
    ResultLink(j, "iconImage", row.iconImage);
    ResultString(j, "getIcon", row.getIcon);
    ResultString(j, "missIcon", row.missIcon);
    ResultString(j, "tackleBrokenIcon", row.tackleBrokenIcon);
    ResultString(j, "lineBrokenIcon", row.lineBrokenIcon);
    ResultLink(j, "weightText", row.weightText);
    ResultLink(j, "horizontalLayoutGroup", row.horizontalLayoutGroup);
  });
  ComponentRegistry::Register<UICommonResultHistory>(
      "UICommonResultHistory", [](UICommonResultHistory& view, const nlohmann::json& j) {
        ResultLink(j, "txtNowDatetime", view.txtNowDatetime);
        ResultLink(j, "weightTotalText", view.weightTotalText);
        // The key carries the same spelling as the field; correcting it here alone would stop it
        // matching the data.
        ResultLink(j, "wightHorizontalLayoutGroup", view.wightHorizontalLayoutGroup);
        ResultLink(j, "playTimeText", view.playTimeText);
        ResultLink(j, "zavoPointIconAndValue", view.zavoPointIconAndValue);
        ResultLink(j, "zavoPointText", view.zavoPointText);
        ResultLink(j, "zavoHorizontalLayoutGroup", view.zavoHorizontalLayoutGroup);
        ResultLink(j, "energyPointIconAndValue", view.energyPointIconAndValue);
        ResultLink(j, "energyPointText", view.energyPointText);
        ResultLink(j, "energyHorizontalLayoutGroup", view.energyHorizontalLayoutGroup);
      });
  ComponentRegistry::Register<UIYieldTokenValue>("UIYieldTokenValue", [](UIYieldTokenValue& view, const nlohmann::json& j) {
    ResultLink(j, "yieldNameTxt", view.yieldNameTxt);
    ResultLink(j, "yieldNameCommissionTxt", view.yieldNameCommissionTxt);
    ResultLink(j, "yieldValueTxt", view.yieldValueTxt);
    // Without this object the view keeps the event it already had. With it, a new event is
    // assigned even if the table or the key is missing, and that member then stays at its default.
    if (const auto it = j.find("commissionLocalizeStringEvent"); it != j.end() && it->is_object()) {
      auto text = std::make_shared<plat::LocalizeStringEvent>();
      if (const auto table = it->find("table"); table != it->end() && table->is_string())
        text->table = plat::TableReference::ByName(table->get<std::string>());
      ResultString(*it, "key", text->key);
      view.commissionLocalizeStringEvent = std::move(text);
    }
  });
  // Each key is optional here: a row whose data lacks "difficultyTxt" still shows its other parts,
  // because UpdateViewAsync tests every link before writing.
  ComponentRegistry::Register<UICommonWhaleRewardContent>(
      "UICommonWhaleRewardContent", [](UICommonWhaleRewardContent& view, const nlohmann::json& j) {
        ResultLink(j, "bg", view.bg);
        ResultLink(j, "whaleNameTxt", view.whaleNameTxt);
        ResultLink(j, "whaleImgUrl", view.whaleImgUrl);
        ResultLink(j, "tokenImg", view.tokenImg);
        ResultLink(j, "tokenValueTxt", view.tokenValueTxt);
        ResultLink(j, "hitNumTxt", view.hitNumTxt);
        ResultLink(j, "difficultyTxt", view.difficultyTxt);
      });
}

}  // namespace nerolu
