#pragma once
// BuyAndOpenCountUp: the count-up of the buy-and-open recycle value, and of its US-dollar
// value beside it: both run from 0 to their targets in 0.5 s on a linear curve, each label
// rewritten every step in its format and finally with its end value. The dollar label reads
// "≈ " + value + " USD". The targets are the server's exact amounts: the last text is the
// exact target in its format, whatever its size or places; a step between shows the target
// times the step's fraction (exact to the decimal's 28-29 digits). A label is formatted
// and rewritten only when the value it shows changes: with a plain format ("#,##0.00":
// digits, grouping and a point) the value rounded to the format's places (as the formatter
// rounds, halves away from zero) says so; any other format is written every step.
//
//   countUp.Start(plat::Decimal::Parse("12.5"), "#,##0.00", plat::Decimal::Parse("3.1"), "#,##0.00");
//   while (!countUp.Step(Time::deltaTime(), recycleLabel, usdLabel)) co_await NextFrame(token);

#include <optional>
#include <string>
#include <string_view>

#include "platform/numeric/Decimal.h"

namespace plat {
class Text;
}

namespace nerolu {

class BuyAndOpenCountUp {
 public:
  static constexpr float DurationSeconds = 0.5f;

  /// Starts from 0; without a dollar target the dollar label is left alone.
  void Start(plat::Decimal recycleTarget, std::string recycleFormat, std::optional<plat::Decimal> usdTarget,
             std::string usdFormat);
  /// Advances by `deltaTime` and writes the labels that are given; true once the end
  /// values are written.
  bool Step(float deltaTime, plat::Text* recycleLabel, plat::Text* usdLabel);
  [[nodiscard]] bool IsFinished() const noexcept { return finished_; }

  /// The value a step at `fraction` (0..1) of the way shows: `target` itself at 1 and
  /// beyond, else `target` × `fraction` (the fraction as the decimal reads a float).
  [[nodiscard]] static plat::Decimal ValueAt(const plat::Decimal& target, float fraction);

 private:
  /// One label's count: its target, format and what it shows now.
  struct Label {
    plat::Decimal target;
    std::string format;
    int decimals = -1;  // places of a plain format, -1 for any other
    std::optional<plat::Decimal> shown;  // the shown value rounded to `decimals`; none: format
    std::string text;
  };
  /// The places of a plain format, or -1 for any other.
  [[nodiscard]] static int PlainFormatDecimals(std::string_view format) noexcept;
  static void Reset(Label& label, plat::Decimal target, std::string format);
  /// Writes `label`'s value at `fraction` into `out` when its shown digits changed.
  static void Write(Label& label, float fraction, std::string_view prefix, std::string_view suffix, plat::Text& out);

  Label recycle_;
  Label usd_;
  bool countsUsd_ = false;
  float elapsed_ = 0.0f;
  bool finished_ = true;
};

}  // namespace nerolu
