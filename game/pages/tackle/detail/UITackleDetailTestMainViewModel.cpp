/*
 * Stands in for the page's service calls with bodies that only write fields, so nothing here waits
 * on anything but this class's own methods. Work comes in pairs: a preview opens a gate flag or
 * resets a counter, and the matching commit then changes the page's fields or runs an inherited
 * update. The two halves communicate only through the view model's members and its dialog and
 * cutscene models. Those models may be absent, so they are tested before being written, and the
 * ids and cancellation tokens passed in are not consulted.
 */
#include "game/pages/tackle/detail/UITackleDetailTestMainViewModel.h"

#include <utility>

#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/controls/point/UIAddPointValue.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "game/ui/cutscene/UITacklePowerUpCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleUnlockCutSceneViewModel.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UIUnlockDialogViewModel.h"
#include "game/pages/tackle/detail/DetailPageTexts.h"
#include "platform/time/TimeSpan.h"

namespace nerolu {

namespace {

/// The offline power value after a power-up: each new power-up adds 0.7.
constexpr float kOfflinePowerUpStep = 0.7f;

}  // namespace

// A parameter of another type leaves DisplayMode and IsGetByOpeningTackleBox at their current
// values, and the rest of the load still runs. The TackleId passed below is the inherited member,
// which hides the type of the same name inside the class; that is why the signatures spell the
// type ::nerolu::TackleId.
plat::Task<> UITackleDetailTestMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  if (const auto given = PageParameterOf<UITackleDetailPageParameter>(parameter)) {
    DisplayMode = given->DisplayMode;
    IsGetByOpeningTackleBox = given->IsGetByOpeningTackleBox;
  }
  co_await OnGetTackleMethodAvailabilitiesApiAsync(false, TackleId, token);
  co_await OnGetDeckApiAsync(token);
  co_await OnGetMarketInfoApiAsync(token);
}

plat::Task<> UITackleDetailTestMainViewModel::OnGetTackleMethodAvailabilitiesApiAsync(bool, ::nerolu::TackleId,
                                                                                      plat::CancellationToken) {
  // Walks the fields by address, so one assignment reaches all six. The braced list needs a single
  // pointer type, so a field added here must be of the same type as the others; a new availability
  // flag also needs its message added to the second list.
  for (auto* flag : {&ListingAvailability, &MintAvailability, &RepairAvailability, &TransferAvailability,
                     &UnlockSkillAvailability, &LevelUpAvailability})
    *flag = true;
  for (auto* message : {&ListingUnavailableMessage, &MintUnavailableMessage, &RepairUnavailableMessage,
                        &TransferUnavailableMessage, &UnlockSkillUnavailableMessage, &LevelUpUnavailableMessage})
    *message = kOfflineAvailabilityMessage;
  co_return;
}

plat::Task<> UITackleDetailTestMainViewModel::OnGetDeckApiAsync(plat::CancellationToken) {
  ZoneNum = 1;
  co_return;
}

// Writes only to the models that exist at this moment; one attached later keeps its own unit until
// this runs again. The confirmation holds its unit in ListPriceUnit, while the other three use
// TokenType.
plat::Task<> UITackleDetailTestMainViewModel::OnGetMarketInfoApiAsync(plat::CancellationToken) {
  if (SellLabelViewModel) SellLabelViewModel->TokenType = ETokenType::NT;
  if (TackleSellDialogViewModel) TackleSellDialogViewModel->TokenType = ETokenType::NT;
  if (EditTacklePriceDialogViewModel) EditTacklePriceDialogViewModel->TokenType = ETokenType::NT;
  if (ConfirmTackleSellDialogViewModel) ConfirmTackleSellDialogViewModel->ListPriceUnit = ETokenType::NT;
  co_return;
}

// Leaves the tackle's fields untouched. The co_return is still needed: it makes the body a
// coroutine, and without it the function would run off its end without returning a task.
plat::Task<> UITackleDetailTestMainViewModel::OnGetTackleDetailApiAsync(bool, ::nerolu::TackleId, plat::CancellationToken) {
  co_return;
}

plat::Task<> UITackleDetailTestMainViewModel::OnGetHeaderInfoApiAsync(plat::CancellationToken) { co_return; }

plat::Task<> UITackleDetailTestMainViewModel::OnCancelListingTackleApiAsync(::nerolu::TackleId, plat::CancellationToken) {
  co_return;
}

plat::Task<> UITackleDetailTestMainViewModel::OnPrepareUpgradingTackleLevelApiAsync(::nerolu::TackleId,
                                                                                    plat::CancellationToken) {
  IsEnableLevelUp = true;
  co_return;
}

plat::Task<> UITackleDetailTestMainViewModel::OnUpgradeTackleLevelApiAsync(::nerolu::TackleId, plat::CancellationToken) {
  // Both the dialog and its timer model must exist. The deadline is an absolute UTC time, so an
  // upgrade at 12:00:00 ends at 12:00:01, which keeps the offline wait to one second.
  if (TackleBoostDialogViewModel && TackleBoostDialogViewModel->LimitTimeData)
    TackleBoostDialogViewModel->LimitTimeData->LimitDateTimeValue = plat::DateTime::UtcNow() + plat::TimeSpan::FromSeconds(1);
  co_return;
}

plat::Task<> UITackleDetailTestMainViewModel::OnPrepareBoostingTackleLevelUpgradeAsync(::nerolu::TackleId,
                                                                                       plat::CancellationToken) {
  if (TackleBoostDialogViewModel) TackleBoostDialogViewModel->IsEnableBoost = true;
  co_return;
}

plat::Task<> UITackleDetailTestMainViewModel::OnBoostTackleLevelUpgradeApiAsync(::nerolu::TackleId,
                                                                                plat::CancellationToken) {
  // The level update belongs to the boost commit; OnUpgradeTackleLevelApiAsync sets a deadline and
  // leaves the level alone.
  UpdateTackleDetailLevelOfViewModel();
  co_return;
}

plat::Task<> UITackleDetailTestMainViewModel::OnPrepareListingTackleApiAsync(::nerolu::TackleId, std::string price,
                                                                             plat::CancellationToken) {
  // The typed price is kept in the confirmation as given, with no check or rewriting, so whatever
  // was typed passes the preview. OnListTackleApiAsync ignores its own price argument, which makes
  // this the only place here where the price is stored.
  if (ConfirmTackleSellDialogViewModel) ConfirmTackleSellDialogViewModel->ListPriceValue = std::move(price);
  IsEnableListing = true;
  co_return;
}

plat::Task<> UITackleDetailTestMainViewModel::OnListTackleApiAsync(::nerolu::TackleId, std::string, plat::CancellationToken) {
  UpdateTackleDetailSellPriceOfViewModel();
  co_return;
}

// Without the dialog nothing changes, not even RemainingPoint. Otherwise the points left over in
// the dialog become the page's, each bar gets its new added part, and the inherited update runs
// last because it must follow the new AddValue figures.
plat::Task<> UITackleDetailTestMainViewModel::OnConsumeRemainingPointApiAsync(
    ::nerolu::TackleId, std::shared_ptr<ConsumeRemainingPointInput> points, plat::CancellationToken) {
  const auto& dialog = TackleAddPointDialogViewModel;
  if (!dialog) co_return;
  RemainingPoint = dialog->AvailablePoint;
  const auto added = [](const std::shared_ptr<UIPointValueViewModel>& bar, const std::shared_ptr<UIAddPointValueViewModel>& data,
                        const std::optional<std::string>& input) {
    // The added part is everything above the bar's initial value: what was already added plus this
    // input. With an initial value of 10, a current value of 15 and an input of "3", AddValue
    // becomes 15 - 10 + 3 = 8. It is assigned, not accumulated, and a bar or dialog entry that is
    // missing is skipped.
    if (bar && data) bar->AddValue = data->CurrentValue - bar->InitialValue + DetailPageTexts::FloatOf(input);
  };
  // An empty input stands in for a null `points`, so the four calls below need no null check of
  // their own. It is a named local because `given` may refer to it until the method ends.
  const ConsumeRemainingPointInput none;
  const ConsumeRemainingPointInput& given = points ? *points : none;
  added(LurePointValueViewModel, dialog->LureData, given.lurePoint);
  added(ReelPointValueViewModel, dialog->ReelData, given.reelPoint);
  added(LinePointValueViewModel, dialog->LineData, given.linePoint);
  added(RodPointValueViewModel, dialog->RodData, given.rodPoint);
  UpdateTackleDetailPointCurrentValuesOfViewModel();
}

plat::Task<> UITackleDetailTestMainViewModel::OnPrepareUnlockingTackleSkillApiAsync(::nerolu::TackleId,
                                                                                    plat::CancellationToken) {
  if (UnlockDialogViewModel) UnlockDialogViewModel->IsEnableUnlockSKill = true;
  co_return;
}

plat::Task<> UITackleDetailTestMainViewModel::OnUnlockTackleSkillApiAsync(::nerolu::TackleId, plat::CancellationToken) {
  if (const auto& scene = TackleUnlockCutSceneViewModel) {
    scene->UrlImageViewModel = UrlImageViewModel;
    scene->SkillEffectViewModel = SkillEffectViewModel;
    scene->SkillRangeViewModel = SkillRangeViewModel;
    // The scene gets a power model of its own, unlike the image, effect and range, which are the
    // page's. A page without a power model shows 0.
    scene->SkillPowerViewModel =
        std::make_shared<UISkillValueViewModel>(SkillPowerViewModel ? SkillPowerViewModel->SkillPowerValue : 0.0f, false);
  }
  co_return;
}

plat::Task<> UITackleDetailTestMainViewModel::OnPreparePowerUpSkillApiAsync(::nerolu::TackleId, plat::CancellationToken) {
  if (TacklePowerUpDialogViewModel) TacklePowerUpDialogViewModel->IsEnablePowerUp = true;
  // Each preview refills the count, so the decrements made by OnPowerUpSkillApiAsync last only
  // until the next preview.
  PowerUpRemainingTimes = MaxPowerUpRemainingTimes;
  co_return;
}

// A call without a token is a new power-up and raises level and power; a call with one is a retry
// and only uses up a turn. From 3 turns, level 2 and power 1.5, a new power-up gives 2 turns,
// level 3 and power 2.2; a retry after it gives 1 turn with level 3 and power 2.2 unchanged.
plat::Task<> UITackleDetailTestMainViewModel::OnPowerUpSkillApiAsync(::nerolu::TackleId,
                                                                     std::optional<std::string> retryToken,
                                                                     plat::CancellationToken) {
  --PowerUpRemainingTimes;
  // Copied after the decrement, so the cutscene shows the turns still left.
  if (TacklePowerUpCutSceneViewModel) TacklePowerUpCutSceneViewModel->RemainingTimes = PowerUpRemainingTimes;
  float power = SkillPowerViewModel ? SkillPowerViewModel->SkillPowerValue : 0.0f;
  if (!retryToken) {
    ++SkillLevel;
    power += kOfflinePowerUpStep;
  }
  // Replaces the model instead of editing it, on a retry too; whoever kept the earlier pointer
  // still sees the earlier value.
  SkillPowerViewModel = std::make_shared<UISkillValueViewModel>(power, false);
  if (TacklePowerUpDialogViewModel) TacklePowerUpDialogViewModel->RetryToken = kOfflineRetryToken;
  co_return;
}

}  // namespace nerolu
