#pragma once
// UISellLabel: a token the player has listed on the market: the currency icon, the price
// as the server sent it, and the listing's age: the listed-today marker, or a localised
// "n days ago" text. The age counts local calendar days between the listing (a UTC time,
// shown in local time) and today; a listing without a time shows neither.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/time/DateTime.h"

namespace nerolu {

class UISellLabelViewModel : public kiv::ViewModelBase {
 public:
  UISellLabelViewModel() : kiv::ViewModelBase(true) {}

  /// The price's currency (NT for tackles).
  ETokenType TokenType = ETokenType::UT;
  /// The price as the server formatted it.
  std::string PriceValue;
  /// When the token was listed (UTC); the default value for none.
  plat::DateTime SoldDay;
};

class UISellLabel : public plat::Cloneable<UISellLabel, kiv::ViewBase> {
 public:
  UISellLabel() = default;
  UISellLabel(const UISellLabel& other);

  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIText> priceValTxt;
  kiv::ComponentLink<plat::Transform> soldDayTodayObj;
  kiv::ComponentLink<plat::Transform> soldDayNotTodayObj;
  /// The days-ago text; its entry is a format with the day count as {0}.
  std::shared_ptr<plat::LocalizeStringEvent> soldDayLocalizeStringEvent;

  /// Shows the currency icon, the price and the age, then binds with a forced first
  /// refresh; nothing for a null model.
  plat::Task<> InitializeAsync(std::shared_ptr<UISellLabelViewModel> viewModel, plat::CancellationToken token);
  /// Writes the price verbatim and the listing's age.
  void SetPriceAndSoldDayTxt(const std::string& priceValue, const plat::DateTime& soldDay);
  /// True when `dateTime`, in local time, falls on today's local date.
  [[nodiscard]] static bool IsSoldToday(const plat::DateTime& dateTime);
  /// Whole local calendar days from the listing's date to today (0 for today or later).
  [[nodiscard]] static std::int64_t DaysSinceListed(const plat::DateTime& soldDay);
  [[nodiscard]] std::shared_ptr<UISellLabelViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UISellLabelViewModel>(ViewModel());
  }

 private:
  void ShowObject(const kiv::ComponentLink<plat::Transform>& link, bool active) const;
};

}  // namespace nerolu
