/*
 * Shows a listing's token icon, price and age. InitializeAsync waits for the icon, then sets the
 * texts and binds the view model last. The age counts calendar days in local time, so one listing
 * can be from today in one time zone and from yesterday in another.
 */
#include "game/ui/card/label/UISellLabel.h"

#include "platform/engine/GameObject.h"
#include "platform/time/TimeSpan.h"

namespace nerolu {

namespace {

/// The local clock time of a listing time: a local time stays, any other is read as UTC.
plat::DateTime LocalOf(const plat::DateTime& value) {
  if (value.Kind() == plat::DateTimeKind::Local) return value;
  // SpecifyKind changes the label and ToLocalTime shifts the clock: an unmarked 23:30 becomes
  // 08:30 on the next day at UTC+9.
  return plat::DateTime::SpecifyKind(value, plat::DateTimeKind::Utc).ToLocalTime();
}

}  // namespace

// The string event is cloned because each label writes its own day count into it; a shared one
// would mix them up.
UISellLabel::UISellLabel(const UISellLabel& other)
    : Cloneable(other),
      tokenImg(kiv::ComponentLink<UITokenImg>::CopyFor(other.tokenImg, other)),
      priceValTxt(kiv::ComponentLink<UIText>::CopyFor(other.priceValTxt, other)),
      soldDayTodayObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.soldDayTodayObj, other)),
      soldDayNotTodayObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.soldDayNotTodayObj, other)),
      soldDayLocalizeStringEvent(other.soldDayLocalizeStringEvent
                                     ? std::make_shared<plat::LocalizeStringEvent>(*other.soldDayLocalizeStringEvent)
                                     : nullptr) {}

plat::Task<> UISellLabel::InitializeAsync(std::shared_ptr<UISellLabelViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  if (const auto icon = tokenImg.Get(*this)) {
    plat::Task<> iconTask = icon->InitializeAsync(std::make_shared<UITokenImgViewModel>(viewModel->TokenType), token);
    co_await iconTask;
  }
  // Has to come before the next statement, which moves viewModel away.
  SetPriceAndSoldDayTxt(viewModel->PriceValue, viewModel->SoldDay);
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

bool UISellLabel::IsSoldToday(const plat::DateTime& dateTime) {
  const plat::DateTime local = LocalOf(dateTime);
  const plat::DateTime today = plat::DateTime::Today();
  return local.Year() == today.Year() && local.Month() == today.Month() && local.Day() == today.Day();
}

std::int64_t UISellLabel::DaysSinceListed(const plat::DateTime& soldDay) {
  // Date() drops the time of day, so a listing from 23:50 yesterday counts as 1 day at 00:10.
  const std::int64_t days =
      (plat::DateTime::Today().Date().Ticks() - LocalOf(soldDay).Date().Ticks()) / plat::TimeSpan::TicksPerDay;
  return days > 0 ? days : 0;
}

void UISellLabel::ShowObject(const kiv::ComponentLink<plat::Transform>& link, bool active) const {
  if (const auto target = link.Get(*this)) target->gameObject().SetActive(active);
}

void UISellLabel::SetPriceAndSoldDayTxt(const std::string& priceValue, const plat::DateTime& soldDay) {
  if (const auto price = priceValTxt.Get(*this)) price->SetText(priceValue, false);
  // Tested before the conversion to local time, which could shift the value away from MinValue.
  if (soldDay.Ticks() == plat::DateTime::MinValue().Ticks()) {
    // No listing time: no age to tell.
    ShowObject(soldDayTodayObj, false);
    ShowObject(soldDayNotTodayObj, false);
    return;
  }
  const std::int64_t days = DaysSinceListed(soldDay);
  // A listing dated tomorrow is not from today, but its days are clamped to 0, so it shows the
  // today mark and not "0 days".
  if (!IsSoldToday(soldDay) && days != 0) {
    if (soldDayLocalizeStringEvent) {
      // The arguments go in first, since RefreshString builds the text from them.
      soldDayLocalizeStringEvent->arguments = {std::to_string(days)};
      soldDayLocalizeStringEvent->RefreshString();
    }
    ShowObject(soldDayTodayObj, false);
    ShowObject(soldDayNotTodayObj, true);
    return;
  }
  ShowObject(soldDayNotTodayObj, false);
  ShowObject(soldDayTodayObj, true);
}

}  // namespace nerolu
