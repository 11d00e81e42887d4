#pragma once
// Stand-ins for the phone's device state: the ringer mode behind the silent-mode query,
// and the monotonic clock that measures time spent in the background.
//
// Both are process-wide, like the phone's. Tests set them and call DeviceState::Reset
// between cases.

#include <chrono>
#include <cstdint>

namespace plat {

/// The phone's ringer modes, numbered as the phone's audio service numbers them.
enum class RingerMode : int { Silent = 0, Vibrate = 1, Normal = 2 };

class DeviceState {
 public:
  /// The ringer mode now (Normal until set).
  [[nodiscard]] static RingerMode ringerMode() noexcept;
  /// Sets what the phone reports; safe from any thread.
  static void set_ringerMode(RingerMode mode) noexcept;
  /// Ringer back to Normal and the clock back to real time, with no offset.
  static void Reset() noexcept;
};

/// A monotonic clock of real time (std::chrono clock requirements): the system's steady
/// clock, which tests may freeze and move forward by hand.
class DeviceClock {
 public:
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<DeviceClock>;
  static constexpr bool is_steady = true;

  /// The time now; never earlier than any earlier reading (until Reset).
  [[nodiscard]] static time_point now() noexcept;
  /// Stops the clock at the current reading; it then moves only through Advance.
  static void Freeze() noexcept;
  /// Lets the clock follow real time again, from its current reading on.
  static void Unfreeze() noexcept;
  [[nodiscard]] static bool frozen() noexcept;
  /// Moves the clock forward by `by`; throws std::invalid_argument for a negative step.
  static void Advance(duration by);
  /// Seconds between two readings, as a float.
  [[nodiscard]] static float SecondsBetween(time_point from, time_point to) noexcept;
};

}  // namespace plat
