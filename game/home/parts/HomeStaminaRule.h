#pragma once
// HomeStaminaRule: the home page's local stamina tick between server loads. The server
// refills a quarter of the maximum at every UTC hour divisible by three; a tick refills
// once when such an instant lies after the previous tick and not after this one (ticks at
// :59 and :01 refill once; the first tick refills only on the instant's own second).
// Stamina at or above the maximum is the maximum, full now.

#include <optional>
#include <string>

#include "platform/numeric/Decimal.h"

#include "platform/time/DateTime.h"

namespace nerolu {

class UIHomeStaminaInfoViewModel;

struct HomeStaminaRule {
  /// Whether a refill instant lies in (previous, now]; without a previous tick, whether
  /// `now` falls within a refill instant's second.
  [[nodiscard]] static bool IsRefillDue(const std::optional<plat::DateTime>& previous, const plat::DateTime& now);
  /// One tick of the values and the full time.
  static void ApplyTick(UIHomeStaminaInfoViewModel& stamina, const std::optional<plat::DateTime>& previous,
                        const plat::DateTime& now);
  /// The gauge's fill, value over maximum; 0 when the maximum is not above 0 (zero mode).
  [[nodiscard]] static float FillRate(const UIHomeStaminaInfoViewModel& stamina);
};

/// What the stamina panel writes: the value over the maximum and the refill line's parts.
struct HomeStaminaTexts {
  /// "{0:F1}/{1:F1}": each with one decimal, midpoints away from zero ("7.5/40.0").
  [[nodiscard]] static std::string DeckNumText(const plat::Decimal& value, const plat::Decimal& max);
  /// The time to the next refill as the line shows it: the span's hour and minute
  /// components (a span already past counts as zero), minutes only when the hour is 0.
  struct RefillSpan {
    int hours = 0;
    int minutes = 0;
    bool minutesOnly = true;
    friend bool operator==(const RefillSpan&, const RefillSpan&) = default;
  };
  [[nodiscard]] static RefillSpan RefillSpanOf(const plat::DateTime& refillTime, const plat::DateTime& now);
  /// Full when the full time is now or already past.
  [[nodiscard]] static bool IsFull(const plat::DateTime& maxTime, const plat::DateTime& now);
};

}  // namespace nerolu
