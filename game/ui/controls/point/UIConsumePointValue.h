#pragma once
// UIConsumePointValue: one cost row of a confirmation dialog: a localised title by kind
// ("Token", "Cost", "Time", "Other" of the common table), the amount as given and its
// unit (the display unit of a token or cost, the common "TimeHour" for a time, none for
// other kinds). The amount is fitted one frame after each redraw, once the row's layout
// has settled around the new unit.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/ui/controls/text/UIText.h"

namespace nerolu {

enum class EUIConsumeType : int { Token = 0, Cost = 1, Time = 2, Other = 3 };

class UIConsumePointValueViewModel : public kiv::ViewModelBase {
 public:
  UIConsumePointValueViewModel(std::string value, ETokenType tokenType);
  UIConsumePointValueViewModel(std::string value, ECostType costType);
  /// A time amount; the unit text is kept, the view shows its own hour unit.
  UIConsumePointValueViewModel(std::string value, std::string timeUnit);
  explicit UIConsumePointValueViewModel(std::string value);

  EUIConsumeType ConsumeType = EUIConsumeType::Other;
  std::string Value;
  std::optional<std::string> Unit;
};

class UIConsumePointValue : public plat::Cloneable<UIConsumePointValue, kiv::ViewBase> {
 public:
  UIConsumePointValue() = default;
  UIConsumePointValue(const UIConsumePointValue& other)
      : Cloneable(other),
        titleTxt(kiv::ComponentLink<UIText>::CopyFor(other.titleTxt, other)),
        valueTxt(kiv::ComponentLink<UIText>::CopyFor(other.valueTxt, other)),
        unitTxt(kiv::ComponentLink<UIText>::CopyFor(other.unitTxt, other)) {}

  kiv::ComponentLink<UIText> titleTxt;
  kiv::ComponentLink<UIText> valueTxt;
  kiv::ComponentLink<UIText> unitTxt;

  plat::Task<> InitializeAsync(std::shared_ptr<UIConsumePointValueViewModel> viewModel, plat::CancellationToken token) {
    return SetViewModelAsync(std::move(viewModel), std::move(token), true);
  }
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// One frame later: the row laid out again, then the amount fitted.
  plat::Task<> AdjustValueWidthAsync(plat::CancellationToken token);

  /// The member name of a kind ("Token", "Cost", "Time", "Other").
  [[nodiscard]] static const char* TypeName(EUIConsumeType type) noexcept;
};

}  // namespace nerolu
