#pragma once
// GameUIComponentRegistry: registers the common controls with plat::ComponentRegistry, so
// that templates can hold them. Links to other components are paths from the control's
// object ("Label", "../Icon"; see ComponentLink); other fields are their values:
//   "UIText"        {"text", "horizontalLayoutGroup", "originalWidth", "maxWidth",
//                    "isSkipAdjustWidth", "isResisterAdjustWidthEvent", "isOverrideWidth",
//                    "isDynamicMaxWidthAdjust", "isWrapWhenOverMaxWidth"}
//   "AdjustTextWidth" {"text", "isResisterAdjustWidthEvent"}
//   "MaxRatioWidthLayoutElement" {"targetText", "baseRectTransform", "opponentText",
//                    "maxWidthRatio", "priority", "reservedWidth"}
//   "UIButton"      {"text", "image", "button", "isScaleAnimationDisable", "isScaleAnimationNotAwait"}
//   "UILongTapButton" {"button", "pressMs", "intervalMs"}, "UIDialogLongPressClose" (no fields)
//   "UIUrlImage" {"itemImage", "loadingImage", "failedText"}, "UITokenImg" and
//   "UIPreviewImg" {"drawingImage"}, "UIAnimatableComponent" {"simpleAnimation"},
//   "UIGauge" {"addValue", "currentValue"}, "UICircleGauge" {"imgLegendary", "imgEpic",
//   "imgRare", "imgUncommon", "imgWhale"}, "UITimerText" {"timerText"},
//   "UILevelUpText" {"beforeLevelTxt", "afterLevelTxt"}, "UIVolumeSetting"
//   {"parameters": [...], "minusButton", "plusButton"}, "UICommonTips" {"tipsImage",
//   "messageText", "mainRoot", "whiteImage"}, "UIPointValue" {"title", "gauge", "value"},
//   "UIPointIconAndValue" {"txtValue"}, "UIConsumePointValue" {"titleTxt", "valueTxt",
//   "unitTxt"}, "UIAddPointValue" {"valueMaxText", "valueCurrentText", "minusButton",
//   "plusButton"}, "UIInputField" {"noBtnInputField", "leftBtnInputField",
//   "rightBtnInputField", "inputFieldValidator"}, "InputFieldValidator" {"bgImage",
//   "inputField", "errorSpeechBubble"}, "UIErrorSpeechBubble" {"myCanvas", "inputFieldBg",
//   "closeButton", "messageText", "sortingLayerName"}, "UIBuyButton" {"tokenImg",
//   "priceValTxt", "buyButton", "buyButtonText", "strikeThroughRectTransform"},
//   "UIBlueSettingButton" {"contentText", "toggleImage"}, "UISettingButton"
//   {"contentText", "volumeSetting"}; "easeType" (a number of kiv::Ease) for the gauges
//   and the point value.
// The card parts: "UIRaritySymbol" {"imgBg", "stars": [...], "rarityImageArray": [...]},
//   "UIRaritySymbolDirection" {"stars": [...], "playableDirector"}, "UISellLabel"
//   {"tokenImg", "priceValTxt", "soldDayTodayObj", "soldDayNotTodayObj",
//   "soldDayLocalizeStringEvent": {"table", "key"}}, "UIAssetId" {"text"}, "UISkillValue"
//   {"imgSkillValueIcon", "txtSkillValue"}, "UITackleParts" {"lureIconSpriteArray",
//   "reelIconSpriteArray", "effectIconSpriteArray", "rangeIconSpriteArray",
//   "sameLureTypeIconSpriteArray" (sprite names), "partsIcon", "partsName"}, "UITackleHp"
//   {"hpImageArray": [...], "hpStageImageArray": [...], "hpStageSpriteArray" (sprite
//   names), "easeType", "addAnimFade", "animationPlayer"}, "UITackleStatus" {"levelTxt",
//   "tackleHp", "addAnimFade", "animationPlayer"}; "PullToRequestFunction" {"scrollRect",
//   "pullDistanceRequiredRefresh", "holdDurationSeconds", "loadingAnimator",
//   "alignScrollToTopBeforeRecache"}; "UICommonListFrame" {"title", "emptyListMessage",
//   "functionButton", "sortArrowButton", "sortUpArrowSprite", "sortDownArrowSprite",
//   "listScrollArea", "isParallelInstantiate", "displayList": [{"listType" (a number of
//   CommonListType), "list" (the template's address)}]} (its touch settings are set by code).
// The page frame's parts register through FrameComponentRegistry (game/ui/frame), the help
// pop-up's through HelpComponentRegistry and the sort-filter controls' through
// SortFilterComponentRegistry.
// The client calls it beside ProjectComponentRegistry::RegisterAll.

namespace nerolu {

class GameUIComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
