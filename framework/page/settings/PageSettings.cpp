#include "framework/page/settings/PageSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/core/util/Kiv.h"

namespace kiv {

namespace {

// A colour as [r, g, b, a] or {"r": .., "g": .., "b": .., "a": ..}; missing parts keep their values.
void ReadColor(const nlohmann::json& j, plat::Color& color) {
  if (j.is_array()) {
    for (std::size_t i = 0; i < j.size() && i < 4; ++i) color[static_cast<glm::length_t>(i)] = j[i].get<float>();
    return;
  }
  if (!j.is_object()) throw std::invalid_argument("a colour is an array or an object of r, g, b, a");
  ReadOptional(j, "r", color.r);
  ReadOptional(j, "g", color.g);
  ReadOptional(j, "b", color.b);
  ReadOptional(j, "a", color.a);
}

}  // namespace

std::string PageEventData::eventNameUp() const { return Kiv::SnakeToUpperCamel(eventName); }

void from_json(const nlohmann::json& j, PageEventData& data) {
  ReadOptional(j, "eventName", data.eventName);
  ReadOptional(j, "pageName", data.pageName);
  ReadOptional(j, "isOverlay", data.isOverlay);
  ReadOptional(j, "isOverlayBackPageInactive", data.isOverlayBackPageInactive);
  ReadOptional(j, "isAllPopCurrentPage", data.isAllPopCurrentPage);
  ReadOptional(j, "isEnableFade", data.isEnableFade);
  ReadOptional(j, "fadeName", data.fadeName);
  if (const auto it = j.find("transitionType"); it != j.end() && !it->is_null()) {
    data.transitionType = static_cast<PageTransitionType>(it->get<std::int32_t>());
  }
}

void from_json(const nlohmann::json& j, PageSettings& settings) {
  ReadOptional(j, "isEnable", settings.isEnable);
  ReadOptional(j, "templateName", settings.templateName);
  ReadOptional(j, "isDisableDefaultCamera", settings.isDisableDefaultCamera);
  ReadOptional(j, "isDisableDefaultLight", settings.isDisableDefaultLight);
  ReadOptional(j, "isDisableDefaultEventSystem", settings.isDisableDefaultEventSystem);
  ReadOptional(j, "isDisableFadeInInPageChanger", settings.isDisableFadeInInPageChanger);
  ReadOptional(j, "isEnabledMultiTouch", settings.isEnabledMultiTouch);
  ReadOptional(j, "isEnabledPostEffect", settings.isEnabledPostEffect);
  ReadOptional(j, "isDisable", settings.isDisable);
  ReadOptional(j, "isCacheAsset", settings.isCacheAsset);
  ReadOptional(j, "isCacheTemplate", settings.isCacheTemplate);
  ReadOptional(j, "isUnderPageDeActive", settings.isUnderPageDeActive);
  ReadOptional(j, "pageName", settings.pageName);
  ReadOptional(j, "pageTagList", settings.pageTagList);
  ReadOptional(j, "uiRef", settings.uiRef);
  ReadOptional(j, "uiBackRef", settings.uiBackRef);
  ReadOptional(j, "taskRef", settings.taskRef);
  ReadOptional(j, "scene", settings.scene);
  ReadOptional(j, "eventList", settings.eventList);
  if (const auto it = j.find("pageAddSettings"); it != j.end() && !it->is_null()) {
    settings.pageAddSettings = std::make_shared<PageAddSettings>(it->get<PageAddSettings>());
  }
  ReadOptional(j, "isChangeCameraBgColor", settings.isChangeCameraBgColor);
  if (const auto it = j.find("cameraBgColor"); it != j.end() && !it->is_null()) ReadColor(*it, settings.cameraBgColor);
  ReadOptional(j, "debugUiRef", settings.debugUiRef);
  ReadOptional(j, "pageLocalizeTable", settings.pageLocalizeTable);
}

}  // namespace kiv
