/*
 * Draws a volume row and changes the bound model's Volume by one per click. InitializeAsync paints
 * every step once; after that a click repaints just the step that changed and then refreshes both
 * buttons. Volume in the model is the single record of the level, and the row keeps no copy of it.
 */
#include "game/ui/controls/display/UIVolumeSetting.h"

#include "framework/core/util/Kiv.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/controls/ControlSupport.h"

namespace nerolu {

UIVolumeSetting::UIVolumeSetting()
    : onColor_(Style::GetImageColor(kiv::Kiv::H("Gauge_CurrentValue"))), offColor_(Style::GetImageColor(kiv::Kiv::H("Gauge_Bg"))) {}

UIVolumeSetting::UIVolumeSetting(const UIVolumeSetting& other)
    : Cloneable(other),
      minusButton(kiv::ComponentLink<plat::Button>::CopyFor(other.minusButton, other)),
      plusButton(kiv::ComponentLink<plat::Button>::CopyFor(other.plusButton, other)),
      onColor_(other.onColor_),
      offColor_(other.offColor_) {
  // Links need their owner to be copied, so the vector is rebuilt link by link in the same order;
  // a step's position is its volume level.
  for (const auto& step : other.parameters) parameters.push_back(kiv::ComponentLink<plat::Graphic>::CopyFor(step, other));
}

plat::Task<> UIVolumeSetting::InitializeAsync(std::shared_ptr<UIVolumeSettingViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(parameters.size()); ++i)
    SetStepColor(i, i < viewModel->Volume ? onColor_ : offColor_);
  plat::Task<> bind = SetViewModelAsync(viewModel, std::move(token), true);
  co_await bind;
  // Must follow the bind, because UpdateButtons reads the bound model and not the argument.
  UpdateButtons();
}

void UIVolumeSetting::Awake() {
  kiv::ViewBase::Awake();
  // The listener holds a weak reference, so the button's click list does not keep the row alive,
  // and a click after the row has gone does nothing.
  const auto bind = [weak = WeakSelfOf(*this)](const std::shared_ptr<plat::Button>& button, void (UIVolumeSetting::*onClick)()) {
    if (!button) return;
    button->onClick().AddListener([weak, onClick] {
      const auto self = weak.lock();
      if (self && self->IsAlive()) ((*self).*onClick)();
    });
  };
  bind(minusButton.Get(*this), &UIVolumeSetting::OnClickMinusBtn);
  bind(plusButton.Get(*this), &UIVolumeSetting::OnClickPlusBtn);
}

void UIVolumeSetting::SetStepColor(std::int32_t index, const plat::Color& color) {
  // Lets the row hold fewer graphics than MaxVolume: the volume still changes, with no step to
  // paint.
  if (index < 0 || index >= static_cast<std::int32_t>(parameters.size())) return;
  if (const auto step = parameters[static_cast<std::size_t>(index)].Get(*this)) step->set_color(color);
}

void UIVolumeSetting::UpdateButtons() {
  const auto model = Model();
  if (!model) return;
  if (const auto minus = minusButton.Get(*this)) minus->set_interactable(model->Volume > 0);
  if (const auto plus = plusButton.Get(*this)) plus->set_interactable(model->Volume < MaxVolume);
}

void UIVolumeSetting::OnClickMinusBtn() {
  const auto model = Model();
  if (!model) return;
  if (model->Volume > 0) {
    // The top lit step is Volume - 1, so it is cleared before the decrement: from 5, step 4 goes
    // dark and Volume becomes 4.
    SetStepColor(model->Volume - 1, offColor_);
    --model->Volume;
  }
  UpdateButtons();
}

void UIVolumeSetting::OnClickPlusBtn() {
  const auto model = Model();
  if (!model) return;
  if (model->Volume != MaxVolume) {
    ++model->Volume;
    // Here the increment comes first: from 4, Volume becomes 5 and step 4 lights up.
    SetStepColor(model->Volume - 1, onColor_);
  }
  UpdateButtons();
}

}  // namespace nerolu
