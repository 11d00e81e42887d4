#pragma once
// UIPointIconAndValue: an icon with a signed point text ("+12.5", "-3.25", "+0.000").
// PointIconAndValueText is its number format, shared with the share message.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class PointIconAndValueText {
 public:
  /// "0.000" for exactly 0; otherwise at most four decimals without trailing zeros.
  [[nodiscard]] static std::string Format(const plat::Decimal& value);
};

class UIPointIconAndValueViewModel : public kiv::ViewModelBase {
 public:
  UIPointIconAndValueViewModel() : kiv::ViewModelBase(true) {}
  /// The points, exactly as the server wrote them.
  plat::Decimal Value;
};

class UIPointIconAndValue : public plat::Cloneable<UIPointIconAndValue, kiv::ViewBase> {
 public:
  UIPointIconAndValue() = default;
  UIPointIconAndValue(const UIPointIconAndValue& other)
      : Cloneable(other), txtValue(kiv::ComponentLink<UIText>::CopyFor(other.txtValue, other)) {}

  kiv::ComponentLink<UIText> txtValue;

  plat::Task<> InitializeAsync(std::shared_ptr<UIPointIconAndValueViewModel> viewModel, plat::CancellationToken token) {
    return SetViewModelAsync(std::move(viewModel), std::move(token), true);
  }
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override {
    if (const auto model = std::dynamic_pointer_cast<UIPointIconAndValueViewModel>(ViewModel())) SetValue(model->Value);
    return plat::Task<>::CompletedTask();
  }
  /// "+" and the formatted value for 0 or more; the formatted value (with its "-") below.
  void SetValue(const plat::Decimal& value);
};

}  // namespace nerolu
