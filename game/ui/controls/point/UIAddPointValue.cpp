/*
 * Steps a value between its initial amount and a maximum while drawing on a shared pool of points.
 * InitializeAsync converts the model's floats to tenths and wires both buttons to Add, which does
 * the rest in integers. Add first settles the step size, then commits it to the pool, and only
 * then changes the value, text and buttons.
 */
#include "game/ui/controls/point/UIAddPointValue.h"

#include <algorithm>
#include <cmath>

#include "framework/core/util/Kiv.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/text/Format.h"

namespace nerolu {

namespace {

/// `points` × 10 as a 32-bit float, rounded in double precision, halves to even.
std::int32_t Tenths(float points) {
  // Halves go to the even neighbour: 0.25 gives 2.5 and becomes 2, while 0.75 gives 7.5 and
  // becomes 8.
  const float product = points * 10.0f;
  return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(product)));
}

}  // namespace

UIAddPointValue::UIAddPointValue(const UIAddPointValue& other)
    : Cloneable(other),
      valueMaxText(kiv::ComponentLink<UIText>::CopyFor(other.valueMaxText, other)),
      valueCurrentText(kiv::ComponentLink<UIText>::CopyFor(other.valueCurrentText, other)),
      minusButton(kiv::ComponentLink<UILongTapButton>::CopyFor(other.minusButton, other)),
      plusButton(kiv::ComponentLink<UILongTapButton>::CopyFor(other.plusButton, other)) {}

plat::Task<> UIAddPointValue::InitializeAsync(std::shared_ptr<UIAddPointValueViewModel> viewModel,
                                              plat::CancellationToken token, RemainingPointFunc getRemainingAvailablePointFunc) {
  if (!viewModel) co_return;
  // Taken before the wait, since the view may be gone when binding ends; after it, members are
  // reached only through the locked pointer. The button callbacks hold the same weak reference and
  // so do not keep the view alive.
  const auto weak = WeakSelfOf(*this);
  if (const auto text = valueMaxText.Get(*this)) text->SetText("/" + plat::ToString(viewModel->MaxValue, "F1"));
  if (const auto text = valueCurrentText.Get(*this)) text->SetText(plat::ToString(viewModel->CurrentValue, "F1"));
  initialIntValue_ = currentIntValue_ = Tenths(viewModel->CurrentValue);
  maxIntValue_ = Tenths(viewModel->MaxValue);
  getRemainingAvailablePointFunc_ = std::move(getRemainingAvailablePointFunc);
  plat::Task<> bind = SetViewModelAsync(viewModel, std::move(token), true);
  co_await bind;
  const auto self = weak.lock();
  if (!self) co_return;
  if (const auto minus = self->minusButton.Get(*self)) minus->SetOnClickFunc([weak] {
      if (const auto s = weak.lock()) s->Add(-1);
    });
  if (const auto plus = self->plusButton.Get(*self)) plus->SetOnClickFunc([weak] {
      if (const auto s = weak.lock()) s->Add(1);
    });
  self->SetActiveMinusButton(true);
  // Plus starts disabled when the pool is already empty.
  self->SetActivePlusButton(self->PoolHasPoints());
  self->initialColor_ = Style::GetTextColor(kiv::Kiv::H("TextMainColor"));
  self->additionalColor_ = Style::GetTextColor(kiv::Kiv::H("TextEmphasisColor"));
  self->SetValueCurrentTextColor();
}

bool UIAddPointValue::PoolHasPoints() const {
  // Asks about one whole point (10 tenths) without taking it. With no pool function, points count
  // as unlimited.
  return !getRemainingAvailablePointFunc_ || getRemainingAvailablePointFunc_(10, false) > 0;
}

void UIAddPointValue::Add(std::int32_t value) {
  const std::int32_t v = value * 10;
  std::int32_t step = 0;
  if (v > 0) {
    // With 45 of 50 tenths, a plus of 10 is shortened to 5.
    step = std::min(v, maxIntValue_ - currentIntValue_);
  } else if (v < 0) {
    // Undoes a shortened plus exactly: after 45 to 50, back is -5, which lies between -10 and 0,
    // so the minus returns to 45. At 45 back is 0, and the next minus takes the full 10.
    const std::int32_t back = previousIntValue_ - currentIntValue_;
    step = (back > v && back < 0) ? back : v;
    // Never below the initial value: the last minus stops there.
    step = std::max(step, initialIntValue_ - currentIntValue_);
  }
  if (step == 0) return;
  const auto& pool = getRemainingAvailablePointFunc_;
  if (pool && step > 0) {
    const std::int32_t left = pool(step, false);
    if (left <= 0) return;  // nothing left: refused before the pool is touched
    if (left < step) step = left;
  }
  // Catches a plus when the maximum lies below the initial value: with 60 initial and 50 maximum,
  // the step above came out as -10.
  if (currentIntValue_ + step < initialIntValue_) return;
  if (pool) {
    // A minus step is negative, so this same call hands its points back. The value has not changed
    // yet, so a refusal leaves the display as it was.
    const std::int32_t left = pool(step, true);
    if (left < 0) {
      pool(-step, true);  // refused: the pool gets its points back
      return;
    }
  }
  if (step > 0) {
    previousIntValue_ = currentIntValue_;
    currentIntValue_ += step;
  } else {
    currentIntValue_ += step;
  }
  // The upper bound is raised to the initial value when the maximum is lower, because std::clamp
  // requires its bounds in order.
  currentIntValue_ = std::clamp(currentIntValue_, initialIntValue_, std::max(initialIntValue_, maxIntValue_));
  // Asked again after the commit, so a minus that frees points can enable plus again.
  SetActivePlusButton(PoolHasPoints());
  if (const auto text = valueCurrentText.Get(*this))
    text->SetText(plat::ToString(static_cast<float>(currentIntValue_) / 10.0f, "F1"));
  SetValueCurrentTextColor();
  SetActiveMinusButton(true);
}

void UIAddPointValue::SetActivePlusButton(bool condition) {
  if (const auto plus = plusButton.Get(*this)) plus->SetInteractable(condition && currentIntValue_ < maxIntValue_);
}

void UIAddPointValue::SetActiveMinusButton(bool condition) {
  if (const auto minus = minusButton.Get(*this)) minus->SetInteractable(condition && currentIntValue_ > initialIntValue_);
}

void UIAddPointValue::SetValueCurrentTextColor() {
  if (const auto text = valueCurrentText.Get(*this))
    text->SetColor(currentIntValue_ == initialIntValue_ ? initialColor_ : additionalColor_);
}

float UIAddPointValue::GetConsumePointValue() const noexcept {
  return static_cast<float>(currentIntValue_ - initialIntValue_) / 10.0f;
}

}  // namespace nerolu
