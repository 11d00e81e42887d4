/*
 * Keeps the ringer mode in an atomic and the clock's state in one mutex-guarded struct. A reading
 * is a base, either the live steady clock or the instant saved by Freeze, plus an offset that
 * Advance and Unfreeze adjust. ReadLocked takes no lock itself, because its caller already holds
 * the mutex, which is not recursive.
 */
#include "platform/ui/device/DeviceState.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace plat {

namespace {

std::atomic<RingerMode> g_ringerMode{RingerMode::Normal};

// The clock reads steady_clock + offset, or frozenAt + offset while frozen.
struct ClockState {
  std::mutex mutex;
  bool frozen = false;
  std::chrono::steady_clock::duration frozenAt{};
  std::chrono::steady_clock::duration offset{};
};

ClockState& Clock() {
  static ClockState state;
  return state;
}

std::chrono::steady_clock::duration SteadyNow() noexcept { return std::chrono::steady_clock::now().time_since_epoch(); }

// Reading under the caller's lock.
DeviceClock::duration ReadLocked(const ClockState& c) noexcept {
  const auto base = c.frozen ? c.frozenAt : SteadyNow();
  return std::chrono::duration_cast<DeviceClock::duration>(base + c.offset);
}

}  // namespace

RingerMode DeviceState::ringerMode() noexcept { return g_ringerMode.load(std::memory_order_acquire); }

void DeviceState::set_ringerMode(RingerMode mode) noexcept { g_ringerMode.store(mode, std::memory_order_release); }

void DeviceState::Reset() noexcept {
  g_ringerMode.store(RingerMode::Normal, std::memory_order_release);
  ClockState& c = Clock();
  std::lock_guard lock(c.mutex);
  c.frozen = false;
  c.frozenAt = {};
  c.offset = {};
}

DeviceClock::time_point DeviceClock::now() noexcept {
  ClockState& c = Clock();
  std::lock_guard lock(c.mutex);
  return time_point(ReadLocked(c));
}

void DeviceClock::Freeze() noexcept {
  ClockState& c = Clock();
  std::lock_guard lock(c.mutex);
  // A second Freeze must not save a newer instant, or the stopped reading would jump forward.
  if (c.frozen) return;
  c.frozen = true;
  c.frozenAt = SteadyNow();
}

void DeviceClock::Unfreeze() noexcept {
  ClockState& c = Clock();
  std::lock_guard lock(c.mutex);
  if (!c.frozen) return;
  // Keep the reading where it stands: real time goes on from the frozen reading.
  const auto steady = SteadyNow();
  // Frozen at 100 s with an offset of 5 s, the clock reads 105 s; if steady time is now 130 s, the
  // offset becomes -25 s and the reading is still 105 s.
  c.offset += c.frozenAt - steady;
  c.frozen = false;
}

bool DeviceClock::frozen() noexcept {
  ClockState& c = Clock();
  std::lock_guard lock(c.mutex);
  return c.frozen;
}

void DeviceClock::Advance(duration by) {
  // Zero is accepted; the check comes before any change, so a throw leaves the clock as it was.
  if (by < duration::zero()) throw std::invalid_argument("the device clock cannot go back");
  ClockState& c = Clock();
  std::lock_guard lock(c.mutex);
  c.offset += std::chrono::duration_cast<std::chrono::steady_clock::duration>(by);
}

float DeviceClock::SecondsBetween(time_point from, time_point to) noexcept {
  return std::chrono::duration<float>(to - from).count();
}

}  // namespace plat
