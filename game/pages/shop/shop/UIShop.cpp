/*
 * Runs the shop page as a stack of states over a list of cards. A buy press lets the view model
 * prepare the purchase, then pushes an alert, buy, buy-and-open or on-chain state with the card; a
 * decision in that state's dialog leads on to the next state, and the closing states clear the
 * stack. One hold of the flow latch travels with these pushes, so further presses are ignored
 * while a purchase runs. Store purchases leave this chain: their dialog state parks the hold, and
 * the store callbacks pick it up later. Coroutines keep a weak pointer and lock the page again
 * after a wait, because it may be gone by then. The state settings must be loaded before
 * StartMainUI can start the machine.
 */
#include "game/pages/shop/shop/UIShop.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/chain/KivWallet.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/settings/EvmChainSettings.h"
#include "framework/core/util/Kiv.h"
#include "framework/logic/statemachine/KivStateSettings.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/sound/KivSound.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/analytics/AnalyticsUtil.h"
#include "game/app/sound/CommonSoundEvent.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/shop/shop/UIShopMainViewModel.h"
#include "game/pages/shop/shop/UIShopStateConst.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialogViewModel.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialogViewModel.h"
#include "game/ui/dialog/shop/UITShopBuyDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Decimal.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

namespace {

using ShopConst = UIShopStateConst;

// Dialog results are compared with these two hashes. The openers' 0, for a cancelled wait or a
// dialog that could not be shown, matches neither and so counts as no choice.
constexpr std::int64_t kDecision = kiv::Kiv::H("Decision");
constexpr std::int64_t kCancel = kiv::Kiv::H("Cancel");

/// The card a state was pushed with (none for another parameter).
UIShop::Card ShopCardOf(const std::any& parameter) {
  // The pointer form of any_cast gives null instead of throwing, but it needs the exact type. A
  // CardPtr inside the parameter would not be found, which is why pushes convert to Card first.
  if (const auto* card = std::any_cast<UIShop::Card>(&parameter)) return *card;
  return nullptr;
}

std::shared_ptr<UIShopDetailInfoViewModel> ShopCardModel(const UIShop::Card& card) {
  return card ? card->CurrentViewModel() : nullptr;
}

/// The decimals of the chain's native token (18 while no chain is current).
int ShopNativeDecimals() {
  const auto chain = kiv::KivWallet::GetChainSettings();
  return chain ? chain->nativeTokenDecimals : 18;
}

/// The number in a store's price text ("$1,299.00" gives 1299.00; 0 when there is none).
plat::Decimal ShopStorePrice(const std::string& text) {
  std::string digits;
  // Currency signs, spaces and group commas drop out, and a minus counts only while nothing has
  // been kept before it. The cast is needed because isdigit is undefined for negative values, and
  // the bytes of a sign such as the yen's can be negative as plain char.
  for (const char c : text)
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || (c == '-' && digits.empty())) digits.push_back(c);
  return plat::Decimal::TryParse(digits).value_or(plat::Decimal{});
}

/// Gives a pull-to-refresh load's opened parts back on every exit: the list animation flag
/// (one overlay count) and the indicator's end when the load did not reach it.
class ShopRefreshGuard {
 public:
  explicit ShopRefreshGuard(std::shared_ptr<PullToRequestFunction> refresh) : refresh_(std::move(refresh)) {
    // The flag is counted, so this true must be matched by exactly one false. The destructor gives
    // it, also when the load throws or is cancelled.
    CommonListUtil::SetListAnimationForceEnd(true);
    if (refresh_) refresh_->StartLoading();
  }
  // A copy would run the destructor twice and give the same count back twice.
  ShopRefreshGuard(const ShopRefreshGuard&) = delete;
  ShopRefreshGuard& operator=(const ShopRefreshGuard&) = delete;
  ~ShopRefreshGuard() {
    CommonListUtil::SetListAnimationForceEnd(false);
    // forget: the indicator's closing animation runs on its own after a failed load
    if (refresh_) refresh_->EndLoading().Forget();
  }
  // Call this before awaiting EndLoading directly. Dropping the pointer keeps the destructor from
  // ending the same indicator a second time.
  void IndicatorEnded() noexcept { refresh_.reset(); }

 private:
  std::shared_ptr<PullToRequestFunction> refresh_;
};

/// Shows the hidden rows again on every exit of a reload.
class ShopRowsBack {
 public:
  // Holds the frame by shared pointer, so the rows can be switched on again even when the page
  // went away during the load. A missing frame makes both ends do nothing.
  explicit ShopRowsBack(std::shared_ptr<UICommonListFrame> frame) : frame_(std::move(frame)) {
    if (frame_) frame_->SetListItemDisplayOff();
  }
  ShopRowsBack(const ShopRowsBack&) = delete;
  ShopRowsBack& operator=(const ShopRowsBack&) = delete;
  ~ShopRowsBack() {
    if (frame_) frame_->SetListItemDisplayOn();
  }

 private:
  std::shared_ptr<UICommonListFrame> frame_;
};

}  // namespace

// Copies the configuration alone: the list frame link, the settings address and the actions.
// Members not named here start at their defaults, so a clone has to go through Inject and
// initialization itself before it can show anything.
UIShop::UIShop(const UIShop& other)
    : Cloneable(other),
      listFrame(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.listFrame, other)),
      stateSettings(other.stateSettings),
      Actions(other.Actions) {}

void UIShop::Inject(plat::di::IObjectResolver& resolver) {
  // A missing registration does not fail here. Without a view model InitializeMainUIAsync throws
  // later, without project settings the reload on return to the foreground is off, without the
  // wallet controller the countdown offset is 0, and without registered actions the present ones
  // stay.
  _viewModel = resolver.TryResolve<UIShopMainViewModel>();
  _projectSettings = resolver.TryResolve<ProjectSettings>();
  _localUserWalletController = resolver.TryResolve<LocalUserWalletController>();
  if (const auto actions = resolver.TryResolve<ShopPageActions>()) Actions = *actions;
}

void UIShop::OnDestroy() {
  // The frame is cleared and the store callbacks are taken off before the base class tears down.
  // The view model is shared, so it may outlive the page and must not keep handlers for it.
  if (const auto frame = listFrame.Get(*this)) frame->Clear();
  if (_viewModel) {
    _viewModel->OnIapPurchaseCompleteCallback = nullptr;
    _viewModel->OnIapPurchaseFailedCallback = nullptr;
    _viewModel->OnIapServerValidateFailedCallback = nullptr;
  }
  kiv::UIMainBase::OnDestroy();
}

// --- opening and leaving ----------------------------------------------------------------------------

plat::Task<> UIShop::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                           plat::CancellationToken token) {
  // The view model and the settings address are copied into locals because the page may be
  // destroyed during a wait. After the first co_await, members are reached through a freshly
  // locked pointer.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the shop page has no view model");
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  const std::string settingsAddress = stateSettings;
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  if (!settingsAddress.empty()) {
    plat::Task<kiv::AddressableController::AssetHandle<kiv::KivStateSettings>> load =
        kiv::AddressableController::LoadAssetAsync<kiv::KivStateSettings>(settingsAddress, token);
    const auto handle = co_await load;
    // The settings are copied out of the handle because the asset is unloaded on the next line.
    // The page then owns data that no longer depends on the loaded asset.
    auto settings = std::make_shared<const kiv::KivStateSettings>(*handle.Result());
    kiv::AddressableController::UnLoadAsset(handle);
    const auto self = weak.lock();
    if (!self) co_return;
    self->_loadedStateSettings = std::move(settings);
    // This creates the machine without starting it. StartMainUI does that later, and a store
    // purchase that completes in between waits for it in StoreCompleteAsync.
    self->InitState(token);
  }
  // Each call hands the page one count of the loading overlay; with the page gone, the
  // handler still closes it.
  viewModel->OnIapPurchaseCompleteCallback = [weak](const IapPurchaseManager::Product& product,
                                                    const BuyShopItemEntity& plain,
                                                    const std::optional<BuyAndOpenShopItemEntity>& opened) {
    // A locked pointer shows just that the object still exists. IsAlive is asked as well, so that
    // a page already destroyed but still referenced starts no work.
    if (const auto page = weak.lock(); page && page->IsAlive())
      page->OnIapPurchaseCompleteCallback(product, plain, opened);
    else
      kiv::KivUI::CloseLoading(false);
  };
  viewModel->OnIapPurchaseFailedCallback = [weak](const IapPurchaseManager::Product& product,
                                                  IapPurchaseManager::FailureReason reason) {
    if (const auto page = weak.lock(); page && page->IsAlive())
      page->OnIapPurchaseFailedCallback(product, reason);
    else
      kiv::KivUI::CloseLoading(false);
  };
  viewModel->OnIapServerValidateFailedCallback = [weak](const std::string& code) {
    if (const auto page = weak.lock(); page && page->IsAlive())
      page->OnIapServerValidateFailedCallback(code);
    else
      kiv::KivUI::CloseLoading(false);
  };
  CommonListUtil::SetListAnimationForceEnd(false);

  // The store callbacks are set before this load because it can settle an earlier receipt, which
  // would call them right away.
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    // The list frame and the footer initialize side by side and are awaited together. A part that
    // is not there adds no task.
    std::vector<plat::Task<>> parts;
    if (const auto frame = self->listFrame.Get(*self); frame && viewModel->ListFrameViewModel)
      parts.push_back(frame->InitializeAsync(viewModel->ListFrameViewModel, token));
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // The handlers go on after the load, because ShowCards walks the rows the view model holds at
    // this moment.
    if (viewModel->ListFrameViewModel) viewModel->ListFrameViewModel->OnSelectAction = self->SelectAction();
    self->ShowCards();
    self->_currentShopDetailInfo.reset();
    if (const auto frame = self->listFrame.Get(*self)) {
      const auto lists = frame->CommonLists();
      // Pull to refresh comes from the first list. With no lists, or a null first one, the pointer
      // is null and no listener is added.
      self->_shopRefreshFunction = !lists.empty() && lists.front() ? lists.front()->RefreshFunction() : nullptr;
      if (const auto refresh = self->_shopRefreshFunction) {
        // The listener is stored inside the refresh function itself. Capturing a shared pointer to
        // it there would make the object own itself and never be freed.
        const std::weak_ptr<PullToRequestFunction> weakRefresh = refresh;
        refresh->OnRefresh().AddListener([weak, weakRefresh] {
          if (const auto page = weak.lock()) page->RefreshItems(weakRefresh.lock());
        });
      }
    }
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // The lock is held during this wait on purpose: the awaited coroutine is a member of the page
    // and needs it alive until it finishes.
    plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
    co_await bind;
  }
  // The rows laid out by now: their cards' buy buttons are hooked.
  if (const auto self = weak.lock()) self->WireBuyButtons();
  const auto self = weak.lock();
  if (!self) co_return;
  // The movie comes last, when the list is bound and its buttons work. Initialization does not
  // complete until the movie has ended.
  plat::Task<> movie = self->PlayShopPromotionMovieIfNeededAsync(token);
  co_await movie;
}

plat::Task<> UIShop::TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) {
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(std::move(nextPageName), std::move(pageName), std::move(token));
  co_await base;
}

// Without loaded state settings there is no machine, and this does nothing.
void UIShop::StartMainUI() { StartState(); }

void UIShop::OnEnterForeGround(float backGroundTimeSec) {
  UIMainBase::OnEnterForeGround(backGroundTimeSec);
  // The reload runs only while the list state is current, so returning from the background does
  // not rebuild the list underneath a dialog or a payment.
  if (!CheckState(ShopConst::SelectList)) return;
  // The limit itself does not count: with a limit of 300 seconds, 300 in the background keeps the
  // list and 301 reloads it.
  if (!_projectSettings || backGroundTimeSec <= _projectSettings->reloadBackGroundTimeSec) return;
  ReloadAsync(PageCancelToken);
}

// --- the list ---------------------------------------------------------------------------------------

UICommonListBase::SelectAction UIShop::SelectAction() {
  // The action is stored in the list's view models, so it holds the page weakly; a strong capture
  // could keep the page alive from its own list. A tap after the page is gone completes at once.
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  return [weak](CardPtr card, bool isLong, CardPtr previous) {
    const auto page = weak.lock();
    if (!page) return plat::Task<>::CompletedTask();
    return page->OnSelectShopList(std::move(card), isLong, std::move(previous));
  };
}

// Puts the buy handler on the row view models, not on the visible components. It has to run again
// after a reload, since the new rows may be new objects without a handler.
void UIShop::ShowCards() {
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  for (const auto& row : viewModel->ShopListViewModel) {
    if (!row || !row->DetailInfo) continue;
    row->DetailInfo->OnBuyButtonClicked = [weak](Card card) -> plat::Task<> {
      const auto page = weak.lock();
      if (!page) return plat::Task<>::CompletedTask();
      return page->OnClickBuyButton(std::move(card));
    };
  }
}

// Connects the buttons of the card components to their own click method, which is separate from
// the row handlers ShowCards sets. It may be called repeatedly: cards already recorded in
// wiredCards_ are skipped, because a second listener would report one press twice.
void UIShop::WireBuyButtons() {
  const auto frame = listFrame.Get(*this);
  if (!frame) return;
  // Cards destroyed since the last call are removed first, so the record does not grow with the
  // number of reloads.
  wiredCards_.erase(std::remove_if(wiredCards_.begin(), wiredCards_.end(),
                                   [](const std::weak_ptr<UIShopDetailInfo>& c) { return c.expired(); }),
                    wiredCards_.end());
  // The true includes inactive children, so cards that are hidden at the moment get their listener
  // too.
  for (const auto& card : frame->gameObject().GetComponentsInChildren<UIShopDetailInfo>(true)) {
    if (!card) continue;
    const bool wired = std::any_of(wiredCards_.begin(), wiredCards_.end(),
                                   [&](const std::weak_ptr<UIShopDetailInfo>& c) { return c.lock() == card; });
    if (wired) continue;
    const auto buy = card->BuyButton();
    const auto control = buy ? buy->buyButton.Get(*buy) : nullptr;
    const auto button = control ? control->Button() : nullptr;
    // A card without a button yet is left out of the record, so the next call tries it again.
    if (!button) continue;
    wiredCards_.push_back(card);
    // The button belongs to the card, so a strong pointer in its listener would form a cycle that
    // keeps the card alive.
    const std::weak_ptr<UIShopDetailInfo> weakCard = card;
    button->onClick().AddListener([weakCard] {
      if (const auto shown = weakCard.lock()) shown->OnClickBuyButton();
    });
  }
}

// Fetches the shop items again and rebuilds the list behind hidden rows. The scroll position is
// saved before anything changes and restored at the end, so the player stays at the same place.
// The reward states and the foreground return both use it.
plat::Task<> UIShop::ReloadShopAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  SaveCurrentScrollPosition();
  {
    // This inner scope decides when the rows come back: after the waiting frames and before the
    // buttons are wired and the list scrolled, or at once when the load throws or the page is
    // gone.
    ShopRowsBack rows(listFrame.Get(*this));
    plat::Task<> load = viewModel->OnShopItemsApiAsync(true, token);
    co_await load;
    {
      const auto self = weak.lock();
      if (!self) co_return;
      if (const auto frame = self->listFrame.Get(*self)) {
        CommonListRows data = CommonListRows::Of(viewModel->ShopListViewModel);
        if (viewModel->ListFrameViewModel) viewModel->ListFrameViewModel->OnSelectAction = self->SelectAction();
        frame->ChangeDisplayType(CommonListType::Shop, std::move(data), self->SelectAction(), false);
      }
      self->ShowCards();
    }
    // The rebuilt rows get some frames to be laid out while they are still hidden. The card
    // components that WireBuyButtons looks for appear in this time.
    for (int i = 0; i < ListLoadDelayFrameCount; ++i) co_await plat::NextFrame(token);
  }
  if (const auto self = weak.lock()) {
    self->WireBuyButtons();
    self->RestoreScrollPosition();
  }
}

void UIShop::ReloadAsync(plat::CancellationToken token) {
  // The task holds the page weakly and runs in the view's task scope, so the caller does not wait
  // for it.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIShop> self, plat::CancellationToken scope,
                                      plat::CancellationToken given) -> plat::Task<> {
                                     // The reload stops when either the view's scope or the given
                                     // token is cancelled. The linked source is a local of this
                                     // coroutine, so it has to await the reload here to keep the
                                     // source alive for the whole run.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, given});
                                     plat::Task<> reload = self->ReloadShopAsync(linked.Token());
                                     co_await reload;
                                   }),
                    std::move(token));
}

// Starts the pull-to-refresh load in the view's task scope, under both that scope's token and the
// page's. A refresh function that has expired arrives as null, which DataLoadingAsync accepts.
void UIShop::RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIShop> self, plat::CancellationToken scope, plat::CancellationToken page,
                                      std::shared_ptr<PullToRequestFunction> refresh) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> load = self->DataLoadingAsync(std::move(refresh), linked.Token());
                                     co_await load;
                                   }),
                    PageCancelToken, refreshFunction);
}

// Does the same work as ReloadShopAsync for a pull by the player: the rows stay visible, list
// animations are forced to end, and the refresh indicator runs during the load.
plat::Task<> UIShop::DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  SaveCurrentScrollPosition();
  {
    ShopRefreshGuard guard(refreshFunction);
    plat::Task<> load = viewModel->OnShopItemsApiAsync(true, token);
    co_await load;
    if (refreshFunction) {
      // From here this coroutine ends the indicator itself. The guard lets go before the wait, so
      // a cancellation during the closing animation does not end the indicator again.
      guard.IndicatorEnded();
      plat::Task<> end = refreshFunction->EndLoading();
      co_await end;
    }
    {
      const auto self = weak.lock();
      // Leaving here still passes through the guard, so the animation flag is given back even
      // though the page is gone.
      if (!self) co_return;
      if (const auto frame = self->listFrame.Get(*self)) {
        CommonListRows data = CommonListRows::Of(viewModel->ShopListViewModel);
        if (viewModel->ListFrameViewModel) viewModel->ListFrameViewModel->OnSelectAction = self->SelectAction();
        frame->ChangeDisplayType(CommonListType::Shop, std::move(data), self->SelectAction(), false);
      }
      self->ShowCards();
    }
    // One frame lets the new rows be laid out while the animation flag is still raised. The guard
    // lowers it at the end of this scope.
    co_await plat::NextFrame(token);
  }
  if (const auto self = weak.lock()) {
    self->WireBuyButtons();
    self->RestoreScrollPosition();
  }
}

void UIShop::SaveCurrentScrollPosition() {
  const auto frame = listFrame.Get(*this);
  // Without a frame the saved position is 0, the same value a list would be given to start from.
  _savedScrollPosition = frame ? frame->GetCurrentListScrollPosition() : 0.0f;
}

void UIShop::RestoreScrollPosition() {
  const auto frame = listFrame.Get(*this);
  // Zero is restored like any position above it, and a negative value is skipped. The frame
  // applies the position with a delay, so this returns before the list has moved.
  if (frame && _savedScrollPosition >= 0.0f) frame->SetCurrentListScrollPositionDelayed(_savedScrollPosition);
}

plat::Task<> UIShop::PlayShopPromotionMovieIfNeededAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  // The played flag comes from the view model, and a true answer ends the method before anything
  // is stored or shown.
  plat::Task<bool> played = viewModel->IsShopPromotionPlayedAsync(token);
  if (co_await played) co_return;
  // Stored first: a visit that ends during the movie does not show it again.
  plat::Task<> save = viewModel->SaveShopPromotionPlayedAsync(token);
  co_await save;
  UIFullScreenMovieCutSceneParameter movie;
  movie.VideoAddress = std::string(PromotionVideoAddress);
  // Neither sound callback captures the page, so the home music can come back even if the page
  // closes during the movie.
  movie.OnPlayStartAction = [] { kiv::KivSound::StopBgm(); };
  movie.OnPlayFinishAction = [] {
    // forget: the home music starts on its own
    CommonSoundEvent::PlayAsync(CommonSoundEventEnum::HomeBgm).Forget();
  };
  // The function is copied into this coroutine because Actions belongs to the page, which may be
  // destroyed while the movie runs.
  const auto play = Actions.PlayFullScreenMovie;
  if (!play) co_return;
  plat::Task<> run = play(std::move(movie), token);
  co_await run;
}

// --- presses ----------------------------------------------------------------------------------------

void UIShop::PushWithFlow(std::int64_t state, std::any parameter, std::optional<DetailFlowLatch::Hold> hold) {
  // Pushes a state together with a latch hold, which the state fetches with TakeHandedHold. A
  // caller without a hold gets one if the latch is free; if another flow has it, the state is
  // pushed anyway, without a hold. That is the path of a store receipt that no buy dialog of this
  // visit started.
  if (!hold) hold = flowLatch_.TryHold();
  if (hold)
    flowLatch_.PushWithHold(std::move(*hold), [&] { PushState(state, std::move(parameter)); });
  else
    PushState(state, std::move(parameter));
}

plat::Task<> UIShop::OnClickBuyButton(Card card) {
  const auto viewModel = _viewModel;
  const auto cardVm = ShopCardModel(card);
  if (!viewModel || !cardVm) co_return;
  // The hold is taken before the server is asked, so a second tap during that wait is refused and
  // does not prepare another purchase.
  auto hold = flowLatch_.TryHold();
  if (!hold) co_return;  // a purchase flow of the page runs
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  // Kept for store purchases, whose completion arrives through a callback that does not carry the
  // card. StoreCompleteAsync reads it back.
  _currentShopDetailInfo = card;
  const bool useTicket = cardVm->CanUseTicket();
  plat::Task<> prepare = viewModel->OnPrepareBuyingShopItemApiAsync(cardVm->Id, useTicket, PageCancelToken);
  co_await prepare;
  const auto self = weak.lock();
  if (!self) co_return;
  // The order of the tests matters. A refusal wins over everything, and buy-and-open wins over
  // on-chain: a card with BuyAndOpen set goes to the buy-and-open dialog even if IsOnChain is true
  // as well. The prepare call above must have finished, since it is what these answers follow
  // from.
  if (!viewModel->IsBuyAbleSelectedItem)
    self->PushWithFlow(ShopConst::ShowAlertDialog, {}, std::move(hold));
  else if (cardVm->BuyAndOpen)
    self->PushWithFlow(ShopConst::ShowBuyAndOpenDialog, card, std::move(hold));
  else if (viewModel->IsOnChain)
    self->PushWithFlow(ShopConst::ShowOnChainPayDialog, card, std::move(hold));
  else
    self->PushWithFlow(ShopConst::ShowBuyDialog, card, std::move(hold));
}

// A tap on the row itself opens the plain buy dialog without the prepare step that a press on the
// buy button makes.
plat::Task<> UIShop::OnSelectShopList(CardPtr component, bool, CardPtr) {
  auto hold = flowLatch_.TryHold();
  if (!hold) co_return;
  // A component of another kind casts to null. The state is still pushed, finds no card model and
  // pops itself.
  PushWithFlow(ShopConst::ShowBuyDialog, Card(std::dynamic_pointer_cast<UIShopDetailInfo>(component)), std::move(hold));
}

// --- states -----------------------------------------------------------------------------------------

plat::Task<> UIShop::State_SelectList(Machine&, std::any, plat::CancellationToken) { co_return; }

plat::Task<> UIShop::State_ShowBuyDialog(Machine&, std::any parameter, plat::CancellationToken token) {
  return BuyDialogStateAsync(std::move(parameter), false, std::move(token));
}

plat::Task<> UIShop::State_ShowBuyAndOpenDialog(Machine&, std::any parameter, plat::CancellationToken token) {
  return BuyDialogStateAsync(std::move(parameter), true, std::move(token));
}

plat::Task<> UIShop::BuyDialogStateAsync(std::any parameter, bool buyAndOpen, plat::CancellationToken token) {
  // The handed hold is taken before anything else, so this state owns it on each way out, the
  // early return included.
  auto hold = flowLatch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  const Card card = ShopCardOf(parameter);
  const auto cardVm = ShopCardModel(card);
  const auto dialog = viewModel ? viewModel->ShopBuyDialogViewModel : nullptr;
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  // There is nothing to show without a model, a card and a dialog, so the state removes itself and
  // the page is back at the state below.
  if (!viewModel || !cardVm || !dialog) {
    PopState();
    co_return;
  }
  const bool store = cardVm->IsIap;
  const std::weak_ptr<UIShopMainViewModel> weakModel = viewModel;
  // The view model owns the dialog model that stores this action, so a strong capture of the view
  // model would be a cycle. Two flags pick one of four calls: a store product with buy-and-open
  // goes to OnBuyAndOpenIapProductRequestAsync, a plain shop item to OnBuyShopItemApiAsync.
  dialog->BuyShopItemApiAction = [weakModel, store, buyAndOpen](ShopItemId id, plat::CancellationToken decisionToken) {
    const auto model = weakModel.lock();
    if (!model) return plat::Task<>::CompletedTask();
    if (store)
      return buyAndOpen ? model->OnBuyAndOpenIapProductRequestAsync(id, std::move(decisionToken))
                        : model->OnBuyIapProductRequestAsync(id, std::move(decisionToken));
    return buyAndOpen ? model->OnBuyAndOpenShopItemApiAsync(id, std::move(decisionToken))
                      : model->OnBuyShopItemApiAsync(id, std::move(decisionToken));
  };
  // The action and the card are set before SetChanged and before the dialog opens, because the
  // dialog model is shared and may still hold the previous purchase.
  dialog->ShopDetailInfoViewModel = cardVm;
  dialog->SetChanged();
  std::int64_t result = 0;
  if (const auto open = Actions.OpenTShopBuyDialog) {
    plat::Task<std::int64_t> wait = open(token);
    result = co_await wait;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  if (result == kCancel) {
    self->PopState();
    co_return;
  }
  if (result != kDecision) co_return;
  // For a store product the decision is not the end of the purchase; the outcome arrives in one of
  // the store callbacks. The hold is parked in storeHold_ until then, which blocks new presses and
  // also marks the purchase as started by the user.
  if (store) {
    // The state stays stacked until a store handler pushes the reward state.
    self->storeHold_ = std::move(hold);
    co_return;
  }
  // Reached only for items that are not store products; those are reported from
  // StoreCompleteAsync, once the store has confirmed them.
  AnalyticsUtil::SendShopBuyZavoEvent(cardVm->BuyButtonViewModel ? cardVm->BuyButtonViewModel->PriceValue : std::string(),
                                      std::to_string(cardVm->Id.Value));
  // The balances are read again before the reward state is pushed, so the header is up to date
  // when the reward plays. A failure here means no reward state follows.
  plat::Task<> header = viewModel->OnGetHeaderInfoApiAsync(token);
  co_await header;
  if (const auto shown = weak.lock())
    shown->PushWithFlow(buyAndOpen ? ShopConst::ShowOpenRewards : ShopConst::ShowRewards, card, std::move(hold));
}

plat::Task<> UIShop::State_ShowAlertDialog(Machine&, std::any, plat::CancellationToken token) {
  // The hold stays a local until the alert has closed, so presses made meanwhile start no second
  // flow.
  const auto hold = flowLatch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  if (viewModel && viewModel->AlertZavoButtonDialogViewModel) {
    viewModel->AlertZavoButtonDialogViewModel->Title = kiv::KivLocalize::Str("ShopString", "Caution");
    viewModel->AlertZavoButtonDialogViewModel->SetChanged();
  }
  if (const auto open = Actions.OpenAlertZavoButtonDialog) {
    // The result is dropped because there is nothing to decide: however the alert closes, the page
    // goes back to the list.
    plat::Task<std::int64_t> wait = open(token);
    (void)co_await wait;
  }
  if (const auto self = weak.lock()) self->AllPopState();
}

plat::Task<> UIShop::State_ShowRewards(Machine&, std::any, plat::CancellationToken token) {
  const auto hold = flowLatch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  // The push that started this state ends first.
  co_await plat::Yield(plat::PlayerLoopTiming::Update, token);
  // The cut scene starts the reload from its own callback, so the task lives in a shared slot that
  // both the callback and this coroutine can reach. It starts out completed, and the wait further
  // down passes at once if the callback never runs.
  auto reload = std::make_shared<plat::Task<>>(plat::Task<>::CompletedTask());
  const auto scene = viewModel->RewardsCutSceneViewModel;
  if (scene) {
    scene->UrlImageData = viewModel->BuyItemUrlImageViewModel;
    if (const auto footer = UIUtil::GetPageFooter()) scene->TackleIconPosition = footer->GetTackleListButtonPos();
    // Reloading during the scene hides the rebuild of the list behind the animation.
    scene->OnPlayAction = [weak, reload, token] {
      if (const auto page = weak.lock()) *reload = page->ReloadShopAsync(token);
    };
    scene->SetChanged();
  }
  if (const auto play = Actions.PlayRewardsCutScene) {
    plat::Task<> run = play(token);
    co_await run;
  }
  // The scene model is shared, so the callback is removed before the next play could run it with
  // this state's token.
  if (scene) scene->OnPlayAction = nullptr;
  // The scene may end before the reload does. Waiting here keeps the latch held and the state
  // stacked until the list is current, and it is also where an error of the reload comes out.
  co_await *reload;
  if (const auto self = weak.lock()) self->AllPopState();
}

plat::Task<> UIShop::State_ShowOpenRewards(Machine&, std::any parameter, plat::CancellationToken token) {
  const auto hold = flowLatch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  const Card card = ShopCardOf(parameter);
  co_await plat::Yield(plat::PlayerLoopTiming::Update, token);
  const auto scene = viewModel->BuyAndOpenCutSceneViewModel;
  if (!scene) throw std::logic_error("the shop page has no buy-and-open cut scene");
  // The scene model is reused between purchases. Without this reset, a Recycle choice from the
  // last scene would recycle the new purchase too.
  scene->UserAction = BuyAndOpenUserAction::None;
  auto reload = std::make_shared<plat::Task<>>(plat::Task<>::CompletedTask());
  // Works with the same shared slot as in State_ShowRewards, but the reload starts when the scene
  // changes its timeline.
  scene->OnChangeTimelineAction = [weak, reload, token] {
    if (const auto page = weak.lock()) *reload = page->ReloadShopAsync(token);
  };
  if (const auto footer = UIUtil::GetPageFooter()) scene->TackleIconPosition = footer->GetTackleListButtonPos();
  const auto cardVm = ShopCardModel(card);
  // The bonus picture needs a bonus with a non-empty image address and a card that shows the icon
  // to start from. Otherwise the field is cleared, or a bonus from an earlier purchase would
  // appear again.
  if (card && cardVm && cardVm->Bonus && cardVm->Bonus->imageUrl && !cardVm->Bonus->imageUrl->empty() &&
      card->HasBonusIcon()) {
    scene->BonusUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(*cardVm->Bonus->imageUrl);
    scene->BonusStartPosition = card->BonusIconPosition();
  } else {
    scene->BonusUrlImageViewModel = nullptr;
  }
  scene->SetChanged();
  if (const auto play = Actions.PlayBuyAndOpenCutScene) {
    plat::Task<> run = play(token);
    co_await run;
  }
  scene->OnChangeTimelineAction = nullptr;
  if (scene->UserAction == BuyAndOpenUserAction::Recycle) {
    // RecycleWhat selects which id the purchase left behind: the tackle's, the item's, or the
    // ticket's for any other value.
    const std::string idText = viewModel->RecycleWhat == ERecycleWhat::TACKLE ? viewModel->BuyTackleId.Value.value_or("")
                               : viewModel->RecycleWhat == ERecycleWhat::ITEM ? viewModel->BuyItemId.Value.value_or("")
                                                                              : viewModel->BuyTicketId;
    // The id is kept as text and sent as a number, so "42" becomes 42. An id that is missing reads
    // as empty text, on which stoull throws, and the recycle call is then not made.
    const std::uint64_t id = std::stoull(idText);
    plat::Task<> recycle = viewModel->OnRecycleApiAsync(viewModel->RecycleWhat, id, token);
    co_await recycle;
    const auto header = UIUtil::GetPageHeader();
    // The increase is registered before the new balances are fetched and started after they have
    // arrived, so the animation runs towards the fresh amount.
    if (header) header->PlayIncreaseAnimation(ETokenType::UT, scene->RecycleValue);
    try {
      plat::Task<> balances = viewModel->OnGetHeaderInfoApiAsync(token);
      co_await balances;
      if (header) header->StartPendingIncreaseAnimations();
    } catch (const plat::OperationCanceledException&) {
      // A cancelled fetch must not leave an increase waiting for some later refresh of the header.
      // The exception goes on, so the state still ends as cancelled.
      if (header) header->ClearPendingIncreaseAnimations();
      throw;
    }
  }
  co_await *reload;
  if (const auto self = weak.lock()) self->AllPopState();
}

// --- on-chain payment -------------------------------------------------------------------------------

plat::Task<> UIShop::State_ShowOnChainPayDialog(Machine&, std::any parameter, plat::CancellationToken token) {
  auto hold = flowLatch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  const Card card = ShopCardOf(parameter);
  const auto cardVm = ShopCardModel(card);
  const auto dialog = viewModel ? viewModel->ShopBuyDialogViewModel : nullptr;
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  // The push that started this state finishes first; the pops and pushes below then do not run
  // inside it.
  co_await plat::Yield(plat::PlayerLoopTiming::Update, token);
  if (!weak.lock()) co_return;
  // The wallet is checked before any dialog opens, because the payment needs one. After the alert
  // this state alone is popped.
  if (!LocalUserWalletUtil::IsWalletCreated()) {
    if (const auto open = Actions.OpenAlert) {
      plat::Task<std::int64_t> alert = open(kiv::KivLocalize::Str("SettingProfileString", "NoWallet"),
                                            kiv::KivLocalize::Str("SettingProfileString", "NoWalletDialogMessage"),
                                            kiv::KivLocalize::CommonStr("Ok"), token);
      (void)co_await alert;
    }
    if (const auto self = weak.lock()) self->PopState();
    co_return;
  }
  if (!viewModel || !cardVm || !dialog) {
    if (const auto self = weak.lock()) self->PopState();
    co_return;
  }
  const std::weak_ptr<UIShopMainViewModel> weakModel = viewModel;
  // This decision calls the on-chain variant of the purchase. The confirmation state that follows
  // expects a PayRequest in the view model and leaves at once without one.
  dialog->BuyShopItemApiAction = [weakModel](ShopItemId id, plat::CancellationToken decisionToken) {
    const auto model = weakModel.lock();
    if (!model) return plat::Task<>::CompletedTask();
    return model->OnBuyShopItemOnChainApiAsync(id, std::move(decisionToken));
  };
  dialog->ShopDetailInfoViewModel = cardVm;
  dialog->SetChanged();
  std::int64_t result = 0;
  if (const auto open = Actions.OpenTShopBuyDialog) {
    plat::Task<std::int64_t> wait = open(token);
    result = co_await wait;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  if (result == kCancel) {
    self->PopState();
    co_return;
  }
  // The hold moves on with the card, so the latch stays closed between the two dialogs.
  if (result == kDecision) self->PushWithFlow(ShopConst::ShowOnChainPayConfirmDialog, card, std::move(hold));
}

plat::Task<> UIShop::State_ShowOnChainPayConfirmDialog(Machine&, std::any parameter, plat::CancellationToken token) {
  auto hold = flowLatch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  const Card card = ShopCardOf(parameter);
  const auto cardVm = ShopCardModel(card);
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  co_await plat::Yield(plat::PlayerLoopTiming::Update, token);
  if (!weak.lock()) co_return;
  const auto dialog = viewModel ? viewModel->MarketConfirmationDialogViewModel : nullptr;
  if (!viewModel || !dialog || !viewModel->PayRequest) {
    if (viewModel) viewModel->PayRequest.reset();
    if (const auto self = weak.lock()) self->PopState();
    co_return;
  }
  // A copy, because the model's request can be reset while this coroutine waits for the fee
  // estimate.
  const PayRequest request = *viewModel->PayRequest;
  dialog->Content = cardVm ? cardVm->Title : std::string();
  // The amount is in the token's smallest unit and is scaled down for display: with 18 decimals,
  // 1500000000000000000 becomes 1.5.
  dialog->Price = kiv::chain::ScaleDown(kiv::chain::ToBig(request.Amount), ShopNativeDecimals());
  kiv::TransactionFeeReply fee;
  try {
    plat::Task<kiv::TransactionFeeReply> estimate = LocalUserWalletUtil::GetPayAsyncTransactionFeeAsync(request, token);
    fee = co_await estimate;
  } catch (const plat::OperationCanceledException&) {
    throw;
  } catch (const std::exception& e) {
    // A wallet that cannot estimate shows why; the dialog then offers only cancel.
    fee.ErrorMessage = e.what();
  }
  dialog->GasFee = fee.TransactionFee;
  dialog->ErrorMessage = fee.ErrorMessage.value_or(std::string());
  // An unsuccessful estimate that brings no text of its own still gets a message, so the dialog
  // does not show a missing fee without a reason.
  if (fee.Result != kiv::GetGasResult::Success && dialog->ErrorMessage.empty())
    dialog->ErrorMessage = "The network fee could not be estimated.";
  try {
    dialog->SendAddressResult = LocalUserWalletUtil::GetContractAddress(EContractKind::SHOP_SERVICE);
  } catch (const std::exception& e) {
    // No contract table (no wallet service): nothing can be paid, the dialog says why.
    dialog->SendAddressResult.clear();
    // An earlier fee error is kept; the contract error fills the field only when it is still
    // empty.
    if (dialog->ErrorMessage.empty()) dialog->ErrorMessage = e.what();
  }
  dialog->ExpirationDate = request.GetDeadlineDateTime();
  dialog->IsCountDown = true;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    const auto settings =
        self->_localUserWalletController ? self->_localUserWalletController->LocalUserWalletSettings() : nullptr;
    // Without wallet settings the countdown runs with no offset, straight to the request's
    // deadline.
    dialog->CountDownOffsetTimeSec = settings ? settings->marketConfirmationDialogCountDownOffsetTimeSec : 0;
  }
  const std::weak_ptr<UIShopMainViewModel> weakModel = viewModel;
  // The payment answers with a text for the dialog. The view model is held weakly because it owns
  // this dialog model; once it is gone, the answer is a message and no payment is started.
  dialog->OnDecisionFuncAsync = [weakModel](plat::CancellationToken decisionToken) -> plat::Task<std::string> {
    const auto model = weakModel.lock();
    if (!model) return plat::Task<std::string>::FromResult(std::string("The shop page has closed."));
    return model->OnBuyShopItemOnChainPayApiAsync(std::move(decisionToken));
  };
  dialog->SetChanged();
  std::int64_t result = 0;
  if (const auto open = Actions.OpenMarketConfirmationDialog) {
    plat::Task<std::int64_t> wait = open(token);
    result = co_await wait;
  }
  // The action is removed as soon as the dialog has closed, whatever the result, so the shared
  // model keeps no way to start this payment later.
  dialog->OnDecisionFuncAsync = nullptr;
  const auto self = weak.lock();
  if (!self) co_return;
  if (result == kCancel) {
    // Clearing the request means a cancelled payment cannot be confirmed again; a new attempt has
    // to start from the list.
    viewModel->PayRequest.reset();
    // Back to the list: the finished buy state below goes too, or every cancelled payment
    // would leave one more state on the stack.
    self->AllPopState();
    co_return;
  }
  if (result != kDecision) co_return;
  // The price reported is the scaled one shown in the dialog, such as 1.5, not the raw amount. A
  // missing card gives an empty id.
  AnalyticsUtil::SendShopBuyEthEvent(dialog->Price, VersionInfoUtil::GetEthUsdRate(),
                                     cardVm ? std::to_string(cardVm->Id.Value) : std::string());
  self->PushWithFlow(ShopConst::ShowOnChainPayCompleteDialog, card, std::move(hold));
}

plat::Task<> UIShop::State_ShowOnChainPayCompleteDialog(Machine&, std::any parameter, plat::CancellationToken token) {
  const auto hold = flowLatch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const auto cardVm = ShopCardModel(ShopCardOf(parameter));
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  co_await plat::Yield(plat::PlayerLoopTiming::Update, token);
  if (!weak.lock()) co_return;
  // The balances are refreshed first, so the header already shows the result of the payment when
  // the completion dialog opens.
  plat::Task<> header = viewModel->OnGetHeaderInfoApiAsync(token);
  co_await header;
  if (viewModel->MarketPurchaseDialogViewModel) {
    viewModel->MarketPurchaseDialogViewModel->ItemName = cardVm ? cardVm->Title : std::string();
    viewModel->MarketPurchaseDialogViewModel->SetChanged();
  }
  if (const auto open = Actions.OpenMarketPurchaseDialog) {
    plat::Task<std::int64_t> wait = open(token);
    (void)co_await wait;
  }
  {
    // The lock lasts for the whole reload, because ReloadShopAsync runs on the page. The scope
    // ends before the page is locked afresh for the final pop.
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> reload = self->ReloadShopAsync(token);
    co_await reload;
  }
  if (const auto self = weak.lock()) self->AllPopState();
}

// --- store handlers ---------------------------------------------------------------------------------

void UIShop::OnIapPurchaseCompleteCallback(const IapPurchaseManager::Product& product, const BuyShopItemEntity& plain,
                                           const std::optional<BuyAndOpenShopItemEntity>& opened) {
  // The arguments are references that may end with this call, so they are captured by value for
  // the task that outlives it.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [product, plain, opened](plat::WeakRef<UIShop> self, plat::CancellationToken scope,
                                                            plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> run = self->StoreCompleteAsync(product, plain, opened, linked.Token());
                                     co_await run;
                                   }),
                    PageCancelToken);
}

plat::Task<> UIShop::StoreCompleteAsync(IapPurchaseManager::Product product, BuyShopItemEntity plain,
                                        std::optional<BuyAndOpenShopItemEntity> opened, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  // The purchase's overlay count closes on every exit, a failed result fetch too.
  struct OverlayBack {
    bool open = true;
    ~OverlayBack() {
      if (open) kiv::KivUI::CloseLoading(false);
    }
  } overlay;
  // std::exchange leaves storeHold_ truly empty. A plain move would leave the optional with a
  // moved-from value, and EndStorePurchase, which tests has_value, would later take an unrelated
  // failure for the user's purchase.
  std::optional<DetailFlowLatch::Hold> hold = std::exchange(storeHold_, std::nullopt);
  if (!viewModel) co_return;
  const std::weak_ptr<UIShop> weak = WeakSelfOf(*this);
  // The event needs the store's price text and currency, so it is skipped without a product. The
  // item id comes from the card last shown in the buy dialog and is empty when there is none.
  if (product) {
    const auto dialogCard = viewModel->ShopBuyDialogViewModel ? viewModel->ShopBuyDialogViewModel->ShopDetailInfoViewModel
                                                              : nullptr;
    AnalyticsUtil::SendShopBuyIapEvent(ShopStorePrice(product->metadata.localizedPriceString), product->metadata.isoCurrencyCode,
                                       dialogCard ? std::to_string(dialogCard->Id.Value) : std::string());
  }
  std::int64_t state = ShopConst::ShowRewards;
  // The presence of an opened result decides the path: it fills the buy-and-open scene and
  // refreshes the balances, while a plain purchase fills the reward scene only.
  if (opened) {
    plat::Task<> data = viewModel->SetBuyAndOpenCutSceneDataAsync(*opened, token);
    co_await data;
    plat::Task<> header = viewModel->OnGetHeaderInfoApiAsync(token);
    co_await header;
    state = ShopConst::ShowOpenRewards;
  } else {
    plat::Task<> data = viewModel->SetRewardCutSceneDataAsync(plain, token);
    co_await data;
  }
  // Switching the guard off before closing by hand keeps its destructor from closing a second
  // count, which could belong to another load.
  overlay.open = false;
  kiv::KivUI::CloseLoading(false);
  // A receipt settled by the page's first load completes before the state machine runs:
  // the reward waits for it.
  co_await plat::WaitUntil(
      [&weak] {
        // A page that is gone or has no machine also ends the wait; otherwise it would go on until
        // the token is cancelled.
        const auto page = weak.lock();
        return !page || !page->_stateMachine || page->_stateMachine->IsStart();
      },
      token);
  const auto self = weak.lock();
  if (!self) co_return;
  // The remembered card can have expired, for example after the list was rebuilt. The reward state
  // still works with a null card: the buy-and-open scene then simply has no bonus icon.
  self->PushWithFlow(state, Card(self->_currentShopDetailInfo.lock()), std::move(hold));
}

std::string UIShop::FailureCodeOf(IapPurchaseManager::FailureReason reason) {
  using Reason = IapPurchaseManager::FailureReason;
  // An empty code marks the player's own cancellation, which the caller answers with a notice and
  // not an error report. Signature and validation failures share one code, and reasons not listed
  // fall to the default.
  switch (reason) {
    case Reason::PurchasingUnavailable: return "E0010";
    case Reason::ExistingPurchasePending: return "E0011";
    case Reason::ProductUnavailable: return "E0012";
    case Reason::SignatureInvalid:
    case Reason::ValidationFailure: return "E0013";
    case Reason::UserCancelled: return {};
    case Reason::PaymentDeclined: return "E0014";
    case Reason::DuplicateTransaction: return "E0015";
    default: return "E0016";
  }
}

// Ends a store purchase that failed. The stack is cleared only if a hold was parked, so the
// failure of a receipt without a buy dialog leaves the state on screen alone. The flag has to be
// read before the reset, which would erase it.
void UIShop::EndStorePurchase() {
  // The finished buy state of the user's purchase leaves the stack: the list is idle again.
  const bool userPurchase = storeHold_.has_value();
  storeHold_.reset();
  if (userPurchase) AllPopState();
}

void UIShop::OnIapPurchaseFailedCallback(const IapPurchaseManager::Product&, IapPurchaseManager::FailureReason reason) {
  // The overlay count handed over by the store is closed first, so neither the notice nor the
  // error report appears under a loading screen.
  kiv::KivUI::CloseLoading(false);
  EndStorePurchase();
  const std::string code = FailureCodeOf(reason);
  if (code.empty()) {
    // An unset std::function throws when called, so a page with partly filled actions is tolerated
    // here.
    if (Actions.ShowNotification) Actions.ShowNotification(kiv::KivLocalize::Str("ShopString", "PurchaseCancelMessage"));
    return;
  }
  if (Actions.ReportError) Actions.ReportError(code, false);
}

void UIShop::OnIapServerValidateFailedCallback(const std::string& errorCode) {
  kiv::KivUI::CloseLoading(false);
  EndStorePurchase();
  // Two codes have a plain explanation for the player and get an alert; other codes are reported
  // as E0016 with a return to the title. A purchase failure above is reported without that return.
  const bool processed = errorCode == "already_processed";
  if (processed || errorCode == IapPurchaseManager::ReceiptNotReadyErrorCode) {
    if (const auto open = Actions.OpenAlert) {
      // The alert gets an empty token, so closing the page does not cancel it.
      plat::Task<std::int64_t> alert =
          open(kiv::KivLocalize::Str("ShopString", "PurchaseItem"),
               kiv::KivLocalize::Str("ShopString", processed ? "PurchaseAlreadyProcessedMessage" : "ReceiptNotReadyMessage"),
               kiv::KivLocalize::CommonStr("Ok"), plat::CancellationToken{});
      alert.Forget();  // forget: the alert closes on its own; nothing waits for it
    }
    return;
  }
  if (Actions.ReportError) Actions.ReportError("E0016", true);
}

// --- the state machine ------------------------------------------------------------------------------

void UIShop::RegisterStateFunctions(kiv::FunctionStateTable<UIShop>& table) {
  // The method names are repeated as text, and the compiler does not check that text and pointer
  // agree. Renaming or adding a state method means changing its entry here as well.
  table.Add("State_SelectList", &UIShop::State_SelectList);
  table.Add("State_ShowBuyDialog", &UIShop::State_ShowBuyDialog);
  table.Add("State_ShowBuyAndOpenDialog", &UIShop::State_ShowBuyAndOpenDialog);
  table.Add("State_ShowAlertDialog", &UIShop::State_ShowAlertDialog);
  table.Add("State_ShowOnChainPayDialog", &UIShop::State_ShowOnChainPayDialog);
  table.Add("State_ShowOnChainPayConfirmDialog", &UIShop::State_ShowOnChainPayConfirmDialog);
  table.Add("State_ShowOnChainPayCompleteDialog", &UIShop::State_ShowOnChainPayCompleteDialog);
  table.Add("State_ShowRewards", &UIShop::State_ShowRewards);
  table.Add("State_ShowOpenRewards", &UIShop::State_ShowOpenRewards);
}

void UIShop::InitState(plat::CancellationToken token) {
  // Without settings no machine is created, and the helpers below then do nothing: pushes are
  // dropped and CheckState answers false.
  if (!_loadedStateSettings) return;
  auto self = std::static_pointer_cast<UIShop>(SharedSelf());
  _stateMachine = Machine::Create(self, "", nullptr, true, "", "", 0, true, std::move(token));
  // The settings go in right after creation, so the states are known before StartState runs.
  _stateMachine->LoadSettings(*_loadedStateSettings);
}

void UIShop::StartState() {
  if (_stateMachine) _stateMachine->Start();
}

void UIShop::StopState() {
  if (_stateMachine) _stateMachine->Stop();
}

// False without a machine, so the foreground reload stays off on a page that has no states.
bool UIShop::CheckState(std::int64_t stateId) const { return _stateMachine && _stateMachine->CurrentStateId() == stateId; }

void UIShop::PushState(std::int64_t stateId, std::any parameter) {
  if (_stateMachine) _stateMachine->PushStateStack(stateId, std::move(parameter));
}

void UIShop::PopState() {
  if (_stateMachine) _stateMachine->PopStateStack();
}

// Used where a flow is over, to drop its finished states in one step; PopState takes off just the
// top one.
void UIShop::AllPopState() {
  if (_stateMachine) _stateMachine->AllPopStackState();
}

}  // namespace nerolu
