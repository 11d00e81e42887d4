#pragma once
// IUIWalletV2SpendingTopViewModel: the spending tab view model's overridable operations,
// through which every caller reaches them (the offline twin answers them with canned
// values). The page's states bind the prepare operations as the dialogs' actions.

#include <memory>

#include "game/wallet/service/LocalUserWalletRepository.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIBridgeTokenDialogViewModel;
class UIConfirmCreateWalletDialogViewModel;
class UITransferNFTDialogViewModel;
class UITransferTokenDialogViewModel;

class IUIWalletV2SpendingTopViewModel {
 public:
  virtual ~IUIWalletV2SpendingTopViewModel() = default;

  virtual plat::Task<> LoadAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<> OnGetSpendingInfoAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<> OnGetSpendingNftInfoAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<> OnLoadSpendingTransactionDataAsync(plat::CancellationToken cancel) = 0;
  /// True when the server allows the withdrawal.
  virtual plat::Task<bool> OnPrepareBridgeFromSpendingToWalletAsync(
      std::shared_ptr<UIBridgeTokenDialogViewModel> bridgeTokenDialogViewModel, plat::CancellationToken cancel) = 0;
  virtual plat::Task<bool> OnPrepareSendTokenFromSpendingToWalletAsync(
      std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel, plat::CancellationToken cancel) = 0;
  virtual plat::Task<SendTokenToWalletReply> OnSendTokenFromSpendingToWalletAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<bool> OnPrepareSendNftFromSpendingToWalletAsync(
      std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel, plat::CancellationToken cancel) = 0;
  virtual plat::Task<SendNftToWalletReply> OnSendNftFromSpendingToWalletAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<> OnGetMeApiAsync(plat::CancellationToken cancel) = 0;

  /// The create-wallet offer's view model the tab shares with the dialog.
  [[nodiscard]] virtual std::shared_ptr<UIConfirmCreateWalletDialogViewModel> GetConfirmCreateWalletDialogViewModel()
      const = 0;
};

}  // namespace nerolu
