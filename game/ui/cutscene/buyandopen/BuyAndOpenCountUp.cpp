#include "game/ui/cutscene/buyandopen/BuyAndOpenCountUp.h"

#include <algorithm>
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

BuyAndOpenCountUp::ShownKey BuyAndOpenCountUp::KeyOf(float value, int decimals) noexcept {
  if (decimals < 0 || !std::isfinite(value)) return {};
  const double magnitude = std::fabs(static_cast<double>(value));
  // The formatter first keeps a float's 7 significant digits, then rounds to the format's
  // decimals: the text shows the fewer of the two.
  int shown = decimals;
  if (magnitude > 0.0) shown = std::min(decimals, 6 - static_cast<int>(std::floor(std::log10(magnitude))));
  const double scaled = magnitude * std::pow(10.0, shown);
  const double whole = std::floor(scaled);
  // Near a half (at either rounding) the text may go either way: such a value is always
  // formatted.
  if (std::fabs(scaled - whole - 0.5) <= scaled * 1e-6 + 1e-9) return {};
  return ShownKey{true, std::signbit(value), shown, scaled - whole < 0.5 ? whole : whole + 1.0};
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
