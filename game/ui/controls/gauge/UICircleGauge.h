#pragma once
// UICircleGauge: a land's catch-rate split over the zavo rarities and whales as five
// stacked ring segments (uncommon on top, whale at the bottom), each showing its own
// share of the circle. A redraw grows them one after another from empty: whale,
// legendary, epic, rare, uncommon, 0.1 s each with easeType; a value of 0 or less skips
// its stage, and all five 0 draw nothing (the rings keep their fills).

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/core/ease/Ease.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UICircleGaugeViewModel : public kiv::ViewModelBase {
 public:
  UICircleGaugeViewModel() : kiv::ViewModelBase(true) {}
  float LegendaryValue = 0;
  float EpicValue = 0;
  float RareValue = 0;
  float UncommonValue = 0;
  float WhaleValue = 0;
};

class UICircleGauge : public plat::Cloneable<UICircleGauge, kiv::ViewBase> {
 public:
  static constexpr float StageSeconds = 0.1f;

  UICircleGauge() = default;
  UICircleGauge(const UICircleGauge& other);

  kiv::ComponentLink<plat::Image> imgLegendary;
  kiv::ComponentLink<plat::Image> imgEpic;
  kiv::ComponentLink<plat::Image> imgRare;
  kiv::ComponentLink<plat::Image> imgUncommon;
  kiv::ComponentLink<plat::Image> imgWhale;
  kiv::Ease easeType = kiv::Ease::Linear;

  plat::Task<> InitializeAsync(std::shared_ptr<UICircleGaugeViewModel> viewModel, plat::CancellationToken token);
  /// Restarts the ring animation with the view model's values (not awaited).
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// The ring animation (see the header comment).
  plat::Task<> SetHpWithAnimationAsync(float whale, float legendary, float epic, float rare, float uncommon,
                                       plat::CancellationToken token);
  /// Draws the rings for those values at once.
  void WriteCircleGauge(float whale, float legendary, float epic, float rare, float uncommon);
  [[nodiscard]] std::shared_ptr<UICircleGaugeViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UICircleGaugeViewModel>(ViewModel());
  }

 protected:
  void OnDestroy() override;

 private:
  std::optional<plat::CancellationTokenSource> animCancelTokenSource_;
};

}  // namespace nerolu
