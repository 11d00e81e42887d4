#pragma once
// ScreenSleep: the stand-in for the phone's screen-sleep timeout. A page that must keep
// the screen lit while nobody touches it (a running fishing game) asks for NeverSleep,
// and hands the timeout back to the phone's own setting (SystemSetting) when it ends; a
// positive value dims the screen after that many idle seconds. The timeout starts at
// SystemSetting; the requests are recorded in order (the newest CallLogLimit, CallLog.h),
// so tests read what was asked for.
// Main thread.

#include <cstdint>
#include <deque>

namespace plat::native {

class ScreenSleep {
 public:
  /// The screen never dims while the app is in front.
  static constexpr std::int32_t NeverSleep = -1;
  /// The phone's own timeout applies.
  static constexpr std::int32_t SystemSetting = -2;

  [[nodiscard]] static std::int32_t sleepTimeout() noexcept;
  /// NeverSleep, SystemSetting or idle seconds above 0; any other value throws
  /// std::invalid_argument and changes nothing.
  static void set_sleepTimeout(std::int32_t value);
  /// The accepted requests (the newest CallLogLimit), oldest first.
  [[nodiscard]] static const std::deque<std::int32_t>& Requests() noexcept;
  /// Back to SystemSetting, the requests forgotten.
  static void Reset() noexcept;
};

}  // namespace plat::native
