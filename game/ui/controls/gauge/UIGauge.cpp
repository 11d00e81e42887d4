/*
 * Turns a rate into the width of a bar, either at once or as a growth from empty. The animated
 * setters start a task in tasks_ that awaits one of the coroutines, and these pass each eased
 * value to the drawing step of their bar. Both bars share animCancelTokenSource_, so an animation
 * started for one also stops the one running for the other. The tasks and their steps hold the
 * gauge weakly, so a running animation does not keep it alive.
 */
#include "game/ui/controls/gauge/UIGauge.h"

#include <algorithm>

#include "framework/core/ease/ClampValue.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace nerolu {

namespace {

/// Shows `image` when `rate` > 0 and stretches its maximum anchor to min(rate, 1).
void DrawBar(plat::Image& image, float rate) {
  if (!image.IsAlive()) return;
  image.gameObject().SetActive(rate > 0.0f);
  // A hidden bar keeps its last anchor; the next positive rate sets it anew.
  if (rate <= 0.0f) return;
  // The anchor is the rate itself up to full width: 0.4 ends the bar at 40% of the gauge, while
  // 1.3 is held at 1.0.
  if (auto* rect = image.rectTransform()) rect->anchorMax = {std::min(rate, 1.0f), 1.0f};
}

}  // namespace

UIGauge::UIGauge(const UIGauge& other)
    : Cloneable(other),
      IValueRateGauge(other),
      addValue(kiv::ComponentLink<plat::Image>::CopyFor(other.addValue, other)),
      currentValue(kiv::ComponentLink<plat::Image>::CopyFor(other.currentValue, other)),
      easeType(other.easeType) {}

void UIGauge::SetCurrentValueRateImplement(float rate) {
  const auto current = currentValue.Get(*this);
  // Without a living current bar nothing is drawn, and the add bar stays as it is.
  if (!current || !current->IsAlive()) return;
  DrawBar(*current, rate);
  // Every step of the current bar's animation passes here, so the add bar cannot be seen growing
  // at the same time.
  if (const auto add = addValue.Get(*this); add && add->IsAlive()) add->gameObject().SetActive(false);
}

void UIGauge::SetAddValueRateImplement(float rate) {
  const auto add = addValue.Get(*this);
  if (!add) return;
  DrawBar(*add, rate);
}

void UIGauge::SetCurrentValueRateSync(float rate) { SetCurrentValueRateImplement(rate); }

plat::CancellationToken UIGauge::RenewAnimation(plat::CancellationToken extra) {
  // Cancelling has to come before emplace replaces the source; otherwise the older animation would
  // go on drawing beside the new one.
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  // A cancellable token from the caller is linked in, so that either it or the next renewal stops
  // the animation. The default token needs no link.
  if (extra.CanBeCanceled())
    animCancelTokenSource_.emplace(plat::CancellationTokenSource::CreateLinkedTokenSource({extra}));
  else
    animCancelTokenSource_.emplace();
  return animCancelTokenSource_->Token();
}

void UIGauge::SetCurrentValueRate(float rate) {
  const plat::CancellationToken animation = RenewAnimation();
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIGauge> self, plat::CancellationToken scope, plat::CancellationToken anim,
                                 float rate) -> plat::Task<> {
                                // Either token stops the growth. The linked source is a local of
                                // this coroutine, so it lasts until the awaited animation is over.
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, anim});
                                plat::Task<> run =
                                    self->SetCurrentValueRateWithAnimationAsync(rate, AnimationSeconds, linked.Token());
                                co_await run;
                              }),
               animation, rate);
}

void UIGauge::SetAddValueRate(float rate) {
  const plat::CancellationToken animation = RenewAnimation();
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIGauge> self, plat::CancellationToken scope, plat::CancellationToken anim,
                                 float rate) -> plat::Task<> {
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, anim});
                                plat::Task<> run = self->SetAddValueRateWithAnimationAsync(rate, AnimationSeconds, linked.Token());
                                co_await run;
                              }),
               animation, rate);
}

void UIGauge::SetCurrentAndAddValueRate(float currentRate, float totalRate, plat::CancellationToken token) {
  // Hidden here and not left to the first step of the current bar, so an add bar from an earlier
  // call goes even when there is no current bar to draw.
  if (const auto add = addValue.Get(*this); add && add->IsAlive()) add->gameObject().SetActive(false);
  const plat::CancellationToken animation = RenewAnimation(std::move(token));
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIGauge> self, plat::CancellationToken scope, plat::CancellationToken anim,
                                 float currentRate, float totalRate) -> plat::Task<> {
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, anim});
                                plat::Task<> run =
                                    self->SetCurrentAndAddValueRateWithAnimationAsync(currentRate, totalRate, linked.Token());
                                co_await run;
                              }),
               animation, currentRate, totalRate);
}

void UIGauge::SetCurrentValueRate(float rate, bool isAnimate) {
  if (isAnimate) {
    SetCurrentValueRate(rate);
    return;
  }
  // The running animation has to stop first, or its next step would draw over the rate set below.
  // The cancelled source stays in place until RenewAnimation replaces it.
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  SetCurrentValueRateSync(rate);
}

plat::Task<> UIGauge::SetCurrentValueRateWithAnimationAsync(float rate, float seconds, plat::CancellationToken token) {
  const auto weak = WeakSelfOf(*this);
  plat::Task<> run = kiv::ClampValue::AddValueWidthEaseAsync(
      0.0f, rate, seconds, easeType,
      [weak](float value) {
        // A step that comes after the gauge has gone finds the weak pointer empty and does
        // nothing.
        if (const auto self = weak.lock()) self->SetCurrentValueRateImplement(value);
      },
      std::move(token));
  co_await run;
}

plat::Task<> UIGauge::SetAddValueRateWithAnimationAsync(float rate, float seconds, plat::CancellationToken token) {
  const auto weak = WeakSelfOf(*this);
  plat::Task<> run = kiv::ClampValue::AddValueWidthEaseAsync(
      0.0f, rate, seconds, easeType,
      [weak](float value) {
        if (const auto self = weak.lock()) self->SetAddValueRateImplement(value);
      },
      std::move(token));
  co_await run;
}

plat::Task<> UIGauge::SetCurrentAndAddValueRateWithAnimationAsync(float currentRate, float totalRate,
                                                                  plat::CancellationToken token) {
  const float sum = currentRate + totalRate;
  if (!(sum != 0.0f)) {
    // Both rates 0: the proportional split has no value; both bars end hidden at once.
    SetCurrentValueRateImplement(0.0f);
    SetAddValueRateImplement(0.0f);
    co_return;
  }
  const auto weak = WeakSelfOf(*this);
  // Each bar's share of the time follows its rate: 0.3 and 0.1 have the sum 0.4, so this bar gets
  // 0.3 / 0.4 * 0.5 = 0.375 s and the add bar 0.125 s.
  plat::Task<> current = SetCurrentValueRateWithAnimationAsync(currentRate, currentRate / sum * AnimationSeconds, token);
  co_await current;
  // The gauge can be destroyed during the await, so it is locked again and reached through self,
  // not this, from here on.
  const auto self = weak.lock();
  if (!self) co_return;
  plat::Task<> add = self->SetAddValueRateWithAnimationAsync(totalRate, totalRate / sum * AnimationSeconds, token);
  co_await add;
}

void UIGauge::OnDestroy() {
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  tasks_.Dispose();
}

}  // namespace nerolu
