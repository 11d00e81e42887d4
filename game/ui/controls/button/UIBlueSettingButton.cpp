/*
 * Fills two kinds of settings row from their view models, one with an on/off picture and one with
 * a volume control. Both draw first and bind last; after that, the toggle picture changes through
 * ChangeToggleImage, which needs the bound model.
 */
#include "game/ui/controls/button/UIBlueSettingButton.h"

#include "platform/engine/GameObject.h"

namespace nerolu {

plat::Task<> UIBlueSettingButton::InitializeAsync(std::shared_ptr<UIBlueSettingButtonViewModel> viewModel,
                                                  plat::CancellationToken token) {
  if (!viewModel) co_return;
  SetContentText(viewModel->ContentText);
  ShowToggle(viewModel->IsVibration);
  plat::Task<> bind = SetViewModelAsync(viewModel, std::move(token), true);
  co_await bind;
}

void UIBlueSettingButton::SetContentText(const std::string& value) {
  if (const auto text = contentText.Get(*this)) text->SetText(value);
}

void UIBlueSettingButton::ShowToggle(bool on) {
  const auto toggle = toggleImage.Get(*this);
  // An inactive toggle object marks a row without a toggle, so its sprite is left alone.
  if (!toggle || !toggle->gameObject().activeSelf()) return;
  const auto& sprite = on ? onToggleSprite : offToggleSprite;
  toggle->set_spriteName(sprite ? sprite->name() : std::string());
}

void UIBlueSettingButton::ChangeToggleImage() {
  const auto toggle = toggleImage.Get(*this);
  const auto model = std::dynamic_pointer_cast<UIBlueSettingButtonViewModel>(ViewModel());
  if (!toggle || !toggle->gameObject().activeSelf() || !model) return;
  // Only the model changes here, for example from true to false with the off sprite shown; a
  // settings record gets the value through WriteSaveData.
  model->IsVibration = !model->IsVibration;
  ShowToggle(model->IsVibration);
}

plat::Task<> UISettingButton::InitializeAsync(std::shared_ptr<UISettingButtonViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  SetContentText(viewModel->ContentText);
  if (const auto volume = volumeSetting.Get(*this)) {
    // The token is copied because the bind below still needs it.
    plat::Task<> init = volume->InitializeAsync(viewModel->VolumeData, token);
    co_await init;
  }
  plat::Task<> bind = SetViewModelAsync(viewModel, std::move(token), true);
  co_await bind;
}

void UISettingButton::SetContentText(const std::string& value) {
  if (const auto text = contentText.Get(*this)) text->SetText(value);
}

}  // namespace nerolu
