/*
 * Ties component names to C++ control classes and to the code that fills each new control from its
 * JSON record. RegisterAll hands plat::ComponentRegistry a name and a small reader for each class;
 * a reader gets the control and its JSON object and copies the keys it knows into the members. The
 * readers are built from a few helpers: Link and LinkList for references to other components,
 * Value for plain data, EaseValue for the easing number, and two helpers for link sets that cards
 * have in common. The helpers leave a member alone when its key is missing, so defaults set in the
 * control classes stay in force. Some classes and whole groups of controls register through
 * functions of their own, which RegisterAll also calls.
 */
#include "game/ui/GameUIComponentRegistry.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/status/UITackleHp.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/other/UIOtherDetailInfo.h"
#include "game/ui/card/shop/BonusBalloon.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/card/ticket/UITicketDetailInfo.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "game/ui/list/kinds/ListKindComponentRegistry.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/ui/list/scroll/ScrollListComponentRegistry.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/button/UILongTapButton.h"
#include "game/ui/dialog/UIDialogLongPressClose.h"
#include "game/ui/controls/display/UICommonTips.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/controls/display/UIVolumeSetting.h"
#include "game/ui/controls/gauge/UICircleGauge.h"
#include "game/ui/controls/gauge/UIGauge.h"
#include "game/ui/controls/image/UIAnimatableComponent.h"
#include "game/ui/controls/image/UIPreviewImg.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/input/InputFieldValidator.h"
#include "game/ui/controls/input/UIErrorSpeechBubble.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/controls/point/UIAddPointValue.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "game/ui/controls/text/AdjustTextWidth.h"
#include "game/ui/controls/text/MaxRatioWidthLayoutElement.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/facade/UIUtilRegistrations.h"
#include "game/ui/frame/FrameComponentRegistry.h"
#include "game/ui/help/HelpComponentRegistry.h"
#include "game/ui/parts/wallet/UIBackupKey.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhrase.h"
#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "game/ui/parts/wallet/UISecretPhraseInputField.h"
#include "game/ui/parts/wallet/WalletRowsComponentRegistry.h"
#include "game/ui/sortfilter/SortFilterComponentRegistry.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

/// A link given as a path from the control's object.
template <class T>
void Link(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // Anything but a string (missing key, null, number, object) is passed over without an error, so
  // the link stays as the control's constructor left it. Only the path is handed over here;
  // nothing is looked up, so a path that matches no object does not show up at this point.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// A plain field, converted to the member's own type: T is deduced from the member, so changing a
// member's type in its class also changes what JSON is accepted here. The type needs a nlohmann
// conversion.
template <class T>
void Value(const nlohmann::json& j, const char* key, T& value) {
  // Missing and null both mean "keep the default". Unlike Link, a present value of an unfit type
  // is not skipped: get<T> throws nlohmann::json::type_error, for example on the string "200" for
  // a numeric member. The conversion runs before the assignment, so the member still has its old
  // value when that happens.
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) value = it->get<T>();
}

/// A list of links given as paths from the control's object.
template <class T>
void LinkList(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& links) {
  // find on a JSON value that isn't an object returns end(), so a record of the wrong shape ends
  // in the return below just as a missing key does.
  const auto it = j.find(key);
  // A single string in place of an array is not taken as a list of one: "stars": "A" adds nothing,
  // while "stars": ["A"] adds one link.
  if (it == j.end() || !it->is_array()) return;
  // Links are appended in file order, after whatever the vector already holds. Entries that aren't
  // strings leave no gap, so later ones move up: ["A", null, "B"] gives two links, with "B" at
  // index 1 rather than 2. Code that reads the vector by index therefore depends on an array made
  // of strings alone.
  for (const auto& path : *it)
    if (path.is_string()) links.emplace_back().SetPath(path.get<std::string>());
}

/// The scene parts every card shares.
void CardBaseLinks(CommonListItemDetailInfoBase& c, const nlohmann::json& j) {
  // The keys sit in the same flat object as the card's own keys, so a card class must not use one
  // of these eight names for something else. The parameter is the base class, so a control can be
  // passed only if it derives from CommonListItemDetailInfoBase; a key renamed here changes for
  // all the cards that call this.
  Link(j, "bgRect", c.bgRect);
  Link(j, "selectButtonRect", c.selectButtonRect);
  Link(j, "selectExpansionButton", c.selectExpansionButton);
  Link(j, "selectedRect", c.selectedRect);
  Link(j, "backClickExpansionButton", c.backClickExpansionButton);
  Link(j, "backClickRect", c.backClickRect);
  Link(j, "setInfoArea", c.setInfoArea);
  Link(j, "setInfoText", c.setInfoText);
}

/// The scene parts the four recipe cards share.
void RecipeCardLinks(UIRecipeDetailInfoBase& c, const nlohmann::json& j) {
  // Brings in the base card's links, so the recipe readers below call this function alone and not
  // CardBaseLinks as well.
  CardBaseLinks(c, j);
  Link(j, "imgNewIcon", c.imgNewIcon);
  Link(j, "zavoCountDisplayGroup", c.zavoCountDisplayGroup);
  Link(j, "craftButton", c.craftButton);
}

// The easing curve under the fixed key "easeType". It has its own helper because the member is an
// enum that the data stores as a number.
void EaseValue(const nlohmann::json& j, kiv::Ease& ease) {
  // is_number_integer accepts signed and unsigned integers but not 3.0 or "3", which leave the
  // default easing. The number is cast as it stands, so the data has to follow the numbering of
  // kiv::Ease, and reordering that enum would change the meaning of stored records.
  if (const auto it = j.find("easeType"); it != j.end() && it->is_number_integer())
    ease = static_cast<kiv::Ease>(it->get<int>());
}

}  // namespace

// Each block names a class twice: as the template argument and as the string by which data refers
// to it. The compiler checks the members used in a reader but not the key strings, and a key that
// no reader asks for is ignored silently, so a renamed key shows only as a control that keeps its
// default. The lambdas capture nothing and work purely on the two arguments they are given. Keys
// are found by name, so the order of lines within a reader follows the class and not the data.
void GameUIComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<UIText>("UIText", [](UIText& c, const nlohmann::json& j) {
    // A record needs only the keys that differ from the defaults. With {"text": "Label",
    // "maxWidth": 200} the text link gets the path "Label" and maxWidth becomes 200, while the
    // other seven members keep what UIText gave them.
    Link(j, "text", c.text);
    Link(j, "horizontalLayoutGroup", c.horizontalLayoutGroup);
    Value(j, "originalWidth", c.originalWidth);
    Value(j, "maxWidth", c.maxWidth);
    Value(j, "isSkipAdjustWidth", c.isSkipAdjustWidth);
    // The key is spelled "Resister" here and in AdjustTextWidth, exactly as the member is. Data
    // must use this spelling; changing the string on one side only would make the setting fall
    // back to its default without any error.
    Value(j, "isResisterAdjustWidthEvent", c.isResisterAdjustWidthEvent);
    Value(j, "isOverrideWidth", c.isOverrideWidth);
    Value(j, "isDynamicMaxWidthAdjust", c.isDynamicMaxWidthAdjust);
    Value(j, "isWrapWhenOverMaxWidth", c.isWrapWhenOverMaxWidth);
  });
  ComponentRegistry::Register<AdjustTextWidth>("AdjustTextWidth", [](AdjustTextWidth& c, const nlohmann::json& j) {
    Link(j, "text", c.text);
    Value(j, "isResisterAdjustWidthEvent", c.isResisterAdjustWidthEvent);
  });
  ComponentRegistry::Register<MaxRatioWidthLayoutElement>(
      "MaxRatioWidthLayoutElement", [](MaxRatioWidthLayoutElement& c, const nlohmann::json& j) {
        Link(j, "targetText", c.targetText);
        Link(j, "baseRectTransform", c.baseRectTransform);
        Link(j, "opponentText", c.opponentText);
        // The three numbers are independent: {"maxWidthRatio": 0.5} sets the ratio and leaves
        // priority and reservedWidth at their defaults. No range is checked and nothing is scaled
        // here.
        Value(j, "maxWidthRatio", c.maxWidthRatio);
        Value(j, "priority", c.priority);
        Value(j, "reservedWidth", c.reservedWidth);
      });
  ComponentRegistry::Register<UIButton>("UIButton", [](UIButton& c, const nlohmann::json& j) {
    Link(j, "text", c.text);
    Link(j, "image", c.image);
    Link(j, "button", c.button);
    // Flags must be JSON true or false. nlohmann does not turn 0 or 1 into a bool, so a number
    // here throws instead of setting the flag.
    Value(j, "isScaleAnimationDisable", c.isScaleAnimationDisable);
    Value(j, "isScaleAnimationNotAwait", c.isScaleAnimationNotAwait);
  });
  // This control takes nothing from its record, yet it still needs an entry so that data can name
  // it. The empty reader ignores whatever keys the record holds.
  ComponentRegistry::Register<UIDialogLongPressClose>(
      "UIDialogLongPressClose", [](UIDialogLongPressClose&, const nlohmann::json&) {});
  ComponentRegistry::Register<UILongTapButton>("UILongTapButton", [](UILongTapButton& c, const nlohmann::json& j) {
    Link(j, "button", c.button);
    // Both times are stored as the data gives them, with no conversion or lower limit at this
    // point.
    Value(j, "pressMs", c.pressMs);
    Value(j, "intervalMs", c.intervalMs);
  });
  ComponentRegistry::Register<UIUrlImage>("UIUrlImage", [](UIUrlImage& c, const nlohmann::json& j) {
    Link(j, "itemImage", c.itemImage);
    Link(j, "loadingImage", c.loadingImage);
    Link(j, "failedText", c.failedText);
  });
  ComponentRegistry::Register<UITokenImg>("UITokenImg", [](UITokenImg& c, const nlohmann::json& j) {
    Link(j, "drawingImage", c.drawingImage);
  });
  ComponentRegistry::Register<UIPreviewImg>("UIPreviewImg", [](UIPreviewImg& c, const nlohmann::json& j) {
    Link(j, "drawingImage", c.drawingImage);
  });
  ComponentRegistry::Register<UIAnimatableComponent>(
      "UIAnimatableComponent", [](UIAnimatableComponent& c, const nlohmann::json& j) {
        Link(j, "simpleAnimation", c.simpleAnimation);
        // The key starts with a small letter although the member is CurrentAnimState, so don't
        // derive one from the other when editing. The member's type decides which JSON is
        // accepted, as with other Value fields.
        Value(j, "currentAnimState", c.CurrentAnimState);
      });
  ComponentRegistry::Register<UIGauge>("UIGauge", [](UIGauge& c, const nlohmann::json& j) {
    Link(j, "addValue", c.addValue);
    Link(j, "currentValue", c.currentValue);
    // easeType is read through EaseValue and not Value, so a wrong type leaves the default easing
    // instead of throwing.
    EaseValue(j, c.easeType);
  });
  ComponentRegistry::Register<UICircleGauge>("UICircleGauge", [](UICircleGauge& c, const nlohmann::json& j) {
    // One link for each picture, each under its own key rather than in an array, so a missing
    // picture leaves just that link unset and can't shift the others.
    Link(j, "imgLegendary", c.imgLegendary);
    Link(j, "imgEpic", c.imgEpic);
    Link(j, "imgRare", c.imgRare);
    Link(j, "imgUncommon", c.imgUncommon);
    Link(j, "imgWhale", c.imgWhale);
    EaseValue(j, c.easeType);
  });
  ComponentRegistry::Register<UIBuyZavo>("UIBuyZavo", [](UIBuyZavo& c, const nlohmann::json& j) {
    // isBuyEth and guidePageUrl are plain data, while button is a path to another component. A bad
    // type in the first two throws, but a bad type for button is ignored.
    Value(j, "isBuyEth", c.isBuyEth);
    Value(j, "guidePageUrl", c.guidePageUrl);
    Link(j, "button", c.button);
  });
  // These three classes supply their own registration, so their names and keys are found in the
  // classes themselves. A new field for one of them is added there, not here.
  UIEnterPasscode::RegisterComponent();
  UIDisplaySecretPhrase::RegisterComponent();
  UISecretPhraseInputField::RegisterComponent();
  ComponentRegistry::Register<UIBackupKey>("UIBackupKey", [](UIBackupKey& c, const nlohmann::json& j) {
    Link(j, "backupKey", c.backupKey);
    Link(j, "button", c.button);
  });
  ComponentRegistry::Register<UITimerText>("UITimerText", [](UITimerText& c, const nlohmann::json& j) {
    Link(j, "timerText", c.timerText);
  });
  ComponentRegistry::Register<UILevelUpText>("UILevelUpText", [](UILevelUpText& c, const nlohmann::json& j) {
    Link(j, "beforeLevelTxt", c.beforeLevelTxt);
    Link(j, "afterLevelTxt", c.afterLevelTxt);
  });
  ComponentRegistry::Register<UIVolumeSetting>("UIVolumeSetting", [](UIVolumeSetting& c, const nlohmann::json& j) {
    // Follows the same rules as LinkList: a missing key or a value that isn't an array adds
    // nothing, and the links keep the order of the array.
    if (const auto it = j.find("parameters"); it != j.end() && it->is_array()) {
      for (const auto& path : *it) {
        // Skipped entries take no slot, so ["A", 5, "B", "C"] yields three links and "C" ends up
        // at index 2.
        if (!path.is_string()) continue;
        c.parameters.emplace_back().SetPath(path.get<std::string>());
      }
    }
    Link(j, "minusButton", c.minusButton);
    Link(j, "plusButton", c.plusButton);
  });
  ComponentRegistry::Register<UICommonTips>("UICommonTips", [](UICommonTips& c, const nlohmann::json& j) {
    Link(j, "tipsImage", c.tipsImage);
    Link(j, "messageText", c.messageText);
    Link(j, "mainRoot", c.mainRoot);
    Link(j, "whiteImage", c.whiteImage);
  });
  ComponentRegistry::Register<UIPointValue>("UIPointValue", [](UIPointValue& c, const nlohmann::json& j) {
    Link(j, "title", c.title);
    Link(j, "gauge", c.gauge);
    Link(j, "value", c.value);
    // Shares the "easeType" key with the two gauges. The key belongs to this control's own record,
    // so a gauge linked through "gauge" keeps the easing from its own record.
    EaseValue(j, c.easeType);
  });
  ComponentRegistry::Register<UIPointIconAndValue>("UIPointIconAndValue", [](UIPointIconAndValue& c, const nlohmann::json& j) {
    Link(j, "txtValue", c.txtValue);
  });
  ComponentRegistry::Register<UIConsumePointValue>("UIConsumePointValue", [](UIConsumePointValue& c, const nlohmann::json& j) {
    Link(j, "titleTxt", c.titleTxt);
    Link(j, "valueTxt", c.valueTxt);
    Link(j, "unitTxt", c.unitTxt);
  });
  ComponentRegistry::Register<UIAddPointValue>("UIAddPointValue", [](UIAddPointValue& c, const nlohmann::json& j) {
    Link(j, "valueMaxText", c.valueMaxText);
    Link(j, "valueCurrentText", c.valueCurrentText);
    Link(j, "minusButton", c.minusButton);
    Link(j, "plusButton", c.plusButton);
  });
  ComponentRegistry::Register<UIInputField>("UIInputField", [](UIInputField& c, const nlohmann::json& j) {
    Link(j, "noBtnInputField", c.noBtnInputField);
    Link(j, "leftBtnInputField", c.leftBtnInputField);
    Link(j, "rightBtnInputField", c.rightBtnInputField);
    // Points at an InputFieldValidator, registered just below with a record of its own. That one
    // in turn links to a UIErrorSpeechBubble, so the three controls are joined by paths and not by
    // nested records.
    Link(j, "inputFieldValidator", c.inputFieldValidator);
  });
  ComponentRegistry::Register<InputFieldValidator>("InputFieldValidator", [](InputFieldValidator& c, const nlohmann::json& j) {
    Link(j, "bgImage", c.bgImage);
    Link(j, "inputField", c.inputField);
    Link(j, "errorSpeechBubble", c.errorSpeechBubble);
  });
  ComponentRegistry::Register<UIErrorSpeechBubble>("UIErrorSpeechBubble", [](UIErrorSpeechBubble& c, const nlohmann::json& j) {
    Link(j, "myCanvas", c.myCanvas);
    Link(j, "inputFieldBg", c.inputFieldBg);
    Link(j, "closeButton", c.closeButton);
    Link(j, "messageText", c.messageText);
    // A plain string and not a path, hence Value. A number here throws, whereas a number under one
    // of the links above would be passed over.
    Value(j, "sortingLayerName", c.sortingLayerName);
  });
  ComponentRegistry::Register<UIBuyButton>("UIBuyButton", [](UIBuyButton& c, const nlohmann::json& j) {
    Link(j, "tokenImg", c.tokenImg);
    Link(j, "priceValTxt", c.priceValTxt);
    Link(j, "buyButton", c.buyButton);
    Link(j, "buyButtonText", c.buyButtonText);
    Link(j, "strikeThroughRectTransform", c.strikeThroughRectTransform);
  });
  // Besides its two links this control takes two sprite names. The loop pairs each key with the
  // address of the member to fill, so one body serves both; the two members must have the same
  // type for the list of pairs to compile. A name given as a string replaces the member with a new
  // plat::Sprite that carries this name and an empty RgbaImage, so no pixels are loaded here. A
  // missing or non-string name leaves the member as it was.
  ComponentRegistry::Register<UIBlueSettingButton>("UIBlueSettingButton", [](UIBlueSettingButton& c, const nlohmann::json& j) {
    Link(j, "contentText", c.contentText);
    Link(j, "toggleImage", c.toggleImage);
    // The toggle's sprites by name (the vibration row's on and off pictures).
    for (auto [field, sprite] : {std::pair{"onToggleSprite", &c.onToggleSprite}, std::pair{"offToggleSprite", &c.offToggleSprite}})
      if (const auto it = j.find(field); it != j.end() && it->is_string())
        *sprite = std::make_shared<plat::Sprite>(it->get<std::string>(), plat::RgbaImage{});
  });
  ComponentRegistry::Register<UISettingButton>("UISettingButton", [](UISettingButton& c, const nlohmann::json& j) {
    Link(j, "contentText", c.contentText);
    Link(j, "volumeSetting", c.volumeSetting);
  });
  // Card parts.
  ComponentRegistry::Register<UIRaritySymbol>("UIRaritySymbol", [](UIRaritySymbol& c, const nlohmann::json& j) {
    Link(j, "imgBg", c.imgBg);
    // The two arrays are read separately and may differ in length; nothing here compares them.
    LinkList(j, "stars", c.stars);
    LinkList(j, "rarityImageArray", c.rarityImageArray);
  });
  ComponentRegistry::Register<UIRaritySymbolDirection>(
      "UIRaritySymbolDirection", [](UIRaritySymbolDirection& c, const nlohmann::json& j) {
        LinkList(j, "stars", c.stars);
        Link(j, "playableDirector", c.playableDirector);
      });
  ComponentRegistry::Register<UISellLabel>("UISellLabel", [](UISellLabel& c, const nlohmann::json& j) {
    Link(j, "tokenImg", c.tokenImg);
    Link(j, "priceValTxt", c.priceValTxt);
    Link(j, "soldDayTodayObj", c.soldDayTodayObj);
    Link(j, "soldDayNotTodayObj", c.soldDayNotTodayObj);
    // The localized text is a nested object, for example {"table": "Common", "key": "sold_day"}.
    // Without such an object soldDayLocalizeStringEvent stays as the control's constructor left
    // it.
    if (const auto it = j.find("soldDayLocalizeStringEvent"); it != j.end() && it->is_object()) {
      auto text = std::make_shared<plat::LocalizeStringEvent>();
      // A table that isn't a string is skipped and the default reference stays, but a key of the
      // wrong type throws from Value below.
      if (const auto table = it->find("table"); table != it->end() && table->is_string())
        text->table = plat::TableReference::ByName(table->get<std::string>());
      Value(*it, "key", text->key);
      // Handed over last, so if reading the key throws, the control never holds a half-filled
      // text.
      c.soldDayLocalizeStringEvent = std::move(text);
    }
  });
  ComponentRegistry::Register<PullToRequestFunction>(
      "PullToRequestFunction", [](PullToRequestFunction& c, const nlohmann::json& j) {
        Link(j, "scrollRect", c.scrollRect);
        // Distance and hold time are taken as they stand. Leaving either out keeps the default
        // from PullToRequestFunction, so a record may tune one without the other.
        Value(j, "pullDistanceRequiredRefresh", c.pullDistanceRequiredRefresh);
        Value(j, "holdDurationSeconds", c.holdDurationSeconds);
        Link(j, "loadingAnimator", c.loadingAnimator);
        Value(j, "alignScrollToTopBeforeRecache", c.alignScrollToTopBeforeRecache);
      });
  ComponentRegistry::Register<UICommonListFrame>("UICommonListFrame", [](UICommonListFrame& c, const nlohmann::json& j) {
    Link(j, "title", c.title);
    Link(j, "emptyListMessage", c.emptyListMessage);
    Link(j, "functionButton", c.functionButton);
    Link(j, "sortArrowButton", c.sortArrowButton);
    // The arrow sprites go through Value, so they are data of the frame itself. The links around
    // them are paths to components elsewhere in the tree.
    Value(j, "sortUpArrowSprite", c.sortUpArrowSprite);
    Value(j, "sortDownArrowSprite", c.sortDownArrowSprite);
    Link(j, "listScrollArea", c.listScrollArea);
    Value(j, "isParallelInstantiate", c.isParallelInstantiate);
    // Builds one DisplayListData per object in the array and skips other entries. [{"listType": 2,
    // "list": "a"}, 7] gives a single entry whose type is the CommonListType with the number 2.
    // Two objects with the same listType both stay in the vector, since nothing here looks for
    // duplicates.
    if (const auto it = j.find("displayList"); it != j.end() && it->is_array()) {
      for (const auto& entry : *it) {
        if (!entry.is_object()) continue;
        UICommonListFrame::DisplayListData data;
        if (const auto type = entry.find("listType"); type != entry.end() && type->is_number_integer())
          data.listType = static_cast<CommonListType>(type->get<int>());
        Value(entry, "list", data.list);
        // An entry is added even when listType or list is absent, so code that walks displayList
        // can meet entries that were only partly given. The move spares a copy, and data isn't
        // used again after it.
        c.displayList.push_back(std::move(data));
      }
    }
  });
  ComponentRegistry::Register<UIAssetId>("UIAssetId", [](UIAssetId& c, const nlohmann::json& j) { Link(j, "text", c.text); });
  ComponentRegistry::Register<UISkillValue>("UISkillValue", [](UISkillValue& c, const nlohmann::json& j) {
    Link(j, "imgSkillValueIcon", c.imgSkillValueIcon);
    Link(j, "txtSkillValue", c.txtSkillValue);
  });
  ComponentRegistry::Register<UITackleParts>("UITackleParts", [](UITackleParts& c, const nlohmann::json& j) {
    // Sprite arrays are read with Value, which differs from LinkList in two ways: the whole array
    // replaces the member instead of being appended, and an unfit value throws instead of being
    // dropped.
    Value(j, "lureIconSpriteArray", c.lureIconSpriteArray);
    Value(j, "reelIconSpriteArray", c.reelIconSpriteArray);
    Value(j, "effectIconSpriteArray", c.effectIconSpriteArray);
    Value(j, "rangeIconSpriteArray", c.rangeIconSpriteArray);
    Value(j, "sameLureTypeIconSpriteArray", c.sameLureTypeIconSpriteArray);
    Link(j, "partsIcon", c.partsIcon);
    Link(j, "partsName", c.partsName);
  });
  ComponentRegistry::Register<UITackleHp>("UITackleHp", [](UITackleHp& c, const nlohmann::json& j) {
    // The two image arrays are paths to components, while hpStageSpriteArray below is data, so the
    // first two skip bad entries and the third does not.
    LinkList(j, "hpImageArray", c.hpImageArray);
    LinkList(j, "hpStageImageArray", c.hpStageImageArray);
    Value(j, "hpStageSpriteArray", c.hpStageSpriteArray);
    EaseValue(j, c.easeType);
    Value(j, "addAnimFade", c.addAnimFade);
    Link(j, "animationPlayer", c.animationPlayer);
  });
  ComponentRegistry::Register<UITackleStatus>("UITackleStatus", [](UITackleStatus& c, const nlohmann::json& j) {
    Link(j, "levelTxt", c.levelTxt);
    // Links to a UITackleHp component, which has a record of its own. Its addAnimFade and
    // animationPlayer are separate from the ones read here, even though the keys have the same
    // names.
    Link(j, "tackleHp", c.tackleHp);
    Value(j, "addAnimFade", c.addAnimFade);
    Link(j, "animationPlayer", c.animationPlayer);
  });
  ComponentRegistry::Register<UITackleDetailInfo>("UITackleDetailInfo", [](UITackleDetailInfo& c, const nlohmann::json& j) {
    // The base links come from the shared helper; the rest is this card's own. The keys starting
    // with "trade" fill a second set of parts beside the plain ones, and neither set falls back to
    // the other: a record with raritySymbol but no tradeRaritySymbol leaves the latter unset.
    CardBaseLinks(c, j);
    Link(j, "bg", c.bg);
    Link(j, "tradeBg", c.tradeBg);
    Link(j, "noneBg", c.noneBg);
    Link(j, "idArea", c.idArea);
    Link(j, "levelArea", c.levelArea);
    Link(j, "marketStatusArea", c.marketStatusArea);
    Link(j, "pointArea", c.pointArea);
    Link(j, "mintArea", c.mintArea);
    Link(j, "buyArea", c.buyArea);
    Link(j, "imgNewIcon", c.imgNewIcon);
    Link(j, "imgBatch", c.imgBatch);
    Link(j, "setRect", c.setRect);
    Link(j, "raritySymbol", c.raritySymbol);
    Link(j, "urlImage", c.urlImage);
    Link(j, "zoneNumImage", c.zoneNumImage);
    Link(j, "imgZoneSwap", c.imgZoneSwap);
    Link(j, "sellLabel", c.sellLabel);
    // Paths to UITackleParts components. Their order in the record is their order in the vector,
    // as it is for tradeTacklePartsArray further down.
    LinkList(j, "tacklePartsArray", c.tacklePartsArray);
    Link(j, "tackleStatus", c.tackleStatus);
    Link(j, "levelUpBalloon", c.levelUpBalloon);
    Link(j, "mintBalloon", c.mintBalloon);
    Link(j, "levelUpTimer", c.levelUpTimer);
    Link(j, "mintableTimer", c.mintableTimer);
    Link(j, "assetId", c.assetId);
    Link(j, "lua", c.lua);
    Link(j, "reel", c.reel);
    Link(j, "line", c.line);
    Link(j, "rod", c.rod);
    LinkList(j, "levelValueList", c.levelValueList);
    LinkList(j, "mintValueList", c.mintValueList);
    Link(j, "buyButton", c.buyButton);
    Link(j, "tradeRaritySymbol", c.tradeRaritySymbol);
    Link(j, "tradeId", c.tradeId);
    Link(j, "tradeUrlImage", c.tradeUrlImage);
    Link(j, "tradeSellLabel", c.tradeSellLabel);
    LinkList(j, "tradeTacklePartsArray", c.tradeTacklePartsArray);
    Link(j, "tackleHp", c.tackleHp);
  });
  ComponentRegistry::Register<UITackleBoxDetailInfo>(
      "UITackleBoxDetailInfo", [](UITackleBoxDetailInfo& c, const nlohmann::json& j) {
        // The links shared by all cards, followed by a plain and a "trade" set as in
        // UITackleDetailInfo, though with fewer parts.
        CardBaseLinks(c, j);
        Link(j, "bg", c.bg);
        Link(j, "tradeBg", c.tradeBg);
        Link(j, "raritySymbol", c.raritySymbol);
        Link(j, "urlImage", c.urlImage);
        Link(j, "assetIdArea", c.assetIdArea);
        Link(j, "assetId", c.assetId);
        Link(j, "imgNewIcon", c.imgNewIcon);
        Link(j, "sellLabel", c.sellLabel);
        Link(j, "lineArea", c.lineArea);
        Link(j, "buyArea", c.buyArea);
        Link(j, "buyButton", c.buyButton);
        Link(j, "tradeRaritySymbol", c.tradeRaritySymbol);
        Link(j, "tradeId", c.tradeId);
        Link(j, "tradeUrlImage", c.tradeUrlImage);
        Link(j, "tradeSellLabel", c.tradeSellLabel);
      });
  ComponentRegistry::Register<UITackleBoxDetailInfoPattern2>(
      "UITackleBoxDetailInfoPattern2", [](UITackleBoxDetailInfoPattern2& c, const nlohmann::json& j) {
        // This reader does not call CardBaseLinks, so keys such as bgRect or selectButtonRect have
        // no effect in a UITackleBoxDetailInfoPattern2 record.
        Link(j, "txtRarity", c.txtRarity);
        Link(j, "imgTackleBox", c.imgTackleBox);
        Link(j, "assetId", c.assetId);
      });
  ComponentRegistry::Register<UIItemDetailInfo>("UIItemDetailInfo", [](UIItemDetailInfo& c, const nlohmann::json& j) {
    CardBaseLinks(c, j);
    Link(j, "skillEffectRaritySymbol", c.skillEffectRaritySymbol);
    Link(j, "skillRangeRaritySymbol", c.skillRangeRaritySymbol);
    Link(j, "skillEffectValue", c.skillEffectValue);
    Link(j, "skillRangeValue", c.skillRangeValue);
    Link(j, "skillRangeLayoutGroup", c.skillRangeLayoutGroup);
    Link(j, "skillPowerValue", c.skillPowerValue);
    Link(j, "imgNewIcon", c.imgNewIcon);
    Link(j, "urlImage", c.urlImage);
    Link(j, "itemNameTxt", c.itemNameTxt);
    Link(j, "zoneNumImage", c.zoneNumImage);
    Link(j, "zoneSwapImage", c.zoneSwapImage);
  });
  ComponentRegistry::Register<UILandImage>("UILandImage", [](UILandImage& c, const nlohmann::json& j) {
    Link(j, "imgLand", c.imgLand);
    Link(j, "imgIconExclamation", c.imgIconExclamation);
  });
  ComponentRegistry::Register<UILandDetailInfo>("UILandDetailInfo", [](UILandDetailInfo& c, const nlohmann::json& j) {
    CardBaseLinks(c, j);
    Link(j, "txtTitle", c.txtTitle);
    // Refers to a UILandImage component, registered above with its own two links; its pictures are
    // set in that record and not in this one.
    Link(j, "landImage", c.landImage);
    Link(j, "playerRatioTxt", c.playerRatioTxt);
    Link(j, "playerRatioGauge", c.playerRatioGauge);
    Link(j, "commissionPercentText", c.commissionPercentText);
    Link(j, "zavoRateGauge", c.zavoRateGauge);
    Link(j, "zoneNumImage", c.zoneNumImage);
    Link(j, "imgZoneSwap", c.imgZoneSwap);
  });
  ComponentRegistry::Register<UIOtherDetailInfo>("UIOtherDetailInfo", [](UIOtherDetailInfo& c, const nlohmann::json& j) {
    CardBaseLinks(c, j);
    Link(j, "bg", c.bg);
    Link(j, "tradeBg", c.tradeBg);
    Link(j, "raritySymbol", c.raritySymbol);
    Link(j, "imgNewIcon", c.imgNewIcon);
    Link(j, "urlImage", c.urlImage);
    Link(j, "squidImage", c.squidImage);
    Link(j, "whaleImage", c.whaleImage);
    Link(j, "itemImage", c.itemImage);
    Link(j, "otherNameTxt", c.otherNameTxt);
    Link(j, "zoneNumImage", c.zoneNumImage);
    Link(j, "weightTxt", c.weightTxt);
    Link(j, "weightArea", c.weightArea);
    Link(j, "sellLabel", c.sellLabel);
    Link(j, "lineArea", c.lineArea);
    Link(j, "buyArea", c.buyArea);
    Link(j, "buyButton", c.buyButton);
    Link(j, "tradeRaritySymbol", c.tradeRaritySymbol);
    Link(j, "tradeId", c.tradeId);
    Link(j, "tradeUrlImage", c.tradeUrlImage);
    Link(j, "tradeSellLabel", c.tradeSellLabel);
  });
  ComponentRegistry::Register<UIDetailInfoDisplayParts>(
      "UIDetailInfoDisplayParts", [](UIDetailInfoDisplayParts& c, const nlohmann::json& j) {
        // Three paths to card components that are registered above under their own names. Each is
        // optional on its own, and this reader does not require that just one of them is given.
        Link(j, "tackleDetailInfo", c.tackleDetailInfo);
        Link(j, "tackleBoxDetailInfo", c.tackleBoxDetailInfo);
        Link(j, "otherDetailInfo", c.otherDetailInfo);
      });
  ComponentRegistry::Register<UIShopDetailInfo>("UIShopDetailInfo", [](UIShopDetailInfo& c, const nlohmann::json& j) {
    CardBaseLinks(c, j);
    Link(j, "titleText", c.titleText);
    Link(j, "urlImage", c.urlImage);
    Link(j, "itemExplanationText", c.itemExplanationText);
    Link(j, "balloonArea", c.balloonArea);
    Link(j, "stockQuantityText", c.stockQuantityText);
    Link(j, "ticketBalloonArea", c.ticketBalloonArea);
    Link(j, "ticketStockText", c.ticketStockText);
    Link(j, "buyButton", c.buyButton);
    Link(j, "buyButtonText", c.buyButtonText);
    Link(j, "scrollRect", c.scrollRect);
    Link(j, "scrollViewImage", c.scrollViewImage);
    Link(j, "bonusBalloon", c.bonusBalloon);
    Link(j, "bonusBalloonText", c.bonusBalloonText);
    Link(j, "bonusIcon", c.bonusIcon);
    // The layout numbers of the balloon, each with its own default in UIShopDetailInfo. They are
    // not checked against each other here, so a change to one, such as the maximum width, should
    // be weighed together with the icon width and margin.
    Value(j, "bonusBalloonMaxWidth", c.bonusBalloonMaxWidth);
    Value(j, "bonusIconWidth", c.bonusIconWidth);
    Value(j, "bonusIconTextMargin", c.bonusIconTextMargin);
    Value(j, "bonusBalloonVerticalPadding", c.bonusBalloonVerticalPadding);
    Value(j, "bonusBalloonMinHeight", c.bonusBalloonMinHeight);
  });
  ComponentRegistry::Register<BonusBalloonAnimation>(
      "BonusBalloonAnimation", [](BonusBalloonAnimation& c, const nlohmann::json& j) {
        Link(j, "target", c.target);
        Value(j, "amplitude", c.amplitude);
        Value(j, "period", c.period);
      });
  ComponentRegistry::Register<UIZavoDetailInfo>("UIZavoDetailInfo", [](UIZavoDetailInfo& c, const nlohmann::json& j) {
    CardBaseLinks(c, j);
    Link(j, "raritySymbol", c.raritySymbol);
    Link(j, "imgNewIcon", c.imgNewIcon);
    Link(j, "urlImage", c.urlImage);
    Link(j, "zavoNameTxt", c.zavoNameTxt);
    Link(j, "weightTxt", c.weightTxt);
    // Same shape and same rules as soldDayLocalizeStringEvent of UISellLabel: an object with
    // "table" and "key", built aside and handed over only once it has been read.
    if (const auto it = j.find("weightLocalizeStringEvent"); it != j.end() && it->is_object()) {
      auto text = std::make_shared<plat::LocalizeStringEvent>();
      if (const auto table = it->find("table"); table != it->end() && table->is_string())
        text->table = plat::TableReference::ByName(table->get<std::string>());
      Value(*it, "key", text->key);
      c.weightLocalizeStringEvent = std::move(text);
    }
  });
  ComponentRegistry::Register<UIZavoTabButton>("UIZavoTabButton", [](UIZavoTabButton& c, const nlohmann::json& j) {
    // A tab button also derives from the card base class, so it accepts the shared card links in
    // addition to its own three.
    CardBaseLinks(c, j);
    Link(j, "button", c.button);
    Link(j, "urlImage", c.urlImage);
    Link(j, "allText", c.allText);
  });
  ComponentRegistry::Register<UIZavoCountDisplay>("UIZavoCountDisplay", [](UIZavoCountDisplay& c, const nlohmann::json& j) {
    Link(j, "urlImage", c.urlImage);
    // Three lists filled independently. A non-string entry in one of them shortens that list
    // alone, so the same index would then no longer stand for the same place in the record across
    // the three.
    LinkList(j, "zavoImage", c.zavoImage);
    LinkList(j, "zavoCountTxt", c.zavoCountTxt);
    LinkList(j, "frameImage", c.frameImage);
  });
  ComponentRegistry::Register<UIZavoCountDisplayGroup>(
      "UIZavoCountDisplayGroup", [](UIZavoCountDisplayGroup& c, const nlohmann::json& j) {
        // Despite their names both prefab members are ordinary links and are read as paths, not as
        // template addresses.
        Link(j, "parentPrefab", c.parentPrefab);
        Link(j, "zavoCountDisplayPrefab", c.zavoCountDisplayPrefab);
      });
  ComponentRegistry::Register<UIItemCraftDetailInfo>(
      "UIItemCraftDetailInfo", [](UIItemCraftDetailInfo& c, const nlohmann::json& j) {
        // Covers the base card links and the recipe parts in one call; only what is special to
        // this card follows.
        RecipeCardLinks(c, j);
        Link(j, "urlImage", c.urlImage);
        Link(j, "urlImageRect", c.urlImageRect);
        Link(j, "skillArea", c.skillArea);
        Link(j, "skillEffectIcon", c.skillEffectIcon);
        Link(j, "skillRangeIcon", c.skillRangeIcon);
        Link(j, "itemNameTxt", c.itemNameTxt);
      });
  ComponentRegistry::Register<UITokenCraftDetailInfo>(
      "UITokenCraftDetailInfo", [](UITokenCraftDetailInfo& c, const nlohmann::json& j) {
        RecipeCardLinks(c, j);
        Link(j, "nameText", c.nameText);
        Link(j, "tokenImg", c.tokenImg);
      });
  ComponentRegistry::Register<UICapsuleCraftDetailInfo>(
      "UICapsuleCraftDetailInfo", [](UICapsuleCraftDetailInfo& c, const nlohmann::json& j) {
        RecipeCardLinks(c, j);
        // Same keys as UIAvatarCraftDetailInfo below, but the classes are separate, so a field
        // added to one has to be added to the other by hand if both need it.
        Link(j, "urlImage", c.urlImage);
        Link(j, "nameTxt", c.nameTxt);
      });
  ComponentRegistry::Register<UIAvatarCraftDetailInfo>(
      "UIAvatarCraftDetailInfo", [](UIAvatarCraftDetailInfo& c, const nlohmann::json& j) {
        RecipeCardLinks(c, j);
        Link(j, "urlImage", c.urlImage);
        Link(j, "nameTxt", c.nameTxt);
      });
  ComponentRegistry::Register<UITicketDetailInfo>("UITicketDetailInfo", [](UITicketDetailInfo& c, const nlohmann::json& j) {
    CardBaseLinks(c, j);
    Link(j, "urlImage", c.urlImage);
    Link(j, "nameTxt", c.nameTxt);
    Link(j, "amountTxt", c.amountTxt);
    Link(j, "lockAmountArea", c.lockAmountArea);
    Link(j, "lockAmountTxt", c.lockAmountTxt);
  });
  ComponentRegistry::Register<UICommonTackleList>(
      "UICommonTackleList", [](UICommonTackleList& c, const nlohmann::json& j) { Link(j, "refreshFunction", c.refreshFunction); });
  ComponentRegistry::Register<UICommonTackleListItem>(
      "UICommonTackleListItem", [](UICommonTackleListItem& c, const nlohmann::json& j) {
        Link(j, "simpleAnimation", c.simpleAnimation);
        Link(j, "tackleDetailLeft", c.tackleDetailLeft);
        Link(j, "tackleDetailRight", c.tackleDetailRight);
        // Stored as a number of CommonListType, like listType in UICommonListFrame. Anything that
        // isn't an integer leaves the item's default, and the number is cast without a lookup, so
        // the enum's numbering is part of the data format.
        if (const auto it = j.find("displayListType"); it != j.end() && it->is_number_integer())
          c.displayListType = static_cast<CommonListType>(it->get<int>());
      });
  // The remaining groups keep their names and keys in their own registries. A control that belongs
  // to one of them is added there, and a new group needs a call here, or its names would not be
  // registered by this function.
  ListKindComponentRegistry::RegisterAll();
  ScrollListComponentRegistry::RegisterAll();
  FrameComponentRegistry::RegisterAll();
  HelpComponentRegistry::RegisterAll();
  SortFilterComponentRegistry::RegisterAll();
  WalletRowsComponentRegistry::RegisterAll();
  UIUtilRegistrations::RegisterComponents();
}

}  // namespace nerolu
