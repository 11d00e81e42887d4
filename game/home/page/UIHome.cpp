/*
 * Runs the home page from opening to leaving. InitializeMainUIAsync loads the view model, fills
 * the page's parts and connects the buttons, StartMainUI starts the state machine and the two
 * timers, and TerminateMainUIAsync stops both. The states lead from the first selection to a game
 * start or to Idle, and the fishing button leads on to a normal or a turbo game. Work that waits
 * usually holds the page weakly and locks it again afterwards, since the page can be gone by then.
 * The flags in flows_ keep a second start flow from running beside the first.
 */
#include "game/home/page/UIHome.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/core/util/Kiv.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/boot/ProjectService.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/pages/UIInGameResultPageParameter.h"
#include "game/app/util/OneSignalUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/home/chat/UIHomeChatOverlay.h"
#include "game/home/chat/UIHomeChatOverlayView.h"
#include "game/home/input/HomeDeckCellTaps.h"
#include "game/home/parts/HomeStaminaRule.h"
#include "game/home/parts/UIHomeStaminaInfo.h"
#include "game/home/parts/UIFishingDeckCellSetInfo.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/parts/UIHomeTickerAreas.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/FishingRecords.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIWhaleCapturedCutSceneViewModel.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/dialog/system/UISelectDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/app/env/EnvUtil.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "platform/async/Awaitables.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/graphic/Image.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormatter.h"
#include "platform/ui/control/Button.h"
#include "platform/engine/Transform.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/Text.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {
namespace {

/// Raises a flag of the page's start flows and lowers it when the flow that raised it ends,
/// on every way out; it holds the flags' cell, so a flow that outlives its page is safe.
class HomeFlowFlag {
 public:
  // The flag is a plain bool and not a counter: with two holders of one flag, the first to end
  // would lower it under the other. That is why the flows test the flag before they raise it.
  HomeFlowFlag(std::shared_ptr<UIHome::StartFlows> flows, bool UIHome::StartFlows::*flag) noexcept
      : flows_(std::move(flows)), flag_(flag) {
    (*flows_).*flag_ = true;
  }
  ~HomeFlowFlag() { (*flows_).*flag_ = false; }
  // A copy would lower the flag at its own destruction, while the flow that raised it is still
  // running.
  HomeFlowFlag(const HomeFlowFlag&) = delete;
  HomeFlowFlag& operator=(const HomeFlowFlag&) = delete;

 private:
  std::shared_ptr<UIHome::StartFlows> flows_;
  bool UIHome::StartFlows::*flag_;
};

/// Holds one request that list rows skip their entry animation, and gives it back on every
/// way out (also when the fetch fails or the page's token ends the reload).
class ListAnimationForceEnd {
 public:
  ListAnimationForceEnd() { CommonListUtil::SetListAnimationForceEnd(true); }
  ~ListAnimationForceEnd() { CommonListUtil::SetListAnimationForceEnd(false); }
  // A copy would give the single request back twice.
  ListAnimationForceEnd(const ListAnimationForceEnd&) = delete;
  ListAnimationForceEnd& operator=(const ListAnimationForceEnd&) = delete;
};

}  // namespace

// Takes over the scene links and the settings that belong to the page's design. The services, the
// listeners, the state machine and the timer handles are not copied, so a clone has to go through
// Inject and InitializeMainUIAsync itself. A new link field must be added to this list too,
// otherwise it stays empty in every clone.
UIHome::UIHome(const UIHome& other)
    : Cloneable(other),
      stateSettings(other.stateSettings),
      gameStartBtn(other.gameStartBtn),
      resultHistoryBtn(other.resultHistoryBtn),
      autoZavoArea(other.autoZavoArea),
      autoZavoLevelTxt(other.autoZavoLevelTxt),
      quickZavoLogo(other.quickZavoLogo),
      turboZavoLogo(other.turboZavoLogo),
      infoBtnObj(other.infoBtnObj),
      historyBtnObj(other.historyBtnObj),
      warningArea(other.warningArea),
      swapTextArea(other.swapTextArea),
      swapZoneBtnObj(other.swapZoneBtnObj),
      buyZavoButton(other.buyZavoButton),
      registerEmailButton(other.registerEmailButton),
      newsArea(other.newsArea),
      chatArea(other.chatArea),
      campaignBannerArea(other.campaignBannerArea),
      campaignBannerUrlImage(other.campaignBannerUrlImage),
      whaleImage(other.whaleImage),
      whaleRewardValueTxt(other.whaleRewardValueTxt),
      whaleBaloonObj(other.whaleBaloonObj),
      whaleHistoryTxtObj(other.whaleHistoryTxtObj),
      deckCellSetInfo(other.deckCellSetInfo),
      homeChatOverlay(other.homeChatOverlay),
      staminaInfo(other.staminaInfo),
      whaleRewardBtnImg(other.whaleRewardBtnImg),
      whaleRewardBtnAppearSprite(other.whaleRewardBtnAppearSprite),
      whaleRewardBtnDisappearSprite(other.whaleRewardBtnDisappearSprite),
      whaleRewardBtnLoopTimeline(other.whaleRewardBtnLoopTimeline),
      whaleBaloonTimeline(other.whaleBaloonTimeline),
      whaleBaloonLoopTimeline(other.whaleBaloonLoopTimeline),
      deckCellInfoAnimationPlayer(other.deckCellInfoAnimationPlayer),
      listAnimationPlayer(other.listAnimationPlayer),
      commonListFrame(other.commonListFrame),
      staminaHelpPopup(other.staminaHelpPopup),
      autoZavoHelpPopup(other.autoZavoHelpPopup) {}

// No level gives no text, which ApplyGameKinds takes as the sign to hide the whole area. Level 4
// gives "Lv.4" and level 5 "Lv.MAX"; just the exact value 5 is treated as the maximum, so 6 would
// give "Lv.6".
std::optional<std::string> UIHome::AutoZavoLevelText(std::optional<std::int32_t> level) {
  if (!level) return std::nullopt;
  if (*level == 5) return std::string("Lv.MAX");
  return plat::Format("Lv.{0}", *level);
}

// Thousands are grouped and up to four decimals are shown without trailing zeros: 1234.5 becomes
// "1,234.5" and zero becomes "0".
std::string UIHome::WhaleRewardText(const plat::Decimal& reward) { return plat::FormatDecimal(reward, "#,##0.####"); }

// An unset link is passed over without an error, so callers can switch parts that a given page
// layout does not have.
void UIHome::SetShown(const kiv::ComponentLink<plat::RectTransform>& link, bool shown) {
  if (const auto target = link.Get(*this)) target->gameObject().SetActive(shown);
}

// Turbo goes before quick, so the two logos are not shown together: with both available the turbo
// logo alone appears, with quick alone the quick logo, and with neither both are hidden. It runs
// at the opening and again at each animated entry to Idle, as the available kinds may have changed
// in between.
void UIHome::ApplyGameKinds() {
  const auto& viewModel = services_.viewModel;
  if (!viewModel) return;
  const auto level = AutoZavoLevelText(viewModel->AutoZavoLevel);
  SetShown(autoZavoArea, level.has_value());
  if (const auto text = autoZavoLevelTxt.Get(*this); text && level) text->set_text(*level);
  SetShown(quickZavoLogo, viewModel->IsQuickZavoAvailable && !viewModel->IsTurboGameAvailable);
  SetShown(turboZavoLogo, viewModel->IsTurboGameAvailable);
}

void UIHome::SetTopButtonsActive(bool isBuyZavoActive, bool isRegisterEmailActive) {
  SetShown(buyZavoButton, isBuyZavoActive);
  SetShown(registerEmailButton, isRegisterEmailActive);
  // Showing or hiding a button changes the room its neighbours get. The row is laid out again at
  // once, so the remaining button does not stand in its old place until the next layout pass. A
  // parent that is no RectTransform is skipped.
  if (const auto button = buyZavoButton.Get(*this))
    if (auto* row = dynamic_cast<plat::RectTransform*>(button->parent())) plat::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
}

void UIHome::ApplyTopRow() {
  // The purchase button needs both the version's permission and an existing wallet, while the
  // e-mail button is for guests. The rest of the method puts back the plain look of the row:
  // information shown, warning and swap parts hidden.
  SetTopButtonsActive(VersionInfoUtil::IsBuyZavoButtonEnable() && LocalUserWalletUtil::IsWalletCreated(),
                      ProjectUtil::IsGuestUser());
  SetShown(infoBtnObj, true);
  SetShown(warningArea, false);
  SetShown(swapTextArea, false);
  SetShown(swapZoneBtnObj, false);
}

// A service that cannot be resolved stays null, and the code below tests for that before it uses
// one. The view model is the exception that the page cannot do without: InitializeMainUIAsync
// throws if it is missing.
void UIHome::Inject(plat::di::IObjectResolver& resolver) {
  services_.viewModel = resolver.TryResolve<UIHomeMainViewModel>();
  services_.deckService = resolver.TryResolve<FishingDeckService>();
  services_.projectService = resolver.TryResolve<ProjectService>();
  services_.projectSettings = resolver.TryResolve<ProjectSettings>();
  services_.gameInfoService = resolver.TryResolve<GameInfoService>();
  services_.cloudFadeViewModel = resolver.TryResolve<UICloudFadeViewModel>();
  services_.newsDialogViewModel = resolver.TryResolve<UINewsDialogViewModel>();
  services_.whaleCapturedCutSceneViewModel = resolver.TryResolve<UIWhaleCapturedCutSceneViewModel>();
}

plat::CancellationToken UIHome::PageToken() const { return PageCancelToken; }

// --- opening and leaving -----------------------------------------------------------------------------

plat::Task<> UIHome::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                           plat::CancellationToken token) {
  // The services, the settings address and a weak reference are taken before the first wait. After
  // a wait `this` may no longer exist, so from there on the method works with these copies and
  // locks the page for each use of its members.
  const Services services = services_;
  auto viewModel = services.viewModel;
  if (!viewModel) throw std::logic_error("the home page has no view model");
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  const std::string settingsAddress = stateSettings;
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;

  if (!settingsAddress.empty()) {
    plat::Task<kiv::AddressableController::AssetHandle<kiv::KivStateSettings>> load =
        kiv::AddressableController::LoadAssetAsync<kiv::KivStateSettings>(settingsAddress, token);
    const auto handle = co_await load;
    // The settings are copied out of the asset before its handle is unloaded. The page and its
    // state machine read this copy, so they do not depend on the asset staying loaded.
    auto settings = std::make_shared<const kiv::KivStateSettings>(*handle.Result());
    kiv::AddressableController::UnLoadAsset(handle);
    if (auto self = weak.lock()) self->loadedStateSettings_ = std::move(settings);
  }
  if (auto self = weak.lock()) {
    // Creates the machine without starting it. StartMainUI starts it, after the data and the parts
    // below are ready, because the first state already reads the view model's display mode.
    self->InitState(token);
    self->_isFromTitlePage = beforePageName == "Title";
  }

  // The data is loaded ahead of the parts, which are given the view model's sub-models to draw.
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;

  {
    // This strong reference lasts to the end of the block and keeps the page and its parts alive
    // while they initialise. They wait together under one WhenAll, so no part may count on another
    // one being finished. A part whose link is empty is left out.
    const auto self0 = weak.lock();
    if (!self0) co_return;
    std::vector<plat::Task<>> parts;
    if (const auto news = self0->newsArea.Get(*self0))
      parts.push_back(news->InitializeAsync(viewModel->NewsTextViewModel, services.newsDialogViewModel, token));
    if (const auto chat = self0->chatArea.Get(*self0)) parts.push_back(chat->InitializeAsync(viewModel->ChatTextViewModel, token));
    if (const auto panel = self0->deckCellSetInfo.Get(*self0))
      parts.push_back(panel->InitializeAsync(viewModel->DeckCellSetInfoViewModel, token));
    if (const auto stamina = self0->staminaInfo.Get(*self0))
      parts.push_back(stamina->InitializeAsync(viewModel->StaminaInfoViewModel, token));
    if (const auto frame = self0->commonListFrame.Get(*self0))
      parts.push_back(frame->InitializeAsync(viewModel->ListFrameViewModel, token));
    if (services.deckService) parts.push_back(services.deckService->InitializeDeckAsync(token));
    if (const auto popup = self0->staminaHelpPopup.Get(*self0))
      parts.push_back(popup->InitializeViewAsync(viewModel->StaminaHelpPopupViewModel, token));
    if (const auto popup = self0->autoZavoHelpPopup.Get(*self0))
      parts.push_back(popup->InitializeViewAsync(viewModel->AutoZavoHelpPopupViewModel, token));
    if (const auto header = UIUtil::GetPageHeader()) parts.push_back(header->InitializeAsync(token));
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }

  // The strong reference of the block above is gone, so the page is locked anew for the wiring
  // that follows.
  auto self = weak.lock();
  if (!self) co_return;
  if (const auto& deck = viewModel->FishingDeckViewModel) {
    deck->IsInGame = false;
    if (const auto& settings = services.projectSettings) {
      deck->FlickEnableMilliseconds = settings->flickEnableMilliseconds;
      deck->FlickEnableDistanceRate = settings->flickEnableDistanceRate;
    }
  }
  if (services.cloudFadeViewModel && services.projectSettings)
    services.cloudFadeViewModel->DisplayCountDownNum = services.projectSettings->defaultInGameStartCountDown;
  if (const auto news = self->newsArea.Get(*self)) news->gameObject().SetActive(VersionInfoUtil::IsNewsButtonEnable());
  if (const auto overlay = self->homeChatOverlay.Get(*self)) {
    overlay->Setup(services.projectSettings ? services.projectSettings->chatSiteHost : std::string(),
                   services.newsDialogViewModel);
    // The callback holds the view model and not the page, so closing the chat still reaches the
    // model when the page object has already gone.
    overlay->Overlay()->OnChatOverlayClosedCallback = [viewModel](plat::CancellationToken closeToken) {
      return viewModel->OnCloseChatMessage(std::move(closeToken));
    };
  }
  if (const auto chat = self->chatArea.Get(*self)) {
    // Held weakly, because the chat area belongs to the page: a strong reference in its callback
    // would make the two keep each other alive. TerminateMainUIAsync clears this callback.
    chat->OnHomeChatOpenRequested = [weak](const std::string& url) {
      if (auto page = weak.lock()) page->OpenHomeChatOverlay(url);
    };
    chat->gameObject().SetActive(VersionInfoUtil::IsChatButtonEnable());
  }
  self->ApplyGameKinds();
  // A player without tackles is pointed to the shop.
  if (!viewModel->IsHaveTackle)
    if (const auto footer = UIUtil::GetPageFooter()) footer->SetShopEffectEnable(true);
  self->BindListRefreshFunctions();
  // The stored listener doubles as a mark that the connection exists, so running the
  // initialisation again does not add a second one. The same test guards the button listeners
  // further down.
  if (const auto director = self->whaleBaloonTimeline.Get(*self); director && !self->baloonMarkerListener_) {
    // The balloon's entry timeline starts its loop by a marker named after the handler.
    self->baloonMarkerListener_ = director->markerReached.Add([weak](plat::PlayableDirector&, const plat::Marker& marker,
                                                                     const plat::TrackAsset*) {
      // The text must match the marker's name in the timeline exactly. Other markers on the same
      // timeline pass through here and are ignored.
      if (marker.name != "PlayLoopWhaleBaloonAnim") return;
      if (auto page = weak.lock()) page->PlayLoopWhaleBaloonAnim();
    });
  }
  if (const auto button = self->gameStartBtn.Get(*self)) {
    // Set at every initialisation, outside the listener test, because the deck may have gained or
    // lost its tackle since the last opening.
    button->set_interactable(viewModel->IsSetDeckTackle);
    if (!self->gameStartListener_) {
      self->gameStartListener_ = button->onClick().AddListener([weak] {
        if (auto page = weak.lock()) page->OnClickFishingButton();
      });
    }
  }
  if (const auto button = self->resultHistoryBtn.Get(*self); button && !self->resultHistoryListener_) {
    self->resultHistoryListener_ = button->onClick().AddListener([weak] {
      if (auto page = weak.lock()) page->OnClickResultHistory();
    });
  }
  // The link points to the button's rectangle, so the button itself is looked up on the same
  // object. Without that component nothing is connected.
  if (const auto rect = self->registerEmailButton.Get(*self); rect && !self->registerEmailListener_)
    if (const auto button = rect->gameObject().GetComponent<plat::Button>())
      self->registerEmailListener_ = button->onClick().AddListener([weak] {
        if (auto page = weak.lock()) page->OnClickRegisterEmail();
      });
  if (const auto image = self->whaleRewardBtnImg.Get(*self); image && !self->whaleRewardListener_)
    if (const auto button = image->gameObject().GetComponent<plat::Button>())
      self->whaleRewardListener_ = button->onClick().AddListener([weak] {
        if (auto page = weak.lock()) page->OnClickWhaleRewardButton();
      });
  self->SetShown(self->historyBtnObj, false);
  self->SetTopButtonsActive(VersionInfoUtil::IsBuyZavoButtonEnable() && LocalUserWalletUtil::IsWalletCreated(),
                            ProjectUtil::IsGuestUser());
  if (services.deckService) {
    if (const auto fishingDeck = services.deckService->GetFishingDeck()) {
      fishingDeck->SetEnableToucheGesture(true);
      fishingDeck->UpdateToucheEventTrigger(false);
      // The tap reader is created once and kept, but Start is called at every initialisation
      // because TerminateMainUIAsync stops it.
      if (!self->deckCellTaps_) {
        // The service is held weakly and asked for its deck at each touch, so a replaced deck is
        // followed and a vanished service simply yields none. A cell gets its tap only while the
        // deck's cell touches are on, which StartMainUI takes care of.
        const std::weak_ptr<FishingDeckService> deckService = services.deckService;
        self->deckCellTaps_ = std::make_shared<HomeDeckCellTaps>([deckService]() -> std::shared_ptr<FishingDeck> {
          const auto service = deckService.lock();
          return service ? service->GetFishingDeck() : nullptr;
        });
      }
      self->deckCellTaps_->Start(fishingDeck->_touchGestureDispatcher, self.get());
    }
    kiv::KivPage::SetAnimatablePageObject(services.deckService);
  }
  if (const auto stamina = self->staminaInfo.Get(*self)) {
    stamina->SetDeckNumValue();
    stamina->ClearText();
  }
  self->BindDeckEditActions();

  // The binding comes after the parts are initialised and the listeners connected, so that a view
  // update it brings about finds them in place.
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
  EnvUtil::SetCrashlyticsToSupportId();
}

void UIHome::BindListRefreshFunctions() {
  const auto frame = commonListFrame.Get(*this);
  if (!frame) return;
  const auto lists = frame->CommonLists();
  // The order is the contract with the frame's lists: index 0 is tackles, 1 lands and 2 items.
  // Reordering one side alone would store a control under the wrong kind. A list that is missing
  // leaves its slot empty and gets no listener.
  std::weak_ptr<PullToRequestFunction>* const slots[] = {&_tackleRefreshFunction, &_landRefreshFunction,
                                                         &_itemRefreshFunction};
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto control = i < lists.size() && lists[i] ? lists[i]->RefreshFunction() : nullptr;
    *slots[i] = control;
    if (!control) continue;
    // The control owns this listener, so a strong reference to itself inside it would keep it from
    // ever being released.
    const std::weak_ptr<PullToRequestFunction> weakControl = control;
    control->OnRefresh().AddListener([weak, weakControl] {
          const auto page = weak.lock();
      if (!page) return;
      page->ViewTasks().Start(plat::BindWeak(weak,
                                             [weakControl](plat::WeakRef<UIHome> self, plat::CancellationToken scope,
                                                           plat::CancellationToken pageToken) -> plat::Task<> {
                                               // The linked token ends as soon as either the task's
                                               // scope or the page's token does. Its source is a
                                               // local of this coroutine and so lives until the
                                               // reload has finished.
                                               auto linked =
                                                   plat::CancellationTokenSource::CreateLinkedTokenSource({scope, pageToken});
                                               plat::Task<> reload = self->DataLoadingAsync(weakControl, linked.Token());
                                               co_await reload;
                                             }),
                              page->PageToken());
    });
  }
}

// Refreshes the list that the frame shows when the reload begins. The order is loading pose,
// fetch, resting pose, new rows. The rows come from the view model after the fetch, which is
// forced by the true argument.
plat::Task<> UIHome::DataLoadingAsync(std::weak_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token) {
  const auto viewModel = services_.viewModel;
  const auto frame = commonListFrame.Get(*this);
  if (!viewModel || !frame) co_return;
  const std::weak_ptr<UICommonListFrame> weakFrame = frame;
  // Declared before the first wait and held to the end of the coroutine, so the request covers the
  // fetch, the handing over of the rows and the extra frame at the end.
  ListAnimationForceEnd forceEnd;
  if (const auto control = refreshFunction.lock()) control->StartLoading();
  // Read once: the fetch, the rows and the final display all use this value, so they agree even if
  // the frame's current kind changes during the waits.
  const CommonListType kind = frame->CurrentListType();
  CommonListRows rows;
  bool loaded = true;
  switch (kind) {
    case CommonListType::Tackle: {
      plat::Task<> fetch = viewModel->OnGetTacklesApiAsync(true, token);
      co_await fetch;
      rows = CommonListRows::Of(viewModel->TackleListData);
      break;
    }
    case CommonListType::Land: {
      plat::Task<> fetch = viewModel->OnGetLandsApiAsync(true, token);
      co_await fetch;
      rows = CommonListRows::Of(viewModel->LandListData);
      break;
    }
    case CommonListType::Item: {
      plat::Task<> fetch = viewModel->OnGetItemsApiAsync(true, token);
      co_await fetch;
      rows = CommonListRows::Of(viewModel->ItemListData);
      break;
    }
    default:
      // Nothing was fetched for another kind, so the rows are empty. Without this mark the display
      // step would replace the shown list with them.
      loaded = false;
      break;
  }
  // The control goes back to rest for every kind, so that no list stays frozen in its pulled pose.
  if (const auto control = refreshFunction.lock()) {
    plat::Task<> end = control->EndLoading();
    co_await end;
  }
  if (const auto shown = weakFrame.lock(); shown && loaded) {
    // The selection is cleared before the rows are exchanged, because the selected entry need not
    // be among the new ones.
    shown->SetCurrentSelectInfoForListType(kind, nullptr);
    const auto& frameModel = viewModel->ListFrameViewModel;
    shown->ChangeDisplayType(kind, std::move(rows), frameModel ? frameModel->OnSelectAction : UICommonListBase::SelectAction{},
                             true);
  }
  // The rows have just been handed over. Waiting one more frame keeps forceEnd in effect while
  // they first appear; ending here directly would release it in the same frame.
  co_await plat::NextFrame();
}

void UIHome::StartMainUI() {
  StartState();
  if (services_.cloudFadeViewModel) services_.cloudFadeViewModel->IsDisplayCountDownEnable = true;
  // Cell touches are turned on here and not during the initialisation, so taps cannot reach a cell
  // while the page is still being built.
  if (const auto fishingDeck = services_.deckService ? services_.deckService->GetFishingDeck() : nullptr)
    fishingDeck->SetEnableToucheCell(true);
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  // Starting at 1.5 instead of 0 brings the first stamina update forward by up to 1.5 seconds.
  _updateStaminaInterval = 1.5f;
  // The first update then has no previous time to work from, instead of one left from an earlier
  // stay on the page.
  lastStaminaTick_.reset();
  _updateStaminaHandle = kiv::KivUpdate::Subscribe(
      kiv::UpdatePriority::Default,
      [weak](float dt) {
        if (auto self = weak.lock()) self->UpdateStamina(dt);
      },
      this);
  _campaignBannerRotationInterval = 0;
  _campaignBannerRotationHandle = kiv::KivUpdate::Subscribe(
      kiv::UpdatePriority::Default,
      [weak](float dt) {
        if (auto self = weak.lock()) self->UpdateCampaignBannerRotation(dt);
      },
      this);
  // The flag is set by State_GameStart once the tips dialog has been closed. A player who has not
  // come that far is therefore not met by the news as well. Returning from a page other than the
  // title opens no news either.
  if (_isFromTitlePage && VersionInfoUtil::IsNewsButtonEnable() &&
      kiv::KivFlag::Is(ProjectFlagConst::DisplayGameStartTips))
    StartPageTask(&UIHome::PopupUnreadNewsAsync);
  if (_isFromTitlePage) OneSignalUtil::ShowInAppMessage(std::string(MessageType));
}

plat::Task<> UIHome::OnPopPageAsync(std::string, std::string, std::any, bool, plat::CancellationToken) {
  // The page may come back from one that changed shared things, so the deck object is shown again
  // and the current state's own parts are set anew. In Idle that means the top buttons, as the
  // wallet or the guest status may be different now.
  if (services_.deckService) services_.deckService->gameObject().SetActive(true);
  if (CheckState(UIHomeStateConst::CenterDeckModify)) SetCenterDeckModifyFooter();
  if (CheckState(UIHomeStateConst::Idle))
    SetTopButtonsActive(VersionInfoUtil::IsBuyZavoButtonEnable() && LocalUserWalletUtil::IsWalletCreated(),
                        ProjectUtil::IsGuestUser());
  co_return;
}

plat::Task<> UIHome::CloseMainUIAnimationAsync(std::string, std::string, plat::CancellationToken) { co_return; }

plat::Task<> UIHome::TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) {
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  // Cleared before the first wait, so a tap on the chat area during the closing cannot open the
  // overlay that is about to be terminated.
  if (const auto chat = chatArea.Get(*this)) chat->OnHomeChatOpenRequested = nullptr;
  plat::Task<> overlay = TerminateHomeChatOverlayIfNeededAsync(token);
  co_await overlay;
  // The base call below needs a living object, and the page may have gone while the overlay was
  // closing.
  if (!weak.lock()) co_return;
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(nextPageName, pageName, token);
  co_await base;
  // Sent just for the way into the game; leaving for any other page does not raise it.
  if (nextPageName == "InGame") kiv::KivEvent::OnLifeTimeOutGameEnd();
  if (auto self = weak.lock()) {
    self->StopState();
    if (self->services_.deckService)
      if (const auto fishingDeck = self->services_.deckService->GetFishingDeck()) {
        // The deck belongs to the service and outlives the page, so its touches are turned off
        // explicitly instead of ending with the page.
        fishingDeck->SetEnableToucheGesture(false);
        fishingDeck->SetEnableToucheCell(false);
      }
    // Ends the subscription but keeps the object, which the next initialisation starts again.
    if (self->deckCellTaps_) self->deckCellTaps_->Stop();
    kiv::KivUpdate::UnSubscribe(self->_updateStaminaHandle);
    kiv::KivUpdate::UnSubscribe(self->_campaignBannerRotationHandle);
  }
}

void UIHome::OnEnterForeGround(float backGroundTimeSec) {
  UIMainBase::OnEnterForeGround(backGroundTimeSec);
  const float limit = services_.projectSettings ? services_.projectSettings->reloadBackGroundTimeSec : 0.0f;
  // The time must be greater than the limit: with a limit of 30, exactly 30 seconds do nothing and
  // 30.5 reload. Without project settings the limit is 0, so any measurable time in the background
  // reloads.
  if (!(backGroundTimeSec > limit)) return;
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIHome> self, plat::CancellationToken scope,
                                      plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> reload = self->ReloadAsync(linked.Token());
                                     co_await reload;
                                   }),
                    PageToken());
}

plat::Task<> UIHome::ReloadAsync(plat::CancellationToken token) {
  // The local reference keeps the view model alive during the reload even if the page and its
  // services go first.
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  plat::Task<> reload = viewModel->GetReloadHomeDataAsync(token);
  co_await reload;
}

plat::Task<> UIHome::TerminateHomeChatOverlayIfNeededAsync(plat::CancellationToken token) {
  const auto view = homeChatOverlay.Get(*this);
  if (!view || !view->Overlay()) co_return;
  // A strong reference for the length of the wait, so the overlay finishes its closing even if its
  // view is destroyed meanwhile.
  const auto overlay = view->Overlay();
  plat::Task<> terminate = overlay->TerminateAsync(token);
  co_await terminate;
}

// Common start for member coroutines that take just a token. The work is tied to the view's tasks
// and to the page's token, so whichever ends first ends it.
void UIHome::StartPageTask(plat::Task<> (UIHome::*work)(plat::CancellationToken)) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [work](plat::WeakRef<UIHome> self, plat::CancellationToken scope,
                                          plat::CancellationToken page) -> plat::Task<> {
                                     // The linked source has to outlive the call, which is why it
                                     // is a local here and the work is awaited instead of
                                     // returned.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> run = ((*self.Lock()).*work)(linked.Token());
                                     co_await run;
                                   }),
                    PageToken());
}

// --- whales, news and banners ------------------------------------------------------------------------

plat::Task<> UIHome::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  // The whale is drawn first and the banner after it has finished, each from the view model's
  // present values. The page is locked again in between because the whale image may take a while
  // to load.
  plat::Task<> whale = DrawWhaleButtonAsync(token);
  co_await whale;
  auto self = weak.lock();
  if (!self) co_return;
  plat::Task<> banner = self->UpdateCampaignBannerDisplayAsync(token);
  co_await banner;
}

plat::Task<> UIHome::DrawWhaleButtonAsync(plat::CancellationToken token) {
  const auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  const auto rewardText = whaleRewardValueTxt.Get(*this);
  // Without a whale the button leads to the history, so the whale's parts are hidden and the
  // history text appears. This branch has no wait and is complete when it returns. Both branches
  // set the button's picture, the balloon and the texts, because a redraw can go from either look
  // to the other.
  if (!viewModel->IsAppearWhale) {
    if (const auto image = whaleImage.Get(*this)) image->gameObject().SetActive(false);
    if (const auto loop = whaleRewardBtnLoopTimeline.Get(*this); loop && loop->state() == plat::PlayState::Playing) loop->Stop();
    if (const auto button = whaleRewardBtnImg.Get(*this)) button->set_spriteName(whaleRewardBtnDisappearSprite);
    SetShown(whaleBaloonObj, false);
    if (rewardText) rewardText->gameObject().SetActive(false);
    SetShown(whaleHistoryTxtObj, true);
    co_return;
  }
  if (const auto image = whaleImage.Get(*this)) {
    // An image that has not been initialised yet is made active first, so its loading runs on an
    // active object.
    if (!image->IsInitialized()) image->gameObject().SetActive(true);
    plat::Task<> init = image->InitializeAsync(viewModel->WhaleImageUrlViewModel, token);
    co_await init;
  }
  // Loading the image may outlast the page. The links below are resolved through it, so it must be
  // locked again first.
  auto self = weak.lock();
  if (!self) co_return;
  if (rewardText) {
    rewardText->SetText(WhaleRewardText(viewModel->WhaleRewardValue));
    rewardText->gameObject().SetActive(true);
  }
  // The state is tested so that a redraw with the whale still present lets the running loop go on.
  if (const auto loop = self->whaleRewardBtnLoopTimeline.Get(*self); loop && loop->state() != plat::PlayState::Playing)
    loop->Play();
  if (const auto button = self->whaleRewardBtnImg.Get(*self)) button->set_spriteName(self->whaleRewardBtnAppearSprite);
  self->SetShown(self->whaleBaloonObj, true);
  self->SetShown(self->whaleHistoryTxtObj, false);
}

bool UIHome::IsCampaignBannerAreaShown() const {
  // The object's own state counts where the area exists, so a banner the player has closed is
  // treated as not shown even though the view model still calls it visible. The view model's flag
  // decides only for a page without the area.
  if (const auto area = campaignBannerArea.Get(*this)) return area->gameObject().activeSelf();
  return services_.viewModel && services_.viewModel->IsCampaignBannerVisible;
}

plat::Task<> UIHome::UpdateCampaignBannerDisplayAsync(plat::CancellationToken token) {
  const auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  if (!viewModel->IsCampaignBannerVisible) {
    SetShown(campaignBannerArea, false);
    co_return;
  }
  // The area is shown before its picture is loaded, so it stands there while the image task is
  // still waiting.
  SetShown(campaignBannerArea, true);
  if (const auto image = campaignBannerUrlImage.Get(*this)) {
    plat::Task<> init = image->InitializeAsync(viewModel->CampaignBannerImageUrlViewModel, token);
    co_await init;
  }
}

void UIHome::OnClickCampaignBanner() {
  const auto& viewModel = services_.viewModel;
  if (!viewModel) return;
  // A missing address becomes an empty one, and the two kinds that need an address do nothing
  // then. The shop banner ignores it.
  const std::string url = viewModel->CampaignBannerUrl.value_or(std::string());
  switch (viewModel->CampaignBannerKind) {
    case EHomeBannerKind::URL:
      if (url.empty()) return;
      // Set before the dialog is opened, as the dialog gets no address of its own in the call.
      if (services_.newsDialogViewModel) services_.newsDialogViewModel->WebViewUrl = url;
      // Ends with the page object, not with the page's token.
      ViewTasks().Start([](plat::CancellationToken token) -> plat::Task<> {
        const std::int64_t result = co_await UIUtil::OpenNewsDialogAsync(token);
        (void)result;
      });
      return;
    case EHomeBannerKind::SHOP:
      kiv::KivPage::ChangePageName("Shop", nullptr, true, false, false, "Color");
      return;
    case EHomeBannerKind::APP_URL:
      if (!url.empty()) OpenHomeChatOverlay(url);
      return;
    default:
      return;
  }
}

// Hides the area but leaves the view model's flag alone, so a later
// UpdateCampaignBannerDisplayAsync shows the banner again as long as that flag holds. Until then
// the rotation stands still, because it asks IsCampaignBannerAreaShown.
void UIHome::OnClickCloseCampaignBanner() { SetShown(campaignBannerArea, false); }

void UIHome::OnClickStaminaInformation() {
  // The popup's own state decides, so the same button opens and closes it.
  if (const auto popup = staminaHelpPopup.Get(*this)) popup->gameObject().SetActive(!popup->gameObject().activeSelf());
}

void UIHome::OnClickAutoZavoInformation() {
  if (const auto popup = autoZavoHelpPopup.Get(*this)) popup->gameObject().SetActive(!popup->gameObject().activeSelf());
}

void UIHome::PlayWhaleBaloonAnim() {
  const auto director = whaleBaloonTimeline.Get(*this);
  if (!director) return;
  // Rewinding comes first, so an animation that is already running starts over from its beginning,
  // while a stopped one is also set going.
  director->set_time(director->initialTime);
  if (director->state() != plat::PlayState::Playing) director->Play();
}

void UIHome::PlayLoopWhaleBaloonAnim() {
  // Reached by the marker of the entry timeline. A loop that is already playing is left alone, so
  // a repeated marker causes no jump.
  if (const auto loop = whaleBaloonLoopTimeline.Get(*this); loop && loop->state() != plat::PlayState::Playing) loop->Play();
}

void UIHome::OnClickWhaleRewardButton() {
  const auto& viewModel = services_.viewModel;
  // Follows the look that DrawWhaleButtonAsync gives the button. Without a view model the history
  // is opened.
  kiv::KivPage::ChangePageName(viewModel && viewModel->IsAppearWhale ? "WhaleReward" : "WhaleHistory");
}

void UIHome::OnClickResultHistory() {
  kiv::KivPage::ChangePageName("ResultHistory", nullptr, true, false, false, "Color");
}

void UIHome::OnClickRegisterEmail() { kiv::KivPage::ChangePageName("ChangeEmail", nullptr, true, false, false, "Color"); }

void UIHome::OpenHomeChatOverlay(const std::string& url) {
  const auto view = homeChatOverlay.Get(*this);
  // An empty address is refused here, which also covers callers that pass on whatever they were
  // given.
  if (!view || !view->Overlay() || url.empty()) return;
  ViewTasks().Start(
      [overlay = view->Overlay(), url](plat::CancellationToken scope, plat::CancellationToken page) -> plat::Task<> {
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
        plat::Task<> open = overlay->OpenAsync(url, linked.Token());
        co_await open;
      },
      PageToken());
}

plat::Task<> UIHome::PopupUnreadNewsAsync(plat::CancellationToken token) {
  const auto news = newsArea.Get(*this);
  const auto viewModel = services_.viewModel;
  // A news area that is inactive, directly or through a parent, gets no popup, so the service is
  // not asked in that case.
  if (!news || !news->gameObject().activeInHierarchy() || !viewModel) co_return;
  const std::weak_ptr<UINewsArea> weakNews = news;
  const std::optional<UINewsData> unread = co_await viewModel->GetUnreadNewsAsync(token);
  if (!unread) co_return;
  // Goes the same way as a tap on the news area, so a news item opened unasked behaves like one
  // the player chose.
  if (const auto area = weakNews.lock()) area->OnClickNews(*unread);
}

// --- the state machine ------------------------------------------------------------------------------------

void UIHome::RegisterStateFunctions(kiv::FunctionStateTable<UIHome>& table) {
  // The table stores the strings, not the C++ names. Renaming a method therefore must not change
  // its key as long as the state settings use it.
  table.Add("State_InitStateSelect", &UIHome::State_InitStateSelect);
  table.Add("State_GameStart", &UIHome::State_GameStart);
  table.Add("State_Idle", &UIHome::State_Idle);
  table.Add("State_TurboGameStart", &UIHome::State_TurboGameStart);
  RegisterDeckEditStateFunctions(table);
}

void UIHome::InitState(plat::CancellationToken token) {
  // Without loaded settings no machine is created. StartState, StopState, ChangeState and
  // ExecStateEvent then do nothing and CheckState answers false.
  if (!loadedStateSettings_) return;
  auto self = std::static_pointer_cast<UIHome>(SharedSelf());
  stateMachine_ = Machine::Create(self, "", nullptr, true, "", "", 0, true, std::move(token));
  stateMachine_->LoadSettings(*loadedStateSettings_);
}

void UIHome::StartState() {
  if (stateMachine_) stateMachine_->Start();
}

void UIHome::StopState() {
  if (stateMachine_) stateMachine_->Stop();
}

bool UIHome::CheckState(std::int64_t stateId) const { return stateMachine_ && stateMachine_->CurrentStateId() == stateId; }

// Goes to a state named by its id. ExecStateEvent in contrast sends an event and leaves the choice
// of the next state to the settings.
void UIHome::ChangeState(std::int64_t stateId, std::any parameter, bool isCurrentStateEnd, bool isNotAddHistory,
                         bool isForceChange) {
  if (!stateMachine_) return;
  // One turbo game at a time: entering the state again while one runs would settle (and
  // pay for) a second game.
  if (stateId == UIHomeStateConst::TurboGameStart && flows_->turboGame) return;
  stateMachine_->PushNextStateName(stateId, std::move(parameter), isCurrentStateEnd, true, Machine::ExecMode::Exec, false,
                                   isNotAddHistory, isForceChange);
}

void UIHome::ExecStateEvent(std::int64_t eventId, std::any parameter, bool isCurrentStateEnd, bool isNotAddHistory,
                            bool isForceChange) {
  if (!stateMachine_) return;
  stateMachine_->PushNextState(eventId, std::move(parameter), isCurrentStateEnd, true, false, isNotAddHistory,
                               isForceChange);
}

plat::Task<> UIHome::State_InitStateSelect(Machine&, std::any, plat::CancellationToken) {
  const auto& viewModel = services_.viewModel;
  if (!viewModel) co_return;
  // A display mode other than these two requests no change, so the machine is not led on from
  // here.
  if (viewModel->DisplayMode == UIHomeDisplayMode::GameStart)
    ChangeState(UIHomeStateConst::GameStart);
  else if (viewModel->DisplayMode == UIHomeDisplayMode::Normal)
    ChangeState(UIHomeStateConst::Idle);
}

plat::Task<> UIHome::State_GameStart(Machine&, std::any, plat::CancellationToken token) {
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  if (VersionInfoUtil::IsTutorialEnable()) {
    plat::Task<std::int64_t> tips = UIUtil::OpenTipsDialogAsync(token);
    (void)co_await tips;
    // Set after the dialog has closed. If the wait for the dialog ends by an exception, neither
    // the flag nor the completion event is recorded.
    plat::Task<> flag = kiv::KivFlag::SetAsync(ProjectFlagConst::DisplayGameStartTips, true);
    co_await flag;
    kiv::KivAnalytics::SendEventCount("TutorialCompletion");
  }
  // The state settings lead on from GameStart by its "next" event (to Idle).
  if (auto self = weak.lock()) {
    self->ApplyTopRow();
    if (const auto button = self->whaleRewardBtnImg.Get(*self)) button->gameObject().SetActive(true);
    if (self->services_.viewModel && self->services_.viewModel->IsAppearWhale) self->SetShown(self->whaleBaloonObj, true);
    // Sent last, after the top row and the whale parts are prepared, because the event makes the
    // machine leave this state.
    self->ExecStateEvent(kiv::KivState::EventNext);
  }
}

plat::Task<> UIHome::State_Idle(Machine& machine, std::any, plat::CancellationToken token) {
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  // Idle is entered in two ways. Directly from the first selection the page has just opened; from
  // any other state, GameStart included, the entry is animated by PlayIdleEntryAsync.
  const bool justOpened = machine.PrevStateId() == UIHomeStateConst::InitStateSelect;
  const auto deckService = services_.deckService;
  const auto fishingDeck = deckService ? deckService->GetFishingDeck() : nullptr;
  if (justOpened) {
    // The page has just opened: everything stands in its end pose at once.
    if (fishingDeck) fishingDeck->PlayPositionAnimationForce(FishingDeckMoveState::Default);
    kiv::UIBase::PlayAnimationForce(deckCellInfoAnimationPlayer.Get(*this), std::string(ExistDeckCellSetInfoClip));
    kiv::UIBase::PlayAnimationForce(listAnimationPlayer.Get(*this), std::string(ExistListAreaClip));
    HideListArea();
    kiv::UIBase::PlayAnimationForce(AnimationPlayer(), std::string(HomeDeckUpClip));
    PlayWhaleBaloonAnim();
    // Started as a task of its own and not awaited, so Idle goes on to enable the touches while
    // the cut scenes are still being prepared or played.
    ViewTasks().Start(plat::BindWeak(weak,
                                     [](plat::WeakRef<UIHome> page, plat::CancellationToken scope,
                                        plat::CancellationToken pageToken) -> plat::Task<> {
                                       auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, pageToken});
                                       plat::Task<> play = page->PlayWhaleCapturedCutScenesAsync(linked.Token());
                                       co_await play;
                                     }),
                      PageToken());
  } else {
    plat::Task<> entry = PlayIdleEntryAsync(token);
    co_await entry;
  }
  auto self = weak.lock();
  if (!self) co_return;
  // Placed after the entry, so in the animated case the gestures are turned on when the deck has
  // reached its place. The deck is fetched again because waits may lie in between.
  if (const auto deck = self->services_.deckService ? self->services_.deckService->GetFishingDeck() : nullptr)
    deck->SetEnableToucheGesture(true);
  if (const auto chat = self->chatArea.Get(*self)) chat->gameObject().SetActive(VersionInfoUtil::IsChatButtonEnable());
  if (const auto news = self->newsArea.Get(*self)) news->gameObject().SetActive(VersionInfoUtil::IsNewsButtonEnable());
}

// Brings the page back from another state in three steps: restore the still parts, prepare the
// footer, then move deck, panels and footer together. The balloon follows when all of them have
// arrived.
plat::Task<> UIHome::PlayIdleEntryAsync(plat::CancellationToken token) {
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  const auto deckService = services_.deckService;
  if (const auto news = newsArea.Get(*this)) news->gameObject().SetActive(true);
  ApplyTopRow();
  ApplyGameKinds();
  if (const auto button = whaleRewardBtnImg.Get(*this)) button->gameObject().SetActive(true);
  plat::Task<> banner = UpdateCampaignBannerDisplayAsync(token);
  co_await banner;
  if (!weak.lock()) co_return;
  // The selection is taken off before the deck moves, so no cell stays marked from an earlier
  // edit.
  if (const auto fishingDeck = deckService ? deckService->GetFishingDeck() : nullptr) fishingDeck->UnSelectCell(false);
  const auto footer = UIUtil::GetPageFooter();
  if (footer) {
    if (const auto& model = footer->CurrentViewModel()) {
      // The footer's mode is set before its initialisation, which then works from these values
      // instead of those the previous state left behind.
      model->IsAutoClearCallback = true;
      model->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
      model->SelectMode = UIPageFooterSelectMode::Home;
    }
    plat::Task<> init = footer->InitializeAsync(token);
    co_await init;
  }
  auto self = weak.lock();
  if (!self) co_return;
  // The movements are collected and awaited as one, so the entry takes as long as the longest of
  // them and not as long as their sum. The deck and the footer join in only when they exist.
  std::vector<plat::Task<>> together;
  if (const auto fishingDeck = deckService ? deckService->GetFishingDeck() : nullptr)
    together.push_back(fishingDeck->PlayPositionAnimation(FishingDeckMoveState::Default, token));
  together.push_back(self->PlayAnimationAsync(self->deckCellInfoAnimationPlayer.Get(*self),
                                              std::string(ExistDeckCellSetInfoClip), true, true, token));
  self->HideListArea();
  together.push_back(
      self->PlayAnimationAsync(self->listAnimationPlayer.Get(*self), std::string(ExistListAreaClip), true, true, token));
  together.push_back(self->PlayAnimationAsync(self->AnimationPlayer(), std::string(HomeDeckUpClip), true, true, token));
  if (footer) together.push_back(footer->OpenAsync(token));
  plat::Task<> all = plat::WhenAll(std::move(together));
  co_await all;
  // Comes after the wait so that the balloon does not appear while the page is still moving, and
  // is left out if the page has gone.
  if (auto page = weak.lock()) page->PlayWhaleBaloonAnim();
}

plat::Task<> UIHome::PlayWhaleCapturedCutScenesAsync(plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  // With nothing waiting to be shown the method ends before it asks the server.
  if (!viewModel || viewModel->WhaleCapturedCutSceneViewModelList.empty()) co_return;
  // The whale data is refreshed and announced before the captures are taken, so the page behind
  // the cut scenes is already up to date.
  plat::Task<> update = viewModel->UpdateHomeWhaleInfoAsync(true, token);
  co_await update;
  viewModel->SetChanged();
  // A list of its own, so the loop is not disturbed if the view model's list changes while a scene
  // plays.
  const std::vector<HomeWhaleCapture> captures = viewModel->TakeWhaleCapturesToPlay();
  const auto shown = services_.whaleCapturedCutSceneViewModel;
  for (const auto& capture : captures) {
    // The cut scene shows the root scope's model: each capture is copied into it first.
    if (shown) {
      shown->UserName = capture.UserName;
      shown->WhaleType = capture.WhaleType;
      shown->AvatarUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(capture.AvatarImageUrl);
      shown->TokenImgViewModel = std::make_shared<UITokenImgViewModel>(ETokenType::UT);
      shown->TokenValue = capture.TokenValue;
      shown->SetChanged();
    }
    // Tested before each scene: with three captures and a cancellation during the first, the
    // second is not started.
    if (token.IsCancellationRequested()) break;
    plat::Task<> play = UIUtil::PlayWhaleCapturedCutSceneAsync(token);
    co_await play;
  }
}

// --- game start ---------------------------------------------------------------------------------------------

void UIHome::OnClickFishingButton() {
  // Either flow blocks the button, so a quick second tap starts no further task.
  if (flows_->fishingButton || flows_->turboGame) return;
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIHome> self, plat::CancellationToken scope,
                                      plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> flow = self->OnClickFishingButtonImplAsync(linked.Token());
                                     co_await flow;
                                   }),
                    PageToken());
}

plat::Task<> UIHome::OnClickFishingButtonImplAsync(plat::CancellationToken token) {
  auto flows = flows_;
  // Tested again at the start of the work itself, because another flow may have raised a flag
  // between the tap and this point. The flags are held by a copy of their pointer, as the page may
  // vanish during the dialogs.
  if (flows->fishingButton || flows->turboGame) co_return;
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIHome> weak = WeakSelfOf(*this);
  auto projectService = services_.projectService;
  bool goInGame = false;
  {
    // The inner block sets how long the flag stays up. It is lowered at the closing brace, ahead
    // of the page change, and equally on each early return inside.
    HomeFlowFlag running(flows, &StartFlows::fishingButton);
    // This comes first, so a game that cannot start is reported before the player is asked to
    // choose a kind.
    const bool startable = co_await viewModel->CheckAndStartGameAsync(token);
    if (!startable) {
      // The alert tells the player why; the log says so too, also where no alert can be shown.
      plat::Debug::LogWarning("the fishing button: no game can start: " +
                              (viewModel->CannotStartGameMessage.empty() ? std::string("the server gave no reason")
                                                                         : viewModel->CannotStartGameMessage));
      plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
          kiv::KivLocalize::Str("HomeString", "FishingStartError"), viewModel->CannotStartGameMessage,
          kiv::KivLocalize::CommonStr("Ok"), "", token);
      (void)co_await alert;
      co_return;
    }
    if (viewModel->IsTurboGameAvailable) {
      if (const auto& select = viewModel->SelectDialogViewModel) {
        select->Title = kiv::KivLocalize::CommonStr("Confirmation");
        select->Content = kiv::KivLocalize::Str("HomeString", "TurboZavoDialogMessage");
        select->Option1Text = kiv::KivLocalize::Str("HomeString", "TurboZavoInactive");
        select->Option2Text = kiv::KivLocalize::Str("HomeString", "TurboZavoActive");
      }
      plat::Task<std::int64_t> dialog = UIUtil::OpenSelectDialogAsync(token);
      const std::int64_t choice = co_await dialog;
      // Option 2 is the turbo game and leaves by the state machine, option 1 goes on to the normal
      // game below. Any other result, such as a dialog closed without a choice, ends the flow with
      // no game.
      if (choice == kiv::Kiv::H("Option2")) {
        // The turbo state owns the flow from here; the flag stays up until it ends.
        if (auto self = weak.lock()) self->ChangeState(UIHomeStateConst::TurboGameStart, {}, true, false, true);
        co_return;
      }
      if (choice != kiv::Kiv::H("Option1")) co_return;
    }
    goInGame = true;
    if (projectService) {
      // The page changes only after the game play is prepared. An exception here leaves the
      // method, so the change below is not reached although goInGame is already true.
      plat::Task<> gamePlay = projectService->InitializeGamePlayAsync(token);
      co_await gamePlay;
    }
  }
  if (goInGame) kiv::KivPage::ChangePage(std::string(EventInGame), nullptr, true, false, false);
}

// Fades out, has the game settled, reports it and opens the result page. The page's own members
// are read before the first wait and afterwards just locals are used, so the flow does not need
// the page object to finish.
plat::Task<> UIHome::State_TurboGameStart(Machine&, std::any, plat::CancellationToken token) {
  auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  // Raised before the fade. From here until the end ChangeState refuses another turbo start and
  // the fishing button does nothing.
  HomeFlowFlag running(flows_, &StartFlows::turboGame);
  if (services_.cloudFadeViewModel) services_.cloudFadeViewModel->IsDisplayCountDownEnable = true;
  plat::Task<> fade = UIUtil::CloudFadeOutAsync(0.0f, 1.0f, nullptr, token);
  // The settlement begins when the clouds have closed, so the player does not see the home page
  // change beneath it.
  co_await fade;
  const auto outcome = co_await viewModel->DoTurboGameAsync(token);
  auto finish = std::make_shared<FinishGameApiResult>();
  finish->finishGame = outcome;
  // Has to come before the result is moved into the page parameter below, after which finish is
  // null.
  GameInfoService::SendInGameResultAnalytics(*finish);
  // The preparation belonged to the game just played. Dropping it keeps the next start from
  // reusing it.
  if (const auto& service = viewModel->PrepareService()) service->ClearPrepareStartingGameCache();
  auto parameter = std::make_shared<UIInGameResultPageParameter>();
  parameter->FinishGameApiResult = std::move(finish);
  kiv::KivPage::ChangePage(std::string(EventInGameResult), std::move(parameter), true, false, false);
}

// --- timers -------------------------------------------------------------------------------------------------

void UIHome::UpdateStamina(float deltaTime) {
  _updateStaminaInterval += deltaTime;
  if (_updateStaminaInterval < UpdateStaminaInterval) return;
  // Set to zero instead of reduced by the interval, so time beyond the limit is dropped and one
  // long frame causes a single update, not several in a row.
  _updateStaminaInterval = 0;
  const auto& viewModel = services_.viewModel;
  if (!viewModel) return;
  viewModel->UpdateStaminaDisplayMode();
  // One reading serves as the end of this step and, stored below, as the start of the next, so no
  // time is lost or counted twice between updates.
  const auto now = plat::DateTime::UtcNow();
  if (const auto& stamina = viewModel->StaminaInfoViewModel) {
    HomeStaminaRule::ApplyTick(*stamina, lastStaminaTick_, now);
    stamina->IsSetDeckTackle = viewModel->IsSetDeckTackle;
    stamina->IsHaveTackle = viewModel->IsHaveTackle;
    stamina->SetChanged();
  }
  // Stored even without a stamina model, so a model that appears later is not charged with the
  // whole time before it.
  lastStaminaTick_ = now;
}

void UIHome::UpdateCampaignBannerRotation(float deltaTime) {
  const auto& viewModel = services_.viewModel;
  // While one of these conditions stops the rotation the counted time stays as it is. With an
  // interval of 8 seconds, 5 seconds counted before leaving Idle leave 3 to go after the return.
  if (!viewModel || !IsCampaignBannerAreaShown() || viewModel->CampaignBanners.size() < 2 ||
      !CheckState(UIHomeStateConst::Idle))
    return;
  _campaignBannerRotationInterval += deltaTime;
  // Read at each update, so a changed setting takes effect in the running count. Without project
  // settings it is 8 seconds, or 16 updates of half a second.
  const float interval = services_.projectSettings ? services_.projectSettings->campaignBannerRotationIntervalSec : 8.0f;
  if (_campaignBannerRotationInterval < interval) return;
  _campaignBannerRotationInterval = 0;
  // The view model moves on first, because the display task reads the picture from it.
  viewModel->ShowNextCampaignBanner();
  StartPageTask(&UIHome::UpdateCampaignBannerDisplayAsync);
}

}  // namespace nerolu
