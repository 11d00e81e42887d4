/*
 * Prepares offline withdrawals without asking a server: the inherited Bind methods fill the
 * confirmation from the dialog, and the permission and fee are then set to fixed values.
 */
#include "game/pages/wallet/spending/UIWalletV2SpendingTopTestMainViewModel.h"

#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"

namespace nerolu {

plat::Task<bool> UIWalletV2SpendingTopTestMainViewModel::OnPrepareSendTokenFromSpendingToWalletAsync(
    std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel, plat::CancellationToken) {
  BindTokenWithdrawal(transferTokenDialogViewModel);
  // BindTokenWithdrawal has to run first: it throws when the confirmation's model is missing, so
  // the pointer can be dereferenced here.
  ConfirmTransferTokenDialogViewModel->IsEnableTransfer = true;
  ConfirmTransferTokenDialogViewModel->GasFee = plat::Decimal::Parse("0.1");
  co_return true;
}

plat::Task<bool> UIWalletV2SpendingTopTestMainViewModel::OnPrepareSendNftFromSpendingToWalletAsync(
    std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel, plat::CancellationToken) {
  // Throws on a null dialog or on a kind without a confirmation type, so the offline prepare
  // refuses these as the online one does.
  BindNftWithdrawal(transferNftDialogViewModel);
  ConfirmTransferNftDialogViewModel->IsEnableTransfer = true;
  ConfirmTransferNftDialogViewModel->GasFee = plat::Decimal::Parse("0.2");
  co_return true;
}

}  // namespace nerolu
