#pragma once
// BuyAndOpenCountUp: the count-up of the buy-and-open recycle value, and of its US-dollar
// value beside it: both run from 0 to their targets (single-precision) in 0.5 s on a linear
// curve, each label rewritten every step in its format and finally with its end value. The
// dollar label reads "≈ " + value + " USD". Once started, a step allocates nothing: the
// texts are built in buffers kept from step to step. A label is formatted and rewritten only
// when the value it shows changes: with a plain format ("#,##0.00": digits, grouping and a
// point) the shown digits (a float's seven significant ones, rounded to the format's
// decimals) say so, compared as an integer; any other format is written every step.
//
//   countUp.Start(12.5f, "#,##0.00", 3.1f, "#,##0.00");
//   while (!countUp.Step(Time::deltaTime(), recycleLabel, usdLabel)) co_await NextFrame(token);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {
class Text;
}

namespace nerolu {

class BuyAndOpenCountUp {
 public:
  static constexpr float DurationSeconds = 0.5f;

  /// Starts from 0; without a dollar target the dollar label is left alone.
  void Start(float recycleTarget, std::string recycleFormat, std::optional<float> usdTarget, std::string usdFormat);
  /// Advances by `deltaTime` and writes the labels that are given; true once the end
  /// values are written.
  bool Step(float deltaTime, plat::Text* recycleLabel, plat::Text* usdLabel);
  [[nodiscard]] bool IsFinished() const noexcept { return finished_; }

 private:
  /// What a label shows of a value: its sign and its digits as the text shows them (the
  /// magnitude in units of its last shown decimal place).
  struct ShownKey {
    bool known = false;  // false: the text may change, format it
    bool negative = false;
    int decimals = 0;  // the place of the last shown digit (below 0: tens, hundreds, ...)
    std::int64_t digits = 0;
    [[nodiscard]] bool operator==(const ShownKey& other) const noexcept {
      return known && other.known && negative == other.negative && decimals == other.decimals &&
             digits == other.digits;
    }
  };
  /// The decimals of a plain format, or -1 for any other.
  [[nodiscard]] static int PlainFormatDecimals(std::string_view format) noexcept;
  /// The key of `value` under a plain format of `decimals` (unknown for other formats and
  /// for values the text may round either way): compares over a table of powers of ten and
  /// integer rounding, no logarithm and no power.
  [[nodiscard]] static ShownKey KeyOf(float value, int decimals) noexcept;

  void Write(float fraction, plat::Text* recycleLabel, plat::Text* usdLabel);

  float recycleTarget_ = 0.0f;
  std::optional<float> usdTarget_;
  std::string recycleFormat_;
  std::string usdFormat_;
  std::string recycleText_;
  std::string usdText_;
  int recycleDecimals_ = -1;
  int usdDecimals_ = -1;
  ShownKey recycleShown_;
  ShownKey usdShown_;
  float elapsed_ = 0.0f;
  bool finished_ = true;
};

}  // namespace nerolu
