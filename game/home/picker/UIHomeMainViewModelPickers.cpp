// The home deck editor's three pickers in the page's view model: each fetch reads its
// sort-filter settings and the deck, builds the cards with their zone numbers and marks,
// keeps the cards that may be placed and runs the filter (and, for tackles and lands, the
// stable sort), giving the list frame rows of two cards.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "game/app/util/MarkerUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/async/Awaitables.h"

namespace nerolu {
namespace {

// Rows of two: cards i - 1 and i for an odd i, a last card at an even index alone.
template <class Row, class Card>
std::vector<std::shared_ptr<Row>> HomePickerRowsOfTwo(const std::vector<std::shared_ptr<Card>>& cards) {
  using Entry = typename Row::ListData;
  // Counting from the second card avoids size() - 1, which would wrap on an empty list. Five cards
  // give i = 1 and 3, so rows (0, 1) and (2, 3), and the odd size then adds card 4 alone.
  std::vector<std::shared_ptr<Row>> rows;
  rows.reserve(cards.size() / 2 + 1);
  for (std::size_t i = 1; i < cards.size(); i += 2)
    rows.push_back(std::make_shared<Row>(std::vector<Entry>{Entry{cards[i - 1]}, Entry{cards[i]}}));
  if (cards.size() % 2 == 1) rows.push_back(std::make_shared<Row>(std::vector<Entry>{Entry{cards.back()}}));
  return rows;
}

// 1 + the index of the first deck entry equal to id; 0 when none is (or id is absent).
std::int32_t HomePickerZoneNum(const std::vector<std::optional<std::string>>& zones, const std::optional<std::string>& id) {
  // An absent id must stop here: std::find would match it with the first empty deck cell, since
  // two empty optionals compare equal.
  if (!id) return 0;
  const auto at = std::find(zones.begin(), zones.end(), id);
  // With deck ids a, none, b the id b sits at index 2 and gives zone 3.
  return at == zones.end() ? 0 : static_cast<std::int32_t>(at - zones.begin()) + 1;
}

// Collects one id per deck entry through pick, in deck order. An entry without a record still adds
// an empty slot, because HomePickerZoneNum turns the index into the zone number and a skipped
// entry would shift the later zones down by one.
template <class Pick>
std::vector<std::optional<std::string>> HomePickerZones(const DeckInfoDomain& deck, Pick pick) {
  std::vector<std::optional<std::string>> zones;
  if (const auto& items = deck.DeckItemEntityList().List()) {
    zones.reserve(items->size());
    for (const auto& item : *items) zones.push_back(item.Record() ? pick(*item.Record()) : std::nullopt);
  }
  return zones;
}

// Callers store the rows in their own member first, so without a frame only the display step is
// skipped. SetChanged follows the assignment so that whatever reacts to it finds the new rows.
template <class Row>
void HomePickerPublish(UICommonListFrameViewModel* frame, const std::vector<std::shared_ptr<Row>>& rows) {
  if (!frame) return;
  frame->DisplayDataList = CommonListRows::Of(rows);
  frame->SetChanged();
}

// Visits every card of every row in order; the cards the visit accepts are appended to out.
template <class Row, class Card, class Visit>
void HomePickerEachCard(const std::vector<std::shared_ptr<Row>>& rows, std::vector<std::shared_ptr<Card>>& out,
                        std::optional<std::vector<typename Row::ListData>> Row::*entries, Visit visit) {
  // The visit works on the shared card itself, so marks it sets stay even on a card it turns away.
  // Null rows and entries without a card are passed over.
  for (const auto& row : rows) {
    if (!row || !((*row).*entries)) continue;
    for (const auto& entry : *((*row).*entries))
      if (entry.DetailInfo && visit(*entry.DetailInfo)) out.push_back(entry.DetailInfo);
  }
}

}  // namespace

// --- tackles ------------------------------------------------------------------------------------

plat::Task<std::vector<std::shared_ptr<UICommonTackleListItemViewModel>>> UIHomeMainViewModel::GetTacklesApiAsync(
    bool isMintableOnly, bool isForce, plat::CancellationToken token) {
  // This copy keeps the flag alive for the mark below, which writes to it when the coroutine ends,
  // possibly after the page is gone.
  std::shared_ptr<bool> running = _isGetTacklesApiAsyncExecuting;
  if (*running) co_await plat::WaitUntil([&running] { return !*running; }, plat::PlayerLoopTiming::Update, token);
  *running = true;
  // Clears the flag on every way out, exceptions included; otherwise later calls would wait for
  // good. It is built after the wait, so a call that ends while waiting leaves the running fetch's
  // flag alone.
  struct RunningMark {
    std::shared_ptr<bool> flag;
    ~RunningMark() { *flag = false; }
  } const mark{running};

  auto pageCommon = co_await _pageCommonInfoService->GetPageCommonInfoAsync(false, token);
  const auto& market = pageCommon->MarketInfoEntity().Record();
  const ETokenType tokenType = market ? market->tokenTypeValue() : ETokenType::UT;
  std::shared_ptr<TacklesQueryInput> query;
  if (isMintableOnly) {
    query = std::make_shared<TacklesQueryInput>();
    query->tackleBoxMintable = true;
  }
  if (isForce) {
    _pageCommonInfoService->ClearPageCommonInfoCache();
    kiv::KivEvent::Publish(kiv::Kiv::H("UpdateTackleListCache"));
  }
  TackleEntityList tackles = co_await _tackleInfoService->GetTackleInfoAsync(query, isForce, token);
  std::shared_ptr<DeckInfoDomain> deck = co_await _deckInfoService->GetDeckInfoAsync(false, token);
  if (PageHeaderViewModel) PageHeaderViewModel->SetBalance(pageCommon->BalanceEntity());

  const auto zones =
      HomePickerZones(*deck, [](const DeckItem& item) { return item.tackle ? item.tackle->id : std::nullopt; });
  HomeTackleCards cards;
  if (tackles.List()) {
    for (const auto& entity : *tackles.List()) {
      const auto& tackle = entity.Record();
      if (!tackle) continue;
      auto card = std::make_shared<UITackleDetailInfoViewModel>();
      card->SetTackle(*tackle);
      // AcquiredAt is read from the card and not from the record, so SetTackle has to run first. A
      // tackle without an id is looked up under an empty string.
      card->IsDisplayNewIcon = !MarkerUtil::IsTackleListTackleMarker(tackle->id.value_or(std::string())) &&
                               ProjectUtil::IsAcquiredTimeElapsedForZavo(card->AcquiredAt);
      card->ZoneNum = HomePickerZoneNum(zones, tackle->id);
      card->ShowZoneSwapIcon = true;
      if (card->SellLabelViewModel) card->SellLabelViewModel->TokenType = tokenType;
      cards.push_back(std::move(card));
    }
  }
  co_return HomePickerRowsOfTwo<UICommonTackleListItemViewModel>(cards);
}

// Settings are loaded first because the filter at the end reads them from the view model.
// TackleListData is assigned only after the fetch has succeeded, so a failed one leaves the former
// rows in place.
plat::Task<> UIHomeMainViewModel::OnGetTacklesApiAsync(bool isForce, plat::CancellationToken token) {
  co_await LoadSortFilterTackleListDataAsync(token);
  auto rows = co_await GetTacklesApiAsync(false, isForce, token);
  TackleListData = std::move(rows);
  // Judged before tackles on sale and broken ones are taken out, so a player whose tackles are all
  // on sale still counts as having one.
  if (!TackleListData.empty()) IsHaveTackle = true;
  UpdateStaminaDisplayMode();
  // The order matters: the cache is taken from the complete TackleListData, which
  // FilterTackleListData then overwrites with the filtered rows.
  CreateAllTackleListDataCache();
  FilterTackleListData();
}

bool UIHomeMainViewModel::IsTackleOnCurrentDeckCell(const TackleId& tackleId) const {
  // The validity check keeps a cell without a tackle from matching a card whose id is not valid
  // either.
  const TackleId effective = GetEffectiveTackleIdForCurrentDeckCell();
  return effective.IsValid() && effective == tackleId;
}

// Rebuilds AllTackleDataList, the stock that each filter run starts from, so loosening a filter
// brings cards back without a fetch. It needs freshly fetched rows: run after a filter, it would
// lose the cards that were filtered out.
void UIHomeMainViewModel::CreateAllTackleListDataCache() {
  AllTackleDataList.clear();
  HomePickerEachCard(
      TackleListData, AllTackleDataList,
      &UICommonTackleListItemViewModel::TackleDetailDataList, [this](UITackleDetailInfoViewModel& card) {
        const bool onCell = IsTackleOnCurrentDeckCell(card.TackleId);
        card.IsDisplayBatch = false;
        card.IsDisplaySelected = onCell;
        card.IsOriginalOnCurrentEditDeckCell = onCell;
        card.IsUpgradingLevel = false;
        card.IsShowMintCoolTime = false;
        // Tackles on sale and broken tackles are never offered.
        return !card.IsShowSellLabel && card.IsAvailable;
      });
}

// Starts from the cache and not from the shown rows, so it can run again after any change of
// settings. The result shares its card objects with the cache.
void UIHomeMainViewModel::FilterTackleListData() {
  HomeTackleFilterSettings settings;
  if (const auto& s = SortFilterTackleListDialogViewModel) {
    settings.Lure = s->FilterDisplayLureList;
    settings.Reel = s->FilterDisplayReelList;
    settings.Rarity = s->FilterDisplayRarityList;
    settings.Available = s->FilterDisplayAvailableList;
    settings.SkillEffect = s->FilterDisplaySkillEffectList;
    settings.SkillRange = s->FilterDisplaySkillRangeList;
    settings.MintTimesBottom = s->FilterDisplayMintTimesBottom;
    settings.MintTimesTop = s->FilterDisplayMintTimesTop;
  }
  SortTackleListData(FilterHomeTackleCards(AllTackleDataList, settings));
}

void UIHomeMainViewModel::SortTackleListData(HomeTackleCards cards) {
  const std::string order = SortFilterTackleListDialogViewModel ? SortFilterTackleListDialogViewModel->SortDisplayOrder : "";
  SortHomeTackleCards(cards, order, ListFrameViewModel && ListFrameViewModel->IsAscending);
  // Rebuilt from the sorted cards, so an index in TackleIdList is also a place in the list: index
  // 5 is the second card of row 2, counting from 0.
  TackleIdList.clear();
  for (const auto& card : cards) TackleIdList.push_back(card->TackleId);
  AddTacklesToList(cards);
}

void UIHomeMainViewModel::AddTacklesToList(const HomeTackleCards& cards) {
  TackleListData = HomePickerRowsOfTwo<UICommonTackleListItemViewModel>(cards);
  HomePickerPublish(ListFrameViewModel.get(), TackleListData);
}

// --- lands --------------------------------------------------------------------------------------

plat::Task<> UIHomeMainViewModel::OnGetLandsApiAsyncForDeckPickerAsync(plat::CancellationToken token) {
  co_await OnGetLandsApiAsync(_landListCacheNeedsServerRefresh, token);
}

// LandListData is first assigned once all awaits are over, so the steps after that run without
// interruption and a failed load keeps the old rows.
plat::Task<> UIHomeMainViewModel::OnGetLandsApiAsync(bool isRefresh, plat::CancellationToken token) {
  co_await LoadSortFilterLandListDataAsync(token);
  LandEntityList lands = co_await _landInfoService->GetLandInfoAsync(isRefresh, token);
  std::shared_ptr<DeckInfoDomain> deck = co_await _deckInfoService->GetDeckInfoAsync(false, token);
  const auto zones = HomePickerZones(*deck, [](const DeckItem& item) { return item.land ? item.land->id : std::nullopt; });
  HomeLandCards cards;
  if (lands.List()) {
    for (const auto& entity : *lands.List()) {
      if (!entity.Record()) continue;
      auto card = std::make_shared<UILandDetailInfoViewModel>();
      card->SetLand(*entity.Record());
      card->ZoneNum = HomePickerZoneNum(zones, card->LandId.Value);
      card->ShowZoneSwapIcon = true;
      cards.push_back(std::move(card));
    }
  }
  LandListData = HomePickerRowsOfTwo<UICommonLandListItemViewModel>(cards);
  CreateAllLandListDataCache();
  FilterLandListData();
  // Cleared at the very end: if anything above throws, the flag stays set and the next opening of
  // the deck picker asks for a refresh again. A load without refresh leaves it as it was.
  if (isRefresh) _landListCacheNeedsServerRefresh = false;
}

// Like the tackle cache, this needs the full rows and must run before the filter. No land is
// turned away, so AllLandDataList holds every fetched card.
void UIHomeMainViewModel::CreateAllLandListDataCache() {
  AllLandDataList.clear();
  const LandId deckLand = GetApiLandIdOnDeckPosition(CurrentSelectDeckPosition);
  // Null when the cell panel or its land is absent; no card is then marked as selected. The raw
  // pointer is used only within this call, which has no await.
  const UILandDetailInfoViewModel* panelLand =
      DeckCellSetInfoViewModel ? DeckCellSetInfoViewModel->LandDetailInfoViewModel.get() : nullptr;
  HomePickerEachCard(
      LandListData, AllLandDataList,
      &UICommonLandListItemViewModel::LandDetailDataList, [&](UILandDetailInfoViewModel& card) {
        // The selection follows the land in the cell panel, while the origin mark follows the land
        // that GetApiLandIdOnDeckPosition gives for the selected position, so the two can be on
        // different cards.
        card.IsDisplaySelected = panelLand && panelLand->LandId == card.LandId;
        card.IsOriginalOnCurrentEditDeckCell = deckLand.IsValid() && deckLand == card.LandId;
        return true;
      });
}

void UIHomeMainViewModel::FilterLandListData() {
  HomeLandFilterSettings settings;
  if (const auto& s = SortFilterLandListDialogViewModel) {
    settings.MajorZavo = s->FilterDisplayMajorZavoList;
    settings.Availability = s->FilterDisplayAvailability;
  }
  SortLandListData(FilterHomeLandCards(AllLandDataList, settings));
}

void UIHomeMainViewModel::SortLandListData(HomeLandCards cards) {
  const std::string order = SortFilterLandListDialogViewModel ? SortFilterLandListDialogViewModel->SortDisplayOrder : "";
  SortHomeLandCards(cards, order, ListFrameViewModel && ListFrameViewModel->IsAscending);
  LandIdList.clear();
  // The image's land id takes precedence, and the card's own id serves when there is no image view
  // model. One id per card keeps the indexes in step with the shown order.
  for (const auto& card : cards) LandIdList.push_back(card->LandImageViewModel ? card->LandImageViewModel->LandId : card->LandId);
  AddLandsToList(cards);
}

void UIHomeMainViewModel::AddLandsToList(const HomeLandCards& cards) {
  LandListData = HomePickerRowsOfTwo<UICommonLandListItemViewModel>(cards);
  HomePickerPublish(ListFrameViewModel.get(), LandListData);
}

// --- items --------------------------------------------------------------------------------------

plat::Task<> UIHomeMainViewModel::OnGetItemsApiAsync(bool isRefresh, plat::CancellationToken token) {
  co_await LoadSortFilterItemListDataAsync(token);
  ItemEntityList items = co_await _itemInfoService->GetItemInfoAsync(isRefresh, token);
  std::shared_ptr<DeckInfoDomain> deck = co_await _deckInfoService->GetDeckInfoAsync(false, token);
  // An item-less cell gives an empty id, which names no item.
  const auto zones = HomePickerZones(*deck, [](const DeckItem& item) -> std::optional<std::string> {
    return item.item && item.item->id ? item.item->id : std::optional<std::string>(std::string());
  });
  std::vector<std::shared_ptr<Item>> records;
  if (items.List())
    for (const auto& entity : *items.List())
      if (entity.Record()) records.push_back(entity.Record());
  // The item picker has no sort setting, so this text order is the one shown; a missing id counts
  // as empty and goes first. The views point into temporary strings that live until the end of the
  // return expression, so the comparison must stay in one expression.
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return std::string_view(a->id ? *a->id : std::string()) < std::string_view(b->id ? *b->id : std::string());
  });
  HomeItemCards cards;
  for (const auto& item : records) {
    const ItemMaster* master = item->itemMaster.get();
    // Items without master data or not available for decks get no card; CreateAllItemListDataCache
    // tests the card's own flag once more.
    if (!master || !master->availableForDeck) continue;
    auto card = std::make_shared<UIItemDetailInfoViewModel>();
    card->SetItem(*item);
    card->IsEnableSelect = true;
    const ItemSkill* skill = master->skill.get();
    card->SkillEffectRaritySymbolViewModel =
        std::make_shared<UIRaritySymbolViewModel>(skill ? skill->effectTypeStars : 0, EUIRaritySymbolDisplayType::Default);
    card->SkillRangeRaritySymbolViewModel =
        std::make_shared<UIRaritySymbolViewModel>(skill ? skill->rangeTypeStars : 0, EUIRaritySymbolDisplayType::Default);
    card->IsDisplayNewIcon = false;
    card->ZoneNum = HomePickerZoneNum(zones, card->ItemId.Value);
    card->ShowZoneSwapIcon = true;
    cards.push_back(std::move(card));
  }
  ItemListData = HomePickerRowsOfTwo<UICommonItemListItemViewModel>(cards);
  CreateAllItemListDataCache();
  FilterItemListData();
}

void UIHomeMainViewModel::CreateAllItemListDataCache() {
  AllItemDataList.clear();
  // The origin mark uses the item at the selected position and the selection uses the highlighted
  // one, so they can differ. Each id is checked for validity before it is compared, so an empty
  // cell marks nothing.
  const ItemId deckItem = GetApiItemIdOnDeckPosition(CurrentSelectDeckPosition);
  const ItemId highlighted = GetHighlightedItemId();
  HomePickerEachCard(
      ItemListData, AllItemDataList,
      &UICommonItemListItemViewModel::ItemDetailDataList, [&](UIItemDetailInfoViewModel& card) {
        if (!card.IsAvailableForDeck) return false;
        card.IsDisplaySelected = highlighted.IsValid() && highlighted == card.ItemId;
        card.IsOriginalOnCurrentEditDeckCell = deckItem.IsValid() && deckItem == card.ItemId;
        return true;
      });
}

void UIHomeMainViewModel::FilterItemListData() {
  HomeItemFilterSettings settings;
  if (const auto& s = SortFilterItemListDialogViewModel) {
    settings.SkillEffect = s->FilterDisplaySkillEffectList;
    settings.SkillRange = s->FilterDisplaySkillRangeList;
  }
  // Unlike tackles and lands there is no sort step and no id list: the filter keeps the id order
  // made by the fetch.
  AddItemsToList(FilterHomeItemCards(AllItemDataList, settings));
}

void UIHomeMainViewModel::AddItemsToList(const HomeItemCards& cards) {
  ItemListData = HomePickerRowsOfTwo<UICommonItemListItemViewModel>(cards);
  HomePickerPublish(ListFrameViewModel.get(), ItemListData);
}

}  // namespace nerolu
