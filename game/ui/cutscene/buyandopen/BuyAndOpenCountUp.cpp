#include "game/ui/cutscene/buyandopen/BuyAndOpenCountUp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "framework/core/ease/EaseCurve.h"
#include "platform/text/NumberFormatter.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

void BuyAndOpenCountUp::Start(float recycleTarget, std::string recycleFormat, std::optional<float> usdTarget,
                              std::string usdFormat) {
  recycleTarget_ = recycleTarget;
  usdTarget_ = usdTarget;
  recycleFormat_ = std::move(recycleFormat);
  usdFormat_ = std::move(usdFormat);
  recycleDecimals_ = PlainFormatDecimals(recycleFormat_);
  usdDecimals_ = PlainFormatDecimals(usdFormat_);
  recycleShown_ = {};
  usdShown_ = {};
  recycleText_.reserve(32);
  usdText_.reserve(40);
  elapsed_ = 0.0f;
  finished_ = false;
}

bool BuyAndOpenCountUp::Step(float deltaTime, plat::Text* recycleLabel, plat::Text* usdLabel) {
  if (finished_) return true;
  elapsed_ += deltaTime;
  if (elapsed_ < DurationSeconds) {
    Write(std::min(elapsed_ / DurationSeconds, 1.0f), recycleLabel, usdLabel);
    return false;
  }
  Write(1.0f, recycleLabel, usdLabel);
  finished_ = true;
  return true;
}

int BuyAndOpenCountUp::PlainFormatDecimals(std::string_view format) noexcept {
  int decimals = 0;
  bool point = false;
  bool digit = false;
  for (const char c : format) {
    if (c == '0' || c == '#') {
      digit = true;
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c != ',') {
      return -1;  // literals, sections, percent, exponent: left to the formatter
    }
  }
  return digit && decimals <= 9 ? decimals : -1;
}

namespace {

/// 10^-32 .. 10^38 as doubles (entry k + 32 is 10^k): the powers a float's magnitude
/// (1e-10 .. 3.5e38) is placed between and scaled by.
constexpr int kCountUpLowestPower = -32;
constexpr int kCountUpHighestPower = 38;
constexpr std::array<double, kCountUpHighestPower - kCountUpLowestPower + 1> kCountUpPowersOfTen = [] {
  std::array<double, kCountUpHighestPower - kCountUpLowestPower + 1> powers{};
  for (int k = kCountUpLowestPower; k <= kCountUpHighestPower; ++k) {
    double p = 1.0;
    for (int i = 0; i < (k < 0 ? -k : k); ++i) p *= 10.0;
    powers[static_cast<std::size_t>(k - kCountUpLowestPower)] = k < 0 ? 1.0 / p : p;
  }
  return powers;
}();
/// 10^0 .. 10^7 as integers: the digits a rounding drops from seven.
constexpr std::array<std::int64_t, 8> kCountUpIntegerPowers = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

constexpr double CountUpPowerOfTen(int k) noexcept {
  return kCountUpPowersOfTen[static_cast<std::size_t>(k - kCountUpLowestPower)];
}

}  // namespace

BuyAndOpenCountUp::ShownKey BuyAndOpenCountUp::KeyOf(float value, int decimals) noexcept {
  if (decimals < 0 || !std::isfinite(value)) return {};
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(static_cast<double>(value));
  // Below 10^-10 nothing reaches the ninth decimal, the most a plain format shows.
  if (magnitude < 1e-10) return ShownKey{true, negative, decimals, 0};
  // The formatter keeps a float's 7 significant digits (correctly rounded), then rounds
  // them half up to the format's decimals. The exponent by compares over the table.
  int exponent = 0;
  while (exponent < kCountUpHighestPower && magnitude >= CountUpPowerOfTen(exponent + 1)) ++exponent;
  while (magnitude < CountUpPowerOfTen(exponent)) --exponent;
  int place = 6 - exponent;  // the decimal place of the seventh significant digit
  const double scaled = place >= 0 ? magnitude * CountUpPowerOfTen(place) : magnitude / CountUpPowerOfTen(-place);
  auto digits = static_cast<std::int64_t>(scaled);  // 10^6 .. 10^7: exact
  const double fraction = scaled - static_cast<double>(digits);
  // A value at (or within the arithmetic's error of) a half of the seventh digit may go
  // either way: such a value is always formatted.
  if (std::fabs(fraction - 0.5) < 1e-7) return {};
  if (fraction > 0.5) ++digits;
  if (digits == kCountUpIntegerPowers[7]) {  // 9999999.5 and above: one digit more before the point
    digits = kCountUpIntegerPowers[6];
    --place;
  }
  if (place <= decimals) return ShownKey{true, negative, place, digits};
  const int dropped = place - decimals;
  if (dropped > 7) return ShownKey{true, negative, decimals, 0};
  const std::int64_t unit = kCountUpIntegerPowers[static_cast<std::size_t>(dropped)];
  const std::int64_t rest = digits % unit;
  return ShownKey{true, negative, decimals, digits / unit + (2 * rest >= unit ? 1 : 0)};
}

void BuyAndOpenCountUp::Write(float fraction, plat::Text* recycleLabel, plat::Text* usdLabel) {
  if (recycleLabel) {
    const float value =
        fraction >= 1.0f ? recycleTarget_ : kiv::EaseCurve::Lerp(kiv::Ease::Linear, 0.0f, recycleTarget_, fraction);
    const ShownKey key = KeyOf(value, recycleDecimals_);
    if (!(key == recycleShown_)) {
      recycleShown_ = key;
      recycleText_.clear();
      plat::AppendFloat(recycleText_, value, recycleFormat_);
      recycleLabel->set_text(recycleText_);
    }
  }
  if (usdLabel && usdTarget_) {
    const float value =
        fraction >= 1.0f ? *usdTarget_ : kiv::EaseCurve::Lerp(kiv::Ease::Linear, 0.0f, *usdTarget_, fraction);
    const ShownKey key = KeyOf(value, usdDecimals_);
    if (!(key == usdShown_)) {
      usdShown_ = key;
      usdText_.assign("\xE2\x89\x88 ");  // "≈ "
      plat::AppendFloat(usdText_, value, usdFormat_);
      usdText_.append(" USD");
      usdLabel->set_text(usdText_);
    }
  }
}

}  // namespace nerolu
