/*
 * Drives the wallet tab as a set of coroutines over one view model: each load clears the old rows,
 * lets the model read, hands the results to the views and then binds the row buttons to handlers
 * here. Showings and refreshes go through the full load, while sub-page returns and vanished NFTs
 * use the shorter reload. Both raise one running count, which the history update consults so that
 * two flows don't fill the same list. Handlers stored in rows, buttons and views hold the tab
 * weakly. Injection must come before the first showing, because a load without a view model
 * throws.
 */
#include "game/pages/wallet/wallettab/UIWalletV2TopWalletTop.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/device/permission/PermissionRequestAndroid.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/wallet/OpenTxhWebViewEventParameter.h"
#include "game/pages/wallet/SendSpendingBridgeEventParameter.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayController.h"
#include "game/pages/wallet/UIWalletV2TopWalletOverlayPageId.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFT.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/chain/NftTokenId.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

namespace {

// The overlay controller identifies its sub-pages by int, so the enum values are converted once
// here and compared as plain numbers below.
constexpr int kWalletTopSendNftPage = static_cast<int>(UIWalletV2TopWalletOverlayPageId::TransferNft);
constexpr int kWalletTopSendTokenPage = static_cast<int>(UIWalletV2TopWalletOverlayPageId::TransferToken);
constexpr int kWalletTopSwapPage = static_cast<int>(UIWalletV2TopWalletOverlayPageId::Swap);

/// One level of the counted loading overlay, closed once when the holder ends.
class WalletTopLoadingHold {
 public:
  // As a local in a coroutine, the holder lives across every co_await and is destroyed on return,
  // exception or cancellation alike, so no path has to close the overlay by hand.
  WalletTopLoadingHold() { kiv::KivUI::OpenLoading(); }
  ~WalletTopLoadingHold() { kiv::KivUI::CloseLoading(false); }
  // A copy would run the destructor a second time and take away a level that belongs to another
  // holder.
  WalletTopLoadingHold(const WalletTopLoadingHold&) = delete;
  WalletTopLoadingHold& operator=(const WalletTopLoadingHold&) = delete;
};

/// The "Confirming" overlay of the bridge wait, closed once when the holder ends.
class WalletTopConfirmingHold {
 public:
  WalletTopConfirmingHold() { UIUtil::OpenConfirmingLoading(); }
  ~WalletTopConfirmingHold() { Close(); }
  WalletTopConfirmingHold(const WalletTopConfirmingHold&) = delete;
  WalletTopConfirmingHold& operator=(const WalletTopConfirmingHold&) = delete;
  // May be called early and again by the destructor: the first call clears open_, the second
  // returns at once, so the overlay is closed one time per holder.
  void Close() {
    if (!open_) return;
    open_ = false;
    UIUtil::CloseConfirmingLoading(false);
  }

 private:
  bool open_ = true;
};

// Makes the clone's link from the template's link, using the template as the owner the link is
// resolved against.
template <class T>
kiv::ComponentLink<T> CopyWalletTopLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

template <class T>
void ListenWalletTopButton(const kiv::ComponentLink<plat::Button>& link, const UIWalletV2TopWalletTop& owner,
                           const std::weak_ptr<UIWalletV2TopWalletTop>& weak, T handler) {
  // An unset link adds no listener. The listener locks the tab at click time, so a click that
  // arrives after the tab is gone does nothing.
  if (const auto button = link.Get(owner))
    button->onClick().AddListener([weak, handler] {
      if (const auto top = weak.lock()) ((*top).*handler)();
    });
}

}  // namespace

/// Counts a running load or reload for as long as it lives. The tab may go first (its page
/// left, or the game rebooted, while a chain read runs): the load then ends after it, and
/// the count is the tab's no more.
class WalletTopLoadCount {
 public:
  // Overlapping loads add up: with two running the count goes 0, 1, 2 and returns to 0 only after
  // both end. A plain bool would be cleared by whichever finished first.
  explicit WalletTopLoadCount(UIWalletV2TopWalletTop& top) : top_(WeakSelfOf(top)), count_(&top._runningLoads) {
    ++*count_;
  }
  // The count is a member of the tab, so once an owned tab has expired count_ points into freed
  // memory and must not be touched.
  ~WalletTopLoadCount() {
    // A tab no factory made (no weak self) lives as long as the caller keeps it.
    if (top_.expired() && owned_) return;
    --*count_;
  }
  WalletTopLoadCount(const WalletTopLoadCount&) = delete;
  WalletTopLoadCount& operator=(const WalletTopLoadCount&) = delete;

 private:
  std::weak_ptr<UIWalletV2TopWalletTop> top_;
  // Initialised after top_ because members follow declaration order; moving it above top_ would
  // read an unconstructed pointer. It remembers whether a weak self existed at the start, which
  // expired() alone can't tell later.
  bool owned_ = !top_.expired();
  int* count_;
};

// Carries over the component links only. Injected services, token sources, the running count and
// the task scope take their defaults, so a clone starts idle and needs its own Inject; copying the
// count would leave it busy with loads it never started.
UIWalletV2TopWalletTop::UIWalletV2TopWalletTop(const UIWalletV2TopWalletTop& other)
    : Cloneable(other),
      commonRoot(CopyWalletTopLink(other.commonRoot, other)),
      baseInfoPopup(CopyWalletTopLink(other.baseInfoPopup, other)),
      swapButton(CopyWalletTopLink(other.swapButton, other)),
      transferButton(CopyWalletTopLink(other.transferButton, other)),
      receiveButton(CopyWalletTopLink(other.receiveButton, other)),
      baseInfoButton(CopyWalletTopLink(other.baseInfoButton, other)),
      switchingDisplayOfTokenAndNft(CopyWalletTopLink(other.switchingDisplayOfTokenAndNft, other)),
      transferHistoryListFrame(CopyWalletTopLink(other.transferHistoryListFrame, other)),
      overlayController(CopyWalletTopLink(other.overlayController, other)),
      refreshFunction(CopyWalletTopLink(other.refreshFunction, other)) {}

UIWalletV2TopWalletTop::~UIWalletV2TopWalletTop() = default;

// Each of these pointers is tested before use. Without a view model loads throw, while the other
// three merely leave out their own step.
void UIWalletV2TopWalletTop::Inject(plat::di::IObjectResolver& resolver) {
  _pageListTab = resolver.TryResolve<UIPageListTab>();
  _viewModel = resolver.TryResolve<UIWalletV2WalletTopViewModel>();
  _styleSettings = resolver.TryResolve<StyleSettingsRepository>();
  _transferNftViewModel = resolver.TryResolve<UIWalletV2WalletTransferNftViewModel>();
}

// Button listeners are added here and not in OnEnable, which can run many times and would stack a
// further listener at each showing.
void UIWalletV2TopWalletTop::Awake() {
  Cloneable::Awake();
  const std::weak_ptr<UIWalletV2TopWalletTop> weak = WeakSelfOf(*this);
  ListenWalletTopButton(transferButton, *this, weak, &UIWalletV2TopWalletTop::OnClickTransferBtn);
  ListenWalletTopButton(receiveButton, *this, weak, &UIWalletV2TopWalletTop::OnClickReceiveBtn);
  ListenWalletTopButton(swapButton, *this, weak, &UIWalletV2TopWalletTop::OnClickSwapBtn);
  ListenWalletTopButton(baseInfoButton, *this, weak, &UIWalletV2TopWalletTop::OnClickBaseInfoBtn);
  ShowSwapButtonByFeature();
}

// Asks the feature switch again at each enabling, so a change made while the tab was hidden takes
// effect at the next showing.
void UIWalletV2TopWalletTop::OnEnable() {
  Cloneable::OnEnable();
  ShowSwapButtonByFeature();
}

// The list-animation skip is set through a static call and would outlast this object, so a tab
// destroyed in the middle of a reload has to give it back here.
void UIWalletV2TopWalletTop::OnDestroy() {
  tasks_.Dispose();
  if (_walletCancelTokenSource) _walletCancelTokenSource->Cancel();
  _walletCancelTokenSource.reset();
  _walletPageLink.reset();
  SetListAnimationSkip(false);
  Cloneable::OnDestroy();
}

void UIWalletV2TopWalletTop::ShowSwapButtonByFeature() {
  if (const auto button = swapButton.Get(*this)) button->gameObject().SetActive(VersionInfoUtil::IsWalletSwapEnable());
}

// The early return also protects other users of the shared setting: a tab that holds nothing and
// calls this with false makes no call, and so can't lower a skip it never raised.
void UIWalletV2TopWalletTop::SetListAnimationSkip(bool hold) {
  if (_holdsListAnimationSkip == hold) return;
  _holdsListAnimationSkip = hold;
  CommonListUtil::SetListAnimationForceEnd(hold);
}

void UIWalletV2TopWalletTop::SetHistoryFrameActive(bool active) {
  if (auto frame = transferHistoryListFrame.Get(*this)) frame->gameObject().SetActive(active);
}

// --- showing and loading ----------------------------------------------------------------------

void UIWalletV2TopWalletTop::SetTargetEnable(bool isEnable,
                                             const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter) {
  // Hiding only cancels the showing's load. The coroutine notices at its next cancellation check
  // and unwinds, which releases its overlay level and its count.
  if (!isEnable) {
    if (_walletCancelTokenSource) _walletCancelTokenSource->Cancel();
    _walletCancelTokenSource.reset();
    _walletPageLink.reset();
    return;
  }
  if (_pageListTab) _pageListTab->EnableSecond();
  if (const auto styles = _styleSettings) {
    // Missing colours are tolerated because the tab works without them. Only std::out_of_range is
    // caught; another exception leaves this method before the load starts.
    try {
      styles->PublishChangeUIColorEvent(ProjectUtil::GetCurrentChainKind());
    } catch (const std::out_of_range&) {
      kiv::KivLog::WarningLog("Wallet tab: the styles have no colours for the current chain; the colours stay.");
    }
  }
  // A null parameter and one of another page's type both give null from the cast, and both are
  // replaced by a default one, so the load below receives a real object.
  auto parameter = std::dynamic_pointer_cast<UIWalletV2TopWalletTopExtraParameter>(extraParameter);
  if (!parameter) parameter = std::make_shared<UIWalletV2TopWalletTopExtraParameter>();
  StartShowingLoad(std::move(parameter));
}

// The earlier showing is cancelled before its source is replaced, so two showings don't compete
// for the same views. The new token is joined with the page's when there is one, and the joining
// source is kept in a member beside it for the life of the showing.
void UIWalletV2TopWalletTop::StartShowingLoad(std::shared_ptr<UIWalletV2TopWalletTopExtraParameter> extraParameter) {
  if (_walletCancelTokenSource) _walletCancelTokenSource->Cancel();
  _walletCancelTokenSource.emplace();
  _walletPageLink.reset();
  plat::CancellationToken token = _walletCancelTokenSource->Token();
  if (const auto page = kiv::KivPage::GetCurrentPageCancelToken()) token = plat::LinkTokens(token, *page, _walletPageLink);
  if (auto root = commonRoot.Get(*this)) root->gameObject().SetActive(true);
  // An open NFT pull-down may have hidden the history frame during the last showing.
  SetHistoryFrameActive(true);
  // A failure goes to the error display through the scope's unobserved-failure hook.
  tasks_.Adopt(LoadAsync(std::move(extraParameter), token));
}

// Works in two passes: the views are first initialised from the preloaded model, then the model
// reads its data and the views are initialised again from the result. Binding comes last, because
// it writes handlers into the row objects the read produced.
plat::Task<> UIWalletV2TopWalletTop::LoadAsync(std::shared_ptr<UIWalletV2TopWalletTopExtraParameter> extraParameter,
                                               plat::CancellationToken cancel) {
  // A reload's skip never outlives it; a full load starts with none.
  SetListAnimationSkip(false);
  if (!extraParameter) extraParameter = std::make_shared<UIWalletV2TopWalletTopExtraParameter>();
  // Kept so that pull-to-refresh can run the same load again and start on the same side, tokens or
  // NFTs, as this showing did.
  _refreshExtraParameter = extraParameter;
  const WalletTopLoadCount running(*this);
  {
    const WalletTopLoadingHold loading;
    // The local shared pointer keeps the model alive through the awaits below, even if the tab
    // lets go of it meanwhile.
    const auto model = _viewModel;
    if (!model) throw std::logic_error("The wallet tab has no view model.");
    const auto display = switchingDisplayOfTokenAndNft.Get(*this);
    const auto frame = transferHistoryListFrame.Get(*this);
    const auto side = extraParameter->IsPreNftTransfer ? UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList
                                                       : UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList;

    if (frame) frame->Clear();
    if (display) display->CloseAllNftPullDown();
    model->PreLoad();
    // Set after PreLoad and before the first initialisation, which receives this model to draw
    // from.
    model->WalletSwitchingDisplayOfTokenAndNftViewModel->InitDisplayTab = side;
    if (display) {
      const std::weak_ptr<UIWalletV2TopWalletTop> weak = WeakSelfOf(*this);
      // Both callbacks are in place before the first initialisation, so a change reported during
      // it already reaches the tab. They hold the tab weakly because the tab's own display stores
      // them.
      display->OnChangeNftPullDownAction = [weak](bool isAllClose) {
        if (const auto top = weak.lock()) top->OnChangeNftPullDown(isAllClose);
      };
      display->OnChangeDisplayModeAction = [weak](UISwitchingDisplayOfTokenAndNFTDisplayMode mode) {
        if (const auto top = weak.lock()) top->OnChangeTokenAndNftDisplayMode(mode);
      };
      plat::Task<> placeholders = display->InitializeAsync(model->WalletSwitchingDisplayOfTokenAndNftViewModel, true, cancel);
      co_await placeholders;
      // Repeated after the awaits in this method: a callee may finish normally although the token
      // was cancelled, and an outdated load must not go on to draw over a newer one.
      cancel.ThrowIfCancellationRequested();
    }

    plat::Task<> load = model->LoadAsync(cancel);
    co_await load;
    cancel.ThrowIfCancellationRequested();

    // Taken from the model again after the read, with the side set again, so the second pass uses
    // the switch model and starting side that hold now, whatever the read changed.
    const auto switchModel = model->WalletSwitchingDisplayOfTokenAndNftViewModel;
    switchModel->InitDisplayTab = side;
    {
      // The views don't depend on each other, so they are filled together and awaited once. An
      // unset link just leaves its view out of the list.
      std::vector<plat::Task<>> all;
      if (display) all.push_back(display->InitializeAsync(switchModel, false, cancel));
      if (frame) all.push_back(frame->InitializeAsync(model->ListFrameViewModel, cancel));
      if (const auto popup = baseInfoPopup.Get(*this)) all.push_back(popup->InitializeViewAsync(model->BaseInfoPopupViewModel, cancel));
      plat::Task<> together = plat::WhenAll(std::move(all));
      co_await together;
      cancel.ThrowIfCancellationRequested();
    }
    plat::Task<> back = OpenFooterBackButtonAsync(cancel);
    co_await back;
    cancel.ThrowIfCancellationRequested();

    BindRows();
    if (const auto refresh = refreshFunction.Get(*this)) {
      _refreshFunction = refresh;
      const std::weak_ptr<UIWalletV2TopWalletTop> weak = WeakSelfOf(*this);
      // Every full load passes here with the same control. Without the removal, a third load would
      // leave three listeners, and one pull would call RefreshItems three times.
      refresh->OnRefresh().RemoveAllListeners();
      refresh->OnRefresh().AddListener([weak] {
        if (const auto top = weak.lock()) top->RefreshItems(top->_refreshFunction.lock());
      });
    }
    // Published while the running count is still at least 1, so a listener that asks for a history
    // update straight away is turned down; this load has just filled that list.
    kiv::KivEvent::Publish(WalletV2Event::PostLoadWalletTop, WalletV2Event::EventAtt);
  }
  // Only a load that got this far opens the swap of a buy-zavo visit.
  if (extraParameter->OpenSwapAndBuyZavoDialog && IsOverlayPageListed(kWalletTopSwapPage)) {
    // The flag is raised before the swap opens so that the page can find it. The listing check
    // comes first, since without a swap page the flag would stay raised for some later opening.
    if (_viewModel && _viewModel->MainViewModel) _viewModel->MainViewModel->OpenBuyZavoDialogWhenSwapShown = true;
    OpenOverlayPage(kWalletTopSwapPage);
  }
}

// Shorter than a full load: no preload or placeholder pass, and the footer button, information
// popup and refresh listener stay as the last full load left them. isNft picks the side that is in
// front afterwards.
plat::Task<> UIWalletV2TopWalletTop::ReloadDisplayAsync(bool isNft, plat::CancellationToken token) {
  const WalletTopLoadCount running(*this);
  const WalletTopLoadingHold loading;
  struct LowerSkipAtEnd {
    UIWalletV2TopWalletTop& top;
    ~LowerSkipAtEnd() { top.SetListAnimationSkip(false); }
  } lowerSkip{*this};
  const auto model = _viewModel;
  if (!model) throw std::logic_error("The wallet tab has no view model.");
  const auto display = switchingDisplayOfTokenAndNft.Get(*this);
  const auto frame = transferHistoryListFrame.Get(*this);
  if (frame) frame->Clear();
  // An open pull-down hides the history frame, so closing them all and showing the frame belong
  // together. The token side has no pull-downs to close.
  if (isNft) {
    if (display) display->CloseAllNftPullDown();
    SetHistoryFrameActive(true);
  }
  model->SetDisplayMode();
  plat::Task<> load = model->LoadAsync(token);
  co_await load;
  token.ThrowIfCancellationRequested();

  // The rows drawn again skip their entry animation.
  SetListAnimationSkip(true);
  const auto switchModel = model->WalletSwitchingDisplayOfTokenAndNftViewModel;
  switchModel->InitDisplayTab =
      isNft ? UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList : UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList;
  {
    std::vector<plat::Task<>> both;
    if (display) both.push_back(display->InitializeAsync(switchModel, false, token));
    if (frame) both.push_back(frame->InitializeAsync(model->ListFrameViewModel, token));
    plat::Task<> together = plat::WhenAll(std::move(both));
    co_await together;
    token.ThrowIfCancellationRequested();
  }
  BindRows();
}

plat::Task<> UIWalletV2TopWalletTop::OpenFooterBackButtonAsync(plat::CancellationToken token) {
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> back = footer->OpenBackButtonAsync([] { UIUtil::BackHistoryWidthFadeAsync(); }, token);
    co_await back;
  }
}

// Must run after each read that replaces rows, since handlers live in the row objects. The tab
// owns the model, which owns the rows, so a strong capture of either would form a cycle that is
// never freed. With no model there is nothing to bind.
void UIWalletV2TopWalletTop::BindRows() {
  const auto model = _viewModel;
  if (!model) return;
  const std::weak_ptr<UIWalletV2TopWalletTop> weakTop = WeakSelfOf(*this);
  for (const auto& row : model->WalletTransferHistoryDataList)
    if (row)
      row->OnClickOpenWebViewButtonAction = [weakTop](const std::string& hash, const std::string& chainId) {
        if (const auto top = weakTop.lock()) top->OnClickTransactionData(hash, chainId);
      };
  const auto switchModel = model->WalletSwitchingDisplayOfTokenAndNftViewModel;
  if (!switchModel) return;
  const std::weak_ptr<UIWalletV2WalletTopViewModel> weakModel = model;
  for (const auto& row : switchModel->DisplayTokenDataList) {
    if (!row) continue;
    // A plain lambda that returns the model's task, not a coroutine itself, so its captures aren't
    // needed once it has returned. If the model is gone, the caller gets a finished task with a
    // default Decimal.
    row->GetTransferValueAsyncFunc = [weakModel](ETokenType type, plat::CancellationToken c) -> plat::Task<plat::Decimal> {
      const auto owner = weakModel.lock();
      if (!owner) return plat::Task<plat::Decimal>::FromResult(plat::Decimal());
      return owner->GetWalletTokenAsync(type, std::move(c));
    };
    // A row without a token type counts as not native and so gets the deposit handler.
    const bool native = row->TokenTypeViewModel && row->TokenTypeViewModel->TokenType() == ETokenType::NT;
    if (native) {
      // NT moves by the bridge only; its row has no deposit.
      row->OnTransferButtonClicked = nullptr;
      if (row->BridgeTokenViewModel)
        row->BridgeTokenViewModel->OnBridgeButtonClicked = [weakTop](std::shared_ptr<UIBridgeTokenViewModel> bridge,
                                                                     plat::CancellationToken c) {
          const auto top = weakTop.lock();
          return top ? top->OnBridgeBtnClick(std::move(bridge), c) : plat::Task<>::CompletedTask();
        };
    } else {
      row->OnTransferButtonClicked = [weakTop](std::shared_ptr<UIDisplayTokenViewModel> token, plat::CancellationToken c) {
        const auto top = weakTop.lock();
        return top ? top->OnDepositTokenBtnClick(std::move(token), c) : plat::Task<>::CompletedTask();
      };
      // Both branches write both handlers, so a row that is bound again keeps no handler from an
      // earlier binding.
      if (row->BridgeTokenViewModel) row->BridgeTokenViewModel->OnBridgeButtonClicked = nullptr;
    }
  }
  for (const auto& pullDown : switchModel->DisplayTransferNftPullDownDataList) {
    if (!pullDown) continue;
    // Each NFT gets two handlers: one hands a deposit to the page as an event, the other opens the
    // send sub-page of this tab's overlay.
    for (const auto& row : pullDown->TransferNftViewModelListData) {
      if (!row || !row->TransferNftViewModel) continue;
      row->TransferNftViewModel->OnTransferButtonClicked = [weakTop](std::shared_ptr<UITransferNFTViewModel> nft,
                                                                     plat::CancellationToken c) {
        const auto top = weakTop.lock();
        return top ? top->OnTransferNftBtnClick(std::move(nft), c) : plat::Task<>::CompletedTask();
      };
      row->TransferNftViewModel->OnExternalTransferButtonClicked = [weakTop](std::shared_ptr<UITransferNFTViewModel> nft,
                                                                             plat::CancellationToken c) {
        const auto top = weakTop.lock();
        return top ? top->OnExternalTransferNftBtnClick(std::move(nft), c) : plat::Task<>::CompletedTask();
      };
    }
  }
}

// --- the overlay's sub-pages ------------------------------------------------------------------

bool UIWalletV2TopWalletTop::IsOverlayPageListed(int overlayPageId) const {
  const auto controller = overlayController.Get(*this);
  if (!controller) return false;
  // The links are resolved against the controller that owns them, not against this tab. An entry
  // counts only if its target still has a game object; the first match ends the search, so
  // duplicate ids do no harm.
  for (const auto& link : controller->overlayPageList)
    if (const auto target = link.Get(*controller); target && target->gameObjectOrNull() &&
                                                    target->GetOverlayPageId() == overlayPageId)
      return true;
  return false;
}

// The listing check also proves that the controller exists, which is why the call below uses it
// without a null test.
bool UIWalletV2TopWalletTop::OpenOverlayPage(int overlayPageId) {
  if (!IsOverlayPageListed(overlayPageId)) {
    kiv::KivLog::WarningLog("Wallet tab: no sub-page " + std::to_string(overlayPageId) + " to open.");
    return false;
  }
  overlayController.Get(*this)->OpenOverlayPage(overlayPageId);
  return true;
}

// The unnamed std::any is ignored. Of the three known sub-pages, send-NFT reloads with the NFT
// side in front, while send-token and swap reload with the tokens in front. Another id reloads
// nothing and just restores the back button and the root.
plat::Task<> UIWalletV2TopWalletTop::ReturnOverlayPageToBasePageAsync(int overlayPageId, std::any,
                                                                      plat::CancellationToken token) {
  if (overlayPageId == kWalletTopSendNftPage ||
      overlayPageId == kWalletTopSendTokenPage ||
      overlayPageId == kWalletTopSwapPage) {
    plat::Task<> reload = ReloadDisplayAsync(overlayPageId == kWalletTopSendNftPage, token);
    co_await reload;
  }
  plat::Task<> back = OpenFooterBackButtonAsync(token);
  co_await back;
  // Comes last, so the base page is switched on with its rows already redrawn.
  if (auto root = commonRoot.Get(*this)) root->gameObject().SetActive(true);
}

// --- buttons ----------------------------------------------------------------------------------

void UIWalletV2TopWalletTop::OnClickTransferBtn() { OpenOverlayPage(kWalletTopSendTokenPage); }

void UIWalletV2TopWalletTop::OnClickSwapBtn() { OpenOverlayPage(kWalletTopSwapPage); }

void UIWalletV2TopWalletTop::OnClickReceiveBtn() {
  kiv::KivEvent::Publish(WalletV2Event::WalletReceive, WalletV2Event::EventAtt);
}

void UIWalletV2TopWalletTop::OnClickBaseInfoBtn() {
  if (const auto popup = baseInfoPopup.Get(*this)) popup->gameObject().SetActive(true);
}

// The returned task is complete as soon as the event is published; it says nothing about whether
// the deposit dialog was confirmed.
plat::Task<> UIWalletV2TopWalletTop::OnDepositTokenBtnClick(std::shared_ptr<UIDisplayTokenViewModel> row,
                                                            plat::CancellationToken) {
  // Shared: the page keeps the parameter for the state it enters.
  const auto parameter = std::make_shared<SendSpendingTokenEventParameter>(WalletV2Event::DepositWalletToken,
                                                                           WalletV2Event::EventAtt, std::move(row));
  kiv::KivEvent::Publish(*parameter);
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIWalletV2TopWalletTop::OnBridgeBtnClick(std::shared_ptr<UIBridgeTokenViewModel> row, plat::CancellationToken) {
  // Shared for the same reason as the deposit's parameter: whoever handles the event may keep it
  // after this method has returned.
  const auto parameter = std::make_shared<SendSpendingBridgeEventParameter>(WalletV2Event::BridgeWalletToken,
                                                                            WalletV2Event::EventAtt, std::move(row));
  kiv::KivEvent::Publish(*parameter);
  return plat::Task<>::CompletedTask();
}

void UIWalletV2TopWalletTop::OnClickTransactionData(const std::string& transactionHash, const std::string& chainId) {
  const auto parameter = std::make_shared<OpenTxhWebViewEventParameter>(WalletV2Event::OpenTxhWebView,
                                                                        WalletV2Event::EventAtt, transactionHash, chainId);
  kiv::KivEvent::Publish(*parameter);
}

// Asks the model again instead of relying on the drawn row, which may be older than the wallet's
// contents. A missing model, a null NFT or an unparsable id gives false; the largest id a
// std::uint32_t holds is 4294967295.
plat::Task<bool> UIWalletV2TopWalletTop::IsNftStillHeldAsync(std::shared_ptr<UITransferNFTViewModel> nft,
                                                             plat::CancellationToken token) {
  const auto model = _viewModel;
  if (!model || !nft) co_return false;
  std::uint32_t tokenId = 0;
  // Only the parsing is guarded. A failed ownership read below leaves as an exception, so a
  // connection problem isn't reported to the user as an NFT that is gone.
  try {
    tokenId = NftTokenId::Parse(nft->TokenId.ToString());
  } catch (const std::exception&) {
    co_return false;  // no id this wallet's NFTs can have
  }
  plat::Task<bool> held = model->IsExistNftTokenAsync(nft->TransferNFTType, tokenId, token);
  co_return co_await held;
}

// The button the user pressed doesn't matter, so the result is dropped. The reload waits until the
// alert is closed, then removes the stale row by reading the NFTs again.
plat::Task<> UIWalletV2TopWalletTop::ShowNftGoneAsync(plat::CancellationToken token) {
  plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
      kiv::KivLocalize::Str("WalletString", "TransferNftErrorTitle"),
      kiv::KivLocalize::Str("WalletString", "TransferErrorMessage"), kiv::KivLocalize::CommonStr("Ok"), {}, token);
  (void)co_await alert;
  token.ThrowIfCancellationRequested();
  plat::Task<> reload = ReloadDisplayAsync(true, token);
  co_await reload;
}

plat::Task<> UIWalletV2TopWalletTop::OnTransferNftBtnClick(std::shared_ptr<UITransferNFTViewModel> nft,
                                                           plat::CancellationToken token) {
  // The NFT is passed by copy because it is still needed after the check; only the event at the
  // end takes it by move.
  plat::Task<bool> check = IsNftStillHeldAsync(nft, token);
  const bool held = co_await check;
  token.ThrowIfCancellationRequested();
  if (!held) {
    plat::Task<> gone = ShowNftGoneAsync(token);
    co_await gone;
    co_return;
  }
  const auto parameter = std::make_shared<SendSpendingNftEventParameter>(WalletV2Event::DepositWalletNft,
                                                                         WalletV2Event::EventAtt, std::move(nft));
  kiv::KivEvent::Publish(*parameter);
}

// Same ownership check as the deposit, but the send happens in this tab's own overlay, so no event
// is published.
plat::Task<> UIWalletV2TopWalletTop::OnExternalTransferNftBtnClick(std::shared_ptr<UITransferNFTViewModel> nft,
                                                                   plat::CancellationToken token) {
  plat::Task<bool> check = IsNftStillHeldAsync(nft, token);
  const bool held = co_await check;
  token.ThrowIfCancellationRequested();
  if (!held) {
    plat::Task<> gone = ShowNftGoneAsync(token);
    co_await gone;
    co_return;
  }
  if (!IsOverlayPageListed(kWalletTopSendNftPage)) {
    kiv::KivLog::WarningLog("Wallet tab: no send-NFT sub-page to open.");
    co_return;
  }
  // The listing was checked first, so an NFT isn't left in the shared model when no page can open.
  // It must be stored before the opening, because OpenOverlayPage passes only an id.
  if (_transferNftViewModel) _transferNftViewModel->UITransferNftViewModel = std::move(nft);
  OpenOverlayPage(kWalletTopSendNftPage);
}

// The history is visible only while every pull-down is closed; opening one gives its space to the
// NFT list.
void UIWalletV2TopWalletTop::OnChangeNftPullDown(bool isAllClose) { SetHistoryFrameActive(isAllClose); }

// Whichever side was chosen, switching brings back a history frame that an open pull-down had
// hidden.
void UIWalletV2TopWalletTop::OnChangeTokenAndNftDisplayMode(UISwitchingDisplayOfTokenAndNFTDisplayMode) {
  SetHistoryFrameActive(true);
}

// --- pull-to-refresh --------------------------------------------------------------------------

void UIWalletV2TopWalletTop::RefreshItems(std::shared_ptr<PullToRequestFunction> refresh) {
  // Uses the scope's token and not the showing's, so the cancel issued by a new showing doesn't
  // reach this refresh.
  tasks_.Adopt(DataLoadingAsync(std::move(refresh), tasks_.Token()));
}

plat::Task<> UIWalletV2TopWalletTop::DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refresh,
                                                      plat::CancellationToken cancel) {
  // No await stands between the test and the set, so two pulls in quick succession can't both
  // pass.
  if (_isRefreshLoading) co_return;
  _isRefreshLoading = true;
  struct ClearRefreshFlag {
    bool& flag;
    ~ClearRefreshFlag() { flag = false; }
  } clearFlag{_isRefreshLoading};
  // The control is held weakly during the load and locked again for each use, so a long read
  // doesn't keep a closed page's control alive. The reset drops the parameter's own reference for
  // the same reason.
  std::weak_ptr<PullToRequestFunction> weakRefresh = refresh;
  refresh.reset();
  // The language forbids co_await inside a catch handler, and the control's closing has to be
  // awaited after a failure too. The exception is therefore stored, the closing runs, and the
  // rethrow follows.
  std::exception_ptr failure;
  {
    // Nested with the load's own holder: the overlay count rises by 2, falls by 1 when the load
    // ends and by the last 1 after EndLoading, so the overlay stays up until the control has
    // closed.
    const WalletTopLoadingHold loading;
    if (const auto r = weakRefresh.lock()) r->StartLoading();
    try {
      // Every cached balance and NFT list is read again (offline there is no cache).
      if (LocalUserWalletUtil::IsServiceBound()) LocalUserWalletUtil::ClearAllCache();
      plat::Task<> load = LoadAsync(_refreshExtraParameter, cancel);
      co_await load;
    } catch (...) {
      failure = std::current_exception();
    }
    if (const auto r = weakRefresh.lock()) {
      plat::Task<> end = r->EndLoading();
      co_await end;
    }
  }
  // Outside the block, so the overlay is already released when the failure travels on to the task
  // scope.
  if (failure) std::rethrow_exception(failure);
}

// --- the history and the bridge wait ------------------------------------------------------------

bool UIWalletV2TopWalletTop::IsUpdateHistoryEnable() const {
  // A load fills the history itself, so even one running load refuses an update. A tab without an
  // overlay controller counts as having no sub-page open.
  if (_runningLoads > 0) return false;
  const auto* object = gameObjectOrNull();
  if (!object || !object->activeSelf()) return false;
  const auto controller = overlayController.Get(*this);
  return !(controller && controller->IsOverlayPageOpen());
}

void UIWalletV2TopWalletTop::UpdateTransactionHistory() {
  // The overlay test stands here and not in IsUpdateHistoryEnable, because the update asks that
  // method again while its own loading overlay is open and would otherwise always refuse itself.
  if (kiv::KivUI::IsOpenLoading() || !IsUpdateHistoryEnable()) return;
  tasks_.Adopt(UpdateTransactionHistoryAsync(tasks_.Token()));
}

// Reads and redraws the history alone. It doesn't raise the running count, so the second
// IsUpdateHistoryEnable test reflects other loads and not this one.
plat::Task<> UIWalletV2TopWalletTop::UpdateTransactionHistoryAsync(plat::CancellationToken token) {
  const WalletTopLoadingHold loading;
  const auto model = _viewModel;
  if (!model) co_return;
  const auto frame = transferHistoryListFrame.Get(*this);
  if (frame) frame->Clear();
  plat::Task<> read = model->OnLoadWalletTransactionDataAsync(token);
  co_await read;
  token.ThrowIfCancellationRequested();
  const std::weak_ptr<UIWalletV2TopWalletTop> weakTop = WeakSelfOf(*this);
  // Only the history rows are bound again; the token and NFT rows weren't read here and keep the
  // handlers BindRows gave them.
  for (const auto& row : model->WalletTransferHistoryDataList)
    if (row)
      row->OnClickOpenWebViewButtonAction = [weakTop](const std::string& hash, const std::string& chainId) {
        if (const auto top = weakTop.lock()) top->OnClickTransactionData(hash, chainId);
      };
  // A load, a sub-page or a hiding that began meanwhile fills the list itself.
  if (frame && IsUpdateHistoryEnable()) {
    plat::Task<> fill = frame->InitializeAsync(model->ListFrameViewModel, token);
    co_await fill;
  }
}

// Three steps in strict order, with a cancellation check after each wait so that a page being left
// gets neither the dialog nor the refresh.
plat::Task<> UIWalletV2TopWalletTop::OnCompleteBridge(plat::CancellationToken token) {
  {
    WalletTopConfirmingHold confirming;
    co_await plat::Delay(1.0, token);
    // Closed by hand so that it goes before the general CloseLoading; the holder's destructor then
    // finds it closed. If the delay is cancelled, this line is skipped and the destructor does the
    // closing.
    confirming.Close();
    kiv::KivUI::CloseLoading(true);
  }
  token.ThrowIfCancellationRequested();
  if (_viewModel && _viewModel->TransactionSubmitDialogViewModel)
    _viewModel->TransactionSubmitDialogViewModel->DisplayMode = UITransactionSubmitDialogDisplayMode::Wallet;
  plat::Task<std::int64_t> submitted = UIUtil::OpenTransactionSubmitDialogAsync(token);
  (void)co_await submitted;
  token.ThrowIfCancellationRequested();
  // Goes through the usual guards, so it does nothing if a load or a sub-page has started while
  // the dialog was up.
  UpdateTransactionHistory();
}

// With a null or dead owner no permission is asked for and onGranted doesn't run. Static, so a
// caller needs no tab, just a component whose life bounds the request.
void UIWalletV2TopWalletTop::RequestCameraPermission(const plat::Component* owner, std::function<void()> onGranted) {
  if (!owner || !owner->IsAlive()) return;
  const std::weak_ptr<plat::Object> weakOwner = owner->SharedSelf();
  kiv::PermissionRequestAndroid::PermissionRequest(
      "android.permission.CAMERA", [weakOwner, onGranted = std::move(onGranted)](bool granted, const std::string&) {
        const auto alive = weakOwner.lock();
        // Both tests are needed: the lock fails once the object is freed, while IsAlive catches
        // one that was destroyed but is still referenced somewhere. In either case the answer is
        // dropped, with no notification.
        if (!alive || !alive->IsAlive()) return;
        if (!granted) {
          kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("QRCodeFaildMessage"));
          return;
        }
        if (onGranted) onGranted();
      });
}

}  // namespace nerolu
