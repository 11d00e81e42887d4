/*
 * Takes a sub-page from a sent transaction to its closing: status query or short delay, submitted
 * dialog, then the pop of the page. The order matters, as the overlay must be gone before the
 * dialog opens and the page must be displayed again before it is popped.
 */
#include "game/pages/wallet/subpages/common/WalletSendCompletion.h"

#include <utility>

#include "framework/ui/facade/KivUI.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayTarget.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

plat::Task<> RunWalletSendCompletionAsync(UIWalletV2TopSubPageOverlayTarget& target, int overlayPageId,
                                          std::string transactionHash,
                                          std::shared_ptr<UITransactionSubmitDialogViewModel> submitted,
                                          WalletSendActions actions, plat::CancellationToken cancel) {
  // `target` is only a reference, so this keeps the page alive while the task is suspended.
  const auto keepAlive = target.SharedSelf();
  target.DisplayOnlyBasePage();
  {
    WalletPageConfirmingScope confirming;
    if (transactionHash.empty()) {
      co_await plat::Delay(1.0, cancel);
    } else if (actions.TryUpdateTransactionStatusAsync) {
      plat::Task<> query = actions.TryUpdateTransactionStatusAsync(transactionHash, cancel);
      co_await query;
    }
    confirming.Close();
    kiv::KivUI::CloseLoading(true);
  }
  // The query may return normally although the token was cancelled meanwhile; no dialog opens
  // then.
  cancel.ThrowIfCancellationRequested();
  if (submitted) submitted->DisplayMode = UITransactionSubmitDialogDisplayMode::Wallet;
  if (actions.OpenTransactionSubmitDialogAsync) {
    plat::Task<std::int64_t> dialog = actions.OpenTransactionSubmitDialogAsync(cancel);
    (void)co_await dialog;
  }
  cancel.ThrowIfCancellationRequested();
  // This page shown again first, so that the return reports this page's id.
  target.DisplayOnlyPage(overlayPageId);
  target.PopOverlayPage();
}

}  // namespace nerolu
