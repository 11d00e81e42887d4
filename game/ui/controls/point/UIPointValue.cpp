/*
 * Feeds one pair of numbers to two displays, a counting text and a bar gauge. Updates from the
 * view model and the two model-driven setters all meet in SetValue, which replaces the running
 * count, starts a new one in the view's task scope and then hands two rates to the gauge. The
 * cancellation source held by the view is what ties one SetValue to the next and to OnDestroy.
 */
#include "game/ui/controls/point/UIPointValue.h"

#include "framework/core/ease/ClampValue.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/text/Format.h"

namespace nerolu {

// The cancellation source is not copied, so a clone starts with no count of its own and cannot
// stop the other view's.
UIPointValue::UIPointValue(const UIPointValue& other)
    : Cloneable(other),
      title(kiv::ComponentLink<UIText>::CopyFor(other.title, other)),
      gauge(kiv::ComponentLink<UIGauge>::CopyFor(other.gauge, other)),
      value(kiv::ComponentLink<UIText>::CopyFor(other.value, other)),
      easeType(other.easeType) {}

plat::Task<> UIPointValue::InitializeAsync(std::shared_ptr<UIPointValueViewModel> viewModel, plat::CancellationToken token) {
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// Returns a completed task while the count is still running; awaiting an update does not wait for
// the animation.
plat::Task<> UIPointValue::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  if (const auto model = CurrentViewModel()) SetValue(model->InitialValue, model->MaxValue, model->AddValue, std::move(token));
  return plat::Task<>::CompletedTask();
}

void UIPointValue::SetTotalPointValue(plat::CancellationToken token) {
  if (const auto model = CurrentViewModel()) SetValue(model->InitialValue, model->MaxValue, model->AddValue, std::move(token));
}

void UIPointValue::SetOnlyCurrentValue(plat::CancellationToken token) {
  if (const auto model = CurrentViewModel()) SetValue(model->InitialValue, model->MaxValue, 0.0f, std::move(token));
}

void UIPointValue::SetValue(float current, float maxValue, float addValue, plat::CancellationToken token) {
  // The old count must be cancelled before its source is replaced, or two counts would write to
  // the same text.
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  animCancelTokenSource_.emplace();
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIPointValue> self, plat::CancellationToken scope,
                                      plat::CancellationToken anim, float total, float maxValue) -> plat::Task<> {
                                     // Either token ends the count. The linked source is a local
                                     // of the coroutine, so it lives until the awaited run is
                                     // over.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, anim});
                                     plat::Task<> run = self->SetHpWithAnimationAsync(total, maxValue, linked.Token());
                                     co_await run;
                                   }),
                    animCancelTokenSource_->Token(), current + addValue, maxValue);
  // Without a gauge the text still counts, because its task has already been started.
  const auto bar = gauge.Get(*this);
  if (!bar) return;
  if (maxValue == 0.0f) {
    // No maximum to measure against: empty bars, at once.
    bar->SetCurrentAndAddValueRate(0.0f, 0.0f, std::move(token));
    return;
  }
  // With 30 of 100 and 20 to add, the rates are 0.3 and 0.5 and the text counts to 50.0; with
  // nothing to add the second rate is 0.
  bar->SetCurrentAndAddValueRate(current / maxValue, addValue > 0.0f ? (current + addValue) / maxValue : 0.0f,
                                 std::move(token));
}

plat::Task<> UIPointValue::SetHpWithAnimationAsync(float totalValue, float maxValue, plat::CancellationToken token) {
  const auto weak = WeakSelfOf(*this);
  plat::Task<> run = kiv::ClampValue::AddValueWidthEaseAsync(
      0.0f, totalValue, CountSeconds, easeType,
      [weak, maxValue](float counted) {
        const auto self = weak.lock();
        if (!self) return;
        if (const auto text = self->value.Get(*self)) text->SetText(plat::Format("{0:f1}/{1:f1}", counted, maxValue));
      },
      std::move(token));
  co_await run;
}

void UIPointValue::OnDestroy() {
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  ViewBase::OnDestroy();
}

}  // namespace nerolu
