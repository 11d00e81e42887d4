#pragma once
// UIHome: the view of the "home" page, where the player sees the fishing deck and starts
// the next fishing game. Opening it loads the main view model (the home-info load),
// initialises the page's parts together and binds the view model; its state machine then
// enters InitStateSelect, which leads to GameStart on the first visits (until the game-start
// tips have been shown) or to Idle. While the page runs, two per-frame handlers tick the
// stamina every 2 s and rotate the campaign banner. The fishing button asks the server for
// the start-game preparation and then changes to "in_game", offers the turbo choice, or
// shows the reasons in one alert; a turbo game covers the page with the cloud fade, is
// settled by the server in one call and changes to "in_game_result". One start flow runs
// at a time: a press or a turbo entry while one runs does nothing. Work the page starts
// without awaiting it runs in the view's task scope with the page's token; its failures go
// to the unobserved-failure hook, a cancellation stays silent.

#include <glm/vec3.hpp>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/service/IService.h"
#include "framework/core/util/Handle.h"
#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"
#include "platform/time/DateTime.h"

namespace kiv {
class IPageParameter;
}
namespace plat {
class Button;
class ClipAnimation;
class Image;
class PlayableDirector;
class RectTransform;
class Text;
}

namespace nerolu {

class FishingDeckService;
class GameInfoService;
class HomeDeckCellTaps;
class ProjectService;
struct ProjectSettings;
class UIChatArea;
class UICloudFadeViewModel;
class UIFishingDeckCellSetInfo;
class UIHomeChatOverlayView;
class UIHelpPopup;
class UICommonListFrame;
class PullToRequestFunction;
class UIHomeMainViewModel;
class UIHomeStaminaInfo;
class UIWhaleCapturedCutSceneViewModel;
class UINewsArea;
class UINewsDialogViewModel;
class UIText;
class UIUrlImage;
struct DeckPosition;
enum class FishingDeckMoveState : std::int32_t;
class CommonListItemDetailInfoBase;
class PullToRequestFunction;
class UICommonListFrame;
class UIItemDetailInfo;
class UITackleDetailInfo;
struct ItemId;
struct LandId;
struct TackleId;

class UIHome final : public plat::Cloneable<UIHome, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  using Machine = kiv::FunctionStateMachine<UIHome>;

  static constexpr std::string_view EventInGame = "in_game";
  static constexpr std::string_view EventInGameResult = "in_game_result";
  /// The in-app message trigger value.
  static constexpr std::string_view MessageType = "home";
  static constexpr float UpdateStaminaInterval = 2.0f;
  /// The clips Idle shows: the set-info panel's and the list area's entries, the page's deck rise.
  static constexpr std::string_view ExistDeckCellSetInfoClip = "ExistDeckCellSetInfo";
  static constexpr std::string_view ExistListAreaClip = "ExistListArea";
  static constexpr std::string_view EntryListAreaClip = "EntryListArea";
  static constexpr std::string_view HomeDeckUpClip = "HomeDeckUp";

  struct Services {
    std::shared_ptr<UIHomeMainViewModel> viewModel;
    std::shared_ptr<FishingDeckService> deckService;
    std::shared_ptr<ProjectService> projectService;
    std::shared_ptr<const ProjectSettings> projectSettings;
    std::shared_ptr<GameInfoService> gameInfoService;
    std::shared_ptr<UICloudFadeViewModel> cloudFadeViewModel;
    /// Receives the address of a news item or "URL" banner before the news dialog opens.
    std::shared_ptr<UINewsDialogViewModel> newsDialogViewModel;
    /// What the whale-captured cut scene shows: each capture is copied into it before its play.
    std::shared_ptr<UIWhaleCapturedCutSceneViewModel> whaleCapturedCutSceneViewModel;
  };

  UIHome() = default;
  UIHome(const UIHome& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const Services& services() const noexcept { return services_; }

  // --- template fields ------------------------------------------------------------------------
  /// The address of the page's state-settings asset.
  std::string stateSettings;
  /// The fishing button.
  kiv::ComponentLink<plat::Button> gameStartBtn;
  /// The result history button.
  kiv::ComponentLink<plat::Button> resultHistoryBtn;
  /// The auto-fishing area, its level text and the two game-kind logos.
  kiv::ComponentLink<plat::RectTransform> autoZavoArea;
  kiv::ComponentLink<plat::Text> autoZavoLevelTxt;
  kiv::ComponentLink<plat::RectTransform> quickZavoLogo;
  kiv::ComponentLink<plat::RectTransform> turboZavoLogo;
  /// The top row's info and history buttons and the swap zone's parts.
  kiv::ComponentLink<plat::RectTransform> infoBtnObj;
  kiv::ComponentLink<plat::RectTransform> historyBtnObj;
  kiv::ComponentLink<plat::RectTransform> warningArea;
  kiv::ComponentLink<plat::RectTransform> swapTextArea;
  kiv::ComponentLink<plat::RectTransform> swapZoneBtnObj;
  /// The top row's buy-zavo and register-e-mail buttons.
  kiv::ComponentLink<plat::RectTransform> buyZavoButton;
  kiv::ComponentLink<plat::RectTransform> registerEmailButton;
  /// The news and chat tickers.
  kiv::ComponentLink<UINewsArea> newsArea;
  kiv::ComponentLink<UIChatArea> chatArea;
  /// The campaign banner's area and picture.
  kiv::ComponentLink<plat::RectTransform> campaignBannerArea;
  kiv::ComponentLink<UIUrlImage> campaignBannerUrlImage;
  /// The whale-reward button's parts: the whale's picture, the reward text, the balloon
  /// and the history text (shown while no whale is out).
  kiv::ComponentLink<UIUrlImage> whaleImage;
  kiv::ComponentLink<UIText> whaleRewardValueTxt;
  kiv::ComponentLink<plat::RectTransform> whaleBaloonObj;
  kiv::ComponentLink<plat::RectTransform> whaleHistoryTxtObj;
  /// The panel of the deck cell being edited.
  kiv::ComponentLink<UIFishingDeckCellSetInfo> deckCellSetInfo;
  /// The chat overlay's component (an object of its own, hidden while closed).
  kiv::ComponentLink<UIHomeChatOverlayView> homeChatOverlay;
  /// The stamina panel.
  kiv::ComponentLink<UIHomeStaminaInfo> staminaInfo;
  /// The whale button's image and its sprites while a whale is out and while none is.
  kiv::ComponentLink<plat::Image> whaleRewardBtnImg;
  std::string whaleRewardBtnAppearSprite;
  std::string whaleRewardBtnDisappearSprite;
  /// The whale button's looping timeline (while a whale is out), the balloon's entry
  /// timeline (its end starts the balloon's loop) and the balloon's looping timeline.
  kiv::ComponentLink<plat::PlayableDirector> whaleRewardBtnLoopTimeline;
  kiv::ComponentLink<plat::PlayableDirector> whaleBaloonTimeline;
  kiv::ComponentLink<plat::PlayableDirector> whaleBaloonLoopTimeline;
  /// The clip players of the set-info panel's area and of the list area.
  kiv::ComponentLink<plat::ClipAnimation> deckCellInfoAnimationPlayer;
  kiv::ComponentLink<plat::ClipAnimation> listAnimationPlayer;
  /// The pickers' list frame (tackle, land and item lists, each with its pull-to-refresh).
  kiv::ComponentLink<UICommonListFrame> commonListFrame;
  /// The help balloons of the stamina and auto-fishing information buttons.
  kiv::ComponentLink<UIHelpPopup> staminaHelpPopup;
  kiv::ComponentLink<UIHelpPopup> autoZavoHelpPopup;

  /// Shows or hides the two top buttons, then lays the buy-zavo button's row out at once.
  void SetTopButtonsActive(bool isBuyZavoActive, bool isRegisterEmailActive);

  /// The auto-fishing level's text: "Lv.MAX" for level 5, else "Lv.<level>"; none without a level.
  [[nodiscard]] static std::optional<std::string> AutoZavoLevelText(std::optional<std::int32_t> level);
  /// The whale reward's text: thousands grouped, four decimals at most ("12,345.6789").
  [[nodiscard]] static std::string WhaleRewardText(const plat::Decimal& reward);

  // --- the page changer's calls ---------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  void StartMainUI() override;
  plat::Task<> OnPopPageAsync(std::string beforePageName, std::string pageName, std::any parameter, bool isServerUpdate,
                              plat::CancellationToken token) override;
  plat::Task<> CloseMainUIAnimationAsync(std::string nextPageName, std::string pageName,
                                         plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  /// A stay in the background longer than the settings' reloadBackGroundTimeSec reloads.
  void OnEnterForeGround(float backGroundTimeSec) override;
  /// Draws the whale button, then the campaign banner (the flags are not read).
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  // --- the state machine -------------------------------------------------------------------------
  /// Creates the machine over the page from the loaded state settings; none without them.
  void InitState(plat::CancellationToken token);
  void StartState();
  void StopState();
  [[nodiscard]] bool CheckState(std::int64_t stateId) const;
  void ChangeState(std::int64_t stateId, std::any parameter = {}, bool isCurrentStateEnd = true,
                   bool isNotAddHistory = false, bool isForceChange = false);
  void ExecStateEvent(std::int64_t eventId, std::any parameter = {}, bool isCurrentStateEnd = true,
                      bool isNotAddHistory = false, bool isForceChange = false);
  [[nodiscard]] const std::shared_ptr<Machine>& StateMachine() const noexcept { return stateMachine_; }
  static void RegisterStateFunctions(kiv::FunctionStateTable<UIHome>& table);

  plat::Task<> State_InitStateSelect(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_GameStart(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_Idle(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TurboGameStart(Machine& machine, std::any parameter, plat::CancellationToken token);

  // --- deck editing on the page (UIHomeDeckEdit*.cpp) -------------------------------------------
  static void RegisterDeckEditStateFunctions(kiv::FunctionStateTable<UIHome>& table);
  /// Binds the deck view model's move, select, unselect and add-cell actions to the handlers.
  void BindDeckEditActions();
  /// Stacks a state over the current one (nothing when it is already the current state).
  void PushState(std::int64_t stateId, std::any parameter = {});
  void AllPopState();
  plat::Task<> State_CenterDeckIdle(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_CenterDeckModify(Machine& machine, std::any parameter, plat::CancellationToken token);
  void State_End_CenterDeckModify(Machine& machine, const kiv::NextStateData* next);
  plat::Task<> State_ConfirmAddDeckCell(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_AddDeckCell(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SwapZone(Machine& machine, std::any parameter, plat::CancellationToken token);
  void OnMoveDeck(FishingDeckMoveState moveState);
  void OnSelectDeckCell(DeckPosition position, bool isLongTap);
  void OnUnSelectDeckCell(bool isOtherCellSelect, DeckPosition position);
  void OnClickAddDeckCell(DeckPosition position);
  void OnClickModifyDeckBackButton();
  /// Saves the edited cell, not awaited; a failure keeps the page in the modify state.
  void OnClickModifyDeckConfirmButton();
  plat::Task<> OnClickModifyDeckConfirmButtonImplAsync(plat::CancellationToken token);
  void SetCenterDeckModifyFooter();
  void OnClickSwapZoneButton();
  void SetSwapZoneFooter();
  void OnClickSwapZoneCancelButton();
  void OnClickSwapZoneDecisionButton();
  void OnClickSwapZoneBackButton();
  /// Sends the minimised swaps, not awaited; a failure keeps the page in the swap zone.
  void OnClickSwapZoneOkButton();
  plat::Task<> OnClickSwapZoneOkButtonImplAsync(plat::CancellationToken token);
  [[nodiscard]] bool IsInSwapZone() const noexcept;
  /// The swap zone's pending swaps, oldest first.
  [[nodiscard]] std::vector<std::pair<std::int32_t, std::int32_t>> PendingSwapPairs() const;
  /// The key of the swap zone's current text ("SelectZone", "TargetZone", "ChangeZone").
  [[nodiscard]] std::string SwapZoneTextKey() const;
  /// The swap animation's step length and the scale a cell part shrinks to.
  struct SwapAnimConst {
    static constexpr float Duration = 0.2f;
    static constexpr glm::vec3 ZeroScale{0.0f, 0.0f, 1.0f};
  };
  /// Trades the two cells' whole contents with the shrink-and-grow animation, not awaited:
  /// refused while one plays; the deck's cell touches are off meanwhile and come back on
  /// however it ends.
  void SwapDeckCellDisplayWithAnimationAsync(DeckPosition posA, DeckPosition posB);
  plat::Task<> SwapDeckCellDisplayWithAnimationCoreAsync(DeckPosition posA, DeckPosition posB,
                                                         plat::CancellationToken token);
  /// The swap without animation: the display contents, the edit entries and the deck cache
  /// items trade, and both cells draw again in their layout.
  void SwapDeckCellDisplay(DeckPosition posA, DeckPosition posB);
  /// A swap animation is playing.
  [[nodiscard]] bool IsSwapAnimationRunning() const noexcept;
  /// Opens the add-cell dialog and answers its result hash; UIUtil's opening unless replaced.
  std::function<plat::Task<std::int64_t>(plat::CancellationToken)> OpenAddNewZoneDialog;

  // --- the deck pickers on the page (UIHomeDeckEditPickers.cpp) ----------------------------------
  using PickerCard = std::shared_ptr<CommonListItemDetailInfoBase>;
  /// The set-info panel's slots: open the picker of that kind (only while a cell is edited,
  /// and not again while the frame shows it), not awaited.
  void OnClickSetDeckTackle();
  void OnClickSetDeckLand();
  void OnClickSetDeckItem();
  plat::Task<> DisplayTackleList(plat::CancellationToken token);
  plat::Task<> DisplayLandList(plat::CancellationToken token);
  plat::Task<> DisplayItemList(plat::CancellationToken token);
  /// The sort arrow shown except for items; the button reads "Filter" for items, else "SortFilter".
  void SetListFrameHeader(bool isItemList);
  /// A picker's list area: shows the list frame and plays "EntryListArea", not awaited.
  void ShowListArea();
  /// The list area's exit pose: the list frame hidden.
  void HideListArea();
  /// The list frame's select actions: a tap places the card on the edited cell.
  plat::Task<> OnSelectTackleList(PickerCard selectedInfo, bool isLong, PickerCard currentSelectInfo);
  plat::Task<> OnSelectLandList(PickerCard selectedInfo, bool isLong, PickerCard currentSelectInfo);
  plat::Task<> OnSelectItemList(PickerCard selectedInfo, bool isLong, PickerCard currentSelectInfo);
  /// Fires a picker card's detail page event ("tackle_detail", "land_detail") with its
  /// parameter; KivPage's page change unless replaced. The page hides the deck first only
  /// when the event leads somewhere (a replacement always does).
  std::function<void(const std::string& pageEvent, std::shared_ptr<kiv::IPageParameter> parameter)> ChangeDetailPage;
  /// The cards' selected marks: on for the id, off for every other card; only changed cards
  /// are marked changed.
  void UpdateTackleSelectionDisplay(const TackleId& tackleId);
  void UpdateLandSelectionDisplay(const LandId& landId);
  void UpdateItemSelectionDisplay(const ItemId& itemId);
  void ClearTackleSelectionDisplay(const TackleId& tackleId);
  void ClearItemSelectionDisplay(const ItemId& itemId);
  /// The panel's remove buttons: the tackle or item taken off the edited cell.
  void OnClickSetDeckDeSelectTackle(std::shared_ptr<UITackleDetailInfo> card);
  void OnClickSetDeckDeSelectItem(std::shared_ptr<UIItemDetailInfo> card);
  plat::Task<> DeSelectTackleAsync(std::shared_ptr<UITackleDetailInfo> card, plat::CancellationToken token);
  plat::Task<> DeSelectItemAsync(std::shared_ptr<UIItemDetailInfo> card, plat::CancellationToken token);
  /// Sorts the shown picker again from its cache (after the frame flipped the direction).
  void OnClickSortArrow();
  /// The pull-to-refresh of the shown picker, not awaited.
  void RefreshItems(std::shared_ptr<PullToRequestFunction> refreshFunction);
  /// Reloads the shown picker from the server and shows it again with no current card; the
  /// rows skip their entry animation meanwhile (lowered again on every way out).
  plat::Task<> DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token);
  /// Opens the "ZONE" alert of a player without tackles and answers its result hash;
  /// KivUI's alert unless replaced.
  std::function<plat::Task<std::int64_t>(plat::CancellationToken)> OpenNoTackleAlert;
  /// The page's list frame (the first one under the page), or null.
  [[nodiscard]] std::shared_ptr<UICommonListFrame> CommonListFrame() const;

  // --- buttons and timers -------------------------------------------------------------------------
  /// Starts the fishing-button flow with the page's token, not awaited; nothing while a
  /// start flow runs.
  void OnClickFishingButton();
  /// The fishing-button flow: the preparation, then the alert, the select dialog or "in_game".
  plat::Task<> OnClickFishingButtonImplAsync(plat::CancellationToken token);
  /// The page's stamina tick (every frame; runs every 2 s).
  void UpdateStamina(float deltaTime);
  /// Plays one whale-captured cut scene per listed capture, in the server's order, after a
  /// forced whale re-query; the list is emptied once taken, so no capture plays twice.
  plat::Task<> PlayWhaleCapturedCutScenesAsync(plat::CancellationToken token);
  /// The campaign banner's rotation (every frame; in Idle with the banner shown and two
  /// banners or more).
  void UpdateCampaignBannerRotation(float deltaTime);
  /// Shows the banner area with the current banner's picture, or hides it without banners.
  plat::Task<> UpdateCampaignBannerDisplayAsync(plat::CancellationToken token);
  /// A tap on the banner, by its kind: "URL" opens the news dialog on its address, "SHOP"
  /// changes to "Shop", "APP_URL" opens the chat overlay on its address; an empty address
  /// or another kind does nothing.
  void OnClickCampaignBanner();
  /// Hides the banner area until the next banner display.
  void OnClickCloseCampaignBanner();
  /// To "WhaleReward" while a whale is out, else to "WhaleHistory".
  void OnClickWhaleRewardButton();
  /// To "ResultHistory" by its name, keeping the page history, with no fade.
  void OnClickResultHistory();
  /// The register-e-mail button (shown to guests): the e-mail change page, which registers a first address.
  void OnClickRegisterEmail();
  /// Toggles the stamina help balloon.
  void OnClickStaminaInformation();
  /// Toggles the auto-fishing help balloon.
  void OnClickAutoZavoInformation();
  /// Plays the whale balloon's entry timeline from its start.
  void PlayWhaleBaloonAnim();
  /// Plays the balloon's looping timeline (when it does not play already).
  void PlayLoopWhaleBaloonAnim();
  /// A pull-to-refresh of the list frame's shown list: the rows skip their entry animation
  /// (one overlay level), the list fetches its kind again from the server, the control's
  /// completion plays and the list shows the new rows without a selection. The overlay
  /// level is given back on every way out.
  plat::Task<> DataLoadingAsync(std::weak_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token);
  /// The pull-to-refresh controls of the tackle, land and item lists, once the frame is up.
  [[nodiscard]] std::shared_ptr<PullToRequestFunction> TackleRefreshFunction() const { return _tackleRefreshFunction.lock(); }
  [[nodiscard]] std::shared_ptr<PullToRequestFunction> LandRefreshFunction() const { return _landRefreshFunction.lock(); }
  [[nodiscard]] std::shared_ptr<PullToRequestFunction> ItemRefreshFunction() const { return _itemRefreshFunction.lock(); }
  /// Opens the first unread news as if tapped (only while the news area is shown).
  plat::Task<> PopupUnreadNewsAsync(plat::CancellationToken token);
  /// Opens the chat overlay on `url` (the overlay decides whether the chat page, with the
  /// player's token, or a plain web view shows it), not awaited.
  void OpenHomeChatOverlay(const std::string& url);

  [[nodiscard]] bool IsFromTitlePage() const noexcept { return _isFromTitlePage; }

  /// The start flows that run (shared with the flows, which may outlive the page).
  struct StartFlows {
    bool fishingButton = false;
    bool turboGame = false;
  };
  /// True while a fishing-button flow or a turbo game runs.
  [[nodiscard]] bool IsStartFlowRunning() const noexcept { return flows_->fishingButton || flows_->turboGame; }

 private:
  /// The page's token when the page changer set one, else none.
  [[nodiscard]] plat::CancellationToken PageToken() const;
  plat::Task<> ReloadAsync(plat::CancellationToken token);
  /// Shows or hides a linked object; nothing when the link is empty.
  void SetShown(const kiv::ComponentLink<plat::RectTransform>& link, bool shown);
  /// The auto-fishing area and the game-kind logos from the view model.
  void ApplyGameKinds();
  /// Info button shown; warning, swap text and swap button hidden; the top buttons set:
  /// buy zavo with the server's feature and a local wallet, register e-mail for a guest.
  void ApplyTopRow();
  /// Starts `work` on the page in the view's task scope, linked with the page's token.
  void StartPageTask(plat::Task<> (UIHome::*work)(plat::CancellationToken));
  plat::Task<> PlayEntryListAreaAsync(plat::CancellationToken token);
  /// Awaits the chat overlay's termination (it closes an open page, running its callback).
  plat::Task<> TerminateHomeChatOverlayIfNeededAsync(plat::CancellationToken token);
  /// True while the banner area is shown (without an area: while a banner is visible).
  [[nodiscard]] bool IsCampaignBannerAreaShown() const;
  plat::Task<> DrawWhaleButtonAsync(plat::CancellationToken token);
  /// Stores the list frame's three pull-to-refresh controls and starts a reload on each refresh.
  void BindListRefreshFunctions();
  /// Idle back from another state: the clips, the deck's move and the footer's opening together.
  plat::Task<> PlayIdleEntryAsync(plat::CancellationToken token);

  /// The deck editor's page state (the swap zone's pairs and backups), made on first use.
  struct DeckEditState;
  DeckEditState& DeckEdit();
  void OnSelectDeckCellInSwapZone(DeckPosition position);
  void OnUnSelectDeckCellInSwapZone();
  void ShowSwapZoneText(const char* key);
  void SaveSwapZoneBackup();
  void RestoreSwapZoneBackup();
  std::shared_ptr<DeckEditState> deckEdit_;
  Services services_;
  std::shared_ptr<const kiv::KivStateSettings> loadedStateSettings_;
  std::shared_ptr<Machine> stateMachine_;
  kiv::Handle _updateStaminaHandle;
  kiv::Handle _campaignBannerRotationHandle;
  float _updateStaminaInterval = 1.5f;
  float _campaignBannerRotationInterval = 0;
  std::optional<plat::DateTime> lastStaminaTick_;
  bool _isFromTitlePage = false;
  std::shared_ptr<StartFlows> flows_ = std::make_shared<StartFlows>();
  std::weak_ptr<PullToRequestFunction> _tackleRefreshFunction;
  std::weak_ptr<PullToRequestFunction> _landRefreshFunction;
  std::weak_ptr<PullToRequestFunction> _itemRefreshFunction;
  std::optional<int> baloonMarkerListener_;  // the balloon entry timeline's marker listener, once added
  std::optional<int> gameStartListener_;  // the fishing button's click listener, once added
  std::optional<int> resultHistoryListener_;  // the result history button's click listener, once added
  std::optional<int> registerEmailListener_;  // the register-e-mail button's click listener, once added
  std::optional<int> whaleRewardListener_;  // the whale button's click listener, once added
  std::shared_ptr<HomeDeckCellTaps> deckCellTaps_;  // the player's taps on the deck's cells, from the page's start
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
