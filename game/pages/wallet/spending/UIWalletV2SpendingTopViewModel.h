#pragma once
// UIWalletV2SpendingTopViewModel: the data side of the wallet page's spending tab. One
// load reads, in this order, the UT dollar rate, the spending balances (one token row per
// supported token that is not wallet-only), the spending transfer history (the server's
// order), the spending NFTs (one pull-down per supported NFT kind) and whether the game
// server holds a wallet address of the player (the create-wallet offer's gate). A history
// entry of unknown direction and an NFT record that cannot be shown are left out and
// logged; the load goes on. Each await of a load checks its token, so a load cancelled by
// a newer one changes nothing after it.
//
// Withdrawals pair a prepare with a send: a prepare keeps its dialog's view model and
// fills the shared confirmation view model (its send bound to this object), and the send
// reads the dialog of the latest prepare. The four backup-key calls are the shared ones
// (WalletBackupKeyViewModel). Offline, Create builds the twin
// (UIWalletV2SpendingTopTestMainViewModel), which answers with canned values.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopViewModel.h"
#include "game/pages/wallet/backup/WalletBackupKeyViewModel.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class LocalUserWalletController;
class UIAuthenticationDialogViewModel;
class UICommonListFrameViewModel;
class UICommonTransferHistoryListItemViewModel;
class UIConfirmTransferNFTDialogViewModel;
class UIConfirmTransferTokenDialogViewModel;
class UISwitchingDisplayOfTokenAndNFTViewModel;
class UIWalletV2TopMainViewModel;

class UIWalletV2SpendingTopViewModel : public kiv::ViewModelBase,
                                       public IUIWalletV2SpendingTopViewModel,
                                       public WalletBackupKeyViewModel,
                                       public std::enable_shared_from_this<UIWalletV2SpendingTopViewModel> {
 public:
  /// The online view model, or the offline twin when the application is offline; its
  /// collaborators come from `resolver`.
  [[nodiscard]] static std::shared_ptr<UIWalletV2SpendingTopViewModel> Create(plat::di::IObjectResolver& resolver);

  UIWalletV2SpendingTopViewModel();
  ~UIWalletV2SpendingTopViewModel() override;

  /// Takes the collaborators the container holds (each null when it holds none).
  void InjectFrom(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIWalletV2TopMainViewModel> MainViewModel;
  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  std::shared_ptr<UIConfirmCreateWalletDialogViewModel> ConfirmCreateWalletDialogViewModel;
  std::shared_ptr<UITransferTokenDialogViewModel> SpendingTransferTokenDialogViewModel;
  std::shared_ptr<UIConfirmTransferTokenDialogViewModel> ConfirmTransferTokenDialogViewModel;
  std::shared_ptr<UITransferNFTDialogViewModel> SpendingTransferNftDialogViewModel;
  std::shared_ptr<UIConfirmTransferNFTDialogViewModel> ConfirmTransferNftDialogViewModel;
  std::shared_ptr<UIAuthenticationDialogViewModel> AuthenticationDialogViewModel;
  std::shared_ptr<UISwitchingDisplayOfTokenAndNFTViewModel> SpendingSwitchingDisplayOfTokenAndNftViewModel;
  std::vector<std::shared_ptr<UICommonTransferHistoryListItemViewModel>> SpendingTransferHistoryListData;
  std::shared_ptr<::nerolu::LocalUserWalletController> LocalUserWalletController;

  /// A new display-switch view model in the spending form (no rows).
  void InitCommon();
  /// Once per object: placeholder token rows (amount -1) for every supported token that is
  /// not wallet-only.
  void PreLoad();
  void SetDisplayMode();
  plat::Task<> IsWalletAddressSavedToGameServerAsync(plat::CancellationToken cancel);

  plat::Task<> LoadAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnGetSpendingInfoAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnGetSpendingNftInfoAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnLoadSpendingTransactionDataAsync(plat::CancellationToken cancel) override;
  plat::Task<bool> OnPrepareBridgeFromSpendingToWalletAsync(
      std::shared_ptr<UIBridgeTokenDialogViewModel> bridgeTokenDialogViewModel, plat::CancellationToken cancel) override;
  plat::Task<bool> OnPrepareSendTokenFromSpendingToWalletAsync(
      std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel, plat::CancellationToken cancel) override;
  plat::Task<SendTokenToWalletReply> OnSendTokenFromSpendingToWalletAsync(plat::CancellationToken cancel) override;
  plat::Task<bool> OnPrepareSendNftFromSpendingToWalletAsync(
      std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel, plat::CancellationToken cancel) override;
  plat::Task<SendNftToWalletReply> OnSendNftFromSpendingToWalletAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnGetMeApiAsync(plat::CancellationToken cancel) override {
    return WalletBackupKeyViewModel::OnGetMeApiAsync(std::move(cancel));
  }

  [[nodiscard]] std::shared_ptr<UIConfirmCreateWalletDialogViewModel> GetConfirmCreateWalletDialogViewModel()
      const override {
    return ConfirmCreateWalletDialogViewModel;
  }
  /// The dollars per UT of the last load; none unless a rate above 0 was read.
  [[nodiscard]] const std::optional<plat::Decimal>& UsdRateUt() const noexcept { return _usdRateUt; }

 protected:
  /// The confirmation's account line: the player's e-mail address.
  [[nodiscard]] virtual std::string ReceivingAccountId() const;
  /// Steps 1 and 2 of a token prepare: keeps the dialog and fills the confirmation's
  /// send, mode, token, amount and account.
  void BindTokenWithdrawal(const std::shared_ptr<UITransferTokenDialogViewModel>& dialog);
  /// The same for an NFT; std::out_of_range for an NFT kind that cannot be withdrawn.
  void BindNftWithdrawal(const std::shared_ptr<UITransferNFTDialogViewModel>& dialog);

 private:
  bool _isPreLoaded = false;
  std::optional<plat::Decimal> _usdRateUt;
};

}  // namespace nerolu
