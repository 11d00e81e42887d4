#pragma once
// PageSettings: a leaf of the page settings tree, one page: its main UI, back UI,
// task, scene, transitions (events), added scenes and UIs, and the camera, light and
// input settings that hold while it is current.
//
// JSON ("$type": "PageSettings"), every member optional:
//   {"pageName": "Home", "pageTagList": ["WalletUITag"], "uiRef": ref, "uiBackRef": ref,
//    "taskRef": ref, "scene": ref, "eventList": [event, ...], "pageAddSettings": {...},
//    "isChangeCameraBgColor": false, "cameraBgColor": [r, g, b, a] or {"r":..,"g":..,"b":..,"a":..},
//    "pageLocalizeTable": "TableName" or {"name": ..} / {"guid": ..}, plus the flags below}
// event: {"eventName": "next", "pageName": "Home", "isOverlay": false,
//         "isOverlayBackPageInactive": false, "isAllPopCurrentPage": false,
//         "isEnableFade": false, "fadeName": "Color", "transitionType": 0}

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/page/change/PageTransitionType.h"
#include "framework/page/settings/PageAddSettings.h"
#include "framework/page/settings/PageSettingsBase.h"
#include "platform/assets/AssetReference.h"
#include "platform/localization/StringTable.h"
#include "platform/ui/base/Color.h"

namespace kiv {

/// One transition out of a page.
struct PageEventData {
  /// The event's name; Kiv::H of it is its key within the page.
  std::string eventName;
  /// The target page's name.
  std::string pageName;
  /// The target opens over the current page, which stays on the stack.
  bool isOverlay = false;
  /// With isOverlay: the covered page's main UI is hidden once the overlay is up.
  bool isOverlayBackPageInactive = false;
  /// Every page on the stack is popped before the change.
  bool isAllPopCurrentPage = false;
  /// The change covers the screen with the fade named by fadeName.
  bool isEnableFade = false;
  /// The fade's name, with parameter texts after "#" separators.
  std::string fadeName;
  /// How the change replaces the current page.
  PageTransitionType transitionType = PageTransitionType::OutAndIn;

  /// eventName in UpperCamelCase (for editor and debug lists).
  [[nodiscard]] std::string eventNameUp() const;
};

class PageSettings : public PageSettingsBase {
 public:
  /// Not read by the page changer.
  bool isEnable = false;
  std::string templateName;
  /// The default camera is off while the page is current.
  bool isDisableDefaultCamera = false;
  /// The default light is off while the page is current.
  bool isDisableDefaultLight = false;
  /// The default event-system object is off while the page is current.
  bool isDisableDefaultEventSystem = false;
  /// A push with a fade does not fade in for this page.
  bool isDisableFadeInInPageChanger = false;
  /// Multi-touch input is on while the page is current.
  bool isEnabledMultiTouch = false;
  /// Post-processing of the default camera is on while the page is current.
  bool isEnabledPostEffect = false;
  /// The page is not registered in the page map.
  bool isDisable = false;
  /// A deleted main UI or task keeps its loaded asset.
  bool isCacheAsset = false;
  /// A left page's main UI and task are hidden and kept for the next visit.
  bool isCacheTemplate = false;
  /// While the page is on top, the main UIs of the pages below are hidden.
  bool isUnderPageDeActive = false;
  /// The page's name; Kiv::H of it is the page's key.
  std::string pageName;
  /// The page's tags.
  std::vector<std::string> pageTagList;
  /// The main UI template.
  plat::AssetReference uiRef;
  /// A back UI template placed in the back layer.
  plat::AssetReference uiBackRef;
  /// The task template.
  plat::AssetReference taskRef;
  /// The main scene.
  plat::AssetReference scene;
  /// The transitions out of the page.
  std::vector<PageEventData> eventList;
  /// Added scenes and UIs; null for none.
  std::shared_ptr<PageAddSettings> pageAddSettings;
  /// When set, cameraBgColor is the default camera's background while the page is current.
  bool isChangeCameraBgColor = false;
  plat::Color cameraBgColor{0.0f, 0.0f, 0.0f, 0.0f};
  /// Not read by the page changer.
  plat::AssetReference debugUiRef;
  /// The page's localisation table, loaded with the page and released with it.
  plat::TableReference pageLocalizeTable;
};

void from_json(const nlohmann::json& j, PageEventData& data);
void from_json(const nlohmann::json& j, PageSettings& settings);

}  // namespace kiv
