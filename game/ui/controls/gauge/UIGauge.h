#pragma once
// UIGauge: a horizontal bar with two fills, the current value and behind it the "add"
// value (where a pending allocation would take the total). A rate is the fraction of the
// gauge's width that a bar covers (0..1; more is drawn full; 0 or less hides the bar).
// Each animation starts from an empty bar and runs on the frame clock with easeType; a
// newer animated call, the caller's cancellation or the gauge's end stops it where it
// stands. The combined animation splits 0.5 s between the bars in proportion to their
// rates: the current bar first, then the add bar; when both rates are 0 it draws both
// bars hidden at once.

#include <memory>
#include <optional>

#include "framework/core/ease/Ease.h"
#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/app/pages/IValueRateGauge.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIGauge : public plat::Cloneable<UIGauge>, public IValueRateGauge {
 public:
  /// Seconds of every animation from empty to its rate (split by the combined one).
  static constexpr float AnimationSeconds = 0.5f;

  UIGauge() = default;
  UIGauge(const UIGauge& other);

  /// The add bar and the current bar.
  kiv::ComponentLink<plat::Image> addValue;
  kiv::ComponentLink<plat::Image> currentValue;
  kiv::Ease easeType = kiv::Ease::Linear;

  [[nodiscard]] std::shared_ptr<plat::Image> CurrentValueImage() const { return currentValue.Get(*this); }
  /// Draws the current bar at once (hiding the add bar); a running animation goes on.
  void SetCurrentValueRateSync(float rate);
  /// Animates the current bar from empty to `rate` over 0.5 s (not awaited).
  void SetCurrentValueRate(float rate);
  /// Animates the add bar from empty to `rate` over 0.5 s (not awaited).
  void SetAddValueRate(float rate);
  /// Hides the add bar, then runs the combined animation (not awaited) to `currentRate`
  /// and `totalRate` (0 when nothing is added).
  void SetCurrentAndAddValueRate(float currentRate, float totalRate, plat::CancellationToken token = {});
  plat::Task<> SetCurrentValueRateWithAnimationAsync(float rate, float seconds, plat::CancellationToken token);
  plat::Task<> SetAddValueRateWithAnimationAsync(float rate, float seconds, plat::CancellationToken token);
  plat::Task<> SetCurrentAndAddValueRateWithAnimationAsync(float currentRate, float totalRate, plat::CancellationToken token);

  /// IValueRateGauge: eased from empty, or drawn at once after stopping the animation.
  void SetCurrentValueRate(float rate, bool isAnimate) override;

  /// The drawing steps of one bar.
  void SetCurrentValueRateImplement(float rate);
  void SetAddValueRateImplement(float rate);

 protected:
  void OnDestroy() override;

 private:
  /// Cancels the running animation and makes the token of the next one.
  plat::CancellationToken RenewAnimation(plat::CancellationToken extra = {});

  std::optional<plat::CancellationTokenSource> animCancelTokenSource_;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
