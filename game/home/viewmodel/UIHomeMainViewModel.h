#pragma once
// UIHomeMainViewModel: the home page's main view model. It holds what the page shows and
// takes every server step the page takes: the home-info load when the page opens (version
// info, then seven loads together, then the deck and the whales), the partial reload after
// a long stay in the background, the deck edit cache (UIHomeDeckEditCache), and the game
// start. Made once per home visit by the page scope's factory (Create): online this class,
// offline its twin UIHomeTestMainViewModel, which answers at once without a server.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "game/home/deckedit/UIHomeDeckEditCache.h"
#include "game/home/picker/HomePickerFilters.h"
#include "game/protocol/Enums.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/numeric/Decimal.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class ChatMessageService;
class DeckInfoService;
struct Cost;
struct DeckItemInput;
struct DeckSkillEffectSummary;
class ItemInfoService;
class HomePreviewLookup;
struct PreviewDeckCell;
class UIItemDetailInfoViewModel;
class UISortFilterItemCraftListDialogViewModel;
class UISortFilterLandListDialogViewModel;
class UISortFilterTackleListDialogViewModel;
class UILandDetailInfoViewModel;
class UITackleDetailInfoViewModel;
class FishingDeckViewModel;
class GameInfoService;
class HomeBannerService;
class LandInfoService;
class LocalUserDataRepository;
class PageCommonInfoService;
class ShopInfoService;
class TackleInfoService;
class UIChatAreaViewModel;
class UICloudFadeViewModel;
class UICommonListFrameViewModel;
enum class CommonListType : std::int32_t;
class UICommonItemListItemViewModel;
class UICommonLandListItemViewModel;
class UICommonTackleListItemViewModel;
class UIFishingDeckCellSetInfoViewModel;
class UIHomeStaminaInfoViewModel;
class UIHelpPopupViewModel;
class UINewsAreaViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIAddNewZoneDialogViewModel;
class UISelectDialogViewModel;
class UITipsDialogViewModel;
class UIUrlImageViewModel;
class VersionInfoService;
class WhaleInfoService;
struct ChatMessage;
struct GameFinishResult;
struct HomeBanner;
struct LandEntityList;
struct NewsData;
struct NewsItem;
struct UINewsData;
struct WhaleHistoryRecord;

enum class WhaleType : std::int32_t;

/// Which state the page enters after InitStateSelect.
enum class UIHomeDisplayMode : std::int32_t { GameStart = 0, Normal = 1 };

/// One whale capture to show, from the server's splash.
struct HomeWhaleCapture {
  std::string SplashId;
  ::nerolu::WhaleType WhaleType{};
  std::string UserName;
  std::string AvatarImageUrl;
  plat::Decimal TokenValue;
};

class UIHomeMainViewModel : public kiv::UIMainViewModelBase,
                            public UIHomeDeckEditCache,
                            public std::enable_shared_from_this<UIHomeMainViewModel> {
 public:
  /// The container's factory: online this class, offline UIHomeTestMainViewModel; either
  /// way its collaborators come from the resolver.
  [[nodiscard]] static std::shared_ptr<UIHomeMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIHomeMainViewModel();
  ~UIHomeMainViewModel() override;

  /// Takes the shared view models and services from the resolver (those it lacks stay null).
  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models -------------------------------------------------------------------
  std::shared_ptr<UINewsAreaViewModel> NewsTextViewModel;
  std::shared_ptr<UIChatAreaViewModel> ChatTextViewModel;
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<::nerolu::FishingDeckViewModel> FishingDeckViewModel;
  std::shared_ptr<UIFishingDeckCellSetInfoViewModel> DeckCellSetInfoViewModel;
  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  std::shared_ptr<UIHomeStaminaInfoViewModel> StaminaInfoViewModel;
  std::shared_ptr<UITipsDialogViewModel> TipsDialogViewModel;
  /// The stamina and auto-fishing help balloons, their texts set at construction.
  std::shared_ptr<UIHelpPopupViewModel> StaminaHelpPopupViewModel;
  std::shared_ptr<UIHelpPopupViewModel> AutoZavoHelpPopupViewModel;
  std::shared_ptr<UICloudFadeViewModel> CloudFadeViewModel;
  std::shared_ptr<UISelectDialogViewModel> SelectDialogViewModel;

  /// Whale captures to show, each splash once; emptied once they have played.
  std::vector<HomeWhaleCapture> WhaleCapturedCutSceneViewModelList;
  UIHomeDisplayMode DisplayMode = UIHomeDisplayMode::Normal;
  bool IsHaveTackle = false;
  bool IsSetDeckTackle = false;
  bool IsAppearWhale = false;
  std::shared_ptr<UIUrlImageViewModel> WhaleImageUrlViewModel;
  plat::Decimal WhaleRewardValue;
  bool IsCampaignBannerVisible = false;
  EHomeBannerKind CampaignBannerKind{};
  std::optional<std::string> CampaignBannerUrl;
  std::shared_ptr<UIUrlImageViewModel> CampaignBannerImageUrlViewModel;
  std::vector<std::shared_ptr<HomeBanner>> CampaignBanners;
  int CampaignBannerIndex = 0;
  /// The server's reasons why no game can start, one a line.
  std::string CannotStartGameMessage;
  /// The player's lands of the last home-info load.
  std::shared_ptr<LandEntityList> LandsCache;
  std::optional<std::int32_t> AutoZavoLevel;
  bool IsQuickZavoAvailable = false;
  bool IsTurboGameAvailable = false;

  // --- the page's loads -----------------------------------------------------------------------
  /// The page's load: clears the edit cache, runs the home-info load, chooses the display
  /// mode (GameStart until the game-start tips have been shown) and starts the shop badge.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// Version info, then the seven loads together, then the header, news, chat, banners,
  /// stamina, game kinds, deck (a new player's only land placed on position 1; no land at
  /// all is the error E0009, which returns to the title) and whales.
  plat::Task<> OnGetHomeInfoApiAsync(plat::CancellationToken token);
  /// After a long stay in the background: page-common info, chat and banners, forced.
  virtual plat::Task<> GetReloadHomeDataAsync(plat::CancellationToken token);
  /// The footer's shop badge: shown while a non-store shop item has a ticket left or is free.
  plat::Task<> RefreshShopBadgeAsync(plat::CancellationToken token);

  /// One cell view model per API item of `deck`; IsSetDeckTackle; the deck becomes DeckCache.
  void SetDeck(std::shared_ptr<DeckInfoDomain> deck);
  /// SetDeck from DeckCache again, then the whale marks; `notifyChange` marks the deck changed.
  void RebuildDeckCellViewModelListFromCache(bool notifyChange);

  // --- news, chat, banners, whales, stamina -------------------------------------------------------
  /// The news save record ("HomeNewsDataSaveFileData"): the newest opened news's time.
  std::shared_ptr<NewsData> NewsSaveData;
  /// One news line: "---" without news or title; the area's tap saves the opened news.
  void ShowNews(const std::shared_ptr<NewsItem>& news);
  /// Reads the save record (a new empty one when the file is missing).
  plat::Task<> LoadNewsDataAsync(plat::CancellationToken token);
  /// Starts SaveNewsDataAsync, not awaited.
  void SaveNewsData(const UINewsData& opened);
  /// Records the opened news's time when it is later than the saved one; an older or
  /// undated news writes nothing.
  plat::Task<> SaveNewsDataAsync(UINewsData opened, plat::CancellationToken token);
  /// The first listed news published after the saved time; none when there is none.
  plat::Task<std::optional<UINewsData>> GetUnreadNewsAsync(plat::CancellationToken token);
  void ShowChatMessage(const std::shared_ptr<ChatMessage>& message, bool updateBadge);
  plat::Task<> OnCloseChatMessage(plat::CancellationToken token);
  void ShowHomeBanner(const std::vector<std::shared_ptr<HomeBanner>>& banners);
  void ApplyCampaignBannerAt(int index);
  void ShowNextCampaignBanner();
  plat::Task<> UpdateHomeWhaleInfoAsync(bool isForce, plat::CancellationToken token);
  void UpdateWhaleAppearanceFlagsForDeckCells();
  /// Empties the capture list, in order, and remembers its splashes as played, so that a
  /// later re-query does not list them again.
  [[nodiscard]] std::vector<HomeWhaleCapture> TakeWhaleCapturesToPlay();
  void UpdateStaminaDisplayMode();

  // --- game start -----------------------------------------------------------------------------
  /// The start-game preparation (the held one when the service has it): the reasons, the
  /// turbo choice and whether a game can start.
  virtual plat::Task<bool> CheckAndStartGameAsync(plat::CancellationToken token);
  /// Plays a whole turbo game on the server.
  virtual plat::Task<std::shared_ptr<GameFinishResult>> DoTurboGameAsync(plat::CancellationToken token);

  [[nodiscard]] const std::shared_ptr<GameInfoService>& PrepareService() const noexcept { return _prepareService; }

  // --- deck editing: the skill-effect preview and the cell details (game/home/preview) -------
  /// The preview of CurrentSelectDeckPosition's effects, written into the set-info panel.
  virtual void CalculateSkillEffectPreview();
  /// One cell per API item, in list order, with the effective values; then the staged picks.
  [[nodiscard]] std::vector<PreviewDeckCell> BuildPreviewDeckCellList() const;
  /// The staged tackle and item on the selected cell, and the cells a swap would hand them to.
  void ApplyStagedAndSwapToPreviewDeckCells(std::vector<PreviewDeckCell>& cells) const;
  /// The server's summary of the first deck skill at the position; null when there is none.
  [[nodiscard]] virtual std::shared_ptr<DeckSkillEffectSummary> GetDeckSkillEffectSummaryFromDeckApiCache(
      DeckPosition position) const;
  [[nodiscard]] virtual std::shared_ptr<UITackleDetailInfoViewModel> GetTackleDetailInfoFromDeckApiCache(
      DeckPosition position) const;
  [[nodiscard]] virtual std::shared_ptr<UILandDetailInfoViewModel> GetLandDetailInfoFromDeckApiCache(
      DeckPosition position) const;
  [[nodiscard]] virtual std::shared_ptr<UIItemDetailInfoViewModel> GetItemDetailInfoFromDeckApiCache(
      DeckPosition position) const;

  // --- deck editing: the save and the deck reloads (game/home/save) --------------------------
  /// Commits the staged picks and sends the whole deck in one setDeckItems, then refreshes
  /// the tackles whose cell changed and reloads the deck. Nothing is sent without a deck or
  /// when the position's entry has no land. Failures pass to the caller.
  virtual plat::Task<> SaveModifyDeckCacheAsync(DeckPosition deckPosition, plat::CancellationToken token);
  /// One input per API item with a land, in ascending position order. Throws
  /// plat::FormatException naming the cell when a tackle or item id that is neither "-1"
  /// nor empty is not an unsigned 64-bit number (nothing is sent then).
  [[nodiscard]] std::vector<std::shared_ptr<DeckItemInput>> BuildMergedDeckItemInputsForSave() const;
  [[nodiscard]] std::shared_ptr<DeckItemInput> BuildMergedDeckItemInput(const DeckItem& apiItem) const;
  /// Adds every tackle that leaves a cell and every tackle that comes onto one.
  void CollectTackleIdsToReloadAfterDeckSave(const std::vector<std::shared_ptr<DeckItemInput>>& inputs,
                                             std::vector<TackleId>& reloadSet) const;
  virtual plat::Task<> SetDeckItemsAsync(std::vector<std::shared_ptr<DeckItemInput>> inputs,
                                         plat::CancellationToken token);
  /// The forced deck load, SetDeck, the whale marks; the land list is flagged for a reload.
  virtual plat::Task<> ReloadDeckFromServerAndRefreshAsync(plat::CancellationToken token);
  /// ReloadDeckFromServerAndRefreshAsync only while the deck is flagged stale.
  virtual plat::Task<> RefreshDeckFromServerIfStaleAsync(plat::CancellationToken token);
  [[nodiscard]] bool DeckDetailCacheNeedsServerRefresh() const noexcept { return _deckDetailCacheNeedsServerRefresh; }
  [[nodiscard]] bool LandListCacheNeedsServerRefresh() const noexcept { return _landListCacheNeedsServerRefresh; }

  // --- deck editing: the swap zone's deck (game/home/swap) ------------------------------------
  /// The first items at the two positions trade land, tackle and item, in the deck cache itself.
  void ApplyTemporarySwapToDeckCache(DeckPosition posA, DeckPosition posB);
  /// The two edit entries trade land, tackle and item; each keeps its last valid tackle.
  void SwapModifyCacheSlots(DeckPosition posA, DeckPosition posB);
  /// The instant swap of two cells: their cell view models' display contents, their edit
  /// entries and their deck cache items, so that what is sent is what is shown. False (and
  /// nothing changed) when either cell view model is missing.
  bool SwapDeckCellDisplayContents(DeckPosition posA, DeckPosition posB);
  /// Copies of the deck cache's items, in list order (none without a deck).
  void BackupDeckCacheForSwapZone();
  /// The deck cache's items put back from the copies, which are then dropped.
  void RestoreDeckCacheFromBackup();
  [[nodiscard]] bool HasSwapZoneDeckItemsBackup() const noexcept { return _swapZoneDeckItemsBackup.has_value(); }
  /// The swap zone's inputs: every item of the deck cache with a land, in ascending
  /// position order, as it stands (the cache already holds the swapped items).
  [[nodiscard]] std::vector<std::shared_ptr<DeckItemInput>> BuildSwapZoneDeckItemInputs() const;

  // --- deck editing: the pickers' sort-filter settings (game/home/picker) --------------------
  /// The sort-filter dialogs' own view models (one each for the application): the home
  /// page loads its own files into them before every fetch and every opening.
  std::shared_ptr<UISortFilterTackleListDialogViewModel> SortFilterTackleListDialogViewModel;
  std::shared_ptr<UISortFilterLandListDialogViewModel> SortFilterLandListDialogViewModel;
  std::shared_ptr<UISortFilterItemCraftListDialogViewModel> SortFilterItemListDialogViewModel;
  /// The picker's home file (its defaults when there is none) into its settings object.
  plat::Task<> LoadSortFilterTackleListDataAsync(plat::CancellationToken token);
  plat::Task<> LoadSortFilterLandListDataAsync(plat::CancellationToken token);
  plat::Task<> LoadSortFilterItemListDataAsync(plat::CancellationToken token);
  /// Read, modify, write of the picker's home file from its settings object, under the
  /// file's lock, with no await between the change and the start of the write.
  plat::Task<> SaveSortFilterTackleListDataAsync(plat::CancellationToken token);
  plat::Task<> SaveSortFilterLandListDataAsync(plat::CancellationToken token);
  plat::Task<> SaveSortFilterItemListDataAsync(plat::CancellationToken token);
  /// Opens the sort-filter dialog of a list kind and answers the hash of the button that
  /// closed it (0 when cancelled); UIUtil's openings unless a test replaces it.
  std::function<plat::Task<std::int64_t>(CommonListType, plat::CancellationToken)> OpenSortFilterDialog;
  /// The sort-filter button of the shown picker (the list frame's kind): its settings
  /// loaded, its dialog opened, and on "Decision" its file saved and its list filtered
  /// again; any other answer, or any other kind, changes nothing.
  plat::Task<> OnClickSortFilterBtnImplAsync(plat::CancellationToken token);

  // --- deck editing: the three pickers' lists (game/home/picker) -----------------------------
  /// The rows on screen, two cards each; the fetches and the filter runs refill them.
  std::vector<std::shared_ptr<UICommonTackleListItemViewModel>> TackleListData;
  std::vector<std::shared_ptr<UICommonLandListItemViewModel>> LandListData;
  std::vector<std::shared_ptr<UICommonItemListItemViewModel>> ItemListData;
  /// The cards that may be placed, in fetch order (tackles: neither on sale nor broken;
  /// items: allowed on the deck; every land).
  HomeTackleCards AllTackleDataList;
  HomeLandCards AllLandDataList;
  HomeItemCards AllItemDataList;
  /// The ids as last sorted, for the detail pages.
  std::vector<TackleId> TackleIdList;
  std::vector<LandId> LandIdList;
  /// Settings, fetch with the deck, cards and their cache, then the filter run. Service
  /// failures reach the caller and leave the lists as they were.
  virtual plat::Task<> OnGetTacklesApiAsync(bool isForce, plat::CancellationToken token);
  /// One fetch at a time: a second waits (tested once per frame) for the first to end.
  plat::Task<std::vector<std::shared_ptr<UICommonTackleListItemViewModel>>> GetTacklesApiAsync(
      bool isMintableOnly, bool isForce, plat::CancellationToken token);
  void CreateAllTackleListDataCache();
  [[nodiscard]] bool IsTackleOnCurrentDeckCell(const TackleId& tackleId) const;
  virtual void FilterTackleListData();
  void SortTackleListData(HomeTackleCards cards);
  void AddTacklesToList(const HomeTackleCards& cards);
  /// The land fetch, from the server when the deck was reloaded or saved since the last one.
  virtual plat::Task<> OnGetLandsApiAsyncForDeckPickerAsync(plat::CancellationToken token);
  virtual plat::Task<> OnGetLandsApiAsync(bool isRefresh, plat::CancellationToken token);
  virtual plat::Task<> OnGetItemsApiAsync(bool isRefresh, plat::CancellationToken token);
  virtual void FilterItemListData();
  virtual void FilterLandListData();
  void CreateAllLandListDataCache();
  void SortLandListData(HomeLandCards cards);
  void AddLandsToList(const HomeLandCards& cards);
  void CreateAllItemListDataCache();
  void AddItemsToList(const HomeItemCards& cards);

  // --- deck editing: adding a cell (game/home/editstate) ---------------------------------------
  std::int32_t CurrentMaxDeckCellNum = 0;
  /// The cell count after one more is added; absent when none can be.
  std::optional<std::int32_t> DeckCellNewCount;
  bool IsDeckCellIncrementEnable = false;
  bool IsAddDeckCellEnable = false;
  /// The server's reasons why no cell can be added, one a line.
  std::string CannotAddDeckCellMessage;
  /// The currency costs of one more cell; kept when a check names no currency cost.
  std::optional<std::vector<std::shared_ptr<Cost>>> AddDeckCellCostList;
  /// Asks prepareIncreasingMaximumDeckItemsCount unless the last answer holds (no save, no
  /// added cell and both tackle flags as they were since).
  virtual plat::Task<bool> CheckAddDeckCellEnableAsync(plat::CancellationToken token);
  void ClearAddDeckCellEnableCache() noexcept { _isAddDeckCellEnableCached = false; }
  /// increaseMaximumDeckItemsCount, the returned deck shown (W512 land images from six
  /// cells), the page-common reload, and the "HomeAddZone" event.
  virtual plat::Task<> AddDeckCellAndSetLandAsync(plat::CancellationToken token);
  /// The add-cell dialog's view model (made here when the container has none).
  std::shared_ptr<UIAddNewZoneDialogViewModel> AddNewZoneDialogViewModel;
  /// Fills the add-cell dialog from the last check: the cell count now and after, one row
  /// per currency cost in order (its type read as a token), the server's reasons, whether
  /// a cell may be added, and whether the header's zavo balance covers the zavo costs.
  void FillAddNewZoneDialogViewModel();
  /// The player owns an item usable on the deck (set by CheckAndSetIsHaveItemAsync).
  bool IsHaveItem = false;
  /// The player's items (not forced): IsHaveItem when one of them may go on the deck.
  virtual plat::Task<> CheckAndSetIsHaveItemAsync(plat::CancellationToken token);

 protected:
  std::shared_ptr<LocalUserDataRepository> _localUserDataRepository;
  std::shared_ptr<PageCommonInfoService> _pageCommonInfoService;
  std::shared_ptr<DeckInfoService> _deckInfoService;
  std::shared_ptr<TackleInfoService> _tackleInfoService;
  std::shared_ptr<LandInfoService> _landInfoService;
  std::shared_ptr<WhaleInfoService> _whaleInfoService;
  std::shared_ptr<GameInfoService> _prepareService;
  std::shared_ptr<VersionInfoService> _versionInfoService;
  std::shared_ptr<ChatMessageService> _chatMessageService;
  std::shared_ptr<HomeBannerService> _homeBannerService;
  std::shared_ptr<ShopInfoService> _shopInfoService;
  std::shared_ptr<ItemInfoService> _itemInfoService;
  /// True after construction and every page load; false after a deck reload or save.
  bool _deckDetailCacheNeedsServerRefresh = true;
  /// True at construction and after every page load, deck reload or save; the land picker's
  /// next opening reloads its list from the server and clears it.
  bool _landListCacheNeedsServerRefresh = true;
  /// The swap zone's copy of the deck cache's items; absent outside the zone.
  std::optional<std::vector<std::shared_ptr<DeckItem>>> _swapZoneDeckItemsBackup;
  bool _isAddDeckCellEnableCached = false;
  /// Set while a tackle fetch runs; shared with it, so it is cleared however the fetch ends.
  std::shared_ptr<bool> _isGetTacklesApiAsyncExecuting = std::make_shared<bool>(false);
  /// The preview's id index of the tackle and item lists, kept while the lists stay.
  std::shared_ptr<HomePreviewLookup> _previewLookup;
  bool _lastCheckAddDeckCellEnableIsHaveTackle = false;
  bool _lastCheckAddDeckCellEnableIsSetDeckTackle = false;

 private:
  /// The stamina values and times from the page-common energy record.
  void ApplyEnergy();
  /// The header's balances, news, chat and banners from the services' domains.
  void ApplyPageCommon(bool applyHeaderBalance);
  void AppendWhaleCaptures(const std::vector<std::shared_ptr<WhaleHistoryRecord>>& splashes);

  std::vector<std::string> playedWhaleSplashIds_;
};

}  // namespace nerolu
