#include "platform/native/DeviceNotifications.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "platform/native/NativeBridge.h"
#include "platform/time/DateTime.h"

namespace plat::native {
namespace {

struct DeviceNotificationsState {
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> schedules;
  std::vector<std::int32_t> removals;
  std::set<std::int32_t> cancelled;
  std::int32_t nextId = 1;
};

DeviceNotificationsState& DeviceNotificationsRecorded() {
  static DeviceNotificationsState state;
  return state;
}

std::int64_t NowTicks() { return DateTime::Now().Ticks(); }

/// Logs the call on the bridge (where tests may fail it) and runs the stand-in's work.
template <class F>
void Call(const char* method, std::vector<std::string> arguments, F&& work) {
  NativeBridge::CallPlugin(std::string(DeviceNotifications::ClassName), method, std::move(arguments),
                           [&work](const NativeCall&) -> NativeValue {
                             work();
                             return std::nullopt;
                           });
}

}  // namespace

void DeviceNotifications::RegisterChannel(NotificationChannel channel) {
  Call("RegisterChannel", {channel.id, channel.title, channel.description, std::to_string(channel.importance)}, [&] {
    auto& channels = DeviceNotificationsRecorded().channels;
    const auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels.end()) {
      *it = channel;
    } else {
      channels.push_back(channel);
    }
  });
}

std::int32_t DeviceNotifications::AddSchedule(ScheduledNotification notification) {
  std::int32_t id = 0;
  if (notification.fireTimeTicks == 0) {
    notification.fireTimeTicks = DateTime::Now().AddSeconds(static_cast<double>(notification.delaySeconds)).Ticks();
  }
  Call("SendNotification",
       {notification.title, notification.message, std::to_string(notification.badgeCount),
        std::to_string(notification.fireTimeTicks), notification.channelId, notification.smallIcon,
        notification.largeIcon},
       [&] {
         notification.id = DeviceNotificationsRecorded().nextId++;
         id = notification.id;
         DeviceNotificationsRecorded().schedules.push_back(notification);
       });
  return id;
}

void DeviceNotifications::RemoveSchedule(std::int32_t id) {
  Call("CancelNotification", {std::to_string(id)}, [&] {
    DeviceNotificationsRecorded().removals.push_back(id);
    DeviceNotificationsRecorded().cancelled.insert(id);
  });
}

void DeviceNotifications::CancelAllScheduled() {
  Call("CancelAllScheduledNotifications", {}, [] {
    const auto now = NowTicks();
    for (const auto& s : DeviceNotificationsRecorded().schedules) {
      if (s.fireTimeTicks > now) DeviceNotificationsRecorded().cancelled.insert(s.id);
    }
  });
}

void DeviceNotifications::CancelAll() {
  Call("CancelAllNotifications", {}, [] {
    for (const auto& s : DeviceNotificationsRecorded().schedules) DeviceNotificationsRecorded().cancelled.insert(s.id);
  });
}

const std::vector<NotificationChannel>& DeviceNotifications::Channels() noexcept { return DeviceNotificationsRecorded().channels; }
const std::vector<ScheduledNotification>& DeviceNotifications::Schedules() noexcept { return DeviceNotificationsRecorded().schedules; }
const std::vector<std::int32_t>& DeviceNotifications::Removals() noexcept { return DeviceNotificationsRecorded().removals; }

std::vector<ScheduledNotification> DeviceNotifications::Pending() {
  std::vector<ScheduledNotification> out;
  for (const auto& s : DeviceNotificationsRecorded().schedules) {
    if (!DeviceNotificationsRecorded().cancelled.contains(s.id)) out.push_back(s);
  }
  return out;
}

std::vector<ScheduledNotification> DeviceNotifications::Shown() {
  std::vector<ScheduledNotification> out;
  const auto now = NowTicks();
  for (const auto& s : Pending()) {
    if (s.fireTimeTicks <= now) out.push_back(s);
  }
  return out;
}

void DeviceNotifications::Reset() noexcept { DeviceNotificationsRecorded() = DeviceNotificationsState{}; }

}  // namespace plat::native
