/*
 * Runs the send-token sub-page around its form and links that form to the page stack and the token
 * picker. Switching the page on starts a load that sets four actions in the view model, then
 * injects, initializes and shows the form. The form calls these actions: token choice opens the
 * picker over the base page, completion clears cached balances and starts the wait on the
 * transaction, and back pops the page. Load and wait are held in one task scope until OnDestroy,
 * while the token choice runs as part of the form's own task.
 */
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferTokenTop.h"

#include <utility>

#include "framework/ui/dialog/UIDialogResult.h"
#include "game/pages/wallet/UIWalletV2TopWalletOverlayPageId.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/pages/wallet/subpages/common/WalletSendCompletion.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferToken.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferTokenViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// The clone gets the two links only; its container, view models and task scope start empty until
// it is injected itself.
UIWalletV2WalletTransferTokenTop::UIWalletV2WalletTransferTokenTop(const UIWalletV2WalletTransferTokenTop& other)
    : Cloneable(other),
      commonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.commonRoot, other)),
      walletTransferToken(kiv::ComponentLink<UIWalletV2WalletTransferToken>::CopyFor(other.walletTransferToken, other)) {}

void UIWalletV2WalletTransferTokenTop::Inject(plat::di::IObjectResolver& resolver) {
  // Just a real container can be kept for injecting the form later. It is held weakly, so this
  // object does not prolong the container's life.
  if (auto* container = dynamic_cast<plat::di::Container*>(&resolver)) _container = container->shared_from_this();
  _walletTopViewModel = resolver.TryResolve<UIWalletV2WalletTopViewModel>();
  _viewModel = resolver.TryResolve<UIWalletV2WalletTransferTokenViewModel>();
}

int UIWalletV2WalletTransferTokenTop::GetOverlayPageId() const {
  return static_cast<int>(UIWalletV2TopWalletOverlayPageId::TransferToken);
}

// Switching off is ignored here: work already started stays in the task scope. Each switching on
// runs the whole load again, so the actions are set anew.
void UIWalletV2WalletTransferTokenTop::SetTargetEnable(bool isEnable) {
  if (!isEnable) return;
  if (const auto root = commonRoot.Get(*this)) root->gameObject().SetActive(false);
  tasks_.Adopt(LoadAsync(tasks_.Token()));
}

plat::Task<> UIWalletV2WalletTransferTokenTop::LoadAsync(plat::CancellationToken) {
  WalletPageLoadingScope loading;
  if (!_viewModel) {
    // The root scope holds it; a page built without one keeps its own.
    _viewModel = std::make_shared<UIWalletV2WalletTransferTokenViewModel>();
  }
  const std::weak_ptr<UIWalletV2WalletTransferTokenTop> weak =
      std::static_pointer_cast<UIWalletV2WalletTransferTokenTop>(SharedSelf());
  // If this object is gone, the choice counts as finished at once, and the form goes on with the
  // token already selected.
  _viewModel->SelectTokenAction = [weak](plat::CancellationToken token) {
    const auto self = weak.lock();
    return self ? self->OnSelectToken(std::move(token)) : plat::Task<>::CompletedTask();
  };
  _viewModel->CancelTransferAction = [weak] {
    if (const auto self = weak.lock()) self->OnCancelTransfer();
  };
  _viewModel->CompleteTransferAction = [weak] {
    if (const auto self = weak.lock()) self->OnCompleteTransfer();
  };
  _viewModel->BackButtonAction = [weak] {
    if (const auto self = weak.lock()) self->OnBackButtonClick();
  };
  const auto view = walletTransferToken.Get(*this);
  if (!view) co_return;
  // The order matters: the form's load throws when it has not been injected, and its buttons need
  // the actions set above.
  if (const auto container = _container.lock()) view->Inject(*container);
  view->Initialize();
  view->gameObject().SetActive(true);
  co_return;
}

// Writes the picked token into the view model only on Decision. The form awaits this task and then
// refreshes its button and balance from that value, so the write has to be done before the task
// ends.
plat::Task<> UIWalletV2WalletTransferTokenTop::OnSelectToken(plat::CancellationToken cancel) {
  const auto keepAlive = SharedSelf();
  const auto picker = _walletTopViewModel ? _walletTopViewModel->SwapTokenSelectDialogViewModel : nullptr;
  const auto view = walletTransferToken.Get(*this);
  DisplayOnlyBasePage();
  // An exception, cancellation included, is kept until the sub-page is shown again and then passed
  // on. Rethrowing at once would leave only the base page on display.
  std::exception_ptr failure;
  try {
    if (picker && view && view->actions.OpenSwapTokenSelectDialogAsync) {
      picker->PageName = "Transfer";
      plat::Task<std::int64_t> open = view->actions.OpenSwapTokenSelectDialogAsync(cancel);
      const std::int64_t result = co_await open;
      if (result == kiv::UIDialogResult::Decision && _viewModel) _viewModel->SelectedTokenType = picker->SelectedToken;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  DisplayOnlyPage(GetOverlayPageId());
  if (failure) std::rethrow_exception(failure);
}

void UIWalletV2WalletTransferTokenTop::OnCompleteTransfer() {
  if (!_viewModel) return;
  const ETokenType type = _viewModel->SelectedTokenType;
  LocalUserWalletUtil::ClearCache(type);
  // The network fee is paid in NT, so sending another token changes two balances and clears two
  // entries. For NT itself the line above has already cleared the one entry concerned.
  if (type != ETokenType::NT) LocalUserWalletUtil::ClearCache(ETokenType::NT);
  tasks_.Adopt(TransferTokenWaitCompletedAsync(tasks_.Token()));
}

plat::Task<> UIWalletV2WalletTransferTokenTop::TransferTokenWaitCompletedAsync(plat::CancellationToken cancel) {
  const auto confirm = _walletTopViewModel ? _walletTopViewModel->ConfirmTransferTokenDialogViewModel : nullptr;
  const auto view = walletTransferToken.Get(*this);
  plat::Task<> wait = RunWalletSendCompletionAsync(
      *this, GetOverlayPageId(), confirm ? confirm->ResultTransactionHash : std::string(),
      _walletTopViewModel ? _walletTopViewModel->TransactionSubmitDialogViewModel : nullptr,
      view ? view->actions : WalletSendActions::Game(), std::move(cancel));
  co_await wait;
}

void UIWalletV2WalletTransferTokenTop::OnBackButtonClick() { PopOverlayPage(); }

void UIWalletV2WalletTransferTokenTop::OnDestroy() { tasks_.Dispose(); }

}  // namespace nerolu
