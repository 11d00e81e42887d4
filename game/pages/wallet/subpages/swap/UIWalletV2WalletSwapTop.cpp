/*
 * Drives the swap sub-page through coroutines, most of them held in one task scope that ends with
 * the page. SetTargetEnable starts LoadAsync, which hangs callbacks on the swap view model and the
 * footer; the form and the footer later come back through them for token choice, completion and
 * back. Completion and the buy-zavo guide run as further tasks in the same scope. Small guard
 * objects tie overlays and page visibility to a block, so an early return, an exception or a
 * cancellation undoes them too. Inject has to run before the page is enabled, because the load
 * reads what it resolved.
 */
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwapTop.h"

#include <exception>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/wallet/SendSpendingBridgeEventParameter.h"
#include "game/pages/wallet/UIWalletV2TopLifeTimeScope.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/UIWalletV2TopWalletOverlayPageId.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwap.h"
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwapViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/shop/UIBuyZavoDialogViewModel.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// The dialog result that counts as a confirmed token choice; any other result leaves the pair as
// it was.
constexpr std::int64_t kSwapTopDecision = kiv::Kiv::H("Decision");

// Closes the counted loading overlay it opened once, however the work ends.
class SwapTopLoadingGuard {
 public:
  SwapTopLoadingGuard() { kiv::KivUI::OpenLoading(); }
  ~SwapTopLoadingGuard() { kiv::KivUI::CloseLoading(false); }
  // A copy would close the overlay a second time for one opening, so copying is ruled out.
  SwapTopLoadingGuard(const SwapTopLoadingGuard&) = delete;
  SwapTopLoadingGuard& operator=(const SwapTopLoadingGuard&) = delete;
};

// The "Confirming" overlay for the length of the wait, however it ends.
class SwapTopConfirmingGuard {
 public:
  SwapTopConfirmingGuard() { UIUtil::OpenConfirmingLoading(); }
  ~SwapTopConfirmingGuard() { UIUtil::CloseConfirmingLoading(false); }
  SwapTopConfirmingGuard(const SwapTopConfirmingGuard&) = delete;
  SwapTopConfirmingGuard& operator=(const SwapTopConfirmingGuard&) = delete;
};

// Shows the swap page again when the token choice ends, however it ends.
class SwapTopShowAgain {
 public:
  explicit SwapTopShowAgain(UIWalletV2WalletSwapTop& top) : top_(top) {}
  ~SwapTopShowAgain() { top_.DisplayOnlyPage(static_cast<int>(UIWalletV2TopWalletOverlayPageId::Swap)); }
  SwapTopShowAgain(const SwapTopShowAgain&) = delete;
  SwapTopShowAgain& operator=(const SwapTopShowAgain&) = delete;

 private:
  // A plain reference that does not keep the page alive, so the page has to outlive the guard.
  UIWalletV2WalletSwapTop& top_;
};

}  // namespace

// Only the two template links are carried over, each rebuilt against the copy. The injected view
// models and the task scope start out empty, so a clone needs its own Inject before it is enabled.
UIWalletV2WalletSwapTop::UIWalletV2WalletSwapTop(const UIWalletV2WalletSwapTop& other)
    : Cloneable(other),
      commonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.commonRoot, other)),
      walletSwap(kiv::ComponentLink<UIWalletV2WalletSwap>::CopyFor(other.walletSwap, other)) {}

UIWalletV2WalletSwapTop::~UIWalletV2WalletSwapTop() = default;

void UIWalletV2WalletSwapTop::Inject(plat::di::IObjectResolver& resolver) {
  // Any of these may be null afterwards, which is why the methods below test them before use.
  _walletTopViewModel = resolver.TryResolve<UIWalletV2WalletTopViewModel>();
  _lifeTimeScope = resolver.TryResolve<UIWalletV2TopLifeTimeScope>();
  _buyZavoDialogViewModel = resolver.TryResolve<UIBuyZavoDialogViewModel>();
  _swapViewModel = resolver.TryResolve<UIWalletV2WalletSwapViewModel>();
  _mainViewModel = resolver.TryResolve<UIWalletV2TopMainViewModel>();
}

// Ends the load, completion and guide tasks. A token choice is not in this scope: it runs under
// the token its caller passes to SelectTokenAction.
void UIWalletV2WalletSwapTop::OnDestroy() { tasks_.Dispose(); }

int UIWalletV2WalletSwapTop::GetOverlayPageId() const { return static_cast<int>(UIWalletV2TopWalletOverlayPageId::Swap); }

void UIWalletV2WalletSwapTop::SetTargetEnable(bool isEnable) {
  if (!isEnable) return;
  if (const auto root = commonRoot.Get(*this)) root->gameObject().SetActive(false);
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwapTop> self, plat::CancellationToken token) -> plat::Task<> {
                                co_await self->LoadAsync(token);
                              }));
}

// Nothing is awaited here, so the body runs through in one go and the token is not needed; the
// closing co_return is what makes it a coroutine.
plat::Task<> UIWalletV2WalletSwapTop::LoadAsync(plat::CancellationToken) {
  {
    // The inner block closes the loading overlay before the guide task is started further down.
    SwapTopLoadingGuard loading;
    // Without a resolved view model the page makes its own, so the callback assignments below have
    // an object to go to.
    if (!_swapViewModel) _swapViewModel = std::make_shared<UIWalletV2WalletSwapViewModel>();
    // The view model can outlive the page, so its callbacks hold the page weakly; a strong pointer
    // would keep a closed page alive. Each load overwrites the callbacks of the showing before.
    const std::weak_ptr<UIWalletV2WalletSwapTop> weak = WeakSelfOf(*this);
    _swapViewModel->SelectTokenAction = [weak](bool isFromToken, plat::CancellationToken token) -> plat::Task<> {
      const auto self = weak.lock();
      // A finished task rather than an empty one, so the caller can await the result even when the
      // page is gone.
      if (!self) return plat::Task<>::CompletedTask();
      return self->OnSelectToken(isFromToken, std::move(token));
    };
    _swapViewModel->CancelSwapAction = [weak] {
      if (const auto self = weak.lock()) self->OnCancelSwap();
    };
    _swapViewModel->CompleteSwapAction = [weak] {
      if (const auto self = weak.lock()) self->OnCompleteSwap();
    };
    _swapViewModel->OverlayBackButtonAction = [weak] {
      if (const auto self = weak.lock()) self->OnBackAsync();
    };
    if (const auto view = walletSwap.Get(*this)) {
      const auto container = _lifeTimeScope ? _lifeTimeScope->PageContainer() : nullptr;
      // Injection comes before Initialize, and the callbacks above are already set when the form
      // starts.
      if (container) view->Inject(*container);
      view->Initialize();
      view->gameObject().SetActive(true);
    }
    if (const auto footer = UIUtil::GetPageFooter(); footer && footer->CurrentViewModel())
      footer->CurrentViewModel()->OnBackButtonAction = [weak] {
        if (const auto self = weak.lock()) self->OnBackAsync();
      };
  }
  if (_mainViewModel && _mainViewModel->OpenBuyZavoDialogWhenSwapShown) {
    // The request is good for one showing: it is cleared before the dialog work starts, so the
    // next opening of the page does not repeat it.
    _mainViewModel->OpenBuyZavoDialogWhenSwapShown = false;
    // A task of its own, so the load does not wait for the balance reads or for the player to
    // close the dialog.
    tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                                [](plat::WeakRef<UIWalletV2WalletSwapTop> self, plat::CancellationToken token) -> plat::Task<> {
                                  co_await self->OpenBuyZavoDialogWithDisplayModeAsync(token);
                                }));
  }
  co_return;
}

void UIWalletV2WalletSwapTop::OnBackAsync() { PopOverlayPage(); }

// Lets the player choose the pair with the swap page hidden. Which side was tapped makes no
// difference here, because the picker hands back both tokens.
plat::Task<> UIWalletV2WalletSwapTop::OnSelectToken(bool isFromToken, plat::CancellationToken cancel) {
  (void)isFromToken;
  const auto picker = _walletTopViewModel ? _walletTopViewModel->SwapTokenSelectDialogViewModel : nullptr;
  DisplayOnlyBasePage();
  // Created before the picker is tested, so a missing picker also brings the swap page back.
  SwapTopShowAgain showAgain(*this);
  if (!picker) co_return;
  picker->PageName = "Swap";
  const std::int64_t result = co_await UIUtil::OpenSwapTokenSelectDialogAsync(cancel);
  if (result == kSwapTopDecision && _swapViewModel) {
    _swapViewModel->FromTokenType = picker->SelectedFromToken;
    _swapViewModel->ToTokenType = picker->SelectedToToken;
  }
}

// Drops the cached balances at once, then leaves the waiting and the dialogs to a task in the
// page's scope.
void UIWalletV2WalletSwapTop::OnCompleteSwap() {
  const auto model = _swapViewModel;
  if (model) {
    LocalUserWalletUtil::ClearCache(model->FromTokenType);
    LocalUserWalletUtil::ClearCache(model->ToTokenType);
  }
  // The network fee is paid in NT, so that balance changes even when neither side of the pair is
  // NT.
  LocalUserWalletUtil::ClearCache(ETokenType::NT);
  const auto view = walletSwap.Get(*this);
  // Read now and handed to the task by value, so the wait does not depend on the form later.
  // Without a form the hash is empty, which selects the fixed delay.
  std::string hash = view ? view->LastSwapTransactionHash() : std::string();
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwapTop> self, plat::CancellationToken token,
                                 std::string transactionHash) -> plat::Task<> {
                                co_await self->SwapWaitCompletedAsync(std::move(transactionHash), token);
                              }),
               std::move(hash));
}

plat::Task<> UIWalletV2WalletSwapTop::SwapWaitCompletedAsync(std::string transactionHash, plat::CancellationToken cancel) {
  DisplayOnlyBasePage();
  {
    // The block ends before the submitted dialog opens, so the two are not on screen together.
    SwapTopConfirmingGuard confirming;
    if (!transactionHash.empty()) {
      try {
        co_await WalletTransactionHistoryInfoUtil::TryUpdateTransactionStatusAsync(transactionHash, cancel);
      } catch (const plat::OperationCanceledException&) {
        // Cancellation is handled ahead of the general case; otherwise it would be logged as a
        // failed read and the method would go on.
        throw;
      } catch (const std::exception& e) {
        // The history poller reads the status later; the player still sees the swap sent.
        kiv::KivLog::WarningLog(std::string("Swap: the status of the swap could not be read now: ") + e.what());
      }
    } else {
      // With no hash there is no status to ask for. The delay is in seconds, so 1.0 is one second.
      co_await plat::Delay(1.0, cancel);
    }
    // Catches a cancellation that the status update did not report by throwing.
    cancel.ThrowIfCancellationRequested();
  }
  if (const auto submitted = _walletTopViewModel ? _walletTopViewModel->TransactionSubmitDialogViewModel : nullptr)
    submitted->DisplayMode = UITransactionSubmitDialogDisplayMode::Wallet;
  const std::int64_t shown = co_await UIUtil::OpenTransactionSubmitDialogAsync(cancel);
  (void)shown;
  cancel.ThrowIfCancellationRequested();
  // Undoes the DisplayOnlyBasePage from the start, so the swap page is the displayed one again
  // when it is popped.
  DisplayOnlyPage(static_cast<int>(UIWalletV2TopWalletOverlayPageId::Swap));
  PopOverlayPage();
}

// Reads this chain's native balance, then looks for a bridged chain and reads the balance there.
// With no such chain the result is the current amount, zero and an empty id.
plat::Task<UIWalletV2WalletSwapTop::NativeBalances> UIWalletV2WalletSwapTop::GetBaseAndEthereumNativeBalanceAsync(
    plat::CancellationToken cancel) {
  plat::Task<WalletBalance> current = LocalUserWalletUtil::GetNativeTokenAsync(LocalUserWalletCacheKind::UseCache, cancel);
  const plat::Decimal currentAmount = (co_await current).amount;
  cancel.ThrowIfCancellationRequested();
  std::string otherChainId;
  if (const auto controller = _walletTopViewModel ? _walletTopViewModel->LocalUserWalletController : nullptr) {
    for (const auto& [tokenType, data] : controller->Repository().GetSupportTokenDataMap()) {
      // The first entry with a bridge key decides. The search stops there even if the
      // configuration has no chain id under that key, and the other chain then counts as absent.
      if (!data || data->BridgeChainKey.empty()) continue;
      otherChainId = kiv::KivConfig::String(kiv::Kiv::H(data->BridgeChainKey), "");
      break;
    }
  }
  plat::Decimal otherAmount = plat::Decimal::Zero;
  if (!otherChainId.empty()) {
    plat::Task<WalletBalance> other = LocalUserWalletUtil::GetNativeTokenWithChainIdAsync(otherChainId, cancel);
    otherAmount = (co_await other).amount;
    cancel.ThrowIfCancellationRequested();
  }
  co_return NativeBalances{currentAmount, otherAmount, otherChainId};
}

// The first matching row wins; rows without a bridge view model are passed over.
std::shared_ptr<UIBridgeTokenViewModel> UIWalletV2WalletSwapTop::GetBridgeTokenViewModelForChain(
    const std::string& chainId) const {
  const auto display = _walletTopViewModel ? _walletTopViewModel->WalletSwitchingDisplayOfTokenAndNftViewModel : nullptr;
  if (!display) return nullptr;
  for (const auto& row : display->DisplayTokenDataList)
    if (row && row->BridgeTokenViewModel && row->BridgeTokenViewModel->ChainId == chainId) return row->BridgeTokenViewModel;
  return nullptr;
}

plat::Task<> UIWalletV2WalletSwapTop::OpenBuyZavoDialogWithDisplayModeAsync(plat::CancellationToken cancel) {
  const auto dialog = _buyZavoDialogViewModel;
  if (!dialog) co_return;
  // The dialog's view model is shared, so callbacks from an earlier showing are removed before
  // anything can return or wait.
  dialog->OnDecisionAction = nullptr;
  dialog->OnCancelAction = nullptr;
  const auto [currentAmount, otherAmount, otherChainId] = co_await GetBaseAndEthereumNativeBalanceAsync(cancel);
  cancel.ThrowIfCancellationRequested();
  // Any native balance on this chain, however small, means no guide is needed.
  if (currentAmount > plat::Decimal::Zero) co_return;
  // With 0 here and 0.2 on the other chain the mode is OnlyEthereum; with 0 on both it is NoEth.
  dialog->DisplayMode =
      otherAmount > plat::Decimal::Zero ? UIBuyZavoDialogDisplayMode::OnlyEthereum : UIBuyZavoDialogDisplayMode::NoEth;
  dialog->OnCancelAction = [] { kiv::KivPage::ChangePage("back", nullptr, true, false, true); };
  // Otherwise the decision callback stays null from the reset above.
  if (otherAmount > plat::Decimal::Zero && !otherChainId.empty()) {
    const std::weak_ptr<UIWalletV2WalletSwapTop> weak = WeakSelfOf(*this);
    // The chain id is copied into the callback, which therefore does not rely on this coroutine's
    // locals.
    dialog->OnDecisionAction = [weak, chainId = otherChainId] {
      const auto self = weak.lock();
      if (!self) return;
      self->PopOverlayPage();
      // The row is looked up at the moment of the tap; if the list has none for the chain, the
      // page is still popped but no event is published.
      if (auto row = self->GetBridgeTokenViewModelForChain(chainId))
        kiv::KivEvent::Publish(SendSpendingBridgeEventParameter(WalletV2Event::BridgeWalletToken, WalletV2Event::EventAtt,
                                                                std::move(row)));
    };
  }
  const std::int64_t shown = co_await UIUtil::OpenBuyZavoDialogAsync(cancel);
  (void)shown;
}

}  // namespace nerolu
