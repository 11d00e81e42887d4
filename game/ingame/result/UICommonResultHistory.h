#pragma once
// UICommonResultHistory: the summary of one past fishing game in a list: its date, total
// weight, play time, zavo points and energy, and a button that runs the view model's
// action. The date is that game's own time when the view model carries it (PlayedAt); a
// summary without one shows the time of the refresh.

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/parts/result/UIResultContentViewModel.h"
#include "platform/time/DateTime.h"

namespace plat {
class HorizontalLayoutGroup;
}

namespace nerolu {

class UIPointIconAndValue;
class UIText;

class UICommonResultHistory : public plat::Cloneable<UICommonResultHistory, kiv::ViewBase> {
 public:
  UICommonResultHistory() = default;
  UICommonResultHistory(const UICommonResultHistory& other);

  kiv::ComponentLink<UIText> txtNowDatetime;
  kiv::ComponentLink<UIText> weightTotalText;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> wightHorizontalLayoutGroup;
  kiv::ComponentLink<UIText> playTimeText;
  kiv::ComponentLink<UIPointIconAndValue> zavoPointIconAndValue;
  kiv::ComponentLink<UIText> zavoPointText;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> zavoHorizontalLayoutGroup;
  kiv::ComponentLink<UIPointIconAndValue> energyPointIconAndValue;
  kiv::ComponentLink<UIText> energyPointText;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> energyHorizontalLayoutGroup;

  /// Binds `viewModel` with a forced refresh; for none, removes the bound one.
  plat::Task<> InitializeAsync(std::shared_ptr<UIResultHistoryViewModel> viewModel, plat::CancellationToken token);
  /// The two point parts (awaited together), the date, the weight, the play time and the
  /// three width fits.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// Runs the view model's button action with the view's destruction token, not awaited;
  /// nothing without one.
  void OnClickButton();

  [[nodiscard]] std::shared_ptr<UIResultHistoryViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIResultHistoryViewModel>(ViewModel());
  }
  /// The local time the date line shows for `model`: its game's time, else now.
  [[nodiscard]] static plat::DateTime DisplayedTime(const UIResultHistoryViewModel& model);
};

}  // namespace nerolu
