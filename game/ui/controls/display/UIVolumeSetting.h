#pragma once
// UIVolumeSetting: a fifteen-step volume row. Steps below the volume show the "on" colour
// (style "Gauge_CurrentValue"), the rest the "off" colour ("Gauge_Bg"); minus and plus
// step the view model's Volume within 0..15 and keep each button interactable only while
// it can still step. Its minus and plus buttons are bound to OnClickMinusBtn and OnClickPlusBtn
// when the row is created.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Graphic.h"

namespace nerolu {

class UIVolumeSettingViewModel : public kiv::ViewModelBase {
 public:
  UIVolumeSettingViewModel() : kiv::ViewModelBase(true) {}
  /// 0 to 15.
  std::int32_t Volume = 0;
};

class UIVolumeSetting : public plat::Cloneable<UIVolumeSetting, kiv::ViewBase> {
 public:
  static constexpr std::int32_t MaxVolume = 15;

  /// Takes the two colours from the style settings.
  UIVolumeSetting();
  UIVolumeSetting(const UIVolumeSetting& other);

  /// One graphic per step.
  std::vector<kiv::ComponentLink<plat::Graphic>> parameters;
  kiv::ComponentLink<plat::Button> minusButton;
  kiv::ComponentLink<plat::Button> plusButton;

  /// Draws the steps and the buttons; nothing without a view model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIVolumeSettingViewModel> viewModel, plat::CancellationToken token);
  void OnClickMinusBtn();
  void OnClickPlusBtn();
  /// The bound view model (null before InitializeAsync with one).
  [[nodiscard]] std::shared_ptr<UIVolumeSettingViewModel> CurrentViewModel() const { return Model(); }
  [[nodiscard]] const plat::Color& OnColor() const noexcept { return onColor_; }
  [[nodiscard]] const plat::Color& OffColor() const noexcept { return offColor_; }

 protected:
  /// Binds the minus and plus buttons' clicks.
  void Awake() override;

 private:
  void SetStepColor(std::int32_t index, const plat::Color& color);
  void UpdateButtons();
  [[nodiscard]] std::shared_ptr<UIVolumeSettingViewModel> Model() const {
    return std::dynamic_pointer_cast<UIVolumeSettingViewModel>(ViewModel());
  }

  plat::Color onColor_;
  plat::Color offColor_;
};

}  // namespace nerolu
