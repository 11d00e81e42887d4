/*
 * Turns one cached box record into the models that the page and its dialogs show, and runs the
 * box's server calls. LoadAsync does the setup in a fixed order: the box first, then the market's
 * token, then the dialogs, because the later steps write into or share objects that SetTackleBox
 * creates. Listing takes two calls: the preview fills the confirmation dialog and gives it a
 * callback, and that callback runs the real listing. Opening and withdrawing also clear data
 * cached by PageCommonInfoService.
 */
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailMainViewModel.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/page/change/PageChanger.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/pages/tackle/detail/DetailPageTexts.h"
#include "game/pages/tackle/detailflow/DetailListingModels.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/pages/tackle/params/UITackleBoxDetailPageParameter.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailTestMainViewModel.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/MarketRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "game/ui/cutscene/UITackleBoxOpenCutSceneViewModel.h"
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
#include "platform/localization/LocalizationSystem.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {

// The choice is made once, at creation: going online or offline later does not swap the object.
// Inject is not virtual in this class, so both variants get their members filled by the same call
// here. The object must live in a shared_ptr, because the listing callback is bound through
// weak_from_this().
std::shared_ptr<UITackleBoxDetailMainViewModel> UITackleBoxDetailMainViewModel::Create(
    plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UITackleBoxDetailMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UITackleBoxDetailMainViewModel>();
  else
    viewModel = std::make_shared<UITackleBoxDetailTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UITackleBoxDetailMainViewModel::UITackleBoxDetailMainViewModel() = default;
UITackleBoxDetailMainViewModel::~UITackleBoxDetailMainViewModel() = default;

// Members are filled with TryResolve rather than a resolve that insists, and the methods that fill
// the frame and dialogs test their pointer before writing. A new dialog model should be guarded in
// the same way.
void UITackleBoxDetailMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  ConfirmTransferNftDialogViewModel = resolver.TryResolve<UIConfirmTransferNFTDialogViewModel>();
  ConfirmTackleSellDialogViewModel = resolver.TryResolve<UIConfirmTackleSellDialogViewModel>();
  TransferNftDialogViewModel = resolver.TryResolve<UITransferNFTDialogViewModel>();
  TackleSellDialogViewModel = resolver.TryResolve<UITackleSellDialogViewModel>();
  EditTacklePriceDialogViewModel = resolver.TryResolve<UIEditTacklePriceDialogViewModel>();
  TackleBoxOpenCutSceneViewModel = resolver.TryResolve<UITackleBoxOpenCutSceneViewModel>();
  // The leading ::nerolu:: is needed because the member of the same name hides the type inside
  // this class. The same holds for TackleBoxId further down.
  PageCommonInfoService = resolver.TryResolve<::nerolu::PageCommonInfoService>();
  tackleBoxInfoService = resolver.TryResolve<::nerolu::TackleBoxInfoService>();
}

namespace {

std::shared_ptr<UIUrlImageViewModel> TackleBoxDetailImage(std::string url) {
  return std::make_shared<UIUrlImageViewModel>(std::move(url), kiv::PageChanger::PageLifeTimeHandle());
}

// Gives an empty string when there is no localization system, so SetTackleBox can still build its
// popup text, which then has stars and rates but no words.
std::string TackleBoxDetailCommonText(std::string_view key) {
  if (!plat::LocalizationSystem::CurrentOrNull()) return {};
  return kiv::KivLocalize::CommonStr(key);
}

/// A card of a parent tackle. The card's level area is hidden on this page; its status
/// still says broken for a tackle the server marks broken.
std::shared_ptr<UITackleDetailInfoViewModel> TackleBoxDetailParentCard(const Tackle& tackle) {
  auto card = std::make_shared<UITackleDetailInfoViewModel>();
  card->TackleId = ::nerolu::TackleId(tackle.id);
  card->RaritySymbolViewModel =
      std::make_shared<UIRaritySymbolViewModel>(tackle.rarityValue(), EUIRaritySymbolDisplayType::Default);
  card->UrlImageViewModel = TackleBoxDetailImage(tackle.imageUrl.value_or(std::string()));
  card->TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
  card->TackleStatusViewModel->Level = tackle.level;
  card->TackleStatusViewModel->Hp = tackle.durabilityHearts;
  card->TackleStatusViewModel->IsBroken = tackle.broken;
  // Lure first, reel second. The cut scene's parts list is filled in the same order, so change
  // both together.
  card->TacklePartsViewModelList = {std::make_shared<UITacklePartsViewModel>(tackle.lureTypeValue()),
                                    std::make_shared<UITacklePartsViewModel>(tackle.reelTypeValue())};
  return card;
}

std::shared_ptr<UIPointValueViewModel> TackleBoxDetailPoint(const std::optional<std::string>& initial, float limit) {
  auto point = std::make_shared<UIPointValueViewModel>();
  point->AddValue = 0;
  point->InitialValue = DetailPageTexts::FloatOf(initial);
  point->MaxValue = limit;
  return point;
}

// The card shares the page's image, rarity and label objects instead of copying them. It must
// therefore be built after SetTackleBox, which replaces those objects: a card built earlier would
// keep pointing at the previous box's ones. The sell dialog asks for no label, while the price
// dialog asks for it because there the box is already listed.
std::shared_ptr<UIDetailInfoDisplayPartsViewModel> TackleBoxDetailDialogCard(const UITackleBoxDetailMainViewModel& vm,
                                                                             bool withSellLabel) {
  auto card = std::make_shared<UITackleBoxDetailInfoViewModel>();
  card->IsEnableSelect = false;
  card->IsDisplaySellLabel = withSellLabel;
  if (withSellLabel) card->SellLabelViewModel = vm.SellLabelViewModel;
  card->RaritySymbolViewModel = vm.RaritySymbolViewModel;
  card->TackleBoxId = vm.TackleBoxId;
  card->AssetId = vm.DisplayAssetId;
  card->UrlImageViewModel = vm.UrlImageViewModel;
  auto parts = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
  parts->DisplayMode = UIDetailInfoDisplayParts::Mode::TackleBoxMode;
  parts->TackleBoxDetailInfoData = std::move(card);
  return parts;
}

}  // namespace

// Looks the name up by its index in the enum's name table, so the order of that table decides the
// star count. Index 0 gives one star, index 2 gives three, and index 5 or above is held at five. A
// name that is not in the table throws ArgumentException instead of giving an empty string.
std::string UITackleBoxDetailMainViewModel::GetStarsForRarity(const std::string& rarity) {
  const auto& names = EnumTraits<ETackleBoxRarity>::names;
  std::size_t position = 0;
  bool found = false;
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == rarity) {
      position = i;
      found = true;
      break;
    }
  if (!found) throw plat::ArgumentException("not a tackle box rarity: \"" + rarity + "\"");
  const std::size_t count = std::clamp<std::size_t>(position + 1, 1, 5);
  std::string stars;
  for (std::size_t i = 0; i < count; ++i) stars += "\u2605";
  return stars;
}

void UITackleBoxDetailMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UITackleBoxDetailMainViewModel::InitializePageHeaderViewModel() {
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
}

// A parameter of another type leaves TackleBoxId and TackleBoxIdList as they were, and the load
// goes on with those values. An exception from the box or market step ends the load before the
// dialogs are filled.
plat::Task<> UITackleBoxDetailMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  if (const auto given = PageParameterOf<UITackleBoxDetailPageParameter>(parameter)) {
    TackleBoxId = given->TackleBoxId;
    TackleBoxIdList = given->TackleBoxIdList;
  }
  co_await OnGetTackleBoxApiAsync(TackleBoxId);
  // Must follow the box step, since it overwrites the token type on the label that SetTackleBox
  // has just created.
  co_await OnGetMarketInfoApiAsync(token);
  InitializeTackleSellDialogViewModel();
  InitializeEditTacklePriceDialogViewModel();
  InitializeTransferNftDialogViewModel();
  InitializeConfirmTransferNftDialogViewModel();
  // Read once per load, so a wallet created while the page is open shows up here only after the
  // next load.
  IsTransferableToChain = LocalUserWalletUtil::IsWalletCreated();
}

// Nothing in this coroutine suspends; it is one so that an override can wait. Without a service
// the current models stay untouched, but a service that has no record for the id makes it throw,
// with "null" in the message when the id has no value.
plat::Task<> UITackleBoxDetailMainViewModel::OnGetTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId) {
  const auto service = tackleBoxInfoService;
  if (!service) co_return;
  // The record pointer is copied out because the entity returned by the lookup is a temporary that
  // ends with this statement.
  const auto box = service->GetTackleBoxInfoUseId(tackleBoxId).Record();
  if (!box) throw std::runtime_error("the tackle box " + tackleBoxId.Value.value_or("null") + " is not cached");
  SetTackleBox(*box);
}

// Makes new view models on every call instead of updating the old ones. Whoever holds the earlier
// pointers, such as the dialog cards, must be filled again afterwards, as LoadAsync does.
void UITackleBoxDetailMainViewModel::SetTackleBox(const TackleBox& box) {
  // Only the exact status "FOR_SALE" selects sell mode. A missing status or any other text falls
  // back to shelf mode.
  DisplayMode = box.status && *box.status == "FOR_SALE" ? UITackleBoxDetailDisplayMode::SellMode
                                                        : UITackleBoxDetailDisplayMode::ShelfMode;
  ETackleBoxRarity rarity = box.rarityValue();
  // The fallback comes before the symbol is built, so the symbol and TackleBoxRarityValue agree.
  // The latter is compared with the new tackle's rarity when the box is opened.
  if (rarity == ETackleBoxRarity::Unknown) rarity = ETackleBoxRarity::COMMON;
  RaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(rarity, EUIRaritySymbolDisplayType::Default);
  TackleBoxId = ::nerolu::TackleBoxId(box.id);
  DisplayAssetId = kDisplayAssetId;
  UrlImageViewModel = TackleBoxDetailImage(box.imageUrl.value_or(std::string()));
  SellLabelViewModel = std::make_shared<UISellLabelViewModel>();
  // A starting value: OnGetMarketInfoApiAsync replaces it when the common info service is there,
  // and without that service it stays.
  SellLabelViewModel->TokenType = ETokenType::NT;
  SellLabelViewModel->PriceValue = box.listPrice.value_or(std::string());
  SellLabelViewModel->SoldDay = box.listedAtDateTime();
  TackleBoxRarityValue = static_cast<std::int32_t>(rarity);
  // Both parents are required: a box with only one is shown like a box with none. The two empty
  // cards keep the list at two entries, so index 0 and index 1 exist either way.
  if (box.parentTackleA && box.parentTackleB) {
    HasParentTackles = true;
    MintedFromTackleDetailInfoViewModelList = {TackleBoxDetailParentCard(*box.parentTackleA),
                                               TackleBoxDetailParentCard(*box.parentTackleB)};
  } else {
    HasParentTackles = false;
    MintedFromTackleDetailInfoViewModelList = {std::make_shared<UITackleDetailInfoViewModel>(),
                                               std::make_shared<UITackleDetailInfoViewModel>()};
  }
  std::string content = "<>\n" + GetStarsForRarity(RaritySymbolViewModel->RarityType) +
                        TackleBoxDetailCommonText("TackleBox") + "\n";
  const std::string tackleText = TackleBoxDetailCommonText("Tackle");
  // Null entries are skipped, and the flag rather than the index decides on the line break, so a
  // null first entry leaves no blank line. The rate is printed as the text received: a rarity at
  // index 2 with rate "12.5" gives a bullet, three stars, the tackle word, a full-width colon and
  // "12.5%".
  if (box.tackleRarityRates) {
    bool first = true;
    for (const auto& rate : *box.tackleRarityRates) {
      if (!rate) continue;
      if (!first) content += '\n';
      first = false;
      content += "  \u2022 " + GetStarsForRarity(rate->rarity.value_or(std::string())) + tackleText + "\uFF1A" +
                 rate->rate.value_or(std::string()) + "%";
    }
  }
  ProbabilityPopupViewModel = std::make_shared<UIHelpPopupViewModel>();
  ProbabilityPopupViewModel->IsSetLayout = true;
  ProbabilityPopupViewModel->PopupStringContent = std::move(content);
}

// Without a common info service nothing changes. With one, a missing result or market record still
// sets each label and dialog to UT, while the header's balances are touched only when a result
// came back.
plat::Task<> UITackleBoxDetailMainViewModel::OnGetMarketInfoApiAsync(plat::CancellationToken token) {
  const auto service = PageCommonInfoService;
  if (!service) co_return;
  const auto common = co_await service->GetPageCommonInfoAsync(false, token);
  const auto& market = common ? common->MarketInfoEntity().Record() : nullptr;
  const ETokenType tokenType = market ? market->tokenTypeValue() : ETokenType::UT;
  if (SellLabelViewModel) SellLabelViewModel->TokenType = tokenType;
  if (TackleSellDialogViewModel) TackleSellDialogViewModel->TokenType = tokenType;
  if (EditTacklePriceDialogViewModel) EditTacklePriceDialogViewModel->TokenType = tokenType;
  if (ConfirmTackleSellDialogViewModel) ConfirmTackleSellDialogViewModel->ListPriceUnit = tokenType;
  if (PageHeaderViewModel && common) PageHeaderViewModel->SetBalance(common->BalanceEntity());
}

void UITackleBoxDetailMainViewModel::InitializeTackleSellDialogViewModel() {
  if (TackleSellDialogViewModel) TackleSellDialogViewModel->DetailInfoDisplayData = TackleBoxDetailDialogCard(*this, false);
}

void UITackleBoxDetailMainViewModel::InitializeEditTacklePriceDialogViewModel() {
  if (EditTacklePriceDialogViewModel)
    EditTacklePriceDialogViewModel->DetailInfoDisplayData = TackleBoxDetailDialogCard(*this, true);
}

void UITackleBoxDetailMainViewModel::InitializeTransferNftDialogViewModel() {
  const auto& dialog = TransferNftDialogViewModel;
  if (!dialog) return;
  dialog->UrlImageViewModel = UrlImageViewModel;
  dialog->AssetId = TackleBoxId.Value.value_or(std::string());
  dialog->UITransferNftDialogNftType = ENonFungibleTokenType::TACKLE_BOX;
}

// The image pointer is shared with the page, and the id is the box's real id rather than
// DisplayAssetId, which is a constant.
void UITackleBoxDetailMainViewModel::InitializeConfirmTransferNftDialogViewModel() {
  const auto& dialog = ConfirmTransferNftDialogViewModel;
  if (!dialog) return;
  dialog->UrlImageViewModel = UrlImageViewModel;
  dialog->AssetId = TackleBoxId.Value.value_or(std::string());
  dialog->UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::TackleBox;
}

// A null result returns before anything is written, so IsEnableListing, the confirmation dialog
// and AlertDialogMessage keep their earlier values. Otherwise the dialog is filled even when the
// box is not sellable, so callers must check IsEnableListing before showing it.
plat::Task<> UITackleBoxDetailMainViewModel::OnPrepareListingTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId,
                                                                               std::string price,
                                                                               plat::CancellationToken token) {
  const auto service = tackleBoxInfoService;
  const auto result = co_await service->PrepareListingTackleBoxAsync(tackleBoxId, price, token);
  if (!result) co_return;
  IsEnableListing = result->sellable;
  // Bound weakly because this view model owns the dialog: a callback that owned the view model
  // would form a cycle once stored there. The call goes through the virtual slot, so the offline
  // twin's version runs when that is the object.
  auto list = plat::BindWeak(weak_from_this(), [](plat::WeakRef<UITackleBoxDetailMainViewModel> self, ObjectId asset,
                                                   std::string listPrice, plat::CancellationToken t) -> plat::Task<> {
    co_await self->OnListTackleBoxApiAsync(::nerolu::TackleBoxId(asset.Value), std::move(listPrice), std::move(t));
  });
  if (const auto& dialog = ConfirmTackleSellDialogViewModel)
    FillDetailListingConfirmation(*dialog, TackleBoxId.Value.value_or(std::string()), UrlImageViewModel, result->listPrice,
                                  UIConfirmTackleSellDialogNftType::TackleBox, result->fees, std::move(list));
  AlertDialogMessage = DetailPageTexts::JoinReasons(result->reasons);
}

plat::Task<> UITackleBoxDetailMainViewModel::OnListTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId, std::string price,
                                                                     plat::CancellationToken token) {
  const auto service = tackleBoxInfoService;
  const TackleBoxEntity listed = co_await service->ListTackleBoxAsync(ObjectId(tackleBoxId.Value), price, token);
  // When the reply has no record, nullopt is passed as the listing time instead of a made-up date.
  RecordDetailListing(PageCommonInfoService.get(), SellLabelViewModel.get(),
                      listed.Record() ? std::optional(listed.Record()->listedAtDateTime()) : std::nullopt, "Capsule", price);
  UpdateTackleBoxDetailSellPriceOfViewModel();
}

void UITackleBoxDetailMainViewModel::UpdateTackleBoxDetailSellPriceOfViewModel() {
  // Any link of this chain may be null, for instance before LoadAsync has built the card, and then
  // a null label is passed on. After a load the card's label and the page's label are the same
  // object.
  const auto& edit = EditTacklePriceDialogViewModel;
  const auto card = edit && edit->DetailInfoDisplayData ? edit->DetailInfoDisplayData->TackleBoxDetailInfoData : nullptr;
  SetDetailListingPrice(ConfirmTackleSellDialogViewModel.get(), SellLabelViewModel.get(),
                        card ? card->SellLabelViewModel.get() : nullptr);
}

// The cache is cleared only after the server call has finished, so a call that throws leaves it
// alone. DisplayMode and the sell label are not changed here.
plat::Task<> UITackleBoxDetailMainViewModel::OnCancelListingTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId,
                                                                              plat::CancellationToken token) {
  const auto service = tackleBoxInfoService;
  co_await service->CancelListingTackleBoxAsync(tackleBoxId, token);
  if (PageCommonInfoService) PageCommonInfoService->ClearPageCommonInfoCache();
}

plat::Task<> UITackleBoxDetailMainViewModel::OnOpenTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId,
                                                                     plat::CancellationToken token) {
  const auto service = tackleBoxInfoService;
  const TackleEntity opened = co_await service->OpenTackleBoxAsync(tackleBoxId, token);
  if (const auto pageCommon = PageCommonInfoService) {
    (void)co_await pageCommon->GetPageCommonInfoAsync(true, token);
    pageCommon->ClearInventoryStatsCache();
  }
  // Set before the null check below, so an open that returns no tackle record, or runs without a
  // cut scene model, still counts as done.
  IsEnableOpening = true;
  const auto& tackle = opened.Record();
  const auto& scene = TackleBoxOpenCutSceneViewModel;
  if (!tackle || !scene) co_return;
  scene->RaritySymbolViewModel =
      std::make_shared<UIRaritySymbolViewModel>(tackle->rarityValue(), EUIRaritySymbolDisplayType::StarOnly);
  scene->TackleId = ::nerolu::TackleId(tackle->id);
  scene->UrlTackleImageViewModel = TackleBoxDetailImage(tackle->imageUrl.value_or(std::string()));
  scene->TacklePartsViewModelList = {std::make_shared<UITacklePartsViewModel>(tackle->lureTypeValue()),
                                     std::make_shared<UITacklePartsViewModel>(tackle->reelTypeValue())};
  // One limit serves all four attributes, so the four values are shown against the same maximum.
  const float limit = DetailPageTexts::FloatOf(tackle->attributePointLimit);
  scene->LureViewModel = TackleBoxDetailPoint(tackle->lurePoint, limit);
  scene->ReelViewModel = TackleBoxDetailPoint(tackle->reelPoint, limit);
  scene->LineViewModel = TackleBoxDetailPoint(tackle->linePoint, limit);
  scene->RodViewModel = TackleBoxDetailPoint(tackle->rodPoint, limit);
  scene->TackleBoxRarity = TackleBoxRarityValue;
  scene->TackleRarity = static_cast<std::int32_t>(tackle->rarityValue());
  // Compares the numeric values of two different enums, so both must rank rarities on the same
  // scale. A box of 1 that yields a tackle of 2 reports true, while equal values report false.
  kiv::AnalyticsEventParameters parameters{{"cp_is_great_success", scene->TackleBoxRarity < scene->TackleRarity}};
  kiv::KivAnalytics::SendEventCount("CapsuleOpen", &parameters);
}

}  // namespace nerolu
