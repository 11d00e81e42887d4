/*
 * Advances a stamina gauge by local clock ticks and prepares the values its panel writes.
 * ApplyTick asks IsRefillDue whether a gauge below its maximum gains a quarter, and settles any
 * other gauge at the maximum with the current time as its full time. The remaining functions only
 * read what they are given, and no state is kept here, so the caller must remember the previous
 * tick.
 */
#include "game/home/parts/HomeStaminaRule.h"

#include "game/home/parts/UIHomePartViewModels.h"
#include "platform/time/TimeSpan.h"

namespace nerolu {
namespace {

constexpr std::int64_t kRefillPeriodTicks = 3 * plat::TimeSpan::TicksPerHour;

}  // namespace

bool HomeStaminaRule::IsRefillDue(const std::optional<plat::DateTime>& previous, const plat::DateTime& now) {
  if (!previous) return now.Hour() % 3 == 0 && now.Minute() == 0 && now.Second() == 0;
  if (!(previous->Ticks() < now.Ticks())) return false;
  // Division numbers the three-hour periods: 02:59 and 03:01 fall in different ones, 03:01 and
  // 05:59 in the same one.
  return now.Ticks() / kRefillPeriodTicks > previous->Ticks() / kRefillPeriodTicks;
}

void HomeStaminaRule::ApplyTick(UIHomeStaminaInfoViewModel& stamina, const std::optional<plat::DateTime>& previous,
                                const plat::DateTime& now) {
  const plat::Decimal value = stamina.DeckNumGaugeValue.Value;
  const plat::Decimal max = stamina.DeckNumGaugeMaxValue.Value;
  if (value < max) {
    if (!IsRefillDue(previous, now)) return;
    // With a maximum of 40, 10 becomes 20, while 35 would become 45 and is cut to 40.
    // StaminaMaxTime is set only by the next tick, which finds the gauge full.
    plat::Decimal raised = value + max / plat::Decimal(4);
    if (raised > max) raised = max;
    stamina.DeckNumGaugeValue = Stamina(raised);
    return;
  }
  stamina.DeckNumGaugeValue = stamina.DeckNumGaugeMaxValue;
  stamina.StaminaMaxTime = now;
}

float HomeStaminaRule::FillRate(const UIHomeStaminaInfoViewModel& stamina) {
  const plat::Decimal max = stamina.DeckNumGaugeMaxValue.Value;
  if (!(max > plat::Decimal(0))) return 0.0f;
  return (stamina.DeckNumGaugeValue.Value / max).ToSingle();
}

namespace {

std::string StaminaOneDecimal(const plat::Decimal& value) {
  std::string text = plat::Decimal::Round(value, 1, plat::MidpointRounding::AwayFromZero).ToString();
  const auto point = text.find('.');
  // A whole number may print without a point, so 40 becomes "40.0".
  if (point == std::string::npos) return text + ".0";
  return text;
}

}  // namespace

std::string HomeStaminaTexts::DeckNumText(const plat::Decimal& value, const plat::Decimal& max) {
  return StaminaOneDecimal(value) + "/" + StaminaOneDecimal(max);
}

HomeStaminaTexts::RefillSpan HomeStaminaTexts::RefillSpanOf(const plat::DateTime& refillTime,
                                                            const plat::DateTime& now) {
  const plat::TimeSpan span = refillTime - now;
  if (span.Ticks() <= 0) return {};
  RefillSpan out;
  out.hours = span.Hours();
  out.minutes = span.Minutes();
  out.minutesOnly = out.hours == 0;
  return out;
}

bool HomeStaminaTexts::IsFull(const plat::DateTime& maxTime, const plat::DateTime& now) {
  return (maxTime - now).Ticks() <= 0;
}

}  // namespace nerolu
