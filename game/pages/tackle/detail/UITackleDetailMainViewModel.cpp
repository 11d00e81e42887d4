#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/page/change/PageChanger.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/util/ProjectUtil.h"
#include "game/app/util/SmallUtilities.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/pages/tackle/detail/DetailPageTexts.h"
#include "game/pages/tackle/detail/UITackleDetailTestMainViewModel.h"
#include "game/pages/tackle/detailflow/DetailListingModels.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/CostsContainer.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/MarketRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIAddPointValue.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "game/ui/cutscene/UITacklePowerUpCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleUnlockCutSceneViewModel.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UIUnlockDialogViewModel.h"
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

std::shared_ptr<UITackleDetailMainViewModel> UITackleDetailMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UITackleDetailMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UITackleDetailMainViewModel>();
  else
    viewModel = std::make_shared<UITackleDetailTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

void UITackleDetailMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  TackleAddPointDialogViewModel = resolver.TryResolve<UITackleAddPointDialogViewModel>();
  TackleBoostDialogViewModel = resolver.TryResolve<UITackleBoostDialogViewModel>();
  UnlockDialogViewModel = resolver.TryResolve<UIUnlockDialogViewModel>();
  TacklePowerUpDialogViewModel = resolver.TryResolve<UITacklePowerUpDialogViewModel>();
  TackleLevelUpDialogViewModel = resolver.TryResolve<UITackleLevelUpDialogViewModel>();
  ConfirmTransferNftDialogViewModel = resolver.TryResolve<UIConfirmTransferNFTDialogViewModel>();
  ConfirmTackleSellDialogViewModel = resolver.TryResolve<UIConfirmTackleSellDialogViewModel>();
  TransferNftDialogViewModel = resolver.TryResolve<UITransferNFTDialogViewModel>();
  TackleSellDialogViewModel = resolver.TryResolve<UITackleSellDialogViewModel>();
  EditTacklePriceDialogViewModel = resolver.TryResolve<UIEditTacklePriceDialogViewModel>();
  TackleUnlockCutSceneViewModel = resolver.TryResolve<UITackleUnlockCutSceneViewModel>();
  TacklePowerUpCutSceneViewModel = resolver.TryResolve<UITacklePowerUpCutSceneViewModel>();
  PageCommonInfoService = resolver.TryResolve<::nerolu::PageCommonInfoService>();
  DeckInfoService = resolver.TryResolve<::nerolu::DeckInfoService>();
  TackleInfoService = resolver.TryResolve<::nerolu::TackleInfoService>();
}

namespace {

/// A text of the localisation tables, empty while no localisation system runs.
std::string TackleDetailHelpText(std::string_view key) {
  if (!plat::LocalizationSystem::CurrentOrNull()) return {};
  return kiv::KivLocalize::Str("HelpString", key);
}

std::string TackleDetailCommonText(std::string_view key) {
  if (!plat::LocalizationSystem::CurrentOrNull()) return {};
  return kiv::KivLocalize::CommonStr(key);
}

std::shared_ptr<UIHelpPopupViewModel> TackleDetailHelpPopup(std::string content) {
  auto popup = std::make_shared<UIHelpPopupViewModel>();
  popup->PopupStringContent = std::move(content);
  return popup;
}

std::shared_ptr<UIUrlImageViewModel> TackleDetailImage(std::string url) {
  return std::make_shared<UIUrlImageViewModel>(std::move(url), kiv::PageChanger::PageLifeTimeHandle());
}

std::shared_ptr<UITimerTextViewModel> TackleDetailCountDown(const plat::DateTime& until, bool withSeconds) {
  auto timer = std::make_shared<UITimerTextViewModel>();
  timer->LimitDateTimeValue = until;
  timer->IsDisplaySeconds = withSeconds;
  return timer;
}

std::shared_ptr<UILevelUpTextViewModel> TackleDetailLevelText(std::int32_t before, std::int32_t after) {
  auto text = std::make_shared<UILevelUpTextViewModel>();
  text->BeforeLevel = before;
  text->AfterLevel = after;
  return text;
}

/// The cost entry of a currency cost (none for a missing cost).
std::shared_ptr<UIConsumePointValueViewModel> TackleDetailCostEntry(const std::shared_ptr<Cost>& cost) {
  if (!cost) return nullptr;
  return std::make_shared<UIConsumePointValueViewModel>(cost->amount.value_or(std::string()), cost->typeValue());
}

std::shared_ptr<UIConsumePointValueViewModel> TackleDetailFirstCurrencyCost(
    const std::optional<std::vector<std::shared_ptr<Cost>>>& costs) {
  const auto currency = CostsContainer(costs).GetCurrencyCosts();
  return currency.empty() ? nullptr : TackleDetailCostEntry(currency.front());
}

/// A tackle card of a parent tackle: id, rarity, picture, lure and reel parts.
std::shared_ptr<UITackleDetailInfoViewModel> TackleDetailParentCard(const Tackle& parent) {
  auto card = std::make_shared<UITackleDetailInfoViewModel>();
  card->TackleId = ::nerolu::TackleId(parent.id);
  card->RaritySymbolViewModel =
      std::make_shared<UIRaritySymbolViewModel>(parent.rarityValue(), EUIRaritySymbolDisplayType::Default);
  card->UrlImageViewModel = TackleDetailImage(parent.imageUrl.value_or(std::string()));
  card->TacklePartsViewModelList = {std::make_shared<UITacklePartsViewModel>(parent.lureTypeValue()),
                                    std::make_shared<UITacklePartsViewModel>(parent.reelTypeValue())};
  return card;
}

/// The method of an availability entry; a name outside the six fails the read.
ETackleMethod TackleDetailMethodOf(const std::optional<std::string>& name) {
  const std::string text = name.value_or(std::string());
  const auto& names = EnumTraits<ETackleMethod>::names;
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == text) return static_cast<ETackleMethod>(i);
  throw plat::ArgumentException("not a tackle method: \"" + text + "\"");
}

/// The value range of one power-up by the skill's effect: none leaves the dialog's range.
std::optional<std::pair<float, float>> TackleDetailPowerUpRange(ETackleSkillEffectType type) {
  switch (type) {
    case ETackleSkillEffectType::BONUS:
    case ETackleSkillEffectType::AUTO_REPAIR:
    case ETackleSkillEffectType::SHIELD:
    case ETackleSkillEffectType::LURE_BOOST:
    case ETackleSkillEffectType::REEL_BOOST:
      return std::pair{0.1f, 2.0f};
    case ETackleSkillEffectType::REVIVAL:
      return std::pair{1.0f, 10.0f};
    default:
      return std::nullopt;
  }
}

std::string TackleDetailShownDurability(const std::optional<std::string>& text) {
  const std::string value = text.value_or(std::string());
  const bool blank = std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  return blank ? std::string("---") : value;
}

}  // namespace

UITackleDetailMainViewModel::UITackleDetailMainViewModel()
    : LurePopupViewModel(TackleDetailHelpPopup(TackleDetailHelpText("iBtn_TackleFilter_Lure"))),
      ReelPopupViewModel(TackleDetailHelpPopup(TackleDetailHelpText("iBtn_TackleFilter_Reel"))),
      AttributesPopupViewModel(TackleDetailHelpPopup(TackleDetailHelpText("iBtn_TackleDetail_Attribute"))),
      SkillPopupViewModel(TackleDetailHelpPopup(TackleDetailHelpText("iBtn_TackleDetail_Skill"))),
      SkillEffectHelpPopupViewModel(TackleDetailHelpPopup(std::string())),
      MintedFromPopupViewModel(TackleDetailHelpPopup(TackleDetailHelpText("iBtn_TackleDetail_MintedFrom"))) {}

UITackleDetailMainViewModel::~UITackleDetailMainViewModel() = default;

// --- the load --------------------------------------------------------------------------------

void UITackleDetailMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UITackleDetailMainViewModel::InitializePageHeaderViewModel() {
  if (!PageHeaderViewModel) return;
  PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
  PageHeaderViewModel->IsValueUpdate = true;
}

plat::Task<> UITackleDetailMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  if (const auto given = PageParameterOf<UITackleDetailPageParameter>(parameter)) {
    TackleId = given->TackleId;
    DisplayMode = given->DisplayMode;
    TackleIdList = given->TackleIdList;
    IsGetByOpeningTackleBox = given->IsGetByOpeningTackleBox;
  }
  co_await OnGetTackleDetailApiAsync(false, TackleId, token);
  co_await OnGetTackleMethodAvailabilitiesApiAsync(false, TackleId, token);
  co_await OnGetDeckApiAsync(token);
  co_await OnGetMarketInfoApiAsync(token);
  InitializeTackleAddPointDialogViewModel();
  InitializeUnlockDialogViewModel();
  InitializePowerUpDialogViewModel();
  InitializeTackleSellDialogViewModel();
  InitializeEditTacklePriceDialogViewModel();
  InitializeTransferNftDialogViewModel();
  InitializeConfirmTransferNftDialogViewModel();
}

plat::Task<> UITackleDetailMainViewModel::OnGetTackleDetailApiAsync(bool isForce, ::nerolu::TackleId id,
                                                                    plat::CancellationToken token) {
  const auto service = TackleInfoService;
  if (!service) co_return;
  auto tackle = service->GetTackleInfoUseId(id).Record();
  if (isForce || !tackle) {
    co_await service->ReloadTackleInfoCacheUseIdAsync(id, token);
    tackle = service->GetTackleInfoUseId(id).Record();
    if (!tackle) co_return;
  }
  SetTackle(tackle);
  UpdateAddPointDialogViewModel();
  const auto& box = tackle->tackleBox;
  if (box && box->parentTackleA && box->parentTackleB) {
    HasParentTackles = true;
    MintedFromTackleDetailInfoViewModelList = {TackleDetailParentCard(*box->parentTackleB),
                                               TackleDetailParentCard(*box->parentTackleA)};
  }
}

void UITackleDetailMainViewModel::SetTackle(const std::shared_ptr<Tackle>& record) {
  if (!record) return;
  const Tackle& tackle = *record;
  const bool listed = tackle.status && *tackle.status == "FOR_SALE";
  if (DisplayMode != UITackleDetailDisplayMode::HomeMode)
    DisplayMode = listed ? UITackleDetailDisplayMode::SellMode : UITackleDetailDisplayMode::ShelfMode;
  IsAvailable = !tackle.broken;
  const ETackleRarity rarity = tackle.rarityValue();
  RaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(rarity, EUIRaritySymbolDisplayType::Default);
  TackleId = ::nerolu::TackleId(tackle.id);
  DisplayAssetId = kDisplayAssetId;
  UrlImageViewModel =
      TackleDetailImage((tackle.broken ? tackle.brokenImageUrl : tackle.imageUrl).value_or(std::string()));
  IsShowSellLabel = listed;
  SellLabelViewModel = std::make_shared<UISellLabelViewModel>();
  SellLabelViewModel->TokenType = ETokenType::NT;
  SellLabelViewModel->PriceValue = tackle.listPrice.value_or(std::string());
  SellLabelViewModel->SoldDay = tackle.listedAtDateTime();
  TacklePartsViewModelList = {std::make_shared<UITacklePartsViewModel>(tackle.lureTypeValue()),
                              std::make_shared<UITacklePartsViewModel>(tackle.reelTypeValue())};
  TackleLevelValue = tackle.level;
  TackleMintValue = tackle.mintingCount;
  TackleMintMaxValue = rarity == ETackleRarity::COMMON ? 1 : 7;
  LevelUpLimitTime = tackle.levelUpgradeWillEndAtDateTime();
  LimitTimerTextViewModel = TackleDetailCountDown(LevelUpLimitTime, false);
  const plat::DateTime mintableAt = tackle.mintableAtDateTime();
  MintableTimerTextViewModel = TackleDetailCountDown(mintableAt, false);
  const bool hasMintableTime = !tackle.IsMintableAtNull();
  const plat::DateTime now = plat::DateTime::UtcNow();
  IsEnableMint = (!hasMintableTime || mintableAt <= now) && tackle.level >= 5 && TackleMintValue < TackleMintMaxValue;
  IsShowMintCoolTime = hasMintableTime && mintableAt > now && TackleMintValue < TackleMintMaxValue;
  TackleHpData = tackle.durabilityHearts;
  displayDurability = TackleDetailShownDurability(tackle.displayDurability);
  displayMaxDurability = TackleDetailShownDurability(tackle.displayMaxDurability);
  RemainingPoint = DetailPageTexts::FloatOf(tackle.remainingPoint);
  const float limit = DetailPageTexts::FloatOf(tackle.attributePointLimit);
  const auto bar = [limit](std::shared_ptr<UIPointValueViewModel>& model, const std::optional<std::string>& current,
                           const std::optional<std::string>& initial) {
    if (!model) model = std::make_shared<UIPointValueViewModel>();
    const float start = DetailPageTexts::FloatOf(initial);
    model->AddValue = DetailPageTexts::FloatOf(current) - start;
    model->InitialValue = start;
    model->MaxValue = limit;
  };
  bar(LurePointValueViewModel, tackle.lurePoint, tackle.initialLurePoint);
  bar(ReelPointValueViewModel, tackle.reelPoint, tackle.initialReelPoint);
  bar(LinePointValueViewModel, tackle.linePoint, tackle.initialLinePoint);
  bar(RodPointValueViewModel, tackle.rodPoint, tackle.initialRodPoint);
  if (const auto& skill = tackle.skill) {
    const ETackleSkillEffectType effect = skill->effectTypeValue();
    SkillEffectViewModel = std::make_shared<UISkillValueViewModel>(effect);
    SkillRangeViewModel = std::make_shared<UISkillValueViewModel>(skill->rangeTypeValue(), tackle.lureTypeValue());
    SkillPowerViewModel = std::make_shared<UISkillValueViewModel>(DetailPageTexts::FloatOf(skill->value), false);
    SkillLevel = skill->level;
    if (SkillEffectHelpPopupViewModel)
      SkillEffectHelpPopupViewModel->PopupStringContent =
          plat::LocalizationSystem::CurrentOrNull() ? SkillEffectHelpPopupContent::Get(effect) : std::string();
  }
  IsUnlockedSkill = tackle.skill && tackle.skill->level > 0;
  DisplayLevelStandardArray = {10, 15, 20, 25, 30};
  HasParentTackles = false;
  IsUpgradingLevel = tackle.levelUpgradeWillEndAt && !tackle.levelUpgradeWillEndAt->empty();
  MintedFromTackleDetailInfoViewModelList = {std::make_shared<UITackleDetailInfoViewModel>(),
                                             std::make_shared<UITackleDetailInfoViewModel>()};
  BuyButtonViewModel = std::make_shared<UIBuyButtonViewModel>();
  BuyButtonViewModel->TokenImage = std::make_shared<UITokenImgViewModel>(ETokenType::NT);
  BuyButtonViewModel->PriceValue = tackle.listPrice.value_or(std::string());
}

plat::Task<> UITackleDetailMainViewModel::OnGetTackleMethodAvailabilitiesApiAsync(bool isForce, ::nerolu::TackleId id,
                                                                                  plat::CancellationToken token) {
  const auto service = TackleInfoService;
  if (!service) co_return;
  if (isForce) co_await service->ReloadTackleInfoCacheUseIdAsync(id, token);
  const auto tackle = service->GetTackleInfoUseId(id).Record();
  if (!tackle) throw std::runtime_error("the tackle " + id.Value.value_or("null") + " is not cached");
  if (!tackle->methodAvailabilities) co_return;
  for (const auto& entry : *tackle->methodAvailabilities) {
    if (!entry) continue;
    const std::string message = DetailPageTexts::AvailabilityMessage(entry->conditions);
    const auto store = [&](bool& available, std::string& text) {
      available = entry->available;
      text = message;
    };
    switch (TackleDetailMethodOf(entry->tackleMethod)) {
      case ETackleMethod::LIST_FOR_SALE: store(ListingAvailability, ListingUnavailableMessage); break;
      case ETackleMethod::MINT: store(MintAvailability, MintUnavailableMessage); break;
      case ETackleMethod::REPAIR: store(RepairAvailability, RepairUnavailableMessage); break;
      case ETackleMethod::UNLOCK_SKILL: store(UnlockSkillAvailability, UnlockSkillUnavailableMessage); break;
      case ETackleMethod::UPGRADE_LEVEL: store(LevelUpAvailability, LevelUpUnavailableMessage); break;
      case ETackleMethod::TRANSFER:
        if (LocalUserWalletUtil::IsWalletCreated()) {
          store(TransferAvailability, TransferUnavailableMessage);
        } else {
          TransferAvailability = false;
          TransferUnavailableMessage = DetailPageTexts::DecorateLastLineAsError(message);
        }
        break;
      default: break;
    }
  }
}

plat::Task<> UITackleDetailMainViewModel::OnGetDeckApiAsync(plat::CancellationToken token) {
  const auto service = DeckInfoService;
  if (!service) co_return;
  const auto deck = co_await service->GetDeckInfoAsync(false, token);
  ZoneNum = 0;
  if (!deck) co_return;
  if (const auto& items = deck->DeckItemEntityList().List()) {
    for (const auto& item : *items) {
      const auto& record = item.Record();
      if (record && record->tackle && TackleId == record->tackle->id) {
        ZoneNum = record->position;
        break;
      }
    }
  }
}

plat::Task<> UITackleDetailMainViewModel::OnGetMarketInfoApiAsync(plat::CancellationToken token) {
  const auto service = PageCommonInfoService;
  if (!service) co_return;
  const auto common = co_await service->GetPageCommonInfoAsync(false, token);
  const auto& market = common ? common->MarketInfoEntity().Record() : nullptr;
  const ETokenType tokenType = market ? market->tokenTypeValue() : ETokenType::UT;
  if (SellLabelViewModel) SellLabelViewModel->TokenType = tokenType;
  if (TackleSellDialogViewModel) TackleSellDialogViewModel->TokenType = tokenType;
  if (EditTacklePriceDialogViewModel) EditTacklePriceDialogViewModel->TokenType = tokenType;
  if (ConfirmTackleSellDialogViewModel) ConfirmTackleSellDialogViewModel->ListPriceUnit = tokenType;
}

plat::Task<> UITackleDetailMainViewModel::OnGetHeaderInfoApiAsync(plat::CancellationToken token) {
  const auto service = PageCommonInfoService;
  if (!service) co_return;
  const auto common = co_await service->GetPageCommonInfoAsync(true, token);
  if (PageHeaderViewModel && common) PageHeaderViewModel->SetBalance(common->BalanceEntity());
}

// --- dialog preparation ----------------------------------------------------------------------

void UITackleDetailMainViewModel::UpdateAddPointDialogViewModel() {
  const auto& dialog = TackleAddPointDialogViewModel;
  if (!dialog || !dialog->LureData) return;
  dialog->AvailablePoint = RemainingPoint;
  const auto limit = [](const std::shared_ptr<UIAddPointValueViewModel>& data,
                        const std::shared_ptr<UIPointValueViewModel>& bar) {
    if (data && bar) data->MaxValue = bar->MaxValue;
  };
  limit(dialog->LureData, LurePointValueViewModel);
  limit(dialog->ReelData, ReelPointValueViewModel);
  limit(dialog->LineData, LinePointValueViewModel);
  limit(dialog->RodData, RodPointValueViewModel);
  UpdateTackleDetailPointCurrentValuesOfViewModel();
}

void UITackleDetailMainViewModel::UpdateTackleDetailPointCurrentValuesOfViewModel() {
  const auto& dialog = TackleAddPointDialogViewModel;
  if (!dialog) return;
  const auto current = [](const std::shared_ptr<UIAddPointValueViewModel>& data,
                          const std::shared_ptr<UIPointValueViewModel>& bar) {
    if (data && bar) data->CurrentValue = bar->InitialValue + bar->AddValue;
  };
  current(dialog->LureData, LurePointValueViewModel);
  current(dialog->ReelData, ReelPointValueViewModel);
  current(dialog->LineData, LinePointValueViewModel);
  current(dialog->RodData, RodPointValueViewModel);
}

void UITackleDetailMainViewModel::InitializeTackleAddPointDialogViewModel() {
  const auto& dialog = TackleAddPointDialogViewModel;
  if (!dialog) return;
  dialog->TackleId = TackleId;
  dialog->AvailablePoint = RemainingPoint;
  const auto data = [](const std::shared_ptr<UIPointValueViewModel>& bar) {
    auto model = std::make_shared<UIAddPointValueViewModel>();
    if (bar) {
      model->MaxValue = bar->MaxValue;
      model->CurrentValue = bar->InitialValue + bar->AddValue;
    }
    return model;
  };
  dialog->LureData = data(LurePointValueViewModel);
  dialog->ReelData = data(ReelPointValueViewModel);
  dialog->LineData = data(LinePointValueViewModel);
  dialog->RodData = data(RodPointValueViewModel);
  dialog->ConsumeRemainingPointApiAction = plat::BindWeak(
      weak_from_this(), [](plat::WeakRef<UITackleDetailMainViewModel> self, ::nerolu::TackleId id,
                           std::shared_ptr<ConsumeRemainingPointInput> points, plat::CancellationToken t) -> plat::Task<> {
        co_await self->OnConsumeRemainingPointApiAsync(std::move(id), std::move(points), std::move(t));
      });
}

void UITackleDetailMainViewModel::InitializeUnlockDialogViewModel() {
  const auto& dialog = UnlockDialogViewModel;
  if (!dialog) return;
  dialog->TackleId = TackleId;
  dialog->UnlockApiAction = plat::BindWeak(
      weak_from_this(),
      [](plat::WeakRef<UITackleDetailMainViewModel> self, ::nerolu::TackleId id, plat::CancellationToken t) -> plat::Task<> {
        co_await self->OnUnlockTackleSkillApiAsync(std::move(id), std::move(t));
      });
}

void UITackleDetailMainViewModel::InitializePowerUpDialogViewModel() {
  if (const auto& dialog = TacklePowerUpDialogViewModel) {
    dialog->TackleId = TackleId;
    // The dialog hands its token as text: an empty one starts a new power-up.
    dialog->PowerUpApiAction = plat::BindWeak(
        weak_from_this(), [](plat::WeakRef<UITackleDetailMainViewModel> self, ::nerolu::TackleId id, std::string retry,
                             plat::CancellationToken t) -> plat::Task<> {
          std::optional<std::string> retryToken;
          if (!retry.empty()) retryToken = std::move(retry);
          co_await self->OnPowerUpSkillApiAsync(std::move(id), std::move(retryToken), std::move(t));
        });
    dialog->MaxRemainingTimes = MaxPowerUpRemainingTimes;
  }
  if (TacklePowerUpCutSceneViewModel) TacklePowerUpCutSceneViewModel->MaxRemainingTimes = MaxPowerUpRemainingTimes;
}

namespace {

std::shared_ptr<UITackleDetailInfoViewModel> TackleDetailDialogCard(const UITackleDetailMainViewModel& vm,
                                                                    bool withSellLabel) {
  auto card = std::make_shared<UITackleDetailInfoViewModel>();
  card->IsEnableSelect = false;
  card->IsShowSellLabel = withSellLabel;
  if (withSellLabel) card->SellLabelViewModel = vm.SellLabelViewModel;
  card->RaritySymbolViewModel = vm.RaritySymbolViewModel;
  card->TackleId = vm.TackleId;
  card->TacklePartsViewModelList = vm.TacklePartsViewModelList;
  card->AssetId = vm.DisplayAssetId;
  card->UrlImageViewModel = vm.UrlImageViewModel;
  card->MintValue = vm.TackleMintValue;
  card->MintMaxValue = vm.TackleMintMaxValue;
  card->TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
  card->TackleStatusViewModel->Level = vm.TackleLevelValue;
  card->TackleStatusViewModel->Hp = vm.TackleHpData;
  card->TackleStatusViewModel->IsBroken = !vm.IsAvailable;
  return card;
}

std::shared_ptr<UIDetailInfoDisplayPartsViewModel> TackleDetailDisplayParts(std::shared_ptr<UITackleDetailInfoViewModel> card) {
  auto parts = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
  parts->DisplayMode = UIDetailInfoDisplayParts::Mode::TackleMode;
  parts->TackleDetailInfoData = std::move(card);
  return parts;
}

}  // namespace

void UITackleDetailMainViewModel::InitializeTackleSellDialogViewModel() {
  if (TackleSellDialogViewModel)
    TackleSellDialogViewModel->DetailInfoDisplayData = TackleDetailDisplayParts(TackleDetailDialogCard(*this, false));
}

void UITackleDetailMainViewModel::InitializeEditTacklePriceDialogViewModel() {
  if (EditTacklePriceDialogViewModel)
    EditTacklePriceDialogViewModel->DetailInfoDisplayData = TackleDetailDisplayParts(TackleDetailDialogCard(*this, true));
}

void UITackleDetailMainViewModel::InitializeTransferNftDialogViewModel() {
  const auto& dialog = TransferNftDialogViewModel;
  if (!dialog) return;
  dialog->UrlImageViewModel = UrlImageViewModel;
  dialog->AssetId = TackleId.Value.value_or(std::string());
  dialog->UITransferNftDialogNftType = ENonFungibleTokenType::TACKLE;
  dialog->Level = TackleLevelValue;
  dialog->TackleHp = TackleHpData;
  dialog->IsBroken = !IsAvailable;
}

void UITackleDetailMainViewModel::InitializeConfirmTransferNftDialogViewModel() {
  const auto& dialog = ConfirmTransferNftDialogViewModel;
  if (!dialog) return;
  dialog->UrlImageViewModel = UrlImageViewModel;
  dialog->AssetId = TackleId.Value.value_or(std::string());
  dialog->UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::Tackle;
}

// --- operations ------------------------------------------------------------------------------

plat::Task<> UITackleDetailMainViewModel::OnPrepareUpgradingTackleLevelApiAsync(::nerolu::TackleId id,
                                                                                plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const auto result = co_await service->PrepareUpgradingTackleLevelAsync(id, token);
  if (!result) co_return;
  IsEnableLevelUp = result->upgradable;
  const auto& dialog = TackleLevelUpDialogViewModel;
  if (dialog) {
    dialog->TackleId = TackleId;
    dialog->DisplayAssetId = kDisplayAssetId;
    dialog->UrlImageViewModel = UrlImageViewModel;
    dialog->LevelUpTextViewModel = TackleDetailLevelText(TackleLevelValue, TackleLevelValue + 1);
    const auto found = std::find(DisplayLevelStandardArray.begin(), DisplayLevelStandardArray.end(), TackleLevelValue + 1);
    dialog->IsReleaseSkill = found != DisplayLevelStandardArray.end();
    dialog->SkillNum = dialog->IsReleaseSkill ? static_cast<std::int32_t>(found - DisplayLevelStandardArray.begin()) + 1 : 0;
    const CostsContainer costs(result->costs);
    std::vector<std::shared_ptr<UIConsumePointValueViewModel>> entries;
    for (const auto& cost : costs.GetCurrencyCosts())
      if (auto entry = TackleDetailCostEntry(cost)) entries.push_back(std::move(entry));
    if (const auto time = costs.GetTimeCost())
      entries.push_back(std::make_shared<UIConsumePointValueViewModel>(
          DetailPageTexts::FloatText(DetailPageTexts::FloatOf(time->amount) / 3600.0f), TackleDetailCommonText("TimeHour")));
    dialog->CostPointList = std::move(entries);
    dialog->LevelUpApiAction = plat::BindWeak(
        weak_from_this(),
        [](plat::WeakRef<UITackleDetailMainViewModel> self, ::nerolu::TackleId tackle, plat::CancellationToken t) -> plat::Task<> {
          co_await self->OnUpgradeTackleLevelApiAsync(std::move(tackle), std::move(t));
        });
  }
  AlertDialogMessage = DetailPageTexts::JoinReasons(result->reasons);
  if (dialog) dialog->IsShowBuyZavoButton = !result->upgradable;
}

plat::Task<> UITackleDetailMainViewModel::OnUpgradeTackleLevelApiAsync(::nerolu::TackleId id,
                                                                       plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const TackleEntity upgraded = co_await service->UpgradeTackleLevelAsync(id, token);
  if (const auto& tackle = upgraded.Record()) LevelUpLimitTime = tackle->levelUpgradeWillEndAtDateTime();
  if (TackleBoostDialogViewModel) TackleBoostDialogViewModel->LimitTimeData = TackleDetailCountDown(LevelUpLimitTime, true);
  kiv::AnalyticsEventParameters parameters{{"cp_tackle_level", std::int32_t{TackleLevelValue}}};
  kiv::KivAnalytics::SendEventCount("TackleLevelUp", &parameters);
}

plat::Task<> UITackleDetailMainViewModel::OnPrepareBoostingTackleLevelUpgradeAsync(::nerolu::TackleId id,
                                                                                   plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const auto result = co_await service->PrepareBoostingTackleLevelUpgradeAsync(id, token);
  if (!result) co_return;
  const auto& dialog = TackleBoostDialogViewModel;
  if (!dialog) co_return;
  dialog->IsEnableBoost = result->boostable;
  dialog->TackleId = TackleId;
  dialog->DisplayAssetId = kDisplayAssetId;
  dialog->UrlImageViewModel = UrlImageViewModel;
  dialog->BoostApiAction = plat::BindWeak(
      weak_from_this(),
      [](plat::WeakRef<UITackleDetailMainViewModel> self, ::nerolu::TackleId tackle, plat::CancellationToken t) -> plat::Task<> {
        co_await self->OnBoostTackleLevelUpgradeApiAsync(std::move(tackle), std::move(t));
      });
  dialog->ErrorMessage =
      result->boostable && result->newLevel ? std::string() : DetailPageTexts::JoinReasons(result->reasons);
  dialog->IsShowBuyZavoButton = !dialog->IsEnableBoost;
  dialog->LimitTimeData = TackleDetailCountDown(LevelUpLimitTime, true);
  dialog->CostPointData = TackleDetailFirstCurrencyCost(result->costs);
  // A reply without the new level shows the level it has.
  dialog->LevelUpValueData = TackleDetailLevelText(result->currentLevel, result->newLevel.value_or(result->currentLevel));
}

plat::Task<> UITackleDetailMainViewModel::OnBoostTackleLevelUpgradeApiAsync(::nerolu::TackleId id,
                                                                            plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const TackleEntity boosted = co_await service->BoostTackleLevelUpgradeAsync(id, token);
  if (const auto& tackle = boosted.Record()) {
    const float limit = DetailPageTexts::FloatOf(tackle->attributePointLimit);
    for (auto* bar : {&LurePointValueViewModel, &ReelPointValueViewModel, &LinePointValueViewModel, &RodPointValueViewModel}) {
      if (!*bar) *bar = std::make_shared<UIPointValueViewModel>();
      (*bar)->MaxValue = limit;
    }
    RemainingPoint = DetailPageTexts::FloatOf(tackle->remainingPoint);
    if (const auto& dialog = TackleAddPointDialogViewModel) {
      dialog->AvailablePoint = RemainingPoint;
      if (dialog->LureData) dialog->LureData->MaxValue = limit;
      if (dialog->ReelData) dialog->ReelData->MaxValue = limit;
      if (dialog->LineData) dialog->LineData->MaxValue = limit;
      if (dialog->RodData) dialog->RodData->MaxValue = limit;
    }
  }
  if (TackleLevelUpDialogViewModel && !TackleLevelUpDialogViewModel->LevelUpTextViewModel)
    TackleLevelUpDialogViewModel->LevelUpTextViewModel = TackleDetailLevelText(TackleLevelValue, TackleLevelValue + 1);
  UpdateTackleDetailLevelOfViewModel();
  kiv::AnalyticsEventParameters parameters{{"cp_tackle_level", std::int32_t{TackleLevelValue}}};
  kiv::KivAnalytics::SendEventCount("TackleBoost", &parameters);
}

void UITackleDetailMainViewModel::UpdateTackleDetailLevelOfViewModel() {
  const auto& dialog = TackleBoostDialogViewModel;
  if (!dialog) return;
  if (!dialog->LevelUpValueData) dialog->LevelUpValueData = TackleDetailLevelText(TackleLevelValue, TackleLevelValue + 1);
  auto& text = *dialog->LevelUpValueData;
  TackleLevelValue = text.AfterLevel;
  text.BeforeLevel = TackleLevelValue;
  text.AfterLevel = TackleLevelValue + 1;
}

plat::Task<> UITackleDetailMainViewModel::OnConsumeRemainingPointApiAsync(::nerolu::TackleId id,
                                                                          std::shared_ptr<ConsumeRemainingPointInput> points,
                                                                          plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const TackleEntity updated = co_await service->ConsumeRemainingPointAsync(id, points, token);
  if (const auto& tackle = updated.Record()) {
    RemainingPoint = DetailPageTexts::FloatOf(tackle->remainingPoint);
    const auto added = [](const std::shared_ptr<UIPointValueViewModel>& bar, const std::optional<std::string>& current,
                          const std::optional<std::string>& initial) {
      if (bar) bar->AddValue = DetailPageTexts::FloatOf(current) - DetailPageTexts::FloatOf(initial);
    };
    added(LurePointValueViewModel, tackle->lurePoint, tackle->initialLurePoint);
    added(ReelPointValueViewModel, tackle->reelPoint, tackle->initialReelPoint);
    added(LinePointValueViewModel, tackle->linePoint, tackle->initialLinePoint);
    added(RodPointValueViewModel, tackle->rodPoint, tackle->initialRodPoint);
  }
  UpdateTackleDetailPointCurrentValuesOfViewModel();
  const auto text = [&points](std::optional<std::string> ConsumeRemainingPointInput::*member) {
    return points && (*points).*member ? *((*points).*member) : std::string();
  };
  kiv::AnalyticsEventParameters parameters{{"cp_lure_point", text(&ConsumeRemainingPointInput::lurePoint)},
                                           {"cp_reel_point", text(&ConsumeRemainingPointInput::reelPoint)},
                                           {"cp_line_point", text(&ConsumeRemainingPointInput::linePoint)},
                                           {"cp_rod_point", text(&ConsumeRemainingPointInput::rodPoint)}};
  kiv::KivAnalytics::SendEventCount("TackleAddPoint", &parameters);
}

plat::Task<> UITackleDetailMainViewModel::OnPrepareUnlockingTackleSkillApiAsync(::nerolu::TackleId id,
                                                                                plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const auto result = co_await service->PrepareUnlockingTackleSkillAsync(id, token);
  const auto& dialog = UnlockDialogViewModel;
  if (!result || !dialog) co_return;
  dialog->IsEnableUnlockSKill = result->unlockable;
  dialog->CostPointViewModel = TackleDetailFirstCurrencyCost(result->costs);
  dialog->ErrorMessage = result->unlockable ? std::string() : DetailPageTexts::JoinReasons(result->reasons);
  dialog->IsShowBuyZavoButton = !result->unlockable;
}

plat::Task<> UITackleDetailMainViewModel::OnUnlockTackleSkillApiAsync(::nerolu::TackleId id,
                                                                      plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const auto result = co_await service->UnlockTackleSkillAsync(id, std::nullopt, token);
  co_await OnGetTackleDetailApiAsync(false, TackleId, token);
  if (const auto& scene = TackleUnlockCutSceneViewModel) {
    scene->UrlImageViewModel = UrlImageViewModel;
    scene->SkillEffectViewModel = SkillEffectViewModel;
    scene->SkillRangeViewModel = SkillRangeViewModel;
    scene->SkillPowerViewModel = std::make_shared<UISkillValueViewModel>(result ? result->newSkillValue : 0.0f, false);
  }
  if (result) SkillLevel = result->newSkillLevel;
  kiv::KivAnalytics::SendEventCount("TackleSkillUnlock");
}

plat::Task<> UITackleDetailMainViewModel::OnPreparePowerUpSkillApiAsync(::nerolu::TackleId id,
                                                                        plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const auto result = co_await service->PrepareUnlockingTackleSkillAsync(id, token);
  const auto& dialog = TacklePowerUpDialogViewModel;
  if (!result || !dialog) co_return;
  dialog->IsEnablePowerUp = result->unlockable;
  dialog->CostPointData = TackleDetailFirstCurrencyCost(result->costs);
  dialog->UrlImageViewModel = UrlImageViewModel;
  dialog->SkillEffectData = SkillEffectViewModel;
  dialog->SkillRangeData = SkillRangeViewModel;
  if (SkillEffectViewModel) {
    if (const auto range = TackleDetailPowerUpRange(SkillEffectViewModel->TackleSkillEffectType)) {
      dialog->MinRange = range->first;
      dialog->MaxRange = range->second;
    }
  }
  PowerUpRemainingTimes = MaxPowerUpRemainingTimes;
  dialog->RemainingTimes = PowerUpRemainingTimes;
  dialog->ErrorMessage = DetailPageTexts::JoinReasons(result->reasons);
  dialog->IsShowBuyZavoButton = !dialog->IsEnablePowerUp;
}

plat::Task<> UITackleDetailMainViewModel::OnPowerUpSkillApiAsync(::nerolu::TackleId id,
                                                                 std::optional<std::string> retryToken,
                                                                 plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const auto result = co_await service->UnlockTackleSkillAsync(id, std::move(retryToken), token);
  if (!result) co_return;
  const ETackleSkillEffectType effect =
      SkillEffectViewModel ? SkillEffectViewModel->TackleSkillEffectType : ETackleSkillEffectType::Unknown;
  const auto range = TackleDetailPowerUpRange(effect);
  if (const auto& scene = TacklePowerUpCutSceneViewModel) {
    scene->UrlImageViewModel = UrlImageViewModel;
    scene->SkillEffectData = SkillEffectViewModel;
    scene->SkillRangeData = SkillRangeViewModel;
    scene->PowerUpValue = result->skillValueIncrement;
    if (range) {
      scene->MinRange = range->first;
      scene->MaxRange = range->second;
    }
  }
  PowerUpRemainingTimes = result->retryable ? result->retryableCount : 0;
  if (TacklePowerUpCutSceneViewModel) TacklePowerUpCutSceneViewModel->RemainingTimes = PowerUpRemainingTimes;
  float powerUpValue = result->skillValueIncrement;
  if (const auto& dialog = TacklePowerUpDialogViewModel) {
    dialog->RetryToken = result->retryToken.value_or(std::string());
    dialog->PowerUpValue = result->skillValueIncrement;
    powerUpValue = dialog->PowerUpValue;
  }
  SkillLevel = result->newSkillLevel;
  SkillPowerViewModel = std::make_shared<UISkillValueViewModel>(result->newSkillValue, false);
  kiv::AnalyticsEventParameters parameters{
      {"cp_power_up_remaining_times", std::int32_t{PowerUpRemainingTimes}},
      {"cp_is_great_success", ProjectUtil::IsTacklePowerUpGreatSuccess(effect, powerUpValue)}};
  kiv::KivAnalytics::SendEventCount("TackleSkillPowerUp", &parameters);
}

plat::Task<> UITackleDetailMainViewModel::OnPrepareListingTackleApiAsync(::nerolu::TackleId id, std::string price,
                                                                         plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const auto result = co_await service->PrepareListingTackleAsync(id, price, token);
  if (!result) co_return;
  IsEnableListing = result->sellable;
  auto list = plat::BindWeak(weak_from_this(), [](plat::WeakRef<UITackleDetailMainViewModel> self, ObjectId asset,
                                                   std::string listPrice, plat::CancellationToken t) -> plat::Task<> {
    co_await self->OnListTackleApiAsync(::nerolu::TackleId(asset.Value), std::move(listPrice), std::move(t));
  });
  if (const auto& dialog = ConfirmTackleSellDialogViewModel)
    FillDetailListingConfirmation(*dialog, TackleId.Value.value_or(std::string()), UrlImageViewModel, result->listPrice,
                                  UIConfirmTackleSellDialogNftType::Tackle, result->fees, std::move(list));
  AlertDialogMessage = DetailPageTexts::JoinReasons(result->reasons);
}

plat::Task<> UITackleDetailMainViewModel::OnListTackleApiAsync(::nerolu::TackleId id, std::string price,
                                                               plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const TackleEntity listed = co_await service->ListTackleAsync(ObjectId(id.Value), price, token);
  RecordDetailListing(PageCommonInfoService.get(), SellLabelViewModel.get(),
                      listed.Record() ? std::optional(listed.Record()->listedAtDateTime()) : std::nullopt, "Tackle", price);
  UpdateTackleDetailSellPriceOfViewModel();
}

void UITackleDetailMainViewModel::UpdateTackleDetailSellPriceOfViewModel() {
  const auto& edit = EditTacklePriceDialogViewModel;
  const auto card = edit && edit->DetailInfoDisplayData ? edit->DetailInfoDisplayData->TackleDetailInfoData : nullptr;
  SetDetailListingPrice(ConfirmTackleSellDialogViewModel.get(), SellLabelViewModel.get(),
                        card ? card->SellLabelViewModel.get() : nullptr);
}

plat::Task<> UITackleDetailMainViewModel::OnCancelListingTackleApiAsync(::nerolu::TackleId id,
                                                                        plat::CancellationToken token) {
  const auto service = TackleInfoService;
  co_await service->CancelListingTackleAsync(id, token);
  if (PageCommonInfoService) PageCommonInfoService->ClearPageCommonInfoCache();
}
}  // namespace nerolu
