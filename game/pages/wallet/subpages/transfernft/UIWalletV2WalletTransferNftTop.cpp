/*
 * Runs the send-NFT sub-page around its form. Switching the page on starts a load that puts this
 * object's handlers into the shared view model, then injects, initializes and shows the form.
 * Through those handlers, completion drops cached wallet data and starts the wait on the sent
 * transaction, and back pops the overlay page. Inject has to come before the page is switched on,
 * since a load without a view model ends at once. Load and wait belong to one task scope, disposed
 * with the object.
 */
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftTop.h"

#include <utility>

#include "game/pages/wallet/UIWalletV2TopWalletOverlayPageId.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/pages/wallet/subpages/common/WalletSendCompletion.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNft.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// Only the two links are carried over. The container, view models and task scope start empty, so a
// clone needs its own Inject before it can load.
UIWalletV2WalletTransferNftTop::UIWalletV2WalletTransferNftTop(const UIWalletV2WalletTransferNftTop& other)
    : Cloneable(other),
      commonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.commonRoot, other)),
      walletWalletTransferNft(
          kiv::ComponentLink<UIWalletV2WalletTransferNft>::CopyFor(other.walletWalletTransferNft, other)) {}

void UIWalletV2WalletTransferNftTop::Inject(plat::di::IObjectResolver& resolver) {
  if (auto* container = dynamic_cast<plat::di::Container*>(&resolver)) _container = container->shared_from_this();
  _walletTopViewModel = resolver.TryResolve<UIWalletV2WalletTopViewModel>();
  _viewModel = resolver.TryResolve<UIWalletV2WalletTransferNftViewModel>();
}

int UIWalletV2WalletTransferNftTop::GetOverlayPageId() const {
  return static_cast<int>(UIWalletV2TopWalletOverlayPageId::TransferNft);
}

void UIWalletV2WalletTransferNftTop::SetTargetEnable(bool isEnable) {
  if (!isEnable) return;
  if (const auto root = commonRoot.Get(*this)) root->gameObject().SetActive(false);
  tasks_.Adopt(LoadAsync(tasks_.Token()));
}

plat::Task<> UIWalletV2WalletTransferNftTop::LoadAsync(plat::CancellationToken) {
  WalletPageLoadingScope loading;
  if (!_viewModel) co_return;
  // The handlers hold this object weakly because the view model is shared and can outlive the
  // page; an action called after the page is gone does nothing.
  const std::weak_ptr<UIWalletV2WalletTransferNftTop> weak =
      std::static_pointer_cast<UIWalletV2WalletTransferNftTop>(SharedSelf());
  _viewModel->CancelTransferAction = [weak] {
    if (const auto self = weak.lock()) self->OnCancelTransfer();
  };
  _viewModel->CompleteTransferAction = [weak] {
    if (const auto self = weak.lock()) self->OnCompleteTransfer();
  };
  _viewModel->BackButtonAction = [weak] {
    if (const auto self = weak.lock()) self->OnBackButtonClick();
  };
  const auto view = walletWalletTransferNft.Get(*this);
  if (!view) co_return;
  if (const auto container = _container.lock()) view->Inject(*container);
  view->Initialize();
  view->gameObject().SetActive(true);
}

// Clearing comes before the wait starts, so wallet data read during the wait does not come from
// values cached before the send. Without an NFT in the view model only the NT entry is cleared,
// and the wait still runs.
void UIWalletV2WalletTransferNftTop::OnCompleteTransfer() {
  if (_viewModel && _viewModel->UITransferNftViewModel)
    LocalUserWalletUtil::ClearCache(_viewModel->UITransferNftViewModel->TransferNFTType);
  LocalUserWalletUtil::ClearCache(ETokenType::NT);
  tasks_.Adopt(TransferNftWaitCompletedAsync(tasks_.Token()));
}

plat::Task<> UIWalletV2WalletTransferNftTop::TransferNftWaitCompletedAsync(plat::CancellationToken cancel) {
  const auto confirm = _walletTopViewModel ? _walletTopViewModel->ConfirmTransferNftDialogViewModel : nullptr;
  const auto view = walletWalletTransferNft.Get(*this);
  plat::Task<> wait = RunWalletSendCompletionAsync(
      *this, GetOverlayPageId(), confirm ? confirm->ResultTransactionHash : std::string(),
      _walletTopViewModel ? _walletTopViewModel->TransactionSubmitDialogViewModel : nullptr,
      view ? view->actions : WalletSendActions::Game(), std::move(cancel));
  co_await wait;
}

void UIWalletV2WalletTransferNftTop::OnBackButtonClick() { PopOverlayPage(); }

void UIWalletV2WalletTransferNftTop::OnDestroy() { tasks_.Dispose(); }

}  // namespace nerolu
