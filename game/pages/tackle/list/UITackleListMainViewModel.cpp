// The tackle list's loads: the five lists from their services into cards, rows and caches,
// the header's balances, the tab counts, and the footer and header settings.

#include "game/pages/tackle/list/UITackleListMainViewModel.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/page/change/PageChanger.h"
#include "game/app/util/MarkerUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/pages/tackle/list/UITackleListTestMainViewModel.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/di/Container.h"

namespace nerolu {
namespace {

// The server's weight text as a number: 0 when absent; a text that is no number fails the load.
float TackleListWeightOf(const std::optional<std::string>& text) {
  // An absent or empty text counts as 0 and is not an error, so an item without a weight still
  // gets a card.
  if (!text || text->empty()) return 0.0f;
  float value = 0.0f;
  const char* first = text->data();
  const char* last = first + text->size();
  const auto [end, error] = std::from_chars(first, last, value);
  // from_chars skips no leading blanks and stops at the first character that does not fit, so the
  // whole text must be used up: "1.5" gives 1.5, while "1.5kg" stops at the k and " 1.5" does not
  // start, and both throw.
  if (error != std::errc() || end != last) throw std::invalid_argument("the item weight \"" + *text + "\" is no number");
  return value;
}

// The master's kind read by exact member name (or a decimal number); any other text fails the load.
EItemMasterKind TackleListKindOf(const std::optional<std::string>& text) {
  const EItemMasterKind kind = ParseEnum<EItemMasterKind>(text);
  // Unknown is refused however it came about, so a card never carries that kind; value_or only
  // keeps the message valid when there is no text at all.
  if (kind == EItemMasterKind::Unknown)
    throw std::invalid_argument("the item kind \"" + text.value_or(std::string()) + "\" names no item kind");
  return kind;
}

// The token type shown on the sell labels of boxes and other items. Without a market record it
// falls back to UT, so the labels still get a type.
ETokenType TackleListMarketTokenType(const PageCommonInfoDomain& pageCommon) {
  const auto& market = pageCommon.MarketInfoEntity().Record();
  return market ? market->tokenTypeValue() : ETokenType::UT;
}

// Items and zavo in the text order of their ids (ordinal, so "100" comes before "20").
std::vector<std::shared_ptr<Item>> TackleListItemsById(const ItemEntityList& list) {
  // Entities without a record are dropped here, so the callers can dereference each returned item
  // without a test.
  std::vector<std::shared_ptr<Item>> items;
  if (list.List())
    for (const auto& entity : *list.List())
      if (entity.Record()) items.push_back(entity.Record());
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    // An item without an id sorts as the empty text, ahead of the others. The conditional yields a
    // temporary string that lives until the end of the full expression, so the views stay valid
    // for the comparison but must not be stored.
    return std::string_view(a->id ? *a->id : std::string()) < std::string_view(b->id ? *b->id : std::string());
  });
  return items;
}

}  // namespace

// Picks the online or the test view model and injects it before returning it. The result is owned
// by a shared_ptr from the start, which the loads rely on when they call shared_from_this.
std::shared_ptr<UITackleListMainViewModel> UITackleListMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UITackleListMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UITackleListMainViewModel>();
  else
    viewModel = std::make_shared<UITackleListTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UITackleListMainViewModel::UITackleListMainViewModel() = default;
UITackleListMainViewModel::~UITackleListMainViewModel() = default;

// The header, footer and frame view models may be missing, and the code here tests them before
// use. The list loads use their services without such a test, so those must be registered before a
// load runs.
void UITackleListMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  ListFrameViewModel = resolver.TryResolve<UICommonListFrameViewModel>();
  SortFilterTackleListDialogViewModel = resolver.TryResolve<UISortFilterTackleListDialogViewModel>();
  SortFilterTackleBoxListDialogViewModel = resolver.TryResolve<UISortFilterTackleBoxListDialogViewModel>();
  SortFilterZavoListDialogViewModel = resolver.TryResolve<UISortFilterZavoListDialogViewModel>();
  SortFilterOtherListDialogViewModel = resolver.TryResolve<UISortFilterOtherListDialogViewModel>();
  PageCommonInfoService = resolver.TryResolve<::nerolu::PageCommonInfoService>();
  DeckInfoService = resolver.TryResolve<::nerolu::DeckInfoService>();
  TackleInfoService = resolver.TryResolve<::nerolu::TackleInfoService>();
  _tackleBoxInfoService = resolver.TryResolve<TackleBoxInfoService>();
  _itemInfoService = resolver.TryResolve<ItemInfoService>();
  _ticketInfoService = resolver.TryResolve<TicketInfoService>();
  // Both members point to the same service: the loads ask through the first, and the forced item
  // load clears the cache through this one.
  _pageCommonInfoService = PageCommonInfoService;
}

// --- page frame -------------------------------------------------------------------------------

plat::Task<> UITackleListMainViewModel::LoadAsync(std::string beforePageName, std::any parameter,
                                                  plat::CancellationToken token) {
  (void)beforePageName;
  (void)parameter;
  (void)token;
  // Only the footer, header and frame settings are made here and nothing is awaited; the lists
  // come from the separate load methods below.
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  SetDisplayMode();
  co_return;
}

void UITackleListMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::TackleList;
}

void UITackleListMainViewModel::InitializePageHeaderViewModel() {
  if (!PageHeaderViewModel) return;
  PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
  PageHeaderViewModel->IsValueUpdate = true;
}

// Hands the frame the rows and the list type of the current DisplayMode. The two belong together
// and must change together, since the type tells the frame what kind of rows it holds. Unlike
// ShowRowsInFrame, this does not call SetChanged.
void UITackleListMainViewModel::SetDisplayMode() {
  if (!ListFrameViewModel) return;
  auto& frame = *ListFrameViewModel;
  switch (DisplayMode) {
    case UITackleListDisplayMode::Default:
      frame.DisplayDataList = CommonListRows::Of(TackleListData);
      frame.DisplayType = CommonListType::Tackle;
      break;
    case UITackleListDisplayMode::TackleBoxMode:
      frame.DisplayDataList = CommonListRows::Of(TackleBoxListData);
      frame.DisplayType = CommonListType::TackleBox;
      break;
    case UITackleListDisplayMode::ZavoMode:
      frame.DisplayDataList = CommonListRows::Of(ZavoListData);
      frame.DisplayType = CommonListType::Zavo;
      break;
    case UITackleListDisplayMode::TicketMode:
      frame.DisplayDataList = CommonListRows::Of(TicketListData);
      frame.DisplayType = CommonListType::Ticket;
      break;
    case UITackleListDisplayMode::OtherItemMode:
      frame.DisplayDataList = CommonListRows::Of(OtherListData);
      frame.DisplayType = CommonListType::Other;
      break;
  }
  // The same five types are set whatever the mode is, so this stays outside the switch; a new tab
  // needs an entry here as well as its own case.
  frame.CreateTypeList = {CommonListType::Tackle, CommonListType::TackleBox, CommonListType::Zavo,
                          CommonListType::Ticket, CommonListType::Other};
}

// Swaps the rows and signals the change, but leaves DisplayType alone, so the rows passed in must
// be of the kind SetDisplayMode last set.
void UITackleListMainViewModel::ShowRowsInFrame(CommonListRows rows) {
  if (!ListFrameViewModel) return;
  ListFrameViewModel->DisplayDataList = std::move(rows);
  ListFrameViewModel->SetChanged();
}

// Without a frame view model the order counts as descending.
bool UITackleListMainViewModel::IsAscendingOrder() const noexcept {
  return ListFrameViewModel && ListFrameViewModel->IsAscending;
}

// --- list loads -------------------------------------------------------------------------------

plat::Task<> UITackleListMainViewModel::OnGetTacklesApiAsync(bool isForce, plat::CancellationToken token) {
  // The local shared_ptr keeps the view model alive across the awaits, even if the page drops its
  // own reference while a request is running. The other loads below do the same.
  auto keep = shared_from_this();
  co_await LoadSortFilterTackleListDataAsync(token);
  // The header is refreshed before the list is asked for, so a failure here ends the load with the
  // earlier TackleListData still in place.
  co_await OnGetHeaderInfoApiAsync(isForce, token);
  TackleListData = co_await GetTacklesApiAsync(false, isForce, token);
  // The cache is taken while TackleListData still holds the complete load. Filtering first would
  // risk caching only the rows that the filter left.
  CreateAllTackleListDataCache();
  FilterTackleListData();
}

// Loads the tackle boxes in the same order as the tackles, but builds the cards here: one per box
// record, then rows, cache and filter. The member lists are first touched after the last await, so
// a failed request leaves the earlier boxes in place.
plat::Task<> UITackleListMainViewModel::OnGetTackleBoxesApiAsync(bool isForce, plat::CancellationToken token) {
  auto keep = shared_from_this();
  co_await LoadSortFilterTackleBoxListDataAsync(token);
  co_await OnGetHeaderInfoApiAsync(isForce, token);
  // Asks without force because the header load just above has already passed isForce on to the
  // same service; a second forced call would only repeat that request.
  const std::shared_ptr<PageCommonInfoDomain> pageCommon = co_await PageCommonInfoService->GetPageCommonInfoAsync(false, token);
  const ETokenType tokenType = TackleListMarketTokenType(*pageCommon);
  TackleBoxEntityList boxes = co_await _tackleBoxInfoService->GetTackleBoxInfoAsync(isForce, token);

  TackleListTackleBoxEntries cards;
  if (boxes.List()) {
    cards.reserve(boxes.List()->size());
    for (const auto& entity : *boxes.List()) {
      const auto& box = entity.Record();
      if (!box) continue;
      auto card = std::make_shared<UITackleBoxDetailInfoViewModel>();
      card->SetTackleBox(*box);
      // The badge needs both conditions: the box is not marked, and the time test on AcquiredAt
      // passes. SetTackleBox must run first, because nothing else here fills AcquiredAt.
      card->IsDisplayNewIcon = !MarkerUtil::IsTackleBoxListTackleBoxMarker(box->id.value_or(std::string())) &&
                               ProjectUtil::IsAcquiredTimeElapsed(card->AcquiredAt);
      if (card->SellLabelViewModel) card->SellLabelViewModel->TokenType = tokenType;
      cards.push_back({std::move(card)});
    }
  }
  PairTackleListRows(TackleBoxListData, cards);
  CreateAllTackleBoxListDataCache();
  FilterTackleBoxListData();
}

// Loads the zavo collection, sorted by id, into cards. A weight that is no number throws inside
// the loop, before ZavoListData is replaced, so one bad item fails the whole load and the earlier
// rows remain.
plat::Task<> UITackleListMainViewModel::OnGetZavoApiAsync(bool isForce, plat::CancellationToken token) {
  auto keep = shared_from_this();
  co_await LoadSortFilterZavoListDataAsync(token);
  co_await OnGetHeaderInfoApiAsync(isForce, token);
  ItemEntityList collection = co_await _itemInfoService->GetZavoCollectionAsync(isForce, token);
  const std::vector<std::shared_ptr<Item>> zavo = TackleListItemsById(collection);

  const auto lifeTime = kiv::PageChanger::PageLifeTimeHandle();
  TackleListZavoEntries cards;
  cards.reserve(zavo.size());
  for (const auto& item : zavo) {
    // The master may be missing; name, image address and type then become empty texts and the card
    // is still made.
    const ItemMaster* master = item->itemMaster.get();
    auto card = std::make_shared<UIZavoDetailInfoViewModel>();
    card->IsEnableSelect = true;
    card->RaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(item->stars, EUIRaritySymbolDisplayType::Default);
    // Only the acquired time decides this badge; unlike boxes and other items, no marker is
    // consulted.
    card->IsDisplayNewIcon = ProjectUtil::IsAcquiredTimeElapsedForZavo(item->ownedAtDateTime());
    card->UrlImageViewModel =
        std::make_shared<UIUrlImageViewModel>(master ? master->imageUrl.value_or(std::string()) : std::string(), lifeTime);
    card->ZavoName = master ? master->name.value_or(std::string()) : std::string();
    card->Weight = TackleListWeightOf(item->weight);
    card->AcquiredAt = item->ownedAtDateTime();
    // The type is the master's id and not the item's own, so several owned zavo of one master
    // share a type.
    card->Type = master ? master->id.value_or(std::string()) : std::string();
    cards.push_back({std::move(card)});
  }
  PairTackleListRows(ZavoListData, cards);
  // The dialog receives the items of the whole load, in id order, and gets them before the filter
  // runs.
  if (SortFilterZavoListDialogViewModel) SortFilterZavoListDialogViewModel->ZavoTypeList = zavo;
  CreateAllZavoListDataCache();
  FilterZavoListData();
}

// The ticket tab has no sort-filter step: no settings are loaded, no filter is applied, and the
// tickets keep the order in which the service returned them.
plat::Task<> UITackleListMainViewModel::OnGetTicketsApiAsync(bool isForce, plat::CancellationToken token) {
  auto keep = shared_from_this();
  co_await OnGetHeaderInfoApiAsync(isForce, token);
  TicketEntityList tickets = co_await _ticketInfoService->GetTicketInfoAsync(isForce, token);

  const auto lifeTime = kiv::PageChanger::PageLifeTimeHandle();
  TackleListTicketEntries cards;
  if (tickets.List()) {
    cards.reserve(tickets.List()->size());
    for (const auto& entity : *tickets.List()) {
      const auto& userTicket = entity.Record();
      if (!userTicket) continue;
      const Ticket* ticket = userTicket->ticket.get();
      auto card = std::make_shared<UITicketDetailInfoViewModel>();
      card->IsEnableSelect = true;
      card->UrlImageViewModel =
          std::make_shared<UIUrlImageViewModel>(ticket ? ticket->imageUrl.value_or(std::string()) : std::string(), lifeTime);
      card->TicketName = ticket ? ticket->name.value_or(std::string()) : std::string();
      card->AllPurposeAmount = userTicket->allPurposeAmount;
      card->PurposeLimitedAmount = userTicket->purposeLimitedAmount;
      cards.push_back({std::move(card)});
    }
  }
  PairTackleListRows(TicketListData, cards);
  CreateAllTicketListDataCache();
  // With no filter method to pass the rows on, this load gives them to the frame itself.
  ShowRowsInFrame(CommonListRows::Of(TicketListData));
}

// Loads the other items and joins them with the deck, so that each card knows its zone. Unlike the
// other four loads it does not call OnGetHeaderInfoApiAsync.
plat::Task<> UITackleListMainViewModel::OnGetItemsApiAsync(bool isForce, plat::CancellationToken token) {
  auto keep = shared_from_this();
  co_await LoadSortFilterOtherListDataAsync(token);
  const std::shared_ptr<PageCommonInfoDomain> pageCommon = co_await PageCommonInfoService->GetPageCommonInfoAsync(false, token);
  // The token type is read before the forced branch clears the page info cache, so it comes from
  // the page info obtained before that clearing.
  const ETokenType tokenType = TackleListMarketTokenType(*pageCommon);
  if (isForce) {
    if (_pageCommonInfoService) _pageCommonInfoService->ClearPageCommonInfoCache();
    // Published before the items are requested, so listeners are told even if the request then
    // fails.
    kiv::KivEvent::Publish(kiv::Kiv::H("UpdateItemListCache"));
  }
  ItemEntityList items = co_await _itemInfoService->GetItemInfoAsync(isForce, token);
  const std::shared_ptr<DeckInfoDomain> deck = co_await DeckInfoService->GetDeckInfoAsync(false, token);
  std::vector<std::string> deckItemIds;
  if (const auto& entries = deck->DeckItemEntityList().List()) {
    deckItemIds.reserve(entries->size());
    for (const auto& entry : *entries) {
      const auto& record = entry.Record();
      // A deck entry without an item still adds an empty text. Skipping it would move the later
      // entries forward and give their cards a wrong zone number.
      deckItemIds.push_back(record && record->item && record->item->id ? *record->item->id : std::string());
    }
  }
  const std::vector<std::shared_ptr<Item>> ordered = TackleListItemsById(items);

  const auto lifeTime = kiv::PageChanger::PageLifeTimeHandle();
  TackleListOtherEntries cards;
  cards.reserve(ordered.size());
  for (const auto& item : ordered) {
    const ItemMaster* master = item->itemMaster.get();
    const std::string id = item->id.value_or(std::string());
    auto card = std::make_shared<UIOtherDetailInfoViewModel>();
    card->IsEnableSelect = true;
    card->RaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(item->stars, EUIRaritySymbolDisplayType::Default);
    card->IsDisplayNewIcon = !MarkerUtil::IsOtherListOtherMarker(id) && ProjectUtil::IsAcquiredTimeElapsed(item->ownedAtDateTime());
    card->OtherItemId = ItemId(id);
    card->UrlImageViewModel =
        std::make_shared<UIUrlImageViewModel>(master ? master->imageUrl.value_or(std::string()) : std::string(), lifeTime);
    card->OtherItemName = master ? master->name.value_or(std::string()) : std::string();
    card->Weight = TackleListWeightOf(item->weight);
    // The status must match exactly, and an absent status hides the label. The label's view model
    // is filled in either case; only this flag decides whether it shows.
    card->IsShowSellLabel = item->status && *item->status == "FOR_SALE";
    card->SellLabelViewModel = std::make_shared<UISellLabelViewModel>();
    card->SellLabelViewModel->TokenType = tokenType;
    card->SellLabelViewModel->PriceValue = item->listPrice.value_or(std::string());
    card->SellLabelViewModel->SoldDay = item->listedAtDateTime();
    card->AcquiredAt = item->ownedAtDateTime();
    // A kind that cannot be read throws here, before OtherListData is replaced, so a single such
    // item fails the load and the earlier rows stay.
    card->Kind = TackleListKindOf(master ? master->kind : std::nullopt);
    // The two skill view models are made only for a master with a skill; if the flag is set but
    // the skill record is missing, both get Unknown.
    if (master && master->hasSkill) {
      const ItemSkill* skill = master->skill.get();
      card->SkillEffect = std::make_shared<UISkillValueViewModel>(skill ? skill->effectTypeValue() : EItemSkillEffectType::Unknown);
      card->SkillRange = std::make_shared<UISkillValueViewModel>(skill ? skill->rangeTypeValue() : EItemSkillRangeType::Unknown);
    }
    const auto zone = std::find(deckItemIds.begin(), deckItemIds.end(), id);
    // Zones count from 1, and 0 means not in the deck. With deck ids "7", "" and "12", item "12"
    // is found at index 2 and gets zone 3. The test for an empty id keeps an item without an id
    // from matching the empty entry.
    card->ZoneNum = !id.empty() && zone != deckItemIds.end() ? static_cast<std::int32_t>(zone - deckItemIds.begin()) + 1 : 0;
    cards.push_back({std::move(card)});
  }
  PairTackleListRows(OtherListData, cards);
  CreateAllOtherListDataCache();
  FilterOtherListData();
}

// Refreshes the header's balances from the page info. The request is made even without a header
// view model, so a forced call still reaches the service.
plat::Task<> UITackleListMainViewModel::OnGetHeaderInfoApiAsync(bool isForce, plat::CancellationToken token) {
  auto keep = shared_from_this();
  const std::shared_ptr<PageCommonInfoDomain> pageCommon = co_await PageCommonInfoService->GetPageCommonInfoAsync(isForce, token);
  if (PageHeaderViewModel) PageHeaderViewModel->SetBalance(pageCommon->BalanceEntity());
}

plat::Task<> UITackleListMainViewModel::OnGetInventoryStatsApiAsync(bool isForce, plat::CancellationToken token) {
  auto keep = shared_from_this();
  InventoryStatsEntity stats = co_await PageCommonInfoService->GetInventoryStatsAsync(isForce, token);
  const auto& record = stats.Record();
  if (!record) {
    // Five zeros and not an empty list, so that code reading a count by tab index finds an entry
    // for every tab.
    CountList = std::vector<std::int32_t>(5, 0);
    co_return;
  }
  // The order is the tab order and must stay so: counts of 12 tackles, 3 boxes, 5 zavo, 0 tickets
  // and 8 items give {12, 3, 5, 0, 8}, with index 2 for the zavo tab.
  CountList = std::vector<std::int32_t>{record->tacklesCount, record->tackleBoxesCount, record->zavoCollectionCount,
                                        record->ticketsCount, record->itemsCount};
}

// --- caches -----------------------------------------------------------------------------------

void UITackleListMainViewModel::CreateAllTackleListDataCache() {
  // Reads the cards back out of the rows; the member pointer names the field in which this kind of
  // row keeps its cards. The cache reflects the rows at the time of the call, so it must be
  // rebuilt after each load, as the loads above do.
  AllTackleDataList = TackleListEntriesOfRows(TackleListData, &UICommonTackleListItemViewModel::TackleDetailDataList);
}
void UITackleListMainViewModel::CreateAllTackleBoxListDataCache() {
  AllTackleBoxDataList =
      TackleListEntriesOfRows(TackleBoxListData, &UICommonTackleBoxListItemViewModel::TackleBoxDetailDataList);
}
void UITackleListMainViewModel::CreateAllZavoListDataCache() {
  AllZavoDataList = TackleListEntriesOfRows(ZavoListData, &UICommonZavoListItemViewModel::ZavoDetailDataList);
}
void UITackleListMainViewModel::CreateAllTicketListDataCache() {
  AllTicketDataList = TackleListEntriesOfRows(TicketListData, &UICommonTicketListItemViewModel::TicketDetailDataList);
}
void UITackleListMainViewModel::CreateAllOtherListDataCache() {
  AllOtherDataList = TackleListEntriesOfRows(OtherListData, &UICommonOtherListItemViewModel::OtherDetailDataList);
}

}  // namespace nerolu
