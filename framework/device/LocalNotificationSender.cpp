/*
 * Passes channel and schedule requests straight to the device notification layer. The class keeps
 * no record of them, so a caller who may want to cancel a notification must keep the id that
 * AddSchedule returns.
 */
#include "framework/device/LocalNotificationSender.h"

#include "platform/native/DeviceNotifications.h"

namespace kiv {

void LocalNotificationSender::RegisterChannel(const std::string& channelId, const std::string& title,
                                              const std::string& description) {
  plat::native::DeviceNotifications::RegisterChannel({channelId, title, description, 4});
}

std::int32_t LocalNotificationSender::AddSchedule(const std::string& title, const std::string& message,
                                                  std::int32_t badgeCount, std::int64_t seconds,
                                                  const std::string& channelId) {
  // The braced values fill the record by position, so their order must follow its fields.
  return plat::native::DeviceNotifications::AddSchedule(
      {0, title, message, badgeCount, seconds, channelId, "icon_s", "icon_l"});
}

void LocalNotificationSender::RemoveSchedule(std::int32_t id) { plat::native::DeviceNotifications::RemoveSchedule(id); }

}  // namespace kiv
