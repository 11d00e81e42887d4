#pragma once
// UIConfirmTransferTokenDialogViewModel: the view model of UIConfirmTransferTokenDialog, the
// token transfer confirmation (a container singleton). The page (or the amount dialog's
// action) sets the road, the token, the account, the destination, the amount, the fee,
// whether the transfer may be confirmed with the reason why not, and the road's send; the
// dialog empties ResultTransactionHash when it opens and writes the hash of a successful
// on-chain send into it.

#include <functional>
#include <memory>
#include <string>

#include "framework/chain/EvmChainResults.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogDisplayMode.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class UIConfirmTransferTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Spending to wallet: (the server's record, the outcome).
  using SendTokenFromSpendingToWalletApiActionDelegate = std::function<plat::Task<SendTokenToWalletReply>(plat::CancellationToken)>;
  /// Wallet to spending: (hash, outcome, error text).
  using SendTokenFromWalletToSpendingApiActionDelegate = std::function<plat::Task<SendSpendingTokenReply>(plat::CancellationToken)>;
  /// Wallet to another address: (hash, outcome, error text).
  using SendTokenToOtherWalletApiActionDelegate = std::function<plat::Task<kiv::SendTokenReply>(plat::CancellationToken)>;

  UIConfirmTransferTokenDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIConfirmTransferTokenDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIConfirmTransferTokenDialogViewModel>();
  }

  UIConfirmTransferTokenDialogDisplayMode DisplayMode = UIConfirmTransferTokenDialogDisplayMode::TransferMode;
  std::shared_ptr<UITokenImgViewModel> TokenType = std::make_shared<UITokenImgViewModel>();
  std::string AccountId;
  std::string SendAddress;
  TokenAmount AmountResult;
  plat::Decimal GasFee;
  ETokenType GasFeeTokenType = ETokenType::NT;
  bool IsEnableTransfer = true;
  std::string AlertDialogMessage;
  std::string ResultTransactionHash;
  SendTokenFromSpendingToWalletApiActionDelegate SendTokenFromSpendingToWalletAsync;
  SendTokenFromWalletToSpendingApiActionDelegate SendTokenFromWalletToSpendingAsync;
  SendTokenToOtherWalletApiActionDelegate SendTokenToOtherWalletAsync;
};

}  // namespace nerolu
