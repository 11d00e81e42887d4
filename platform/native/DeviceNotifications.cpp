/*
 * Records channel registrations, schedules and cancellations in one process-wide state instead of
 * reaching a real notification service. The changing operations hand their work to Call, which
 * passes it to the bridge as built-in behaviour, so the state changes only when no scripted
 * failure, canned answer or class handler takes the call first. The readers go straight to the
 * state and leave no entry in the bridge's log. Whether a notification counts as scheduled or
 * shown is not stored: it follows from comparing its fire time with the clock when asked.
 */
#include "platform/native/DeviceNotifications.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/native/CallLog.h"
#include "platform/native/NativeBridge.h"
#include "platform/time/DateTime.h"

namespace plat::native {
namespace {

struct DeviceNotificationsState {
  std::vector<NotificationChannel> channels;
  std::deque<ScheduledNotification> schedules;  // the newest CallLogLimit
  std::deque<std::int32_t> removals;             // the newest CallLogLimit
  std::map<std::int32_t, ScheduledNotification> pending;  // not cancelled, by id (oldest first)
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
  // The work is captured by reference, which holds because the bridge runs it, if at all, before
  // CallPlugin returns.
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
    // A known id is overwritten in place, so an update keeps the channel's position from its first
    // registration.
    if (it != channels.end()) {
      *it = channel;
    } else {
      channels.push_back(channel);
    }
  });
}

std::int32_t DeviceNotifications::AddSchedule(ScheduledNotification notification) {
  std::int32_t id = 0;
  // The fire time is settled before the call, so the bridge's log carries the real ticks. A delay
  // of 60 seconds becomes now plus 600,000,000 ticks.
  if (notification.fireTimeTicks == 0) {
    notification.fireTimeTicks = DateTime::Now().AddSeconds(static_cast<double>(notification.delaySeconds)).Ticks();
  }
  Call("SendNotification",
       {notification.title, notification.message, std::to_string(notification.badgeCount),
        std::to_string(notification.fireTimeTicks), notification.channelId, notification.smallIcon,
        notification.largeIcon},
       [&] {
         // The id is taken inside the work, so a call that fails or is answered by a script uses
         // up no number, and the result then stays 0 or the exception passes through.
         notification.id = DeviceNotificationsRecorded().nextId++;
         id = notification.id;
         AppendToCallLog(DeviceNotificationsRecorded().schedules, notification);
         DeviceNotificationsRecorded().pending.emplace(id, notification);
       });
  return id;
}

void DeviceNotifications::RemoveSchedule(std::int32_t id) {
  Call("CancelNotification", {std::to_string(id)}, [&] {
    // The id is recorded even when nothing pending has it; the erase then does nothing.
    AppendToCallLog(DeviceNotificationsRecorded().removals, id);
    DeviceNotificationsRecorded().pending.erase(id);
  });
}

void DeviceNotifications::CancelAllScheduled() {
  Call("CancelAllScheduledNotifications", {}, [] {
    const auto now = NowTicks();
    // Strictly later than now, the exact opposite of the test in Shown: an entry due at this very
    // tick counts as shown and stays.
    std::erase_if(DeviceNotificationsRecorded().pending, [now](const auto& entry) { return entry.second.fireTimeTicks > now; });
  });
}

void DeviceNotifications::CancelAll() {
  Call("CancelAllNotifications", {}, [] {
    DeviceNotificationsRecorded().pending.clear();
  });
}

// These three give references to the live containers, so later calls and Reset show through them;
// copy what must stay as it was.
const std::vector<NotificationChannel>& DeviceNotifications::Channels() noexcept { return DeviceNotificationsRecorded().channels; }
const std::deque<ScheduledNotification>& DeviceNotifications::Schedules() noexcept { return DeviceNotificationsRecorded().schedules; }
const std::deque<std::int32_t>& DeviceNotifications::Removals() noexcept { return DeviceNotificationsRecorded().removals; }

std::vector<ScheduledNotification> DeviceNotifications::Pending() {
  std::vector<ScheduledNotification> out;
  for (const auto& [id, s] : DeviceNotificationsRecorded().pending) out.push_back(s);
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
