#pragma once
// BuyAndOpenCountUp: the count-up of the buy-and-open recycle value, and of its US-dollar
// value beside it: both run from 0 to their targets (single-precision) in 0.5 s on a linear
// curve, each label rewritten every step in its format and finally with its end value. The
// dollar label reads "≈ " + value + " USD". Once started, a step allocates nothing: the
// texts are built in buffers kept from step to step.
//
//   countUp.Start(12.5f, "#,##0.00", 3.1f, "#,##0.00");
//   while (!countUp.Step(Time::deltaTime(), recycleLabel, usdLabel)) co_await NextFrame(token);

#include <optional>
#include <string>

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
  void Write(float fraction, plat::Text* recycleLabel, plat::Text* usdLabel);

  float recycleTarget_ = 0.0f;
  std::optional<float> usdTarget_;
  std::string recycleFormat_;
  std::string usdFormat_;
  std::string recycleText_;
  std::string usdText_;
  float elapsed_ = 0.0f;
  bool finished_ = true;
};

}  // namespace nerolu
