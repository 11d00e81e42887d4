#pragma once
// Slider: a value between a minimum and a maximum (whole numbers when wholeNumbers is
// set). Every value written is clamped to the limits; set_value notifies the listeners of
// onValueChanged when the value changes, SetValueWithoutNotify does not. Changing a limit
// clamps the value again without notification.

#include <algorithm>
#include <cmath>

#include "platform/ui/control/Selectable.h"
#include "platform/ui/event/UIEvent.h"

namespace plat {

class Slider : public Cloneable<Slider, Selectable> {
 public:
  using SliderEvent = UIEvent<float>;

  Slider() = default;
  /// A clone keeps the persistent listeners of onValueChanged, not those added by code.
  Slider(const Slider& other)
      : Cloneable(other),
        minValue_(other.minValue_),
        maxValue_(other.maxValue_),
        wholeNumbers_(other.wholeNumbers_),
        value_(other.value_),
        onValueChanged_(other.onValueChanged_.PersistentCopy()) {}

  [[nodiscard]] float minValue() const noexcept { return minValue_; }
  void set_minValue(float v) {
    minValue_ = v;
    value_ = Clamp(value_);
  }
  [[nodiscard]] float maxValue() const noexcept { return maxValue_; }
  void set_maxValue(float v) {
    maxValue_ = v;
    value_ = Clamp(value_);
  }
  [[nodiscard]] bool wholeNumbers() const noexcept { return wholeNumbers_; }
  void set_wholeNumbers(bool v) {
    wholeNumbers_ = v;
    value_ = Clamp(value_);
  }

  [[nodiscard]] float value() const noexcept { return value_; }
  /// Clamps `v` and notifies the listeners when the value changed.
  void set_value(float v) {
    const float clamped = Clamp(v);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged_.Invoke(value_);
  }
  /// Clamps `v`; no listener is told.
  void SetValueWithoutNotify(float v) { value_ = Clamp(v); }

  [[nodiscard]] SliderEvent& onValueChanged() noexcept { return onValueChanged_; }

 private:
  [[nodiscard]] float Clamp(float v) const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float c = std::clamp(v, lo, hi);
    if (wholeNumbers_) c = std::round(c);
    return c;
  }

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  SliderEvent onValueChanged_;
};

}  // namespace plat
