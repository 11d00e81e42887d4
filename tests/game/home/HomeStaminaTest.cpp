// The stamina tick between server loads: a quarter of the maximum at each third UTC hour,
// refilled once when the instant lies between two ticks, capped at the maximum; a full
// stamina is the maximum, full now.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/home/parts/HomeStaminaRule.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "platform/time/DateTime.h"

namespace nerolu {
namespace {

plat::DateTime StaminaAt(int hour, int minute, int second, int millisecond = 0) {
  return plat::DateTime(2026, 12, 28, hour, minute, second, millisecond, plat::DateTimeKind::Utc);
}

TEST(HomeStaminaTest, RefillsOnceWhenAThirdHourLiesBetweenTwoTicks) {
  struct Case {
    const char* name;
    std::optional<plat::DateTime> previous;
    plat::DateTime now;
    const char* value;
    const char* max;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"first tick on 06:00:00", std::nullopt, StaminaAt(6, 0, 0), "10", "40", "20"},
      {"first tick at 06:00:01", std::nullopt, StaminaAt(6, 0, 1), "10", "40", "10"},
      {"first tick at 07:00:00", std::nullopt, StaminaAt(7, 0, 0), "10", "40", "10"},
      {"ticks at :59 and :01 refill once", StaminaAt(5, 59, 59), StaminaAt(6, 0, 1), "10", "40", "20"},
      {"a tick exactly on the instant", StaminaAt(5, 59, 58), StaminaAt(6, 0, 0), "10", "40", "20"},
      {"the instant was in the previous interval", StaminaAt(6, 0, 0), StaminaAt(6, 0, 2), "10", "40", "10"},
      {"ticks within one period", StaminaAt(7, 0, 0), StaminaAt(8, 59, 59), "10", "40", "10"},
      {"the refill stops at the maximum", StaminaAt(8, 59, 59, 500), StaminaAt(9, 0, 1, 500), "35", "40", "40"},
      {"a quarter of an odd maximum", StaminaAt(23, 59, 59), StaminaAt(0, 0, 1), "1", "10", "3.5"},
  };
  for (const auto& c : cases) {
    UIHomeStaminaInfoViewModel stamina;
    stamina.DeckNumGaugeValue = Stamina(std::string_view(c.value));
    stamina.DeckNumGaugeMaxValue = Stamina(std::string_view(c.max));
    // Midnight comes a day later than 23:59:59 of the same date.
    std::optional<plat::DateTime> previous = c.previous;
    plat::DateTime now = c.now;
    if (previous && previous->Ticks() > now.Ticks()) now = now.AddDays(1);
    HomeStaminaRule::ApplyTick(stamina, previous, now);
    EXPECT_EQ(stamina.DeckNumGaugeValue, Stamina(std::string_view(c.expected))) << c.name;
  }
}

TEST(HomeStaminaTest, AFullOrOverfullStaminaIsTheMaximumFullNowAndZeroModeFillsNothing) {
  UIHomeStaminaInfoViewModel stamina;
  stamina.DeckNumGaugeValue = Stamina(std::string_view("45"));
  stamina.DeckNumGaugeMaxValue = Stamina(std::string_view("40"));
  const auto now = StaminaAt(10, 30, 0);
  HomeStaminaRule::ApplyTick(stamina, StaminaAt(10, 29, 58), now);
  EXPECT_EQ(stamina.DeckNumGaugeValue, Stamina(std::string_view("40")));
  EXPECT_EQ(stamina.StaminaMaxTime.Ticks(), now.Ticks());
  EXPECT_FLOAT_EQ(HomeStaminaRule::FillRate(stamina), 1.0f);

  UIHomeStaminaInfoViewModel zero;  // no tackle owned: value and maximum zero
  zero.DeckNumGaugeValue = Stamina(std::string_view("0"));
  zero.DeckNumGaugeMaxValue = Stamina(std::string_view("0"));
  EXPECT_EQ(HomeStaminaRule::FillRate(zero), 0.0f);
}

// The panel's texts: the value over the maximum with one decimal each, and the refill line
// in hours and minutes, or minutes alone under an hour.
TEST(HomeStaminaTest, TheValueTextHasOneDecimalAndTheRefillLineDropsAZeroHour) {
  const struct {
    const char* value;
    const char* max;
    const char* text;
  } values[] = {
      {"10", "40", "10.0/40.0"}, {"7.25", "40", "7.3/40.0"},  {"7.35", "40", "7.4/40.0"},
      {"0", "0", "0.0/0.0"},     {"39.96", "40.04", "40.0/40.0"}, {"12.5", "20", "12.5/20.0"},
  };
  for (const auto& c : values) {
    EXPECT_EQ(HomeStaminaTexts::DeckNumText(*plat::Decimal::TryParse(c.value), *plat::Decimal::TryParse(c.max)),
              c.text)
        << c.value << "/" << c.max;
  }

  const plat::DateTime now = StaminaAt(4, 55, 0);
  const struct {
    plat::DateTime refill;
    HomeStaminaTexts::RefillSpan span;
  } spans[] = {
      {StaminaAt(6, 0, 0), {1, 5, false}},       // 1 h 5 min: hours and minutes
      {StaminaAt(5, 35, 0), {0, 40, true}},      // 40 min: minutes only
      {StaminaAt(4, 55, 59), {0, 0, true}},      // under a minute
      {StaminaAt(4, 50, 0), {0, 0, true}},       // already past: zero
      {StaminaAt(7, 54, 59), {2, 59, false}},
  };
  for (const auto& c : spans) EXPECT_EQ(HomeStaminaTexts::RefillSpanOf(c.refill, now), c.span);

  EXPECT_TRUE(HomeStaminaTexts::IsFull(now, now));
  EXPECT_TRUE(HomeStaminaTexts::IsFull(StaminaAt(4, 54, 59), now));
  EXPECT_FALSE(HomeStaminaTexts::IsFull(StaminaAt(4, 55, 1), now));
}

}  // namespace
}  // namespace nerolu
