#pragma once
// UIPointValue: one tackle attribute as a bar gauge and a counting "value/max" text with
// one decimal each, optionally with a pending addition: the text counts from 0 to
// value + add over 0.5 s while the gauge draws value / max and then (value + add) / max.
// A newer SetValue or the view's end stops the count where it stands. A maximum of 0
// draws empty bars at once.

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/core/ease/Ease.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/gauge/UIGauge.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/async/CancellationToken.h"

namespace nerolu {

class UIPointValueViewModel : public kiv::ViewModelBase {
 public:
  UIPointValueViewModel() : kiv::ViewModelBase(true) {}
  float InitialValue = 0;
  float AddValue = 0;
  float MaxValue = 0;
};

class UIPointValue : public plat::Cloneable<UIPointValue, kiv::ViewBase> {
 public:
  static constexpr float CountSeconds = 0.5f;

  UIPointValue() = default;
  UIPointValue(const UIPointValue& other);

  /// The attribute's label (layout data only).
  kiv::ComponentLink<UIText> title;
  kiv::ComponentLink<UIGauge> gauge;
  kiv::ComponentLink<UIText> value;
  kiv::Ease easeType = kiv::Ease::Linear;

  plat::Task<> InitializeAsync(std::shared_ptr<UIPointValueViewModel> viewModel, plat::CancellationToken token);
  /// SetValue with the view model's values.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// Restarts the count (not awaited) and the gauge's combined animation.
  void SetValue(float value, float maxValue, float addValue, plat::CancellationToken token = {});
  void SetTotalPointValue(plat::CancellationToken token = {});
  void SetOnlyCurrentValue(plat::CancellationToken token = {});
  /// The count animation alone, awaitable.
  plat::Task<> SetHpWithAnimationAsync(float totalValue, float maxValue, plat::CancellationToken token);
  [[nodiscard]] std::shared_ptr<UIPointValueViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIPointValueViewModel>(ViewModel());
  }

 protected:
  void OnDestroy() override;

 private:
  std::optional<plat::CancellationTokenSource> animCancelTokenSource_;
};

}  // namespace nerolu
