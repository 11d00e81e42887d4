#pragma once
// The wait after a confirmed send, the same for tokens and NFTs: the sub-page steps aside
// for the wallet tab, the "Confirming" overlay covers one status query of the transaction
// (or a second of game time when the send gave no hash), the submitted dialog shows, and
// the sub-page closes, reporting its own id to the tab. The overlays close however the
// wait ends.

#include <memory>
#include <string>

#include "game/pages/wallet/subpages/common/WalletSendActions.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UITransactionSubmitDialogViewModel;
class UIWalletV2TopSubPageOverlayTarget;

/// Runs the wait for the sub-page `target` (overlay page `overlayPageId`).
plat::Task<> RunWalletSendCompletionAsync(UIWalletV2TopSubPageOverlayTarget& target, int overlayPageId,
                                          std::string transactionHash,
                                          std::shared_ptr<UITransactionSubmitDialogViewModel> submitted,
                                          WalletSendActions actions, plat::CancellationToken cancel);

}  // namespace nerolu
