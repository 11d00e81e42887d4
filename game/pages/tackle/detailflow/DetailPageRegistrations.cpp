/*
 * Gives the ComponentRegistry a type name and a reader callback for each view, scope and
 * check-list row of the detail pages. A reader takes the component and its JSON object: references
 * to other components arrive as path strings through the two link helpers, which pass over what is
 * absent or of the wrong type, while the few plain values go through j.value, which is stricter.
 * RegisterComponents itself reads no template; it only hands the callbacks over, so the registry
 * knows these names from that call on.
 */
#include "game/pages/tackle/detailflow/DetailPageRegistrations.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/shop/otherdetail/UIOtherDetail.h"
#include "game/pages/shop/otherdetail/UIOtherDetailLifeTimeScope.h"
#include "game/pages/tackle/detail/UITackleDetail.h"
#include "game/pages/tackle/detail/UITackleDetailCheckLevel.h"
#include "game/pages/tackle/detail/UITackleDetailLifeTimeScope.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetail.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

// Works for any target with a SetPath taking a string, so one helper serves links to labels,
// buttons, images and plain objects alike.
template <class T>
void DetailPageLink(const nlohmann::json& j, const char* key, T& target) {
  // The string test guards get<std::string>(), which throws on another type. A missing key, a null
  // or a number therefore leaves the target as it was, with no message; find also gives end() when
  // j is not an object. A misspelt key thus goes unnoticed here and shows only where the page uses
  // the link.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
}

// The list form of DetailPageLink: one JSON array of paths becomes one vector of links, in the
// array's order.
template <class T>
void DetailPageLinks(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& target) {
  const auto it = j.find(key);
  // Leaves before the clear below, so a missing or non-array value keeps the links the component
  // already has, whereas an empty array empties them.
  if (it == j.end() || !it->is_array()) return;
  // Replaces rather than appends, so reading the same component twice does not double its links.
  target.clear();
  // An entry that is not a string is skipped without leaving a gap, and the later ones move up:
  // ["a", null, "b"] gives two links, with "b" at index 1 rather than 2. A template that needs
  // fixed positions must therefore hold a string in each of them.
  for (const auto& path : *it)
    if (path.is_string()) target.emplace_back().SetPath(path.get<std::string>());
}

}  // namespace

// The quoted type names and keys are a contract with the template data. Renaming a C++ field is
// free as long as its key string stays; renaming a key needs the templates changed with it. The
// lambdas capture nothing, so they can outlive this call without holding on to any object.
void DetailPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UITackleDetail>("UITackleDetail", [](UITackleDetail& ui, const nlohmann::json& j) {
    // Reads from the same object j as the links below, so the base fields and the page's own share
    // one set of keys. A new page key must not reuse a base key with another meaning.
    kiv::UIBase::ReadTemplateFields(ui, j);
    DetailPageLink(j, "tackleDetailScrollView", ui.tackleDetailScrollView);
    DetailPageLink(j, "raritySymbol", ui.raritySymbol);
    DetailPageLink(j, "sellLabel", ui.sellLabel);
    DetailPageLink(j, "urlImage", ui.urlImage);
    DetailPageLink(j, "zoneNumImage", ui.zoneNumImage);
    DetailPageLink(j, "txtTackleId", ui.txtTackleId);
    DetailPageLink(j, "txtTackleLevelValue", ui.txtTackleLevelValue);
    DetailPageLink(j, "txtTackleMintValue", ui.txtTackleMintValue);
    // Uses the list helper because the target is a vector; the order in the template becomes the
    // index order the page's code sees.
    DetailPageLinks(j, "tacklePartsArray", ui.tacklePartsArray);
    DetailPageLink(j, "tackleHp", ui.tackleHp);
    DetailPageLink(j, "tackleHpBalloon", ui.tackleHpBalloon);
    DetailPageLink(j, "tackleHpBalloonText", ui.tackleHpBalloonText);
    DetailPageLink(j, "boostArea", ui.boostArea);
    DetailPageLink(j, "BoostButton", ui.BoostButton);
    DetailPageLink(j, "limitTimer", ui.limitTimer);
    DetailPageLink(j, "mintBalloon", ui.mintBalloon);
    DetailPageLink(j, "mintableTimer", ui.mintableTimer);
    DetailPageLink(j, "pointBtn", ui.pointBtn);
    DetailPageLink(j, "pointIcon", ui.pointIcon);
    DetailPageLink(j, "txtPointIconValue", ui.txtPointIconValue);
    DetailPageLink(j, "baseBtnSelectedFilterImg", ui.baseBtnSelectedFilterImg);
    DetailPageLink(j, "lurePointValue", ui.lurePointValue);
    DetailPageLink(j, "reelPointValue", ui.reelPointValue);
    DetailPageLink(j, "linePointValue", ui.linePointValue);
    DetailPageLink(j, "rodPointValue", ui.rodPointValue);
    DetailPageLink(j, "beforeUnlockSkillArea", ui.beforeUnlockSkillArea);
    DetailPageLink(j, "afterUnlockSkillArea", ui.afterUnlockSkillArea);
    DetailPageLink(j, "unlockSkillBtn", ui.unlockSkillBtn);
    DetailPageLink(j, "unlockSkillInactiveBtn", ui.unlockSkillInactiveBtn);
    DetailPageLink(j, "keyIconObject", ui.keyIconObject);
    DetailPageLink(j, "openKeyIconObject", ui.openKeyIconObject);
    DetailPageLink(j, "keyIconAnimator", ui.keyIconAnimator);
    DetailPageLink(j, "lightImgObject", ui.lightImgObject);
    DetailPageLink(j, "concentrationLineImgObject", ui.concentrationLineImgObject);
    DetailPageLink(j, "playableDirector", ui.playableDirector);
    DetailPageLink(j, "skillEffectValue", ui.skillEffectValue);
    DetailPageLink(j, "skillRangeValue", ui.skillRangeValue);
    DetailPageLink(j, "skillPowerValue", ui.skillPowerValue);
    DetailPageLinks(j, "checkLevelArray", ui.checkLevelArray);
    DetailPageLink(j, "powerUpBtn", ui.powerUpBtn);
    DetailPageLink(j, "iconSkillPowerUpExclamation", ui.iconSkillPowerUpExclamation);
    DetailPageLink(j, "lureHelpPopup", ui.lureHelpPopup);
    DetailPageLink(j, "reelHelpPopup", ui.reelHelpPopup);
    DetailPageLink(j, "attributesHelpPopup", ui.attributesHelpPopup);
    DetailPageLink(j, "skillHelpPopup", ui.skillHelpPopup);
    DetailPageLink(j, "skillEffectHelpPopup", ui.skillEffectHelpPopup);
    DetailPageLink(j, "mintedFromHelpPopup", ui.mintedFromHelpPopup);
    // A plain value, not a link. The field's present value is passed as the default, so a missing
    // key changes nothing. Unlike the link helpers, j.value throws when the key is there but its
    // value cannot be converted, a null included, and also when j is not an object.
    ui.reelLureIconSpriteAsset = j.value("reelLureIconSpriteAsset", ui.reelLureIconSpriteAsset);
    DetailPageLinks(j, "tackleDetailInfoArray", ui.tackleDetailInfoArray);
    DetailPageLink(j, "footerArea", ui.footerArea);
    DetailPageLink(j, "shelfModeButtons", ui.shelfModeButtons);
    DetailPageLink(j, "sellModeButtons", ui.sellModeButtons);
    DetailPageLink(j, "levelUpBtn", ui.levelUpBtn);
    DetailPageLink(j, "levelUpInactiveBtn", ui.levelUpInactiveBtn);
    DetailPageLink(j, "repairButton", ui.repairButton);
    DetailPageLink(j, "repairInactiveBtn", ui.repairInactiveBtn);
    DetailPageLink(j, "mintButton", ui.mintButton);
    DetailPageLink(j, "mintInactiveBtn", ui.mintInactiveBtn);
    DetailPageLink(j, "sellButton", ui.sellButton);
    DetailPageLink(j, "sellInactiveBtn", ui.sellInactiveBtn);
    DetailPageLink(j, "transferButton", ui.transferButton);
    DetailPageLink(j, "transferInactiveBtn", ui.transferInactiveBtn);
    DetailPageLink(j, "revokeButton", ui.revokeButton);
    DetailPageLink(j, "editPriceButton", ui.editPriceButton);
    DetailPageLink(j, "leftArrowButton", ui.leftArrowButton);
    DetailPageLink(j, "rightArrowButton", ui.rightArrowButton);
    DetailPageLink(j, "touchGuard", ui.touchGuard);
    DetailPageLink(j, "touchGuardOver", ui.touchGuardOver);
    DetailPageLink(j, "hpButton", ui.hpButton);
    DetailPageLink(j, "attributeBaseButton", ui.attributeBaseButton);
    // Same terms as the sprite asset above: the default stays without the key, and a value of the
    // wrong type throws. As it comes last, the links are already set by then.
    ui.stateSettings = j.value("stateSettings", ui.stateSettings);
  });
  // The scope takes nothing from its JSON, so its reader is empty; the registration is still
  // needed to tie the name to the C++ type.
  plat::ComponentRegistry::Register<UITackleDetailLifeTimeScope>("UITackleDetailLifeTimeScope",
                                                      [](UITackleDetailLifeTimeScope&, const nlohmann::json&) {});
  // The box page repeats several keys of the tackle page, such as sellButton, but they fill fields
  // of its own type. A key added for one page is not picked up by the others.
  plat::ComponentRegistry::Register<UITackleBoxDetail>("UITackleBoxDetail", [](UITackleBoxDetail& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    DetailPageLink(j, "raritySymbol", ui.raritySymbol);
    DetailPageLink(j, "assetIdTxt", ui.assetIdTxt);
    DetailPageLink(j, "sellLabel", ui.sellLabel);
    DetailPageLink(j, "urlImage", ui.urlImage);
    DetailPageLinks(j, "tackleDetailInfoArray", ui.tackleDetailInfoArray);
    // The key has to match the template letter for letter, the extra "l" included. Changing it on
    // this side alone would leave the open button's link unset without an error.
    DetailPageLink(j, "openlBtn", ui.openlBtn);
    DetailPageLink(j, "shelfModeButtons", ui.shelfModeButtons);
    DetailPageLink(j, "sellModeButtons", ui.sellModeButtons);
    DetailPageLink(j, "FooterButtonAreaObj", ui.FooterButtonAreaObj);
    DetailPageLink(j, "sellButton", ui.sellButton);
    DetailPageLink(j, "transferButton", ui.transferButton);
    DetailPageLink(j, "transferInactiveBtn", ui.transferInactiveBtn);
    DetailPageLink(j, "probabilityPopup", ui.probabilityPopup);
    DetailPageLink(j, "leftArrowButton", ui.leftArrowButton);
    DetailPageLink(j, "rightArrowButton", ui.rightArrowButton);
    DetailPageLink(j, "revokeButton", ui.revokeButton);
    DetailPageLink(j, "editPriceButton", ui.editPriceButton);
    DetailPageLink(j, "probabilityButton", ui.probabilityButton);
    // A separate link from transferInactiveBtn above, with its own key and field; setting one does
    // not set the other, so neither can stand in for both.
    DetailPageLink(j, "transferInactiveButton", ui.transferInactiveButton);
    ui.stateSettings = j.value("stateSettings", ui.stateSettings);
  });
  plat::ComponentRegistry::Register<UITackleBoxDetailLifeTimeScope>("UITackleBoxDetailLifeTimeScope",
                                                      [](UITackleBoxDetailLifeTimeScope&, const nlohmann::json&) {});
  // This page's footer key is FooterButtonAreaObj, as on the box page, while the tackle page reads
  // footerArea. Template blocks copied between pages need such keys adapted, since an unknown key
  // is ignored here.
  plat::ComponentRegistry::Register<UIOtherDetail>("UIOtherDetail", [](UIOtherDetail& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    DetailPageLink(j, "raritySymbol", ui.raritySymbol);
    DetailPageLink(j, "assetIdTxt", ui.assetIdTxt);
    DetailPageLink(j, "sellLabel", ui.sellLabel);
    DetailPageLink(j, "urlImage", ui.urlImage);
    DetailPageLink(j, "titleText", ui.titleText);
    DetailPageLink(j, "shelfModeButtons", ui.shelfModeButtons);
    DetailPageLink(j, "sellModeButtons", ui.sellModeButtons);
    DetailPageLink(j, "FooterButtonAreaObj", ui.FooterButtonAreaObj);
    DetailPageLink(j, "sellButton", ui.sellButton);
    DetailPageLink(j, "sellInactiveBtn", ui.sellInactiveBtn);
    DetailPageLink(j, "transferButton", ui.transferButton);
    DetailPageLink(j, "transferInactiveBtn", ui.transferInactiveBtn);
    DetailPageLink(j, "zoneNumImage", ui.zoneNumImage);
    DetailPageLink(j, "weightArea", ui.weightArea);
    DetailPageLink(j, "weightTxt", ui.weightTxt);
    DetailPageLink(j, "skillArea", ui.skillArea);
    DetailPageLink(j, "skillEffectRaritySymbol", ui.skillEffectRaritySymbol);
    DetailPageLink(j, "skillRangeRaritySymbol", ui.skillRangeRaritySymbol);
    DetailPageLink(j, "skillEffectValue", ui.skillEffectValue);
    DetailPageLink(j, "skillRangeValue", ui.skillRangeValue);
    DetailPageLink(j, "skillPowerValue", ui.skillPowerValue);
    DetailPageLink(j, "skillEffectHelpPopup", ui.skillEffectHelpPopup);
    DetailPageLink(j, "itemImage", ui.itemImage);
    DetailPageLink(j, "noSkillImage", ui.noSkillImage);
    DetailPageLink(j, "leftArrowButton", ui.leftArrowButton);
    DetailPageLink(j, "rightArrowButton", ui.rightArrowButton);
    // titleRect and titleText are independent links, as are sellLabelRect, sellLabelCanvasGroup
    // and sellLabel. Each needs its own path in the template even where several point at the same
    // object.
    DetailPageLink(j, "titleRect", ui.titleRect);
    DetailPageLink(j, "sellLabelRect", ui.sellLabelRect);
    DetailPageLink(j, "sellLabelCanvasGroup", ui.sellLabelCanvasGroup);
    DetailPageLink(j, "revokeButton", ui.revokeButton);
    DetailPageLink(j, "editPriceButton", ui.editPriceButton);
    DetailPageLink(j, "skillEffectInfoButton", ui.skillEffectInfoButton);
    ui.stateSettings = j.value("stateSettings", ui.stateSettings);
  });
  plat::ComponentRegistry::Register<UIOtherDetailLifeTimeScope>("UIOtherDetailLifeTimeScope",
                                                      [](UIOtherDetailLifeTimeScope&, const nlohmann::json&) {});
  // The row's reader does not call ReadTemplateFields as the three page readers do; its four links
  // are all it takes from the JSON.
  plat::ComponentRegistry::Register<UITackleDetailCheckLevel>(
      "UITackleDetailCheckLevel", [](UITackleDetailCheckLevel& row, const nlohmann::json& j) {
        DetailPageLink(j, "txtLevelTitle", row.txtLevelTitle);
        DetailPageLink(j, "imgCheckFrame", row.imgCheckFrame);
        DetailPageLink(j, "imgCheck", row.imgCheck);
        DetailPageLink(j, "gameObjectImgCheck", row.gameObjectImgCheck);
      });
}

}  // namespace nerolu
