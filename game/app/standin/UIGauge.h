#pragma once
// The gauge, until the common UI controls bring theirs: a fill rate from 0 to 1, set at
// once or eased to over half a second of frame time (the frames drive it through Tick).

#include <algorithm>

namespace nerolu {

class UIGauge {
 public:
  static constexpr float EaseSeconds = 0.5f;

  /// Moves to `rate` (clamped to 0..1): at once, or eased over EaseSeconds.
  void SetCurrentValueRate(float rate, bool isAnimate) {
    target_ = std::clamp(rate, 0.0f, 1.0f);
    if (!isAnimate) {
      from_ = rate_ = target_;
      elapsed_ = EaseSeconds;
      return;
    }
    from_ = rate_;
    elapsed_ = 0;
  }
  /// Advances an easing by `deltaSeconds` (quadratic ease-out).
  void Tick(float deltaSeconds) {
    if (elapsed_ >= EaseSeconds) return;
    elapsed_ = std::min(EaseSeconds, elapsed_ + deltaSeconds);
    const float t = elapsed_ / EaseSeconds;
    rate_ = from_ + (target_ - from_) * (1 - (1 - t) * (1 - t));
  }
  [[nodiscard]] float CurrentValueRate() const noexcept { return rate_; }
  [[nodiscard]] float TargetValueRate() const noexcept { return target_; }

 private:
  float rate_ = 0;
  float from_ = 0;
  float target_ = 0;
  float elapsed_ = EaseSeconds;
};

}  // namespace nerolu
