/*
 * Drives the spending tab of the wallet page: it shows the tab, loads its balances, NFTs and
 * transfer history, and turns row presses into wallet events. Inject has to run first, since a
 * load without a view model throws. SetTargetEnable starts a load under a cancel source that a
 * newer showing or hiding the tab cancels; pull-to-refresh runs the same LoadAsync again with the
 * parameter kept from the last load. LoadAsync draws placeholder rows, awaits the view model,
 * fills the views again from the result and then binds the buttons. Two loading overlay levels are
 * open during a refresh, one held by the refresh and one by the load inside it.
 */
#include "game/pages/wallet/spending/UIWalletV2TopSpendingTop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/style/StyleSettings.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/spending/UIWalletV2SpendingTopViewModel.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFT.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

/// One level of the counted loading overlay, closed once when the holder ends.
class SpendingTopLoadingHold {
 public:
  SpendingTopLoadingHold() { kiv::KivUI::OpenLoading(); }
  ~SpendingTopLoadingHold() {
    // False after Close or HandOver, so the level is never closed a second time from here.
    if (held_) kiv::KivUI::CloseLoading(false);
  }
  // A copy would close the same level twice and upset the overlay's count.
  SpendingTopLoadingHold(const SpendingTopLoadingHold&) = delete;
  SpendingTopLoadingHold& operator=(const SpendingTopLoadingHold&) = delete;
  /// Closes the level now.
  void Close() {
    if (!held_) return;
    held_ = false;
    kiv::KivUI::CloseLoading(false);
  }
  /// Leaves the level open for someone else to close.
  void HandOver() noexcept { held_ = false; }

 private:
  bool held_ = true;
};

/// Counts a running load for as long as it lives.
class SpendingTopLoadCount {
 public:
  // Keeps a reference, so the counter has to outlive the load. Finishing, throwing and
  // cancellation all count down through the destructor.
  explicit SpendingTopLoadCount(int& count) : count_(count) { ++count_; }
  ~SpendingTopLoadCount() { --count_; }
  SpendingTopLoadCount(const SpendingTopLoadCount&) = delete;
  SpendingTopLoadCount& operator=(const SpendingTopLoadCount&) = delete;

 private:
  int& count_;
};

// Drops null rows as well, which lets LoadAsync's button loop use each row unchecked. A row
// without a token type view model stays.
void RemoveSpendingNtRows(UISwitchingDisplayOfTokenAndNFTViewModel& model) {
  std::erase_if(model.DisplayTokenDataList, [](const std::shared_ptr<UIDisplayTokenViewModel>& row) {
    return !row || (row->TokenTypeViewModel && row->TokenTypeViewModel->TokenType() == ETokenType::NT);
  });
}

// The owner is the component the link is copied from: the copy constructor passes its source, not
// the new object.
template <class T>
kiv::ComponentLink<T> CopySpendingTopLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

}  // namespace

// Takes over the base and the five scene links. The view model, cancel source, kept refresh
// parameter and load flags are not copied, so a clone needs its own Inject before it can load.
UIWalletV2TopSpendingTop::UIWalletV2TopSpendingTop(const UIWalletV2TopSpendingTop& other)
    : Cloneable(other),
      commonRoot(CopySpendingTopLink(other.commonRoot, other)),
      switchingDisplayOfTokenAndNft(CopySpendingTopLink(other.switchingDisplayOfTokenAndNft, other)),
      transferHistoryListFrame(CopySpendingTopLink(other.transferHistoryListFrame, other)),
      transferNftListAreaRect(CopySpendingTopLink(other.transferNftListAreaRect, other)),
      refreshFunction(CopySpendingTopLink(other.refreshFunction, other)) {}

UIWalletV2TopSpendingTop::~UIWalletV2TopSpendingTop() = default;

void UIWalletV2TopSpendingTop::Inject(plat::di::IObjectResolver& resolver) {
  _pageListTab = resolver.TryResolve<UIPageListTab>();
  _viewModel = resolver.TryResolve<UIWalletV2SpendingTopViewModel>();
  _styleSettings = resolver.TryResolve<StyleSettingsRepository>();
  // Comes after the view model is resolved, because the backup uses that same object for its keys
  // and takes the authentication dialog from it.
  _backup.Bind({.passkeyController = resolver.TryResolve<kiv::PasskeyController>(),
                .encryptionController = resolver.TryResolve<RecoveryPhraseEncryptionController>(),
                .googleDriveController = resolver.TryResolve<kiv::GoogleDriveController>(),
                .keys = _viewModel,
                .authenticationDialog = _viewModel ? _viewModel->AuthenticationDialogViewModel : nullptr});
}

// Two things have to be ended: a showing's load runs under _spendingCancelTokenSource, while
// refreshes and the backup calls take their token from tasks_.
void UIWalletV2TopSpendingTop::OnDestroy() {
  tasks_.Dispose();
  if (_spendingCancelTokenSource) _spendingCancelTokenSource->Cancel();
  _spendingCancelTokenSource.reset();
  _spendingPageLink.reset();
  _backup.Dispose();
}

// --- showing and loading ----------------------------------------------------------------------

void UIWalletV2TopSpendingTop::SetTargetEnable(
    bool isEnable, const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter) {
  if (!isEnable) {
    // A load still running stops at its next cancellation check, so it binds no buttons and
    // publishes no event for a tab that was left.
    if (_spendingCancelTokenSource) _spendingCancelTokenSource->Cancel();
    _spendingCancelTokenSource.reset();
    _spendingPageLink.reset();
    return;
  }
  if (_pageListTab) _pageListTab->EnableFirst();
  if (_styleSettings) {
    // Missing colours must not keep the tab from loading, so the exception ends here. The flag
    // limits the warning to one per object, however often the tab is shown.
    try {
      _styleSettings->PublishChangeUIColorEvent(ChangeColorChainEnum::NoChain);
    } catch (const std::out_of_range&) {
      if (!_noChainColourMissingLogged)
        kiv::KivLog::WarningLog("Spending tab: the styles have no colours without a chain; the colours stay.");
      _noChainColourMissingLogged = true;
    }
  }
  // The cast gives null for no parameter and for another tab's parameter type alike; both fall
  // back to a default one.
  auto parameter = std::dynamic_pointer_cast<UIWalletV2TopSpendingTopExtraParameter>(extraParameter);
  if (!parameter) parameter = std::make_shared<UIWalletV2TopSpendingTopExtraParameter>();
  StartShowingLoad(std::move(parameter));
}

void UIWalletV2TopSpendingTop::StartShowingLoad(std::shared_ptr<UIWalletV2TopSpendingTopExtraParameter> extraParameter) {
  // Cancel has to precede emplace, which destroys the old source; the earlier load would otherwise
  // never be told to stop.
  if (_spendingCancelTokenSource) _spendingCancelTokenSource->Cancel();
  _spendingCancelTokenSource.emplace();
  _spendingPageLink.reset();
  plat::CancellationToken token = _spendingCancelTokenSource->Token();
  // The linked token ends the load when either the tab's source or the current page is cancelled.
  // The link is kept in a member so that it lasts beyond this call; without a page token the tab's
  // own source works alone.
  if (const auto page = kiv::KivPage::GetCurrentPageCancelToken()) token = plat::LinkTokens(token, *page, _spendingPageLink);
  if (auto root = commonRoot.Get(*this)) root->gameObject().SetActive(true);
  SetHistoryFrameActive(true);
  // A failure goes to the error display through the scope's unobserved-failure hook.
  tasks_.Adopt(LoadAsync(std::move(extraParameter), token));
}

void UIWalletV2TopSpendingTop::SetHistoryFrameActive(bool active) {
  if (auto frame = transferHistoryListFrame.Get(*this)) frame->gameObject().SetActive(active);
}

plat::Task<> UIWalletV2TopSpendingTop::LoadAsync(std::shared_ptr<UIWalletV2TopSpendingTopExtraParameter> extraParameter,
                                                 plat::CancellationToken cancel) {
  SpendingTopLoadCount running(_runningLoads);
  if (!extraParameter) extraParameter = std::make_shared<UIWalletV2TopSpendingTopExtraParameter>();
  // Kept for pull-to-refresh, so a refresh opens the same list as the showing did: with
  // IsPreNftTransfer set, the NFT list again.
  _refreshExtraParameter = extraParameter;
  // Opened before the first throw, so a failed or cancelled load also closes its level.
  SpendingTopLoadingHold loading;
  // The local copy keeps the view model alive across the awaits below.
  const auto model = _viewModel;
  if (!model) throw std::logic_error("The spending tab has no view model.");
  const auto display = switchingDisplayOfTokenAndNft.Get(*this);
  const auto frame = transferHistoryListFrame.Get(*this);
  const auto initialTab = extraParameter->IsPreNftTransfer ? UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList
                                                           : UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList;

  if (frame) frame->Clear();
  if (display) display->CloseAllNftPullDown();
  SetHistoryFrameActive(true);
  model->PreLoad();
  // The spending side never shows NT, placeholders included: a row built now would stay.
  RemoveSpendingNtRows(*model->SpendingSwitchingDisplayOfTokenAndNftViewModel);
  model->SpendingSwitchingDisplayOfTokenAndNftViewModel->InitDisplayTab = initialTab;
  if (display) {
    // Set before both InitializeAsync calls, so a switch or pull-down made while the data is still
    // loading already reaches the tab.
    display->OnChangeNftPullDownAction = [this](bool isAllClose) { OnChangeNftPullDown(isAllClose); };
    display->OnChangeDisplayModeAction = [this](UISwitchingDisplayOfTokenAndNFTDisplayMode mode) {
      OnChangeTokenAndNftDisplayMode(mode);
    };
    // First of two passes: it shows the placeholder rows while the real data is fetched. The
    // second pass, after the load, passes false.
    plat::Task<> placeholders = display->InitializeAsync(model->SpendingSwitchingDisplayOfTokenAndNftViewModel, true, cancel);
    co_await placeholders;
    cancel.ThrowIfCancellationRequested();
  }

  plat::Task<> load = model->LoadAsync(cancel);
  co_await load;
  cancel.ThrowIfCancellationRequested();

  // Read again rather than reused, because the view model can replace this object (InitCommon
  // makes a new one). The NT rows and the initial tab are therefore handled a second time.
  const auto switchModel = model->SpendingSwitchingDisplayOfTokenAndNftViewModel;
  RemoveSpendingNtRows(*switchModel);
  switchModel->InitDisplayTab = initialTab;
  {
    // The token and NFT display and the history list are filled side by side; a view that is not
    // linked is left out.
    std::vector<plat::Task<>> both;
    if (display) both.push_back(display->InitializeAsync(switchModel, false, cancel));
    if (frame) both.push_back(frame->InitializeAsync(model->ListFrameViewModel, cancel));
    plat::Task<> together = plat::WhenAll(std::move(both));
    co_await together;
    cancel.ThrowIfCancellationRequested();
  }
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> back = footer->OpenBackButtonAsync([] { UIUtil::BackHistoryWidthFadeAsync(); }, cancel);
    co_await back;
    cancel.ThrowIfCancellationRequested();
  }
  if (display && extraParameter->IsPreNftTransfer) display->OnSelectNftBtn();

  // The rows outlive nothing of the tab: a press after the tab ended does nothing.
  const std::weak_ptr<UIWalletV2TopSpendingTop> weakTop =
      std::static_pointer_cast<UIWalletV2TopSpendingTop>(SharedSelf());
  // Bound after the load, on the final rows; the placeholder pass leaves the buttons without a
  // handler from here.
  for (const auto& row : switchModel->DisplayTokenDataList)
    row->OnTransferButtonClicked = [weakTop](std::shared_ptr<UIDisplayTokenViewModel> token, plat::CancellationToken c) {
      const auto top = weakTop.lock();
      return top ? top->OnTransferTokenBtnClick(std::move(token), c) : plat::Task<>::CompletedTask();
    };
  for (const auto& pullDown : switchModel->DisplayTransferNftPullDownDataList)
    for (const auto& row : pullDown->TransferNftViewModelListData)
      if (row && row->TransferNftViewModel)
        row->TransferNftViewModel->OnTransferButtonClicked = [weakTop](std::shared_ptr<UITransferNFTViewModel> nft,
                                                                       plat::CancellationToken c) {
          const auto top = weakTop.lock();
          return top ? top->OnTransferNftBtnClick(std::move(nft), c) : plat::Task<>::CompletedTask();
        };

  if (const auto refresh = refreshFunction.Get(*this)) {
    _refreshFunction = refresh;
    // Every load passes here, refreshes included. Without the removal, one pull after three loads
    // would call RefreshItems three times.
    refresh->OnRefresh().RemoveAllListeners();
    refresh->OnRefresh().AddListener([this] { RefreshItems(_refreshFunction.lock()); });
  }

  plat::Task<> fadeIn = kiv::KivUI::FadeInAllAsync({}, 0.0f, 1.0f, nullptr, cancel);
  co_await fadeIn;
  cancel.ThrowIfCancellationRequested();

  // Published once rows, buttons and fade-in are done, so listeners find a finished tab. A
  // cancelled or failed load never gets this far.
  kiv::KivEvent::Publish(WalletV2Event::PostLoadSpendingTop, WalletV2Event::EventAtt);
  // Closed by hand so that the level is gone before the centre loading is set; the destructor then
  // does nothing.
  loading.Close();
  kiv::KivUI::SetActiveCenterLoading(true);
}

// --- the rows' buttons and the switch ---------------------------------------------------------

plat::Task<> UIWalletV2TopSpendingTop::OnTransferTokenBtnClick(std::shared_ptr<UIDisplayTokenViewModel> tokenViewModel,
                                                               plat::CancellationToken) {
  // The tab opens no dialog itself: the pressed row's view model travels in the event, and whoever
  // listens for TransferSpendingToken goes on from there.
  auto parameter = std::make_shared<SendSpendingTokenEventParameter>(WalletV2Event::TransferSpendingToken,
                                                                     WalletV2Event::EventAtt, std::move(tokenViewModel));
  kiv::KivEvent::Publish(*parameter);
  co_return;
}

plat::Task<> UIWalletV2TopSpendingTop::OnTransferNftBtnClick(std::shared_ptr<UITransferNFTViewModel> nftViewModel,
                                                             plat::CancellationToken) {
  auto parameter = std::make_shared<SendSpendingNftEventParameter>(WalletV2Event::TransferSpendingNft,
                                                                   WalletV2Event::EventAtt, std::move(nftViewModel));
  kiv::KivEvent::Publish(*parameter);
  co_return;
}

void UIWalletV2TopSpendingTop::OnChangeTokenAndNftDisplayMode(UISwitchingDisplayOfTokenAndNFTDisplayMode displayMode) {
  // A pull-down left open may have hidden the history, so each switch of list shows it again.
  SetHistoryFrameActive(true);
  const auto area = transferNftListAreaRect.Get(*this);
  if (!area) return;
  // Starts from the current value so that x is kept; a mode other than the two lists leaves y as
  // it was too.
  glm::vec2 inset = area->offsetMax();
  if (displayMode == UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList)
    inset.y = TokenListOffsetMaxY;
  else if (displayMode == UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList)
    inset.y = NftListOffsetMaxY;
  area->set_offsetMax(inset);
}

// The history shows only while all NFT pull-downs are closed: opening one passes false and hides
// it, closing the last passes true.
void UIWalletV2TopSpendingTop::OnChangeNftPullDown(bool isAllClose) { SetHistoryFrameActive(isAllClose); }

// --- pull-to-refresh --------------------------------------------------------------------------

void UIWalletV2TopSpendingTop::RefreshItems(std::shared_ptr<PullToRequestFunction> refresh) {
  tasks_.Adopt(DataLoadingAsync(std::move(refresh), tasks_.Token()));
}

plat::Task<> UIWalletV2TopSpendingTop::DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refresh,
                                                        plat::CancellationToken cancel) {
  // One load at a time: a pull while a showing's load or another refresh runs is dropped.
  if (_isRefreshLoading || _runningLoads > 0) co_return;
  // Needed beside _runningLoads, which is already back to 0 while EndLoading is still awaited; a
  // pull in that gap is dropped by this flag.
  _isRefreshLoading = true;
  // Clears the flag on every way out, including the rethrow at the end; a flag left set would
  // block all later pulls.
  struct ClearRefreshFlag {
    bool& flag;
    ~ClearRefreshFlag() { flag = false; }
  } clearFlag{_isRefreshLoading};
  // Only a weak pointer is held during the load, so the coroutine does not keep the refresh
  // control alive; it is locked anew for each use.
  std::weak_ptr<PullToRequestFunction> weakRefresh = refresh;
  refresh.reset();
  // The second overlay level: when LoadAsync closes its own, this one keeps the overlay open until
  // EndLoading is through.
  SpendingTopLoadingHold loading;
  if (const auto r = weakRefresh.lock()) r->StartLoading();
  std::exception_ptr failure;
  try {
    plat::Task<> load = LoadAsync(_refreshExtraParameter, cancel);
    co_await load;
  } catch (...) {
    // C++ allows no co_await inside a catch block, so the failure is stored, the pull animation is
    // ended below, and the exception, cancellation included, is thrown on afterwards.
    failure = std::current_exception();
  }
  if (const auto r = weakRefresh.lock()) {
    plat::Task<> end = r->EndLoading();
    co_await end;
  }
  loading.Close();
  if (failure) std::rethrow_exception(failure);
}

// --- the cloud backup -------------------------------------------------------------------------

plat::Task<> UIWalletV2TopSpendingTop::ImportGoogleDriveAsync() {
  // Checks the existing backup and uploads nothing; SavedEncryptionKeyAsync does the upload. Both
  // rely on the collaborators that Inject bound.
  plat::Task<> verify = _backup.VerifyAsync(tasks_.Token());
  co_await verify;
}

plat::Task<> UIWalletV2TopSpendingTop::SavedEncryptionKeyAsync() {
  plat::Task<> upload = _backup.UploadAsync(tasks_.Token());
  co_await upload;
}

}  // namespace nerolu
