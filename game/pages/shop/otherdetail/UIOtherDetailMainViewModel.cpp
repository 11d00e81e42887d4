/*
 * Fills the data of one item's detail page and carries out its listing and cancelling calls.
 * LoadAsync runs its steps in order: the item, the market's token type, the deck position, and
 * last the dialogs, which take what the earlier steps stored. Listing takes two calls:
 * OnPrepareListingItemApiAsync previews it and gives the confirmation dialog a callback, and that
 * callback runs OnListItemApiAsync. The sell label's view model is shared between the page and the
 * edit dialog's card, so a change to it shows in both.
 */
#include "game/pages/shop/otherdetail/UIOtherDetailMainViewModel.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/page/change/PageChanger.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/shop/otherdetail/UIOtherDetailTestMainViewModel.h"
#include "game/pages/shop/params/UIOtherDetailPageParameter.h"
#include "game/pages/tackle/detail/DetailPageTexts.h"
#include "game/pages/tackle/detailflow/DetailListingModels.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/MarketRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/other/UIOtherDetailInfo.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/async/TaskScope.h"
#include "platform/di/Container.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {

// Both variants are owned by a shared_ptr from the start, which the weak_from_this call in
// OnPrepareListingItemApiAsync depends on.
std::shared_ptr<UIOtherDetailMainViewModel> UIOtherDetailMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIOtherDetailMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIOtherDetailMainViewModel>();
  else
    viewModel = std::make_shared<UIOtherDetailTestMainViewModel>();
  // Injection follows construction, so no constructor may touch a service or a dialog model.
  viewModel->Inject(resolver);
  return viewModel;
}

// The help popup's model is made here because it depends on no item; the item's own models are
// built anew in SetOtherItem.
UIOtherDetailMainViewModel::UIOtherDetailMainViewModel()
    : SkillEffectHelpPopupViewModel(std::make_shared<UIHelpPopupViewModel>()) {}
UIOtherDetailMainViewModel::~UIOtherDetailMainViewModel() = default;

// Everything is looked up with TryResolve, so a scope may leave a dialog or service out; the load
// steps test each pointer before they use it.
void UIOtherDetailMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  ConfirmTransferNftDialogViewModel = resolver.TryResolve<UIConfirmTransferNFTDialogViewModel>();
  ConfirmTackleSellDialogViewModel = resolver.TryResolve<UIConfirmTackleSellDialogViewModel>();
  TransferNftDialogViewModel = resolver.TryResolve<UITransferNFTDialogViewModel>();
  TackleSellDialogViewModel = resolver.TryResolve<UITackleSellDialogViewModel>();
  EditTacklePriceDialogViewModel = resolver.TryResolve<UIEditTacklePriceDialogViewModel>();
  // The qualified name is needed because the member has the same name as the type and would hide
  // it inside this class.
  PageCommonInfoService = resolver.TryResolve<::nerolu::PageCommonInfoService>();
  DeckInfoService = resolver.TryResolve<::nerolu::DeckInfoService>();
  itemInfoService = resolver.TryResolve<ItemInfoService>();
}

namespace {

/// The method of an item availability entry; a name outside the three fails the item.
EItemMethod OtherDetailMethodOf(const std::optional<std::string>& name) {
  const std::string text = name.value_or(std::string());
  const auto& names = EnumTraits<EItemMethod>::names;
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == text) return static_cast<EItemMethod>(i);
  throw plat::ArgumentException("not an item method: \"" + text + "\"");
}

template <class E>
E OtherDetailEnumOf(const std::optional<std::string>& name, const char* what) {
  const std::string text = name.value_or(std::string());
  const auto& names = EnumTraits<E>::names;
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == text) return static_cast<E>(i);
  throw plat::ArgumentException(std::string("not an item skill ") + what + ": \"" + text + "\"");
}

// Builds the item card a dialog shows. The rarity, image and label models are shared with the
// page, while the id, name and deck position are assigned at this moment, so the card must be
// built after the item and deck steps.
std::shared_ptr<UIDetailInfoDisplayPartsViewModel> OtherDetailDialogCard(const UIOtherDetailMainViewModel& vm,
                                                                         bool withSellLabel) {
  auto card = std::make_shared<UIOtherDetailInfoViewModel>();
  card->IsEnableSelect = false;
  card->IsShowSellLabel = withSellLabel;
  // Sharing the page's label, and not making a second one, lets a new price or token type reach
  // the card without rebuilding it.
  if (withSellLabel) card->SellLabelViewModel = vm.SellLabelViewModel;
  card->RaritySymbolViewModel = vm.RaritySymbolViewModel;
  card->OtherItemId = vm.OtherItemId;
  card->UrlImageViewModel = vm.UIUrlImageViewModel;
  card->OtherItemName = vm.OtherItemName;
  card->ZoneNum = vm.ZoneNum;
  auto parts = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
  parts->DisplayMode = UIDetailInfoDisplayParts::Mode::OtherMode;
  parts->OtherDetailInfoData = std::move(card);
  return parts;
}

}  // namespace

std::string UIOtherDetailMainViewModel::DecorateLastLineAsError(std::string_view message) {
  return DetailPageTexts::DecorateLastLineAsError(message);
}

void UIOtherDetailMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UIOtherDetailMainViewModel::InitializePageHeaderViewModel() {
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
}

// The item step comes first because it creates the sell label that the market step writes to and
// sets the id that the deck step compares. A step that throws ends the load, so the dialogs are
// then not filled.
plat::Task<> UIOtherDetailMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  // Without a parameter of this type the id and the list keep the values they already have.
  if (const auto given = PageParameterOf<UIOtherDetailPageParameter>(parameter)) {
    OtherItemId = given->OtherItemId;
    OtherItemIdList = given->OtherItemIdList;
  }
  co_await OnGetOtherItemApiAsync(OtherItemId.Value.value_or(std::string()), token);
  co_await OnGetMarketInfoApiAsync(token);
  co_await OnGetDeckApiAsync(token);
  InitializeTackleSellDialogViewModel();
  InitializeEditTacklePriceDialogViewModel();
  InitializeTransferNftDialogViewModel();
  InitializeConfirmTransferNftDialogViewModel();
}

// Reads the item from the service without waiting on a request, so the item has to be cached
// before the page opens. An uncached id throws, whereas a missing service leaves the fields as
// they are.
plat::Task<> UIOtherDetailMainViewModel::OnGetOtherItemApiAsync(std::string id, plat::CancellationToken) {
  const auto service = itemInfoService;
  if (!service) co_return;
  const auto item = service->GetItemInfoUseId(ItemId(std::optional<std::string>(id))).Record();
  if (!item) throw std::runtime_error("the item " + id + " is not cached");
  SetOtherItem(*item);
}

void UIOtherDetailMainViewModel::SetOtherItem(const Item& item) {
  const bool listed = item.status && *item.status == "FOR_SALE";
  DisplayMode = listed ? UIOtherDetailDisplayMode::SellMode : UIOtherDetailDisplayMode::ShelfMode;
  // An item without stars (or beyond the rarest) shows the nearest rarity there is.
  const std::int32_t rarity = std::clamp(item.stars - 1, 0, static_cast<std::int32_t>(ETackleRarity::LEGENDARY));
  RaritySymbolViewModel =
      std::make_shared<UIRaritySymbolViewModel>(static_cast<ETackleRarity>(rarity), EUIRaritySymbolDisplayType::Default);
  const auto& master = item.itemMaster;
  const bool hasSkill = master && master->hasSkill;
  // The skill models are built only when the master both claims a skill and carries its record.
  if (hasSkill && master->skill) {
    const auto& skill = *master->skill;
    SkillEffectRaritySymbolViewModel =
        std::make_shared<UIRaritySymbolViewModel>(skill.effectTypeStars, EUIRaritySymbolDisplayType::Default);
    SkillRangeRaritySymbolViewModel =
        std::make_shared<UIRaritySymbolViewModel>(skill.rangeTypeStars, EUIRaritySymbolDisplayType::Default);
    SkillEffectData =
        std::make_shared<UISkillValueViewModel>(OtherDetailEnumOf<EItemSkillEffectType>(skill.effectType, "effect"));
    SkillRangeData = std::make_shared<UISkillValueViewModel>(OtherDetailEnumOf<EItemSkillRangeType>(skill.rangeType, "range"));
    SkillPowerData = std::make_shared<UISkillValueViewModel>(DetailPageTexts::FloatOf(skill.value), false);
  }
  OtherItemId = ItemId(item.id);
  UIUrlImageViewModel = std::make_shared<::nerolu::UIUrlImageViewModel>(
      master ? master->imageUrl.value_or(std::string()) : std::string(), kiv::PageChanger::PageLifeTimeHandle());
  OtherItemName = master ? master->name.value_or(std::string()) : std::string();
  IsShowSellLabel = listed;
  // The label's model is made even for an unlisted item, because the market step and a later
  // listing write into it. Only IsShowSellLabel depends on the listing.
  SellLabelViewModel = std::make_shared<UISellLabelViewModel>();
  // A starting value: the market step replaces it whenever the page-common service is present.
  SellLabelViewModel->TokenType = ETokenType::NT;
  SellLabelViewModel->PriceValue = item.listPrice.value_or(std::string());
  SellLabelViewModel->SoldDay = item.listedAtDateTime();
  Weight = item.weight && !item.weight->empty() ? DetailPageTexts::FloatOf(item.weight) : 0.0f;
  IsHasSkill = hasSkill;
  if (!item.methodAvailabilities) return;
  // Without a wallet a transfer is refused whatever the entry says. Listing still follows the
  // entry if the in-app market is shown. When the entry is overruled, its message is kept but its
  // last line is decorated as an error.
  const bool hasWallet = LocalUserWalletUtil::IsWalletCreated();
  for (const auto& entry : *item.methodAvailabilities) {
    if (!entry) continue;
    const std::string message = DetailPageTexts::AvailabilityMessage(entry->conditions);
    switch (OtherDetailMethodOf(entry->itemMethod)) {
      case EItemMethod::TRANSFER:
        IsTransferableToChain = hasWallet && entry->available;
        TransferUnavailableMessage = hasWallet ? message : DecorateLastLineAsError(message);
        break;
      case EItemMethod::LIST_FOR_SALE: {
        const bool serverDecides = hasWallet || VersionInfoUtil::IsShowInAppMarket();
        IsListableOnMarket = serverDecides && entry->available;
        ListingUnavailableMessage = serverDecides ? message : DecorateLastLineAsError(message);
        break;
      }
      // The remaining method has no button state here, so its entry is passed over.
      default:
        break;
    }
  }
}

plat::Task<> UIOtherDetailMainViewModel::OnGetMarketInfoApiAsync(plat::CancellationToken token) {
  // The local copy holds its own reference, so the service outlives the wait below even if the
  // member changes.
  const auto service = PageCommonInfoService;
  if (!service) co_return;
  const auto common = co_await service->GetPageCommonInfoAsync(false, token);
  const auto& market = common ? common->MarketInfoEntity().Record() : nullptr;
  // UT is the fallback when the common info or its market record is absent. The same type then
  // goes to the label and the three price dialogs, so that they agree on the unit.
  const ETokenType tokenType = market ? market->tokenTypeValue() : ETokenType::UT;
  if (SellLabelViewModel) SellLabelViewModel->TokenType = tokenType;
  if (TackleSellDialogViewModel) TackleSellDialogViewModel->TokenType = tokenType;
  if (EditTacklePriceDialogViewModel) EditTacklePriceDialogViewModel->TokenType = tokenType;
  if (ConfirmTackleSellDialogViewModel) ConfirmTackleSellDialogViewModel->ListPriceUnit = tokenType;
  if (PageHeaderViewModel && common) PageHeaderViewModel->SetBalance(common->BalanceEntity());
}

plat::Task<> UIOtherDetailMainViewModel::OnGetDeckApiAsync(plat::CancellationToken token) {
  const auto service = DeckInfoService;
  if (!service) co_return;
  const auto deck = co_await service->GetDeckInfoAsync(false, token);
  // Cleared before the search, so an item in no deck cell, or a missing deck, ends with 0 and not
  // the previous item's position.
  ZoneNum = 0;
  if (!deck) co_return;
  if (const auto& items = deck->DeckItemEntityList().List()) {
    for (const auto& entry : *items) {
      const auto& record = entry.Record();
      // The first matching record wins; empty records and cells without an item are skipped.
      if (record && record->item && OtherItemId == record->item->id) {
        ZoneNum = record->position;
        break;
      }
    }
  }
}

// The item is not yet on sale when this dialog opens, so its card carries no label.
void UIOtherDetailMainViewModel::InitializeTackleSellDialogViewModel() {
  if (TackleSellDialogViewModel) TackleSellDialogViewModel->DetailInfoDisplayData = OtherDetailDialogCard(*this, false);
}

// This card shows the current listing, so it gets the page's label, which
// UpdateItemSellPriceOfViewModel later reaches through the dialog.
void UIOtherDetailMainViewModel::InitializeEditTacklePriceDialogViewModel() {
  if (EditTacklePriceDialogViewModel) EditTacklePriceDialogViewModel->DetailInfoDisplayData = OtherDetailDialogCard(*this, true);
}

void UIOtherDetailMainViewModel::InitializeTransferNftDialogViewModel() {
  const auto& dialog = TransferNftDialogViewModel;
  if (!dialog) return;
  dialog->UrlImageViewModel = UIUrlImageViewModel;
  dialog->AssetId = OtherItemId.Value.value_or(std::string());
  dialog->UITransferNftDialogNftType = ENonFungibleTokenType::ITEM;
}

void UIOtherDetailMainViewModel::InitializeConfirmTransferNftDialogViewModel() {
  const auto& dialog = ConfirmTransferNftDialogViewModel;
  if (!dialog) return;
  dialog->UrlImageViewModel = UIUrlImageViewModel;
  dialog->AssetId = OtherItemId.Value.value_or(std::string());
  dialog->UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::Other;
}

// Asks for a preview and lists nothing yet. A reply without a record leaves the flag, the dialog
// and the alert text untouched.
plat::Task<> UIOtherDetailMainViewModel::OnPrepareListingItemApiAsync(ItemId id, std::string price,
                                                                      plat::CancellationToken token) {
  const auto service = itemInfoService;
  const PrepareListingItemEntity preview = co_await service->PrepareListingItemAsync(id, price, token);
  const auto& result = preview.Record();
  if (!result) co_return;
  IsEnableListing = result->sellable;
  // The dialog keeps this callback and the page model keeps the dialog, so a strong reference here
  // would form a cycle and neither would be freed.
  auto list = plat::BindWeak(weak_from_this(), [](plat::WeakRef<UIOtherDetailMainViewModel> self, ObjectId asset,
                                                   std::string listPrice, plat::CancellationToken t) -> plat::Task<> {
    co_await self->OnListItemApiAsync(ItemId(asset.Value), std::move(listPrice), std::move(t));
  });
  // The confirmation shows the price and fees from the preview's reply, not the price passed in.
  if (const auto& dialog = ConfirmTackleSellDialogViewModel)
    FillDetailListingConfirmation(*dialog, OtherItemId.Value.value_or(std::string()), UIUrlImageViewModel, result->listPrice,
                                  UIConfirmTackleSellDialogNftType::Other, result->fees, std::move(list));
  AlertDialogMessage = DetailPageTexts::JoinReasons(result->reasons);
}

// Runs from the confirmation dialog's callback. The bookkeeping follows the wait, so a failed
// request changes neither the label nor the recorded listing.
plat::Task<> UIOtherDetailMainViewModel::OnListItemApiAsync(ItemId id, std::string price, plat::CancellationToken token) {
  const auto service = itemInfoService;
  const ItemEntity listed = co_await service->ListItemAsync(ObjectId(id.Value), price, token);
  // A reply without a record passes on no listing time.
  RecordDetailListing(PageCommonInfoService.get(), SellLabelViewModel.get(),
                      listed.Record() ? std::optional(listed.Record()->listedAtDateTime()) : std::nullopt, "XT1", price);
  UpdateItemSellPriceOfViewModel();
}

// Hands over the confirmation dialog, the page's label and the label on the edit dialog's card.
// Each may be absent and is then passed as null, as when the edit dialog has no card yet.
void UIOtherDetailMainViewModel::UpdateItemSellPriceOfViewModel() {
  const auto& edit = EditTacklePriceDialogViewModel;
  const auto card = edit && edit->DetailInfoDisplayData ? edit->DetailInfoDisplayData->OtherDetailInfoData : nullptr;
  SetDetailListingPrice(ConfirmTackleSellDialogViewModel.get(), SellLabelViewModel.get(),
                        card ? card->SellLabelViewModel.get() : nullptr);
}

plat::Task<> UIOtherDetailMainViewModel::OnCancelListingItemApiAsync(ItemId id, plat::CancellationToken token) {
  const auto service = itemInfoService;
  co_await service->CancelListingItemAsync(id, token);
  // Reached only after the cancellation succeeds; if the request throws, the cached common info
  // stays.
  if (PageCommonInfoService) PageCommonInfoService->ClearPageCommonInfoCache();
}

}  // namespace nerolu
