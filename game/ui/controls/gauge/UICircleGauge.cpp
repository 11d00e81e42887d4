/*
 * Animates a ring divided into five shares, one filled image per share. UpdateViewAsync stops the
 * running animation and starts a new one as a view task; SetHpWithAnimationAsync grows the values
 * one after another and passes each intermediate set to WriteCircleGauge, which turns it into fill
 * amounts. The five values travel in the fixed order whale, legendary, epic, rare, uncommon, and
 * each step must keep it.
 */
#include "game/ui/controls/gauge/UICircleGauge.h"

#include <array>

#include "framework/core/ease/ClampValue.h"
#include "game/ui/controls/ControlSupport.h"

namespace nerolu {

UICircleGauge::UICircleGauge(const UICircleGauge& other)
    : Cloneable(other),
      imgLegendary(kiv::ComponentLink<plat::Image>::CopyFor(other.imgLegendary, other)),
      imgEpic(kiv::ComponentLink<plat::Image>::CopyFor(other.imgEpic, other)),
      imgRare(kiv::ComponentLink<plat::Image>::CopyFor(other.imgRare, other)),
      imgUncommon(kiv::ComponentLink<plat::Image>::CopyFor(other.imgUncommon, other)),
      imgWhale(kiv::ComponentLink<plat::Image>::CopyFor(other.imgWhale, other)),
      easeType(other.easeType) {}

plat::Task<> UICircleGauge::InitializeAsync(std::shared_ptr<UICircleGaugeViewModel> viewModel, plat::CancellationToken token) {
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UICircleGauge::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = CurrentViewModel();
  // The previous animation is cancelled before its source is replaced, or two animations would
  // write the same images. This happens even without a model, so unbinding also stops the
  // movement.
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  animCancelTokenSource_.emplace();
  if (!model) return plat::Task<>::CompletedTask();
  // The animation is started and not awaited, so the view update completes at once. The values are
  // copied into the array here, and later changes to the model do not reach a running animation.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UICircleGauge> self, plat::CancellationToken scope,
                                      plat::CancellationToken anim, std::array<float, 5> v) -> plat::Task<> {
                                     // Either the end of the view's task scope or a newer update
                                     // stops the run.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, anim});
                                     plat::Task<> run = self->SetHpWithAnimationAsync(v[0], v[1], v[2], v[3], v[4], linked.Token());
                                     co_await run;
                                   }),
                    animCancelTokenSource_->Token(),
                    std::array<float, 5>{model->WhaleValue, model->LegendaryValue, model->EpicValue, model->RareValue,
                                         model->UncommonValue});
  return plat::Task<>::CompletedTask();
}

void UICircleGauge::WriteCircleGauge(float whale, float legendary, float epic, float rare, float uncommon) {
  const float sum = whale + legendary + epic + rare + uncommon;
  const auto fill = [this](const kiv::ComponentLink<plat::Image>& link, float amount) {
    if (const auto image = link.Get(*this)) image->set_fillAmount(amount);
  };
  if (sum != 0.0f) {
    // Fills are cumulative, each image reaching past the previous one by its own share. For whale
    // 1, legendary 2, epic 3, rare 4 and uncommon 10 the sum is 20, and the fills are 0.5 for
    // uncommon, 0.7 rare, 0.85 epic, 0.95 legendary and 1 whale.
    fill(imgUncommon, uncommon / sum);
    fill(imgRare, (rare + uncommon) / sum);
    fill(imgEpic, (rare + uncommon + epic) / sum);
    fill(imgLegendary, (rare + uncommon + epic + legendary) / sum);
    fill(imgWhale, 1.0f);
  } else {
    // A zero sum cannot be divided by, so the ring is drawn as all uncommon.
    fill(imgUncommon, 1.0f);
    fill(imgRare, 0.0f);
    fill(imgEpic, 0.0f);
    fill(imgLegendary, 0.0f);
    fill(imgWhale, 0.0f);
  }
}

plat::Task<> UICircleGauge::SetHpWithAnimationAsync(float whale, float legendary, float epic, float rare, float uncommon,
                                                    plat::CancellationToken token) {
  const auto weak = WeakSelfOf(*this);
  const kiv::Ease ease = easeType;
  // Stage i grows value i of (whale, legendary, epic, rare, uncommon), the earlier ones
  // full and the later ones empty.
  const std::array<float, 5> values{whale, legendary, epic, rare, uncommon};
  for (std::size_t stage = 0; stage < values.size(); ++stage) {
    // A value of zero or less gets no stage, so it adds no pause to the sequence.
    if (values[stage] <= 0.0f) continue;
    plat::Task<> run = kiv::ClampValue::AddValueWidthEaseAsync(
        0.0f, values[stage], StageSeconds, ease,
        [weak, values, stage](float v) {
          // The callback holds the gauge weakly and draws nothing once it is gone.
          const auto self = weak.lock();
          if (!self) return;
          std::array<float, 5> drawn{};
          for (std::size_t i = 0; i < stage; ++i) drawn[i] = values[i];
          // The sum grows with v, so earlier shares shrink as a new one enters. With whale 2 and
          // legendary 2, the second stage at v = 1 draws legendary up to 1/3 of the ring and
          // leaves whale the other 2/3.
          drawn[stage] = v;
          self->WriteCircleGauge(drawn[0], drawn[1], drawn[2], drawn[3], drawn[4]);
        },
        token);
    // Awaited inside the loop so that the stages run one after another, each lasting StageSeconds.
    co_await run;
  }
}

void UICircleGauge::OnDestroy() {
  // Stops the animation before the base class tears down the view.
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  ViewBase::OnDestroy();
}

}  // namespace nerolu
