/*
 * Fills the home page's shared view models from the services' answers and keeps the flags that tie
 * them together. LoadAsync runs OnGetHomeInfoApiAsync, which waits for seven reads at once and
 * only then writes to the header, news, chat, banners, stamina, deck and whale marks. The Apply
 * methods fetch nothing: they read the services' domains, so the first load and
 * GetReloadHomeDataAsync share them. SetDeck rebuilds the cells and sets IsSetDeckTackle, so
 * UpdateStaminaDisplayMode and the whale marks have to follow it. Whale captures wait in a list
 * until TakeWhaleCapturesToPlay hands them out, and their ids are remembered.
 */
#include "game/home/viewmodel/UIHomeMainViewModel.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/help/UIHelpPopup.h"
#include "platform/localization/LocalizationSystem.h"
#include "game/app/asset/AssetKinds.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/banner/HomeBanner.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/version/VersionInfo.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/viewmodel/UIHomeTestMainViewModel.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/FishingRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/RankingRecords.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialogViewModel.h"
#include "game/ui/dialog/system/UISelectDialogViewModel.h"
#include "game/ui/dialog/tips/UITipsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/async/WhenAll.h"
#include "platform/di/Container.h"
#include "platform/numeric/NumberParse.h"
#include "platform/time/DateTime.h"

namespace nerolu {
namespace {

/// Awaits a read and keeps its value, so that reads of different kinds can be awaited together.
template <class T>
plat::Task<> HomeLoadInto(plat::Task<T> read, std::shared_ptr<T> out) {
  *out = co_await std::move(read);
}

/// The exact amount of an invariant decimal text; 0 when it does not read.
plat::Decimal HomeNumberOf(const std::optional<std::string>& text) {
  if (!text) return plat::Decimal::Zero;
  // A plain number only (no blanks or group separators), read exactly.
  constexpr auto kPlain =
      plat::NumberStyles::AllowLeadingSign | plat::NumberStyles::AllowDecimalPoint | plat::NumberStyles::AllowExponent;
  // "12.5" and "-3e2" read as numbers, while "1,000" or " 5" do not and give zero, so a malformed
  // amount never stops the load that carries it.
  return plat::TryParse<plat::Decimal>(*text, kPlain).value_or(plat::Decimal::Zero);
}

}  // namespace

std::shared_ptr<UIHomeMainViewModel> UIHomeMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIHomeMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIHomeMainViewModel>();
  else
    viewModel = std::make_shared<UIHomeTestMainViewModel>();
  // Inject is not virtual and fills members of this class, so the online and the offline model get
  // the same collaborators in the same way.
  viewModel->Inject(resolver);
  return viewModel;
}

UIHomeMainViewModel::UIHomeMainViewModel()
    : StaminaHelpPopupViewModel(std::make_shared<UIHelpPopupViewModel>()),
      AutoZavoHelpPopupViewModel(std::make_shared<UIHelpPopupViewModel>()) {
  // Without a localisation system (a model built for its data alone) the balloons keep no text.
  if (plat::LocalizationSystem::CurrentOrNull()) {
    StaminaHelpPopupViewModel->PopupStringContent = kiv::KivLocalize::Str("HelpString", "iBtn_Home_Energy");
    AutoZavoHelpPopupViewModel->PopupStringContent = kiv::KivLocalize::Str("HelpString", "iBtn_Home_AutoZavo");
  }
  // The edit cache starts empty here, and LoadAsync empties it again on each page load.
  ClearModifyDeckCache();
}

UIHomeMainViewModel::~UIHomeMainViewModel() = default;

// A model may be built with only some collaborators. View models are tested for null before use,
// while the loads and the game start throw std::logic_error when a service they depend on is
// absent.
void UIHomeMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  NewsTextViewModel = resolver.TryResolve<UINewsAreaViewModel>();
  ChatTextViewModel = resolver.TryResolve<UIChatAreaViewModel>();
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  // The leading :: is needed because a member of this class has the same name as the type;
  // unqualified, the name would find the member and not compile as a template argument.
  FishingDeckViewModel = resolver.TryResolve<::nerolu::FishingDeckViewModel>();
  DeckCellSetInfoViewModel = resolver.TryResolve<UIFishingDeckCellSetInfoViewModel>();
  ListFrameViewModel = resolver.TryResolve<UICommonListFrameViewModel>();
  StaminaInfoViewModel = resolver.TryResolve<UIHomeStaminaInfoViewModel>();
  TipsDialogViewModel = resolver.TryResolve<UITipsDialogViewModel>();
  CloudFadeViewModel = resolver.TryResolve<UICloudFadeViewModel>();
  SelectDialogViewModel = resolver.TryResolve<UISelectDialogViewModel>();
  AddNewZoneDialogViewModel = resolver.TryResolve<UIAddNewZoneDialogViewModel>();
  _localUserDataRepository = resolver.TryResolve<LocalUserDataRepository>();
  _pageCommonInfoService = resolver.TryResolve<PageCommonInfoService>();
  _deckInfoService = resolver.TryResolve<DeckInfoService>();
  _tackleInfoService = resolver.TryResolve<TackleInfoService>();
  _landInfoService = resolver.TryResolve<LandInfoService>();
  _whaleInfoService = resolver.TryResolve<WhaleInfoService>();
  _prepareService = resolver.TryResolve<GameInfoService>();
  _versionInfoService = resolver.TryResolve<VersionInfoService>();
  _chatMessageService = resolver.TryResolve<ChatMessageService>();
  _homeBannerService = resolver.TryResolve<HomeBannerService>();
  _shopInfoService = resolver.TryResolve<ShopInfoService>();
  _itemInfoService = resolver.TryResolve<ItemInfoService>();
  SortFilterTackleListDialogViewModel = resolver.TryResolve<UISortFilterTackleListDialogViewModel>();
  SortFilterLandListDialogViewModel = resolver.TryResolve<UISortFilterLandListDialogViewModel>();
  SortFilterItemListDialogViewModel = resolver.TryResolve<UISortFilterItemCraftListDialogViewModel>();
}

// --- the page's loads ------------------------------------------------------------------------------

plat::Task<> UIHomeMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // Staged picks go before the first await, so none of them can be laid over the deck that this
  // load brings.
  ClearModifyDeckCache();
  // Both flags are raised before the load, not after it, so a load that fails still leaves the
  // deck and the land list marked stale for their next use.
  _deckDetailCacheNeedsServerRefresh = true;
  _landListCacheNeedsServerRefresh = true;
  plat::Task<> load = OnGetHomeInfoApiAsync(token);
  co_await load;
  // Reached only when the home-info load succeeded; a failure leaves through the co_await above
  // and DisplayMode keeps its former value.
  DisplayMode = UIHomeDisplayMode::Normal;
  // This method reads the flag but does not set it, so each load chooses GameStart again until the
  // flag has been raised elsewhere.
  if (!kiv::KivFlag::Is(ProjectFlagConst::DisplayGameStartTips)) {
    DisplayMode = UIHomeDisplayMode::GameStart;
    if (TipsDialogViewModel) {
      TipsDialogViewModel->ContentTextList = kiv::KivLocalize::CommonStrArray("TipsMessage");
      TipsDialogViewModel->DisplayMode = EUITipsDialogDisplayMode::Default;
    }
  }
  // forget: the badge is a side line of the page; it ends with the page's token
  RefreshShopBadgeAsync(token).Forget();
}

plat::Task<> UIHomeMainViewModel::OnGetHomeInfoApiAsync(plat::CancellationToken token) {
  // Checked before any view model is touched, so a missing service changes nothing on the page.
  // The whale service is not in the list because UpdateHomeWhaleInfoAsync simply returns without
  // it.
  if (!_pageCommonInfoService || !_deckInfoService || !_landInfoService || !_tackleInfoService ||
      !_versionInfoService || !_chatMessageService || !_homeBannerService)
    throw std::logic_error("the home page's load needs the page-common, deck, land, tackle, version, chat and banner services");
  // Holds the model for the whole coroutine: the page may let go of it during an await, and the
  // lines after would then write to a destroyed object. It requires that a shared_ptr already owns
  // the model, as Create ensures.
  auto keep = shared_from_this();

  if (ListFrameViewModel) {
    ListFrameViewModel->IsDisableSelectDisplay = true;
    ListFrameViewModel->DisplayType = CommonListType::Tackle;
    ListFrameViewModel->CreateTypeList = {CommonListType::Tackle, CommonListType::Land, CommonListType::Item};
  }
  if (PageFooterViewModel) {
    PageFooterViewModel->IsAutoClearCallback = false;
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::Home;
  }
  if (PageHeaderViewModel) {
    PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
    PageHeaderViewModel->IsValueUpdate = true;
  }

  (void)co_await _versionInfoService->GetVersionInfoAsync(false, false, token);

  // The results sit in shared boxes, not plain locals. Each HomeLoadInto owns a reference to its
  // box, so a read that ends late still writes to live memory even if this coroutine has already
  // gone.
  auto pageCommon = std::make_shared<std::shared_ptr<PageCommonInfoDomain>>();
  auto inventory = std::make_shared<InventoryStatsEntity>();
  auto deck = std::make_shared<std::shared_ptr<DeckInfoDomain>>();
  auto lands = std::make_shared<LandEntityList>();
  auto tackles = std::make_shared<TackleEntityList>();
  auto chat = std::make_shared<std::shared_ptr<ChatMessageDomain>>();
  auto banners = std::make_shared<std::shared_ptr<HomeBannerDomain>>();
  {
    std::vector<plat::Task<>> loads;
    // Page-common, inventory, chat and banner reads pass true and are forced; deck, land and
    // tackle reads pass false, so their services may answer with what they hold.
    loads.push_back(HomeLoadInto(_pageCommonInfoService->GetPageCommonInfoAsync(true, token).AsTask(), pageCommon));
    loads.push_back(HomeLoadInto(_pageCommonInfoService->GetInventoryStatsAsync(true, token).AsTask(), inventory));
    loads.push_back(HomeLoadInto(_deckInfoService->GetDeckInfoAsync(false, token).AsTask(), deck));
    loads.push_back(HomeLoadInto(_landInfoService->GetLandInfoAsync(false, token).AsTask(), lands));
    loads.push_back(HomeLoadInto(_tackleInfoService->GetTackleInfoAsync(false, token).AsTask(), tackles));
    loads.push_back(HomeLoadInto(_chatMessageService->GetChatMessageAsync(true, token).AsTask(), chat));
    loads.push_back(HomeLoadInto(_homeBannerService->GetHomeBannerAsync(true, token).AsTask(), banners));
    plat::Task<> all = plat::WhenAll(std::move(loads));
    co_await all;
  }

  const auto& common = *pageCommon;
  // The box is always there, but the domain inside it may be null, so `common` is tested here and
  // again below.
  if (PageHeaderViewModel && PageHeaderViewModel->PlayerIconBtnViewModel && common) {
    const auto& myself = common->MyselfEntity().Myself;
    std::string avatarUrl;
    if (myself && myself->avatar && myself->avatar->imageUrl) avatarUrl = *myself->avatar->imageUrl;
    // Made anew on each load. Without an avatar the URL is empty, which also replaces the picture
    // of an earlier load.
    PageHeaderViewModel->PlayerIconBtnViewModel->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(avatarUrl);
  }
  // Reads the services' own domains, not the boxes above, because the background reload uses the
  // same method.
  ApplyPageCommon(true);
  ApplyEnergy();

  if (common) {
    if (const auto& myself = common->MyselfEntity().Myself) {
      // Without a `Myself` record these values keep what they had; they are not reset.
      AutoZavoLevel = myself->autoFishingLevel;
      IsQuickZavoAvailable = myself->quickFishingAvailable;
      IsTurboGameAvailable = myself->turboGameAvailable;
      if (_localUserDataRepository) {
        _localUserDataRepository->IsEnablePasskey = myself->webAuthnEnabled;
        _localUserDataRepository->IsEnableOpt = myself->otpEnabled;
      }
    }
  }

  if (FishingDeckViewModel) {
    FishingDeckViewModel->FishingDeckDisplayType = FishingDeckDisplayType::All;
    FishingDeckViewModel->FishingDeckBgType = FishingDeckBgType::Blue;
    FishingDeckViewModel->OffsetPosKeyString = "Home";
    FishingDeckViewModel->DetailOffsetPos = glm::vec3(0.0f);
    FishingDeckViewModel->IsSelectBlinkDisable = false;
    // The old cells go now because awaits still lie ahead of SetDeck; until it runs the page has
    // no cells rather than those of the previous deck.
    FishingDeckViewModel->DeckCellViewModelList.clear();
  }

  // Taken from the inventory count, not from the tackle list read above; absent stats count as no
  // tackle. UpdateStaminaDisplayMode needs this value further down.
  IsHaveTackle = inventory->InventoryStats && inventory->InventoryStats->tacklesCount > 0;
  // The empty token keeps this write from being cancelled when the page's own token is.
  plat::Task<> saveStart = LocalUserDataUtil::SaveIsStartGameAsync(IsHaveTackle, {});
  co_await saveStart;

  LandsCache = lands;
  std::shared_ptr<DeckInfoDomain> shown = *deck;
  const std::size_t itemCount =
      shown && shown->DeckItemEntityList().List() ? shown->DeckItemEntityList().List()->size() : 0;
  if (itemCount > 0) {
    // Set before SetDeck, which passes the size on to each cell. Five items give W1024, six give
    // W512.
    if (FishingDeckViewModel) FishingDeckViewModel->LandImageSize = itemCount > 5 ? ELandImageSize::W512 : ELandImageSize::W1024;
  } else {
    const auto& landList = lands->List();
    if (!landList || landList.get()->empty() || !landList->front().Land || !landList->front().Land->id) {
      kiv::KivEvent::OnError("E0009", "UIHomeMainViewModel", "", "default land not found. please check the server data.",
                             true, "UIHomeMainViewModel::OnGetHomeInfoApiAsync");
    }
    auto input = std::make_shared<DeckItemInput>();
    input->position = 1;
    input->landId = LandId(landList->front().Land->id).ApiValue();
    // Sent with an empty token, so leaving the page does not cancel the placement halfway; only
    // the read after it follows the page's token.
    plat::Task<> place = _deckInfoService->SetDeckItem(std::move(input), {});
    co_await place;
    // Forced, because the deck answer already held has no items and would hide the land just
    // placed.
    shown = co_await _deckInfoService->GetDeckInfoAsync(true, token);
  }

  // The order matters: SetDeck sets IsSetDeckTackle, UpdateStaminaDisplayMode reads it, and the
  // whale step last marks the cells that SetDeck has just made.
  SetDeck(shown);
  UpdateStaminaDisplayMode();
  plat::Task<> whales = UpdateHomeWhaleInfoAsync(false, token);
  co_await whales;
}

plat::Task<> UIHomeMainViewModel::GetReloadHomeDataAsync(plat::CancellationToken token) {
  if (!_pageCommonInfoService || !_chatMessageService || !_homeBannerService)
    throw std::logic_error("the home page's reload needs the page-common, chat and banner services");
  auto keep = shared_from_this();
  {
    std::vector<plat::Task<>> loads;
    // The boxes are thrown away on purpose: the calls serve to refresh the services' domains,
    // which ApplyEnergy and ApplyPageCommon read below. Deck, lands and inventory are not read
    // here, so the cells and IsHaveTackle stay as they are.
    loads.push_back(HomeLoadInto(_pageCommonInfoService->GetPageCommonInfoAsync(true, token).AsTask(),
                                 std::make_shared<std::shared_ptr<PageCommonInfoDomain>>()));
    loads.push_back(HomeLoadInto(_chatMessageService->GetChatMessageAsync(true, token).AsTask(),
                                 std::make_shared<std::shared_ptr<ChatMessageDomain>>()));
    loads.push_back(HomeLoadInto(_homeBannerService->GetHomeBannerAsync(true, token).AsTask(),
                                 std::make_shared<std::shared_ptr<HomeBannerDomain>>()));
    plat::Task<> all = plat::WhenAll(std::move(loads));
    co_await all;
  }
  ApplyEnergy();
  // ApplyEnergy writes values without announcing them. In the full load UpdateStaminaDisplayMode
  // does that; here it has to be done explicitly.
  if (StaminaInfoViewModel) StaminaInfoViewModel->SetChanged();
  ApplyPageCommon(true);
  SetChanged();
}

plat::Task<> UIHomeMainViewModel::RefreshShopBadgeAsync(plat::CancellationToken token) {
  // LoadAsync starts this without awaiting it, and no reference to the model is held. The shop and
  // the footer are therefore copied first, and no member is touched after the await.
  auto shop = _shopInfoService;
  auto footer = PageFooterViewModel;
  if (!shop) co_return;
  const ShopItemEntityList items = co_await shop->GetShopInfoAsync(false, token);
  if (!footer) co_return;
  // An absent item list turns the badge off, so a mark from an earlier load does not linger.
  footer->IsShopBadgeActive = items.List() && ShopInfoUtil::HasTicketOrFreeShopItem(*items.List());
  footer->SetChanged();
}

void UIHomeMainViewModel::ApplyEnergy() {
  // Without a panel, domain or energy record the method leaves the stamina values as they stand.
  if (!StaminaInfoViewModel || !_pageCommonInfoService || !_pageCommonInfoService->Domain()) return;
  const auto& energy = _pageCommonInfoService->Domain()->EnergyEntity().Energy;
  if (!energy) return;
  StaminaInfoViewModel->DeckNumGaugeValue = Stamina(energy->current.value_or("0"));
  StaminaInfoViewModel->DeckNumGaugeMaxValue = Stamina(energy->max.value_or("0"));
  // Compared as texts, not numbers: "100" and "100" count as full, and so do two absent values.
  // When full, both times are set to now, so no waiting time remains to be counted.
  if (energy->current == energy->max) {
    const auto now = plat::DateTime::UtcNow();
    StaminaInfoViewModel->StaminaMaxTime = now;
    StaminaInfoViewModel->StaminaRefillTime = now;
  } else {
    StaminaInfoViewModel->StaminaMaxTime = energy->willBeFullyRefilledAtDateTime();
    StaminaInfoViewModel->StaminaRefillTime = energy->willBeRefilledAtDateTime();
  }
}

// Each area is handled on its own: a missing page-common or chat domain leaves its area untouched,
// while missing banners empty theirs.
void UIHomeMainViewModel::ApplyPageCommon(bool applyHeaderBalance) {
  if (_pageCommonInfoService && _pageCommonInfoService->Domain()) {
    const auto& common = _pageCommonInfoService->Domain();
    if (applyHeaderBalance && PageHeaderViewModel) PageHeaderViewModel->SetBalance(common->BalanceEntity());
    ShowNews(common->TopNewsEntity().TopNews);
  }
  if (_chatMessageService && _chatMessageService->Domain())
    ShowChatMessage(_chatMessageService->Domain()->ChatMessageEntity().ChatMessage, true);
  std::vector<std::shared_ptr<HomeBanner>> banners;
  if (_homeBannerService && _homeBannerService->Domain() && _homeBannerService->Domain()->HomeBannerEntityList().List())
    for (const auto& entity : *_homeBannerService->Domain()->HomeBannerEntityList().List()) banners.push_back(entity.HomeBanner);
  // Called with an empty list too, since that is what hides a banner left from an earlier load.
  ShowHomeBanner(banners);
}

// --- the deck's cells --------------------------------------------------------------------------------

void UIHomeMainViewModel::SetDeck(std::shared_ptr<DeckInfoDomain> deck) {
  // Reset first, so that a null deck, or one without any tackle, ends with false.
  IsSetDeckTackle = false;
  if (FishingDeckViewModel) {
    std::vector<std::shared_ptr<FishingDeckCellViewModel>> cells;
    if (deck && deck->DeckItemEntityList().List()) {
      for (const auto& entity : *deck->DeckItemEntityList().List()) {
        // Entries without an item get no cell, so a cell's index can differ from its index in the
        // deck list. Later lookups go by DeckPosition for that reason.
        if (!entity.DeckItem) continue;
        auto cell = std::make_shared<FishingDeckCellViewModel>();
        cell->SetDeckItem(*entity.DeckItem, FishingDeckViewModel->LandImageSize);
        cells.push_back(std::move(cell));
      }
    }
    // The list is replaced in one step once the new cells are complete.
    FishingDeckViewModel->DeckCellViewModelList = std::move(cells);
    FishingDeckViewModel->SetChanged();
  }
  // A loop of its own, outside the block above, so the flag is also right when there is no
  // FishingDeckViewModel.
  if (deck && deck->DeckItemEntityList().List())
    for (const auto& entity : *deck->DeckItemEntityList().List())
      if (entity.DeckItem && entity.DeckItem->tackle) IsSetDeckTackle = true;
  // Moved last because both loops still read `deck`. The parameter is a copy of the pointer, so
  // passing DeckCache itself, as the rebuild below does, works too.
  DeckCache = std::move(deck);
}

void UIHomeMainViewModel::RebuildDeckCellViewModelListFromCache(bool notifyChange) {
  // Without a cached deck the cells on screen stay; calling SetDeck with null would empty them.
  if (!DeckCache) return;
  SetDeck(DeckCache);
  // SetDeck made new cells, so the whale marks have to be written again.
  UpdateWhaleAppearanceFlagsForDeckCells();
  // SetDeck has already marked the deck as changed; a silent rebuild takes that mark back.
  if (!notifyChange && FishingDeckViewModel) FishingDeckViewModel->ClearChanged();
}

// --- news, chat, banners, whales, stamina -------------------------------------------------------------

void UIHomeMainViewModel::ShowNews(const std::shared_ptr<NewsItem>& news) {
  if (!NewsTextViewModel) return;
  // Cleared on every call, so the area holds exactly one line, either the news or the placeholder.
  NewsTextViewModel->NewsList.clear();
  UINewsData data;
  if (!news || !news->title || news->title->empty()) {
    data.Title = "---";
  } else {
    data.Title = *news->title;
    data.Url = news->url;
    // Undated news and the placeholder keep the field's default. SaveNewsDataAsync and
    // GetUnreadNewsAsync pass over entries whose ticks equal those of a default DateTime.
    if (news->publishedAt && !news->publishedAt->empty()) data.PublishedAt = news->publishedAtDateTime();
  }
  NewsTextViewModel->NewsList.push_back(std::move(data));
  // The model owns the news area and the area owns this callback, so a strong capture would form a
  // cycle that never frees the model. Once the model is gone, a tap does nothing.
  const std::weak_ptr<UIHomeMainViewModel> weak = weak_from_this();
  NewsTextViewModel->OnClickNewsCallback = [weak](const UINewsData& opened) {
    if (auto self = weak.lock()) self->SaveNewsData(opened);
  };
  NewsTextViewModel->SetChanged();
}

plat::Task<> UIHomeMainViewModel::LoadNewsDataAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto read = std::make_shared<NewsDataReadApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(read, token);
  co_await run;
  NewsSaveData = read->GetResult();
  // A null result is replaced here, which lets the callers use NewsSaveData without testing it.
  if (!NewsSaveData) NewsSaveData = std::make_shared<NewsData>();
}

void UIHomeMainViewModel::SaveNewsData(const UINewsData& opened) {
  // forget: holds the view model and the opened news by value; a save is not cancelled
  SaveNewsDataAsync(opened, {}).Forget();
}

plat::Task<> UIHomeMainViewModel::SaveNewsDataAsync(UINewsData opened, plat::CancellationToken token) {
  // Undated news returns before the save record is read at all.
  if (opened.PublishedAt.Ticks() == plat::DateTime().Ticks()) co_return;
  auto keep = shared_from_this();
  // The record is read again each time, so the comparison runs against what is stored and not
  // against an older copy in memory.
  plat::Task<> load = LoadNewsDataAsync(token);
  co_await load;
  const plat::DateTime published = opened.PublishedAt.ToUniversalTime();
  const plat::DateTime saved = UIUtil::ConvertStringToUtcDateTime(NewsSaveData->PublishedAtStr);
  // Both sides are in UTC. With 10:00 saved, news from 09:00 or 10:00 stops here and only
  // something later, such as 11:00, goes on, so opening old news cannot move the mark back.
  if (!(published.Ticks() > saved.Ticks())) co_return;
  NewsSaveData->PublishedAtStr = UIUtil::ConvertUtcDateTimeToString(published);
  auto write = std::make_shared<NewsDataWriteApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(write, token);
  co_await run;
}

plat::Task<std::optional<UINewsData>> UIHomeMainViewModel::GetUnreadNewsAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  plat::Task<> load = LoadNewsDataAsync(token);
  co_await load;
  const plat::DateTime last = UIUtil::ConvertStringToUtcDateTime(NewsSaveData->PublishedAtStr);
  // Tested after the load, so NewsSaveData is refreshed even when there is no news area.
  if (!NewsTextViewModel) co_return std::nullopt;
  for (const auto& news : NewsTextViewModel->NewsList) {
    if (news.PublishedAt.Ticks() == plat::DateTime().Ticks()) continue;
    // Strictly later, so the news whose own time was saved does not count as unread again. The
    // caller gets a copy, which stays valid when ShowNews refills the list.
    if (news.PublishedAt.ToUniversalTime().Ticks() > last.Ticks()) co_return news;
  }
  co_return std::nullopt;
}

void UIHomeMainViewModel::ShowChatMessage(const std::shared_ptr<ChatMessage>& message, bool updateBadge) {
  if (!ChatTextViewModel) return;
  ChatTextViewModel->ChatList.clear();
  UIChatData data;
  if (!message || !message->message || message->message->empty()) {
    data.Title = "---";
  } else {
    data.Title = *message->message;
    data.Url = message->url;
  }
  ChatTextViewModel->ChatList.push_back(std::move(data));
  // With updateBadge false the badge keeps its state; with true a null message turns it off.
  if (updateBadge) ChatTextViewModel->IsNew = message && message->isNew;
  ChatTextViewModel->SetChanged();
}

plat::Task<> UIHomeMainViewModel::OnCloseChatMessage(plat::CancellationToken token) {
  auto keep = shared_from_this();
  if (ChatTextViewModel) {
    // The badge goes off before the request, so the page need not wait for the server, and it goes
    // off even if there is no chat service.
    ChatTextViewModel->IsNew = false;
    ChatTextViewModel->SetChanged();
  }
  if (!_chatMessageService) co_return;
  const auto chat = co_await _chatMessageService->GetChatMessageAsync(true, token);
  // Passes false so that an answer still flagged as new cannot light the badge just put out.
  ShowChatMessage(chat ? chat->ChatMessageEntity().ChatMessage : nullptr, false);
}

void UIHomeMainViewModel::ShowHomeBanner(const std::vector<std::shared_ptr<HomeBanner>>& banners) {
  CampaignBanners.clear();
  // Null entries and those without an image are left out, so ApplyCampaignBannerAt can use its
  // entry without a null test and the rotation never stops on a blank.
  for (const auto& banner : banners)
    if (banner && banner->imageUrl && !banner->imageUrl->empty()) CampaignBanners.push_back(banner);
  CampaignBannerIndex = 0;
  ApplyCampaignBannerAt(0);
}

void UIHomeMainViewModel::ApplyCampaignBannerAt(int index) {
  // Written before the range test, so an empty list still hides the banner. Kind, URL and image
  // then keep their last values and mean something only while the banner is visible.
  IsCampaignBannerVisible = !CampaignBanners.empty();
  if (CampaignBanners.empty() || index < 0 || index >= static_cast<int>(CampaignBanners.size())) return;
  const auto& banner = CampaignBanners[static_cast<std::size_t>(index)];
  CampaignBannerKind = banner->kindValue();
  CampaignBannerUrl = banner->url;
  CampaignBannerImageUrlViewModel = std::make_shared<UIUrlImageViewModel>(banner->imageUrl.value_or(""));
}

void UIHomeMainViewModel::ShowNextCampaignBanner() {
  // One banner has nothing to turn to, and with none the remainder below would divide by zero.
  if (CampaignBanners.size() < 2) return;
  // Wraps to the start: with three banners, index 2 becomes (2 + 1) % 3 = 0.
  CampaignBannerIndex = (CampaignBannerIndex + 1) % static_cast<int>(CampaignBanners.size());
  ApplyCampaignBannerAt(CampaignBannerIndex);
}

plat::Task<> UIHomeMainViewModel::UpdateHomeWhaleInfoAsync(bool isForce, plat::CancellationToken token) {
  auto whales = _whaleInfoService;
  if (!whales) co_return;
  auto keep = shared_from_this();
  const HomeWhalesInfo info = co_await whales->GetHomeWhalesInfoAsync(std::nullopt, isForce, token);
  const auto& current = info.first.List();
  // A plain pointer into `info`, which lives in this coroutine until the end. A first entry
  // without a whale record counts as no whale, just like an empty list.
  const CurrentWhale* whale = current && !current->empty() ? current->front().WhaleCurrent.get() : nullptr;
  IsAppearWhale = whale != nullptr;
  // Without a whale the image and the reward keep their old values, so read them only while
  // IsAppearWhale is true.
  if (whale) {
    std::string image;
    if (whale->itemMaster && whale->itemMaster->smallImageUrl) image = *whale->itemMaster->smallImageUrl;
    WhaleImageUrlViewModel = std::make_shared<UIUrlImageViewModel>(image);
    WhaleRewardValue = HomeNumberOf(whale->currentRewardAmount);
  }
  const auto& splashes = info.second.List();
  if (splashes && !splashes->empty()) {
    // A new capture makes the held whale data out of date, so these caches are dropped before
    // anything reads them again.
    whales->ClearHistoryCache();
    whales->ClearHistoryWhalesCache();
    whales->ClearSplashesCache();
    whales->ClearInfoCache();
    std::vector<std::shared_ptr<WhaleHistoryRecord>> records;
    for (const auto& entity : *splashes) records.push_back(entity.WhaleSplash);
    AppendWhaleCaptures(records);
  }
  SetChanged();
  // Needs the IsAppearWhale set above. Writing the marks announces nothing, so the deck is marked
  // as changed after it.
  UpdateWhaleAppearanceFlagsForDeckCells();
  if (FishingDeckViewModel) FishingDeckViewModel->SetChanged();
}

void UIHomeMainViewModel::AppendWhaleCaptures(const std::vector<std::shared_ptr<WhaleHistoryRecord>>& splashes) {
  for (const auto& splash : splashes) {
    if (!splash) continue;
    // A splash listed or played already (a forced re-query answers it again) is not shown twice.
    const std::string id = splash->id.value_or("");
    // Looks both in the waiting list and among the played ids. Splash "s1" is skipped while it
    // waits, and still skipped after TakeWhaleCapturesToPlay has moved it out. A splash without an
    // id cannot be recognised, so it is appended each time it comes.
    const bool listed = !id.empty() && (std::any_of(WhaleCapturedCutSceneViewModelList.begin(),
                                                    WhaleCapturedCutSceneViewModelList.end(),
                                                    [&](const HomeWhaleCapture& c) { return c.SplashId == id; }) ||
                                        std::find(playedWhaleSplashIds_.begin(), playedWhaleSplashIds_.end(), id) !=
                                            playedWhaleSplashIds_.end());
    if (listed) continue;
    HomeWhaleCapture capture;
    capture.SplashId = id;
    // Stays absent without a master id, leaving that case to GetWhaleType. When set, it only views
    // the string inside `splash`, which outlives the call.
    std::optional<std::string_view> master;
    if (splash->itemMaster && splash->itemMaster->id) master = *splash->itemMaster->id;
    capture.WhaleType = UIUtil::GetWhaleType(master);
    if (splash->user) {
      capture.UserName = splash->user->name.value_or("");
      if (splash->user->avatar && splash->user->avatar->imageUrl) capture.AvatarImageUrl = *splash->user->avatar->imageUrl;
    }
    capture.TokenValue = HomeNumberOf(splash->actualRewardAmount);
    WhaleCapturedCutSceneViewModelList.push_back(std::move(capture));
  }
}

std::vector<HomeWhaleCapture> UIHomeMainViewModel::TakeWhaleCapturesToPlay() {
  std::vector<HomeWhaleCapture> captures = std::move(WhaleCapturedCutSceneViewModelList);
  // A moved-from vector is valid but its content is unspecified; clearing makes certain that it is
  // empty.
  WhaleCapturedCutSceneViewModelList.clear();
  // Without these ids the next whale query could append a capture that has just been handed out.
  // The list is not trimmed, so it grows for as long as this model lives.
  for (const auto& capture : captures)
    if (!capture.SplashId.empty()) playedWhaleSplashIds_.push_back(capture.SplashId);
  return captures;
}

void UIHomeMainViewModel::UpdateWhaleAppearanceFlagsForDeckCells() {
  if (!FishingDeckViewModel) return;
  for (const auto& cell : FishingDeckViewModel->DeckCellViewModelList) {
    if (!cell) continue;
    const DeckItem* item = TryGetDeckItemAt(cell->DeckPosition);
    // Every cell is written, not only those to be marked, so old marks vanish when the whale
    // leaves. With a whale present, a land whose wRate is 0 still gives false.
    cell->IsAppearWhale = item && IsAppearWhale && item->land && item->land->wRate > 0;
  }
}

void UIHomeMainViewModel::UpdateStaminaDisplayMode() {
  if (!StaminaInfoViewModel) return;
  // The order of the tests decides: a player with no tackle also has none on the deck and must get
  // StaminaZero. One who owns three but has placed none gets DeckNoSetTackle. Both flags have to
  // be current before the call.
  if (!IsHaveTackle)
    StaminaInfoViewModel->DisplayMode = UIHomeStaminaInfoDisplayMode::StaminaZero;
  else if (!IsSetDeckTackle)
    StaminaInfoViewModel->DisplayMode = UIHomeStaminaInfoDisplayMode::DeckNoSetTackle;
  else
    StaminaInfoViewModel->DisplayMode = UIHomeStaminaInfoDisplayMode::Default;
  StaminaInfoViewModel->SetChanged();
}

// --- game start ------------------------------------------------------------------------------------------

plat::Task<bool> UIHomeMainViewModel::CheckAndStartGameAsync(plat::CancellationToken token) {
  auto service = _prepareService;
  if (!service) throw std::logic_error("the home page's game start needs the game service");
  auto keep = shared_from_this();
  const PrepareStartingGameEntity prepared = co_await service->PrepareStartingGameAsync(token);
  const auto& result = prepared.PrepareStartingGameResult;
  // Cleared only after the answer is in, so a failed call keeps the former message and a
  // successful one never adds to it.
  CannotStartGameMessage.clear();
  if (result && result->reasons) {
    // A flag, rather than a test for an empty message, keeps one line per reason: if the first
    // reason is blank, the second still starts on a new line.
    bool first = true;
    for (const auto& reason : *result->reasons) {
      if (!first) CannotStartGameMessage += "\n";
      CannotStartGameMessage += reason.value_or("");
      first = false;
    }
  }
  // Replaces the value set by the page load. A null result gives false here and also means that no
  // game can start.
  IsTurboGameAvailable = result && result->turboGameAvailable;
  co_return result && result->startable;
}

plat::Task<std::shared_ptr<GameFinishResult>> UIHomeMainViewModel::DoTurboGameAsync(plat::CancellationToken token) {
  // The local copy keeps the service alive across the await. The model itself is not held, because
  // no member is used afterwards.
  auto service = _prepareService;
  if (!service) throw std::logic_error("the home page's turbo game needs the game service");
  const DoTurboGameEntity played = co_await service->DoTurboGameAsync(token);
  co_return played.DoTurboGameResult;
}

}  // namespace nerolu
