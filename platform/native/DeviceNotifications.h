#pragma once
// DeviceNotifications: the stand-in for the phone's notification service, behind the
// native bridge (class ClassName; methods "RegisterChannel", "SendNotification",
// "CancelNotification", "CancelAllScheduledNotifications", "CancelAllNotifications", so
// tests can fail any of them). Nothing is shown: channels and notifications are kept
// here, where tests read them. A notification is scheduled until its fire time (device
// local time) has come, then shown, until it is cancelled. Ids count up from 1 per
// process (Reset starts them again). The notifications not cancelled are kept whole; the
// records of the calls (Schedules, Removals) keep the newest CallLogLimit (CallLog.h).

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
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
  /// When it fires: device local time, in .NET ticks (DateTime::Now based).
  std::int64_t fireTimeTicks = 0;
};

class DeviceNotifications {
 public:
  static constexpr std::string_view ClassName = "com.kiv.plugin.notification.NotificationCenter";

  /// Registers or updates a channel (by id).
  static void RegisterChannel(NotificationChannel channel);
  /// Schedules the notification and gives its new id. A fire time of 0 means now plus
  /// delaySeconds.
  static std::int32_t AddSchedule(ScheduledNotification notification);
  /// Cancels one notification, scheduled or shown.
  static void RemoveSchedule(std::int32_t id);
  /// Cancels every notification not shown yet.
  static void CancelAllScheduled();
  /// Cancels every notification of the app, scheduled and shown.
  static void CancelAll();

  /// The channels by id, in the order first registered.
  [[nodiscard]] static const std::vector<NotificationChannel>& Channels() noexcept;
  /// The schedules made (the newest CallLogLimit), oldest first (cancelled ones included).
  [[nodiscard]] static const std::deque<ScheduledNotification>& Schedules() noexcept;
  /// The ids cancelled one by one (the newest CallLogLimit), in call order.
  [[nodiscard]] static const std::deque<std::int32_t>& Removals() noexcept;
  /// The notifications not cancelled, oldest first (scheduled and shown).
  [[nodiscard]] static std::vector<ScheduledNotification> Pending();
  /// Of those, the ones whose fire time has come (device local time now).
  [[nodiscard]] static std::vector<ScheduledNotification> Shown();
  static void Reset() noexcept;
};

}  // namespace plat::native
