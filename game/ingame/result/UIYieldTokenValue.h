#pragma once
// UIYieldTokenValue: one line of a catch's yield breakdown: the component's name (for the
// land commission, a localised line with the land's rate) and its value, signed and
// coloured for every component but the base reward.

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/parts/result/UIWhaleRewardContentViewModel.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/ui/base/Color.h"

namespace nerolu {

class UIText;

class UIYieldTokenValue : public plat::Cloneable<UIYieldTokenValue, kiv::ViewBase> {
 public:
  /// The table of the names.
  static constexpr const char* NameTable = "InGameString";

  /// Reads the plus and minus colours from the style settings.
  UIYieldTokenValue();
  UIYieldTokenValue(const UIYieldTokenValue& other);

  kiv::ComponentLink<UIText> yieldNameTxt;
  kiv::ComponentLink<UIText> yieldNameCommissionTxt;
  kiv::ComponentLink<UIText> yieldValueTxt;
  /// The commission line's localised pattern (argument 0: the rate); its text goes to
  /// yieldNameCommissionTxt at each refresh.
  std::shared_ptr<plat::LocalizeStringEvent> commissionLocalizeStringEvent;

  plat::Task<> InitializeAsync(std::shared_ptr<UIYieldTokenValueViewModel> viewModel, plat::CancellationToken token);
  /// The name and the value (completes at once).
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  [[nodiscard]] std::shared_ptr<UIYieldTokenValueViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIYieldTokenValueViewModel>(ViewModel());
  }
  [[nodiscard]] const plat::Color& PlusColor() const noexcept { return _plusColor; }
  [[nodiscard]] const plat::Color& MinusColor() const noexcept { return _minusColor; }

 private:
  plat::Color _plusColor;
  plat::Color _minusColor;
};

}  // namespace nerolu
