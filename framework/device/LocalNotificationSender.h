#pragma once
// LocalNotificationSender: schedules the phone's local notifications.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it, and the calls go to the device stand-in, which records them.

#include <cstdint>
#include <string>

#include "framework/core/service/ServiceBase.h"

namespace kiv {

class LocalNotificationSender final : public ServiceBase {
 public:
  LocalNotificationSender() = default;

  /// Registers a channel with high importance (4).
  void RegisterChannel(const std::string& channelId, const std::string& title, const std::string& description);
  /// Schedules a notification `seconds` from now on the channel, with the small icon
  /// "icon_s" and the large icon "icon_l"; gives its id.
  std::int32_t AddSchedule(const std::string& title, const std::string& message, std::int32_t badgeCount,
                           std::int64_t seconds, const std::string& channelId);
  /// Cancels a scheduled or shown notification.
  void RemoveSchedule(std::int32_t id);
};

}  // namespace kiv
