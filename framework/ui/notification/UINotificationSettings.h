#pragma once
// UINotificationSettings: the settings asset that lists the notification banners. The
// three text-asset references feed the editor's code generation only.
//
// JSON: {"notificationBuilderTextAsset": ref, "notificationConstTextAsset": ref,
//        "notificationUtilTextAsset": ref, "notificationSettingsDataList": [entry, ...]}
// entry: {"isUseExistingNotificationClass": false, "name": "Notification",
//         "isFrameworkUI": true, "notificationAssetRef": ref, "IsNotExists": false}
// Missing members take their defaults.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AssetReference.h"

namespace kiv {

/// One banner of the list.
struct UINotificationSettingsData {
  /// Editor data.
  bool isUseExistingNotificationClass = false;
  /// The banner's name; it is found by Kiv::H of it.
  std::string name;
  /// A framework banner (created at start) rather than a game one.
  bool isFrameworkUI = false;
  /// The banner's template.
  plat::AssetReference notificationAssetRef;
  /// Editor data.
  bool IsNotExists = false;
};

struct UINotificationSettings {
  /// Editor code-generation inputs; not read at run time.
  plat::AssetReference notificationBuilderTextAsset;
  plat::AssetReference notificationConstTextAsset;
  plat::AssetReference notificationUtilTextAsset;
  /// The banners, in order.
  std::vector<UINotificationSettingsData> notificationSettingsDataList;
};

void from_json(const nlohmann::json& j, UINotificationSettingsData& data);
void from_json(const nlohmann::json& j, UINotificationSettings& settings);

}  // namespace kiv
