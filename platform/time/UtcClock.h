#pragma once
// UtcClock: where DateTime::UtcNow reads the time. Without an installed clock it is the
// system clock; tests install a ManualUtcClock so that expiry edges can be stepped to the
// millisecond without waiting.
//
//   plat::ManualUtcClock clock(plat::DateTime(2025, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc));
//   clock.Advance(plat::TimeSpan::FromMilliseconds(300000));    // explicit steps
//   plat::ManualUtcClock follows(start, [] { return plat::Time::realtimeSinceStartup(); });
//                                                                // moved by the stepped engine

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace plat {

class UtcClock {
 public:
  virtual ~UtcClock() = default;
  /// The current time, Kind Utc.
  [[nodiscard]] virtual DateTime UtcNow() const = 0;

  /// Makes `clock` (not owned; null for the system clock) the source of DateTime::UtcNow
  /// and returns the clock it replaces.
  static const UtcClock* Install(const UtcClock* clock) noexcept;
  /// The installed clock, or null for the system clock.
  [[nodiscard]] static const UtcClock* Installed() noexcept;
  /// The system clock, whatever is installed.
  [[nodiscard]] static DateTime SystemUtcNow();
};

/// A clock that tests drive: it is installed from its construction until its destruction
/// (which puts back the clock it replaced). It starts at `start` and moves by Advance and
/// Set and, when given a real-time source (seconds since any origin, such as the stepped
/// engine's Time::realtimeSinceStartup), by that source's progress since construction or
/// the last Set. With a real-time source it is read on the thread that source belongs to.
class ManualUtcClock final : public UtcClock {
 public:
  /// 2025-01-01T00:00:00Z.
  [[nodiscard]] static DateTime DefaultStart() { return DateTime(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc); }

  explicit ManualUtcClock(DateTime start = DefaultStart(), std::function<double()> realSeconds = {});
  ~ManualUtcClock() override;
  ManualUtcClock(const ManualUtcClock&) = delete;
  ManualUtcClock& operator=(const ManualUtcClock&) = delete;

  [[nodiscard]] DateTime UtcNow() const override;
  /// Moves the clock on by `span` (which may be negative).
  void Advance(TimeSpan span);
  void AdvanceMilliseconds(std::int64_t milliseconds) { Advance(TimeSpan(milliseconds * TimeSpan::TicksPerMillisecond)); }
  /// Sets the clock to `now`; the real-time source counts from here on.
  void Set(DateTime now);

 private:
  [[nodiscard]] std::int64_t RealTicks() const;

  std::function<double()> realSeconds_;
  std::atomic<std::int64_t> baseTicks_;
  double realBase_ = 0;
  const UtcClock* previous_ = nullptr;
};

}  // namespace plat
