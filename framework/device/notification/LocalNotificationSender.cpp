/*
 * Fills in notification records and passes them to the device's notification service. No state is
 * kept here: the id that AddSchedule returns is what a caller must hold on to for RemoveSchedule,
 * and the channel id ties a notification to a channel set up with RegisterChannel.
 */
#include "framework/device/notification/LocalNotificationSender.h"

#include "platform/native/DeviceNotifications.h"
#include "platform/time/DateTime.h"

namespace kiv {

using plat::native::DeviceNotifications;

void LocalNotificationSender::RegisterChannel(const std::string& channelId, const std::string& title,
                                              const std::string& description) {
  DeviceNotifications::RegisterChannel({channelId, title, description, ChannelImportance});
}

std::int32_t LocalNotificationSender::AddSchedule(const std::string& title, const std::string& message,
                                                  std::int32_t badgeCount, std::int64_t elapsedTime,
                                                  const std::string& channelId) {
  return SetAndroidNotification(title, message, badgeCount, elapsedTime, channelId);
}

std::int32_t LocalNotificationSender::SetAndroidNotification(const std::string& title, const std::string& message,
                                                             std::int32_t badgeCount, std::int64_t elapsedTime,
                                                             const std::string& channelId) {
  // The record carries the time twice, as a delay and as an absolute moment. With elapsedTime 90
  // at 12:00:00 local time, delaySeconds is 90 and fireTimeTicks stands for 12:01:30, so a change
  // to one must be made to the other.
  plat::native::ScheduledNotification notification;
  notification.title = title;
  notification.message = message;
  notification.badgeCount = badgeCount;
  notification.delaySeconds = elapsedTime;
  notification.channelId = channelId;
  notification.smallIcon = SmallIcon;
  notification.largeIcon = LargeIcon;
  notification.fireTimeTicks = plat::DateTime::Now().AddSeconds(static_cast<double>(elapsedTime)).Ticks();
  return DeviceNotifications::AddSchedule(std::move(notification));
}

void LocalNotificationSender::RemoveSchedule(std::int32_t id) { DeviceNotifications::RemoveSchedule(id); }

void LocalNotificationSender::AllClear() {
  DeviceNotifications::CancelAllScheduled();
  DeviceNotifications::CancelAll();
}

}  // namespace kiv
