/*
 * Holds the current screen-sleep timeout and a bounded record of the accepted requests, both in
 * one process-wide state without a lock.
 */
#include "platform/native/ScreenSleep.h"

#include <stdexcept>
#include <string>

#include "platform/native/CallLog.h"

namespace plat::native {

namespace {

struct ScreenSleepState {
  std::int32_t timeout = ScreenSleep::SystemSetting;
  std::deque<std::int32_t> requests;  // the newest CallLogLimit
};

ScreenSleepState& SleepShared() {
  static ScreenSleepState state;
  return state;
}

}  // namespace

std::int32_t ScreenSleep::sleepTimeout() noexcept { return SleepShared().timeout; }

void ScreenSleep::set_sleepTimeout(std::int32_t value) {
  // Lets through 30, -1 and -2 but rejects 0 and -3. The check comes before the state is touched,
  // so a refused value is neither applied nor recorded.
  if (value <= 0 && value != NeverSleep && value != SystemSetting)
    throw std::invalid_argument("not a screen sleep timeout: " + std::to_string(value));
  ScreenSleepState& state = SleepShared();
  state.timeout = value;
  // A request that repeats the current value is recorded too.
  AppendToCallLog(state.requests, value);
}

const std::deque<std::int32_t>& ScreenSleep::Requests() noexcept { return SleepShared().requests; }

void ScreenSleep::Reset() noexcept {
  ScreenSleepState& state = SleepShared();
  state.timeout = SystemSetting;
  state.requests.clear();
}

}  // namespace plat::native
