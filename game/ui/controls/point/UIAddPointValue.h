#pragma once
// UIAddPointValue: a stepper that allocates attribute points in steps of 0.1, kept as
// whole tenths. Minus and plus (long-tap buttons, repeating while held) step by one
// point; a plus step is shortened to the maximum and to the points left in the shared
// pool, a minus right after a shortened plus returns exactly to the value before it, and
// a minus never goes below the initial value (it stops there). The pool is reached
// through the remaining-points function: f(use, false) reports the points left,
// f(use, true) takes `use` from the pool (a negative use gives points back) and reports
// what is left; a step that would overdraw the pool is refused before anything is taken.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/button/UILongTapButton.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/ui/base/Color.h"

namespace nerolu {

class UIAddPointValueViewModel : public kiv::ViewModelBase {
 public:
  UIAddPointValueViewModel() : kiv::ViewModelBase(true) {}
  float MaxValue = 0;
  float CurrentValue = 0;
};

class UIAddPointValue : public plat::Cloneable<UIAddPointValue, kiv::ViewBase> {
 public:
  /// (use in tenths, commit) -> the points left in tenths; see the header comment.
  using RemainingPointFunc = std::function<std::int32_t(std::int32_t useValue, bool isCommit)>;

  UIAddPointValue() = default;
  UIAddPointValue(const UIAddPointValue& other);

  kiv::ComponentLink<UIText> valueMaxText;
  kiv::ComponentLink<UIText> valueCurrentText;
  kiv::ComponentLink<UILongTapButton> minusButton;
  kiv::ComponentLink<UILongTapButton> plusButton;

  /// Takes the values (tenths, halves to even), binds, wires the buttons, colours the text;
  /// nothing without a view model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIAddPointValueViewModel> viewModel, plat::CancellationToken token,
                               RemainingPointFunc getRemainingAvailablePointFunc);
  /// One step of `value` whole points (+1 or -1 from the buttons).
  void Add(std::int32_t value);
  /// Plus is interactable when `condition` holds and the value is below the maximum.
  void SetActivePlusButton(bool condition);
  /// Minus is interactable when `condition` holds and the value is above the initial one.
  void SetActiveMinusButton(bool condition);
  void SetValueCurrentTextColor();
  /// The points allocated so far, (current - initial) / 10.
  [[nodiscard]] float GetConsumePointValue() const noexcept;

  [[nodiscard]] std::int32_t InitialIntValue() const noexcept { return initialIntValue_; }
  [[nodiscard]] std::int32_t CurrentIntValue() const noexcept { return currentIntValue_; }
  [[nodiscard]] std::int32_t MaxIntValue() const noexcept { return maxIntValue_; }

 private:
  [[nodiscard]] bool PoolHasPoints() const;

  std::int32_t initialIntValue_ = 0;
  std::int32_t currentIntValue_ = 0;
  std::int32_t maxIntValue_ = 0;
  std::int32_t previousIntValue_ = 0;
  RemainingPointFunc getRemainingAvailablePointFunc_;
  plat::Color initialColor_{1, 1, 1, 1};
  plat::Color additionalColor_{1, 1, 1, 1};
};

}  // namespace nerolu
