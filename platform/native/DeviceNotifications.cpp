#include "platform/native/DeviceNotifications.h"

#include <algorithm>
#include <utility>

namespace plat::native {
namespace {

struct State {
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> schedules;
  std::vector<std::int32_t> removals;
  std::int32_t nextId = 1;
};

State& Recorded() {
  static State state;
  return state;
}

}  // namespace

void DeviceNotifications::RegisterChannel(NotificationChannel channel) {
  Recorded().channels.push_back(std::move(channel));
}

std::int32_t DeviceNotifications::AddSchedule(ScheduledNotification notification) {
  notification.id = Recorded().nextId++;
  Recorded().schedules.push_back(std::move(notification));
  return Recorded().schedules.back().id;
}

void DeviceNotifications::RemoveSchedule(std::int32_t id) { Recorded().removals.push_back(id); }

const std::vector<NotificationChannel>& DeviceNotifications::Channels() noexcept { return Recorded().channels; }
const std::vector<ScheduledNotification>& DeviceNotifications::Schedules() noexcept { return Recorded().schedules; }
const std::vector<std::int32_t>& DeviceNotifications::Removals() noexcept { return Recorded().removals; }

std::vector<ScheduledNotification> DeviceNotifications::Pending() {
  std::vector<ScheduledNotification> out;
  const auto& removed = Recorded().removals;
  for (const auto& s : Recorded().schedules) {
    if (std::find(removed.begin(), removed.end(), s.id) == removed.end()) out.push_back(s);
  }
  return out;
}

void DeviceNotifications::Reset() noexcept { Recorded() = State{}; }

}  // namespace plat::native
