/*
 * Builds the default set of send actions: lambdas that capture nothing and forward to the UIUtil
 * openers and to the history's status query. Callers go through these function objects instead of
 * the static functions, which is what lets another set take their place.
 */
#include "game/pages/wallet/subpages/common/WalletSendActions.h"

#include <utility>

#include "game/ui/facade/UIUtil.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"

namespace nerolu {

WalletSendActions WalletSendActions::Game() {
  WalletSendActions actions;
  actions.OpenAuthenticationDialogAsync = [](plat::CancellationToken t) {
    return UIUtil::OpenAuthenticationDialogAsync(std::move(t));
  };
  actions.OpenConfirmTransferTokenDialogAsync = [](plat::CancellationToken t) {
    return UIUtil::OpenConfirmTransferTokenDialogAsync(std::move(t));
  };
  actions.OpenConfirmTransferNFTDialogAsync = [](plat::CancellationToken t) {
    return UIUtil::OpenConfirmTransferNFTDialogAsync(std::move(t));
  };
  actions.OpenSwapTokenSelectDialogAsync = [](plat::CancellationToken t) {
    return UIUtil::OpenSwapTokenSelectDialogAsync(std::move(t));
  };
  actions.OpenTransactionSubmitDialogAsync = [](plat::CancellationToken t) {
    return UIUtil::OpenTransactionSubmitDialogAsync(std::move(t));
  };
  // The lambda is no coroutine: it hands back the query's own task, and waiting for it is left to
  // the caller.
  actions.TryUpdateTransactionStatusAsync = [](std::string hash, plat::CancellationToken t) {
    return WalletTransactionHistoryInfoUtil::TryUpdateTransactionStatusAsync(std::move(hash), std::move(t));
  };
  return actions;
}

}  // namespace nerolu
