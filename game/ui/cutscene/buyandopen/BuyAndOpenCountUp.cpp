/*
 * Counts one or two labels up from zero to their target amounts over a fixed time. Start stores
 * targets and formats and rewinds the clock; Step, called once a frame, turns the elapsed time
 * into a fraction and passes each given label to Write, which skips a label whose visible digits
 * would stay the same. Before the first Start the object counts as finished, so Step writes
 * nothing and returns true.
 */
#include "game/ui/cutscene/buyandopen/BuyAndOpenCountUp.h"

#include <algorithm>
#include <utility>

#include "platform/text/NumberFormatter.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

void BuyAndOpenCountUp::Start(plat::Decimal recycleTarget, std::string recycleFormat,
                              std::optional<plat::Decimal> usdTarget, std::string usdFormat) {
  Reset(recycle_, recycleTarget, std::move(recycleFormat));
  countsUsd_ = usdTarget.has_value();
  Reset(usd_, usdTarget.value_or(plat::Decimal::Zero), std::move(usdFormat));
  elapsed_ = 0.0f;
  finished_ = false;
}

void BuyAndOpenCountUp::Reset(Label& label, plat::Decimal target, std::string format) {
  label.target = target;
  label.format = std::move(format);
  label.decimals = PlainFormatDecimals(label.format);
  // Forgetting the shown value makes the first write go through, even when the new count begins
  // with the digits the last one ended on.
  label.shown.reset();
}

bool BuyAndOpenCountUp::Step(float deltaTime, plat::Text* recycleLabel, plat::Text* usdLabel) {
  if (finished_) return true;
  elapsed_ += deltaTime;
  const bool end = elapsed_ >= DurationSeconds;
  const float fraction = end ? 1.0f : std::min(elapsed_ / DurationSeconds, 1.0f);
  if (recycleLabel) Write(recycle_, fraction, {}, {}, *recycleLabel);
  if (usdLabel && countsUsd_) Write(usd_, fraction, "\xE2\x89\x88 ", " USD", *usdLabel);  // "≈ "
  finished_ = end;
  return end;
}

plat::Decimal BuyAndOpenCountUp::ValueAt(const plat::Decimal& target, float fraction) {
  // The negated comparison also sends a NaN fraction to the target, so it never reaches the
  // decimal conversion.
  if (!(fraction < 1.0f)) return target;
  if (!(fraction > 0.0f)) return plat::Decimal::Zero;
  return target * plat::Decimal(fraction);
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
  // "#,##0.000" gives 3, "#,##0" gives 0, and a format without a digit place, such as ",", gives
  // -1.
  return digit && decimals <= plat::Decimal::kMaxScale ? decimals : -1;
}

void BuyAndOpenCountUp::Write(Label& label, float fraction, std::string_view prefix, std::string_view suffix,
                              plat::Text& out) {
  const plat::Decimal value = ValueAt(label.target, fraction);
  if (label.decimals >= 0) {
    // The formatter rounds halves away from zero to the format's places: the same rounding
    // tells whether the text would change.
    const plat::Decimal shown = plat::Decimal::Round(value, label.decimals, plat::MidpointRounding::AwayFromZero);
    if (label.shown && *label.shown == shown) return;
    label.shown = shown;
  }
  label.text.assign(prefix);
  label.text.append(plat::FormatDecimal(value, label.format));
  label.text.append(suffix);
  out.set_text(label.text);
}

}  // namespace nerolu
