#pragma once
// HomeStaminaRule: the home page's local stamina tick between server loads. The server
// refills a quarter of the maximum at every UTC hour divisible by three; a tick refills
// once when such an instant lies after the previous tick and not after this one (ticks at
// :59 and :01 refill once; the first tick refills only on the instant's own second).
// Stamina at or above the maximum is the maximum, full now.

#include <optional>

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

}  // namespace nerolu
