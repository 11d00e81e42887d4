#pragma once
// DeviceNotifications: the stand-in for the phone's local-notification centre. Nothing
// is shown: channels, schedules and removals are recorded, in call order, where tests
// read them. Ids count up from 1 per process (Reset starts them again).

#include <cstdint>
#include <string>
#include <vector>

namespace plat::native {

struct NotificationChannel {
  std::string id;
  std::string title;
  std::string description;
  std::int32_t importance = 0;
};

struct ScheduledNotification {
  std::int32_t id = 0;
  std::string title;
  std::string message;
  std::int32_t badgeCount = 0;
  std::int64_t delaySeconds = 0;
  std::string channelId;
  std::string smallIcon;
  std::string largeIcon;
};

class DeviceNotifications {
 public:
  static void RegisterChannel(NotificationChannel channel);
  /// Records the schedule and gives its new id.
  static std::int32_t AddSchedule(ScheduledNotification notification);
  static void RemoveSchedule(std::int32_t id);

  [[nodiscard]] static const std::vector<NotificationChannel>& Channels() noexcept;
  /// Every schedule ever made, oldest first (removed ones included).
  [[nodiscard]] static const std::vector<ScheduledNotification>& Schedules() noexcept;
  /// The ids removed, in call order.
  [[nodiscard]] static const std::vector<std::int32_t>& Removals() noexcept;
  /// The schedules not removed since, oldest first.
  [[nodiscard]] static std::vector<ScheduledNotification> Pending();
  static void Reset() noexcept;
};

}  // namespace plat::native
