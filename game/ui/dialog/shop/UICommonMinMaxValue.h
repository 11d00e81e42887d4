#pragma once
// UICommonMinMaxValue: the lowest and highest token amounts a shop pack can yield, each
// with its dollar value, and an information button. A missing amount hides its panel; a
// shown amount reads the amount, a blank and the UT token's name, its dollar label "≈ ",
// the dollar value, a blank and the "USD" text (empty without a dollar value).
//
// Template fields (paths from its object): "minArea", "maxArea" (objects), "minText",
// "minUsdText", "maxText", "maxUsdText" (UIText), "iButtonRect" (the information button's
// rectangle), "probabilityButton" (the information button).

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/shop/UICommonMinMaxValueViewModel.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class UICommonMinMaxValue : public plat::Cloneable<UICommonMinMaxValue, kiv::ViewBase> {
 public:
  UICommonMinMaxValue() = default;
  UICommonMinMaxValue(const UICommonMinMaxValue& other);
  /// Names the part for templates under its class name.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Transform> minArea;
  kiv::ComponentLink<UIText> minText;
  kiv::ComponentLink<UIText> minUsdText;
  kiv::ComponentLink<plat::Transform> maxArea;
  kiv::ComponentLink<UIText> maxText;
  kiv::ComponentLink<UIText> maxUsdText;
  kiv::ComponentLink<plat::RectTransform> iButtonRect;
  kiv::ComponentLink<plat::Button> probabilityButton;

  /// Binds `viewModel` with a forced redraw.
  plat::Task<> InitializeAsync(std::shared_ptr<UICommonMinMaxValueViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// The information button: the view model's action, when set.
  void OnClickProbabilityButton();
  /// The information button's rectangle.
  [[nodiscard]] std::shared_ptr<plat::RectTransform> IButtonRect() const { return iButtonRect.Get(*this); }
  [[nodiscard]] std::shared_ptr<UICommonMinMaxValueViewModel> CurrentViewModel() const {
    return ViewModelAs<UICommonMinMaxValueViewModel>();
  }

 protected:
  void Awake() override;
};

}  // namespace nerolu
