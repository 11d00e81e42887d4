#pragma once
// IValueRateGauge: what the pages of this layer ask of a gauge that the UI layer above
// supplies (the bar gauge of the common controls implements it).

namespace nerolu {

class IValueRateGauge {
 public:
  virtual ~IValueRateGauge() = default;
  /// Shows `rate` (0..1 of the gauge's width; more is drawn full): eased from empty
  /// when `isAnimate`, else at once, stopping an easing under way.
  virtual void SetCurrentValueRate(float rate, bool isAnimate) = 0;
};

}  // namespace nerolu
