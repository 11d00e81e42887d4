/*
 * Fills the notification settings from JSON, member by member, with the list's entries converted
 * by the first from_json.
 */
#include "framework/ui/notification/UINotificationSettings.h"

#include "framework/core/serialize/JsonField.h"

#include <nlohmann/json.hpp>

namespace kiv {

// For a fresh entry, {"name": "Notification"} sets the name and leaves the three flags false, so
// the banner counts as a game one and is not created at start.
void from_json(const nlohmann::json& j, UINotificationSettingsData& data) {
  ReadOptional(j, "isUseExistingNotificationClass", data.isUseExistingNotificationClass);
  ReadOptional(j, "name", data.name);
  ReadOptional(j, "isFrameworkUI", data.isFrameworkUI);
  ReadOptional(j, "notificationAssetRef", data.notificationAssetRef);
  ReadOptional(j, "IsNotExists", data.IsNotExists);
}

void from_json(const nlohmann::json& j, UINotificationSettings& settings) {
  ReadOptional(j, "notificationBuilderTextAsset", settings.notificationBuilderTextAsset);
  ReadOptional(j, "notificationConstTextAsset", settings.notificationConstTextAsset);
  ReadOptional(j, "notificationUtilTextAsset", settings.notificationUtilTextAsset);
  ReadOptional(j, "notificationSettingsDataList", settings.notificationSettingsDataList);
}

}  // namespace kiv
