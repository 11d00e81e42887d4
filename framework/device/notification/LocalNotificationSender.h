#pragma once
// LocalNotificationSender: schedules and cancels the phone's own (local) notifications
// through its notification service (plat::native::DeviceNotifications). A framework
// service of the start list; its operations are static.

#include <cstdint>
#include <string>

#include "framework/core/service/ServiceBase.h"

namespace kiv {

class LocalNotificationSender final : public ServiceBase {
 public:
  /// The importance every channel is registered with (high).
  static constexpr std::int32_t ChannelImportance = 4;
  static constexpr const char* SmallIcon = "icon_s";
  static constexpr const char* LargeIcon = "icon_l";

  LocalNotificationSender() = default;

  /// Registers (or updates) a channel named `title`, with high importance.
  static void RegisterChannel(const std::string& channelId, const std::string& title, const std::string& description);
  /// Schedules a notification `elapsedTime` seconds from now (device local time) on the
  /// channel, with the badge count and the icons "icon_s" and "icon_l"; gives its id.
  static std::int32_t AddSchedule(const std::string& title, const std::string& message, std::int32_t badgeCount,
                                  std::int64_t elapsedTime, const std::string& channelId);
  /// The same, as the platform form that AddSchedule goes through.
  static std::int32_t SetAndroidNotification(const std::string& title, const std::string& message,
                                             std::int32_t badgeCount, std::int64_t elapsedTime,
                                             const std::string& channelId);
  /// Cancels the notification, scheduled or shown.
  static void RemoveSchedule(std::int32_t id);
  /// Cancels every scheduled notification, then every notification of the app.
  static void AllClear();
  /// Does nothing (the platform keeps no badge of its own).
  static void RemoveBadge() {}
};

}  // namespace kiv
