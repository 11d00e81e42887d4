#include "game/ui/GameUIComponentRegistry.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/button/UILongTapButton.h"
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
#include "game/ui/frame/FrameComponentRegistry.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

/// A link given as a path from the control's object.
template <class T>
void Link(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

template <class T>
void Value(const nlohmann::json& j, const char* key, T& value) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) value = it->get<T>();
}

void EaseValue(const nlohmann::json& j, kiv::Ease& ease) {
  if (const auto it = j.find("easeType"); it != j.end() && it->is_number_integer())
    ease = static_cast<kiv::Ease>(it->get<int>());
}

}  // namespace

void GameUIComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<UIText>("UIText", [](UIText& c, const nlohmann::json& j) {
    Link(j, "text", c.text);
    Link(j, "horizontalLayoutGroup", c.horizontalLayoutGroup);
    Value(j, "originalWidth", c.originalWidth);
    Value(j, "maxWidth", c.maxWidth);
    Value(j, "isSkipAdjustWidth", c.isSkipAdjustWidth);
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
        Value(j, "maxWidthRatio", c.maxWidthRatio);
        Value(j, "priority", c.priority);
        Value(j, "reservedWidth", c.reservedWidth);
      });
  ComponentRegistry::Register<UIButton>("UIButton", [](UIButton& c, const nlohmann::json& j) {
    Link(j, "text", c.text);
    Link(j, "image", c.image);
    Link(j, "button", c.button);
    Value(j, "isScaleAnimationDisable", c.isScaleAnimationDisable);
    Value(j, "isScaleAnimationNotAwait", c.isScaleAnimationNotAwait);
  });
  ComponentRegistry::Register<UILongTapButton>("UILongTapButton", [](UILongTapButton& c, const nlohmann::json& j) {
    Link(j, "button", c.button);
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
        Value(j, "currentAnimState", c.CurrentAnimState);
      });
  ComponentRegistry::Register<UIGauge>("UIGauge", [](UIGauge& c, const nlohmann::json& j) {
    Link(j, "addValue", c.addValue);
    Link(j, "currentValue", c.currentValue);
    EaseValue(j, c.easeType);
  });
  ComponentRegistry::Register<UICircleGauge>("UICircleGauge", [](UICircleGauge& c, const nlohmann::json& j) {
    Link(j, "imgLegendary", c.imgLegendary);
    Link(j, "imgEpic", c.imgEpic);
    Link(j, "imgRare", c.imgRare);
    Link(j, "imgUncommon", c.imgUncommon);
    Link(j, "imgWhale", c.imgWhale);
    EaseValue(j, c.easeType);
  });
  ComponentRegistry::Register<UITimerText>("UITimerText", [](UITimerText& c, const nlohmann::json& j) {
    Link(j, "timerText", c.timerText);
  });
  ComponentRegistry::Register<UILevelUpText>("UILevelUpText", [](UILevelUpText& c, const nlohmann::json& j) {
    Link(j, "beforeLevelTxt", c.beforeLevelTxt);
    Link(j, "afterLevelTxt", c.afterLevelTxt);
  });
  ComponentRegistry::Register<UIVolumeSetting>("UIVolumeSetting", [](UIVolumeSetting& c, const nlohmann::json& j) {
    if (const auto it = j.find("parameters"); it != j.end() && it->is_array()) {
      for (const auto& path : *it) {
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
    Value(j, "sortingLayerName", c.sortingLayerName);
  });
  ComponentRegistry::Register<UIBuyButton>("UIBuyButton", [](UIBuyButton& c, const nlohmann::json& j) {
    Link(j, "tokenImg", c.tokenImg);
    Link(j, "priceValTxt", c.priceValTxt);
    Link(j, "buyButton", c.buyButton);
    Link(j, "buyButtonText", c.buyButtonText);
    Link(j, "strikeThroughRectTransform", c.strikeThroughRectTransform);
  });
  ComponentRegistry::Register<UIBlueSettingButton>("UIBlueSettingButton", [](UIBlueSettingButton& c, const nlohmann::json& j) {
    Link(j, "contentText", c.contentText);
    Link(j, "toggleImage", c.toggleImage);
  });
  ComponentRegistry::Register<UISettingButton>("UISettingButton", [](UISettingButton& c, const nlohmann::json& j) {
    Link(j, "contentText", c.contentText);
    Link(j, "volumeSetting", c.volumeSetting);
  });
  FrameComponentRegistry::RegisterAll();
}

}  // namespace nerolu
