/*
 * Draws the stamina values of a view model as a text and a gauge. InitializeAsync prepares the
 * gauge and binds the model; UpdateViewAsync then sends the first draw to SetDeckNumValue and
 * later ones to SetStamina. The two share isAnimationPlaying_, which keeps SetStamina from writing
 * over a running count-up.
 */
#include "game/ingame/stamina/UIInGameStaminaInfo.h"

#include <utility>

#include "framework/core/ease/ClampValue.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/text/Format.h"

namespace nerolu {

float UIInGameStaminaInfo::FillRate(const Stamina& current, const Stamina& max) noexcept {
  const float m = max.Value.ToSingle();
  // Written as a negation so that NaN also gives 0. The rate has no upper bound here: 30 of 120
  // gives 0.25, but 150 of 100 gives 1.5.
  if (!(m > 0.0f)) return 0.0f;
  return current.Value.ToSingle() / m;
}

std::string UIInGameStaminaInfo::StaminaText(float current, float max) {
  // 12.34 and 50 give "12.3/50.0".
  return plat::Format("{0:F1}/{1:F1}", current, max);
}

void UIInGameStaminaInfo::SetText(const std::string& text) {
  if (auto label = deckNumTxt.Get(*this)) label->SetText(text);
}

plat::Task<> UIInGameStaminaInfo::InitializeAsync(std::shared_ptr<UIInGameStaminaInfoViewModel> viewModel,
                                                  plat::CancellationToken token) {
  // Stored before the binding below, whose first draw reads viewModel_ and does nothing when it is
  // null.
  viewModel_ = viewModel;
  if (auto gauge = deckNumGauge.Get(*this)) {
    gauge->SetCurrentAndAddValueRate(1.0f, 0.0f, token);
    if (viewModel) gauge->SetCurrentValueRate(FillRate(viewModel->DeckNumGaugeValue, viewModel->DeckNumGaugeMaxValue));
  }
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), token, true);
  co_await bind;
}

plat::Task<> UIInGameStaminaInfo::UpdateViewAsync(std::int32_t /*updateFlag*/, plat::CancellationToken /*token*/) {
  if (viewState_ == 0) {
    SetDeckNumValue();
    viewState_ = 1;
  } else {
    SetStamina();
  }
  co_return;
}

void UIInGameStaminaInfo::SetDeckNumValue() {
  if (!viewModel_) return;
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  // A new source is needed for each count-up, since a cancelled one stays cancelled.
  animCancelTokenSource_ = std::make_shared<plat::CancellationTokenSource>();
  // Both values are fixed for the whole count-up; a model change meanwhile shows at the next draw
  // after it ends.
  const float to = viewModel_->DeckNumGaugeValue.Value.ToSingle();
  const float max = viewModel_->DeckNumGaugeMaxValue.Value.ToSingle();
  isAnimationPlaying_ = true;
  const kiv::Ease ease = easeType;
  // The count-up ends with the view (the scope's token) or with the next first draw.
  ViewTasks().Start(plat::BindWeak(
      WeakSelfOf(*this),
      [](plat::WeakRef<UIInGameStaminaInfo> self, plat::CancellationToken viewToken, float toValue, float maxValue,
         kiv::Ease curve, std::shared_ptr<plat::CancellationTokenSource> own) -> plat::Task<> {
        // Either token stops the count-up; the shared pointer parameter keeps its source alive for
        // as long as the coroutine runs.
        const plat::CancellationTokenSource linked =
            plat::CancellationTokenSource::CreateLinkedTokenSource({viewToken, own->Token()});
        plat::Task<> count = kiv::ClampValue::AddValueWidthEaseAsync(
            0.0f, toValue, CountUpSeconds, curve,
            [self, maxValue](float value) { self->SetText(StaminaText(value, maxValue)); }, linked.Token());
        co_await count;
        self->isAnimationPlaying_ = false;
      }),
      to, max, ease, animCancelTokenSource_);
  if (auto gauge = deckNumGauge.Get(*this)) {
    gauge->SetCurrentValueRate(FillRate(viewModel_->DeckNumGaugeValue, viewModel_->DeckNumGaugeMaxValue));
  }
}

void UIInGameStaminaInfo::SetStamina() {
  // A draw during the count-up is dropped, not queued, for the gauge as well as the text.
  if (isAnimationPlaying_ || !viewModel_) return;
  if (auto gauge = deckNumGauge.Get(*this)) {
    gauge->SetCurrentValueRateSync(FillRate(viewModel_->DeckNumGaugeValue, viewModel_->DeckNumGaugeMaxValue));
  }
  // Formats the model's values directly, without the conversion to float that StaminaText needs.
  SetText(plat::Format("{0:F1}/{1:F1}", viewModel_->DeckNumGaugeValue.Value, viewModel_->DeckNumGaugeMaxValue.Value));
}

void UIInGameStaminaInfo::OnDestroy() {
  // Stops the count-up before the base class tears the view down.
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  kiv::ViewBase::OnDestroy();
}

}  // namespace nerolu
