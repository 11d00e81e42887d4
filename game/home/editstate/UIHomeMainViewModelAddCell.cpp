// The home view model's added deck cell: whether one can be added (answered from the last
// check until a save, an added cell or a changed tackle flag), the add-cell dialog's
// contents and the addition itself.

#include <string>

#include "framework/device/analytics/KivAnalytics.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/CostsContainer.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/ItemRecords.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialogViewModel.h"
#include "game/ui/frame/header/UIPageHeader.h"

namespace nerolu {

// Both flags are compared with the values stored beside the last answer, because either can change
// without a call to the service. With IsHaveTackle true at the last check and false now, the
// cached answer is passed over and the service is asked again.
plat::Task<bool> UIHomeMainViewModel::CheckAddDeckCellEnableAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  if (_isAddDeckCellEnableCached && _lastCheckAddDeckCellEnableIsHaveTackle == IsHaveTackle &&
      _lastCheckAddDeckCellEnableIsSetDeckTackle == IsSetDeckTackle)
    co_return IsAddDeckCellEnable;
  const PrepareIncreasingMaximumDeckItemsCountEntity entity =
      co_await _deckInfoService->PrepareIncreasingMaximumDeckItemsCountAsync(token);
  const auto& result = entity.PrepareIncreasingMaximumDeckItemsCount;
  // The throw comes before any field is written, so a reply without a result leaves the last
  // costs, message and cached answer as they were.
  if (!result) throw std::runtime_error("prepareIncreasingMaximumDeckItemsCount gave no result");
  std::string reasons;
  // Reasons are joined by line breaks with none in front: "A" and "B" give "A\nB". A null reason
  // counts as empty text, and no reasons at all clear the message.
  if (result->reasons)
    for (const auto& r : *result->reasons) reasons += (reasons.empty() ? "" : "\n") + r.value_or("");
  CannotAddDeckCellMessage = std::move(reasons);
  auto currency = CostsContainer(result->costs).GetCurrencyCosts();
  // A reply without currency costs keeps the cost list of the previous check instead of emptying
  // it.
  if (!currency.empty()) AddDeckCellCostList = std::move(currency);
  CurrentMaxDeckCellNum = result->currentCount;
  DeckCellNewCount = result->newCount;
  IsDeckCellIncrementEnable = result->increasable;
  // The flags are stored as they stand after the wait, the same values the answer below is worked
  // out from, so the answer and its key belong together.
  _lastCheckAddDeckCellEnableIsHaveTackle = IsHaveTackle;
  _lastCheckAddDeckCellEnableIsSetDeckTackle = IsSetDeckTackle;
  IsAddDeckCellEnable = IsHaveTackle && IsSetDeckTackle && DeckCellNewCount.has_value();
  _isAddDeckCellEnableCached = true;
  co_return IsAddDeckCellEnable;
}

// The dialog's view model is created once and refilled afterwards, so whoever holds it keeps the
// same object and learns of new contents by SetChanged at the end.
void UIHomeMainViewModel::FillAddNewZoneDialogViewModel() {
  if (!AddNewZoneDialogViewModel) AddNewZoneDialogViewModel = std::make_shared<UIAddNewZoneDialogViewModel>();
  UIAddNewZoneDialogViewModel& dialog = *AddNewZoneDialogViewModel;
  auto zones = std::make_shared<UILevelUpTextViewModel>();
  zones->BeforeLevel = CurrentMaxDeckCellNum;
  zones->AfterLevel = CurrentMaxDeckCellNum + 1;
  dialog.ZoneNumTextViewModel = std::move(zones);
  // The model is reused, so without this the cost rows of an earlier filling would stay in front
  // of the new ones.
  dialog.CostPointViewModelList.clear();
  if (AddDeckCellCostList)
    for (const auto& cost : *AddDeckCellCostList) {
      if (!cost) continue;
      dialog.CostPointViewModelList.push_back(
          std::make_shared<UIConsumePointValueViewModel>(cost->amount.value_or(""), ParseEnum<ETokenType>(cost->type)));
    }
  dialog.ErrorMessage = CannotAddDeckCellMessage;
  dialog.IsEnableAddNewZone = IsDeckCellIncrementEnable;
  // Without a page header the balance counts as zero, so any cost above zero makes IsEnoughZavo
  // false.
  const plat::Decimal balance = PageHeaderViewModel ? PageHeaderViewModel->CoinUtValue : plat::Decimal::Zero;
  dialog.IsEnoughZavo = balance >= CostsContainer(AddDeckCellCostList).GetZavoTotalCost();
  dialog.SetChanged();
}

plat::Task<> UIHomeMainViewModel::AddDeckCellAndSetLandAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  if (!DeckCellNewCount) co_return;
  // Copied before the wait, as a check that finishes meanwhile may replace or empty
  // DeckCellNewCount. The copy picks the land image size: 5 cells give W1024, 6 give W512.
  const std::int32_t newCount = *DeckCellNewCount;
  std::shared_ptr<DeckInfoDomain> deck = co_await _deckInfoService->IncreaseMaximumDeckItemsCount(token);
  if (FishingDeckViewModel)
    FishingDeckViewModel->LandImageSize = newCount >= 6 ? ELandImageSize::W512 : ELandImageSize::W1024;
  SetDeck(deck);
  CurrentMaxDeckCellNum = deck ? deck->MaximumDeckItemsCount : CurrentMaxDeckCellNum;
  ClearAddDeckCellEnableCache();
  plat::Task<> reload = GetReloadHomeDataAsync(token);
  co_await reload;
  const kiv::AnalyticsEventParameters parameters{{"cp_available_zone", CurrentMaxDeckCellNum}};
  kiv::KivAnalytics::SendEventCount("HomeAddZone", &parameters);
}

// One deck-capable item is enough, so the search stops at the first. IsHaveItem is written once at
// the end: it keeps its old value during the fetch and becomes false without a service or a list.
plat::Task<> UIHomeMainViewModel::CheckAndSetIsHaveItemAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  bool have = false;
  if (_itemInfoService) {
    const ItemEntityList items = co_await _itemInfoService->GetItemInfoAsync(false, token);
    if (items.List())
      for (const auto& entity : *items.List())
        if (const auto& record = entity.Record(); record && record->itemMaster && record->itemMaster->availableForDeck) {
          have = true;
          break;
        }
  }
  IsHaveItem = have;
}

}  // namespace nerolu
