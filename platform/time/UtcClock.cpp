/*
 * Keeps one process-wide atomic pointer to the current clock, plus a manual clock that swaps
 * itself in on construction and computes the time as base ticks plus the ticks its real-time
 * source has gained.
 */
#include "platform/time/UtcClock.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace plat {

namespace {
std::atomic<const UtcClock*> g_installed{nullptr};
}  // namespace

const UtcClock* UtcClock::Install(const UtcClock* clock) noexcept { return g_installed.exchange(clock); }

const UtcClock* UtcClock::Installed() noexcept { return g_installed.load(); }

DateTime UtcClock::SystemUtcNow() { return DateTime::FromTimePoint(std::chrono::system_clock::now()); }

ManualUtcClock::ManualUtcClock(DateTime start, std::function<double()> realSeconds)
    : realSeconds_(std::move(realSeconds)), baseTicks_(start.Ticks()) {
  // The base is read before Install publishes this clock, so a reader never subtracts a base still
  // at zero.
  if (realSeconds_) realBase_ = realSeconds_();
  previous_ = Install(this);
}

ManualUtcClock::~ManualUtcClock() {
  // Put back what this clock replaced, unless another clock was installed over it since.
  const UtcClock* self = this;
  g_installed.compare_exchange_strong(self, previous_);
}

std::int64_t ManualUtcClock::RealTicks() const {
  if (!realSeconds_) return 0;
  // With 10,000,000 ticks per second, 0.25 s of progress gives 2,500,000 ticks.
  return std::llround((realSeconds_() - realBase_) * static_cast<double>(TimeSpan::TicksPerSecond));
}

DateTime ManualUtcClock::UtcNow() const { return DateTime(baseTicks_.load() + RealTicks(), DateTimeKind::Utc); }

void ManualUtcClock::Advance(TimeSpan span) { baseTicks_.fetch_add(span.Ticks()); }

void ManualUtcClock::Set(DateTime now) {
  if (realSeconds_) realBase_ = realSeconds_();
  baseTicks_.store(now.Ticks());
}

}  // namespace plat
