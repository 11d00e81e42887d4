#pragma once
// UIWalletV2WalletTopViewModel: the data side of the wallet page's wallet tab, the one
// place through which the tab, its sub-pages and the page's wallet-side states read the
// on-chain wallet. One load reads, in this order, the UT dollar rate, the wallet balances
// (one token row per supported token, with a bridge row carrying the native balance on
// the other chain for a token that names a bridge chain), the NFTs the wallet holds (one
// pull-down per supported kind: tackles, tackle boxes, items) and the wallet's own
// transaction history in its stored order. An NFT whose metadata cannot be shown (a
// rarity that names no rarity, a level or durability that is no number) and a history
// entry of unknown direction are left out and logged; the load goes on. Each await of a
// load checks its token, so a load cancelled by a newer one changes nothing after it.
//
// The actions: finishing a creation or an import (the passcode made, the phrase, the
// created flag, and the address registered unless an import finds one on the server; a
// phrase the store would refuse stores nothing, not even the passcode), the import check
// (only a phrase the store would take, and one that derives the server's address, compared
// as 20-byte values, when the server holds one), deposits into spending (a prepare step that fills the
// confirmation, the fee covered when it is at most the NT balance, then the send), sends,
// swaps and the bridge. Chain failures come back as Failed with their text. The bridge is
// signed inside the wallet layer with the wallet's own account: no key passes through here.
//
// Every operation a view, dialog or sub-page calls is virtual, so that the offline twin
// (UIWalletV2WalletTopTestMainViewModel, built by Create while the application is
// offline) answers in its place.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/chain/EvmChainResults.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"

namespace kiv {
class FlagController;
}

namespace nerolu {

class LocalUserWalletController;
class UICommonListFrameViewModel;
class UICommonTransferHistoryListItemViewModel;
class UIConfirmSwapDialogViewModel;
class UIConfirmTransferNFTDialogViewModel;
class UIConfirmTransferTokenDialogViewModel;
class UIHelpPopupViewModel;
class UIReceiveWalletDialogViewModel;
class UISlippageToleranceDialogViewModel;
class UISwapTokenSelectDialogViewModel;
class UISwitchingDisplayOfTokenAndNFTViewModel;
class UITransactionSubmitDialogViewModel;
class UIWalletNewImportWalletViewModel;
class UIWalletV2TopMainViewModel;
class UIWalletV2WalletMakePasscodeViewModel;

class UIWalletV2WalletTopViewModel : public kiv::ViewModelBase,
                                     public IUIWalletV2WalletTopViewModel,
                                     public std::enable_shared_from_this<UIWalletV2WalletTopViewModel> {
 public:
  /// The online view model, or the offline twin when the application is offline; its
  /// collaborators come from `resolver`.
  [[nodiscard]] static std::shared_ptr<UIWalletV2WalletTopViewModel> Create(plat::di::IObjectResolver& resolver);

  UIWalletV2WalletTopViewModel();
  ~UIWalletV2WalletTopViewModel() override;

  /// Takes the collaborators the container holds (each null when it holds none).
  void InjectFrom(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIWalletV2TopMainViewModel> MainViewModel;
  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  /// The deposit in progress (kept by its prepare step).
  std::shared_ptr<UITransferTokenDialogViewModel> WalletTransferTokenDialogViewModel;
  std::shared_ptr<UITransferNFTDialogViewModel> WalletTransferNftDialogViewModel;
  std::shared_ptr<UIConfirmTransferNFTDialogViewModel> ConfirmTransferNftDialogViewModel;
  std::shared_ptr<UIConfirmTransferTokenDialogViewModel> ConfirmTransferTokenDialogViewModel;
  std::shared_ptr<UIReceiveWalletDialogViewModel> ReceiveWalletDialogViewModel;
  std::shared_ptr<UISwapTokenSelectDialogViewModel> SwapTokenSelectDialogViewModel;
  std::shared_ptr<UISlippageToleranceDialogViewModel> SlippageToleranceDialogViewModel;
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> WalletSecretPhraseViewModel;
  std::shared_ptr<UITransactionSubmitDialogViewModel> TransactionSubmitDialogViewModel;
  std::shared_ptr<UIAuthenticationDialogViewModel> AuthenticationDialogViewModel;
  std::shared_ptr<UIConfirmSwapDialogViewModel> ConfirmSwapDialogViewModel;
  std::shared_ptr<UIConfirmCreateWalletDialogViewModel> ConfirmCreateWalletDialogViewModel;
  /// The token and NFT lists; a new object at every load (views take it again afterwards).
  std::shared_ptr<UISwitchingDisplayOfTokenAndNFTViewModel> WalletSwitchingDisplayOfTokenAndNftViewModel;
  /// The history rows; the same list for the life of this object.
  std::vector<std::shared_ptr<UICommonTransferHistoryListItemViewModel>> WalletTransferHistoryDataList;
  /// The tab's information pop-up.
  std::shared_ptr<UIHelpPopupViewModel> BaseInfoPopupViewModel;
  std::shared_ptr<::nerolu::LocalUserWalletController> LocalUserWalletController;
  /// The passcode made and the phrase typed on the creation and import roads.
  std::shared_ptr<UIWalletV2WalletMakePasscodeViewModel> WalletWalletMakePasscodeViewModel;
  std::shared_ptr<UIWalletNewImportWalletViewModel> WalletNewImportWalletViewModel;

  /// New, empty token and NFT lists in the wallet form, and the swap picker's list.
  void InitCommon();
  /// Once per object: placeholder token rows (amount -1) for every supported token.
  void PreLoad();
  /// Points the history list frame at this tab's rows.
  void SetDisplayMode();
  void ResetFinishDownloadData();

  plat::Task<> LoadAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken cancel) override;
  plat::Task<bool> FinishCreateWalletAsync(plat::CancellationToken cancel) override;
  plat::Task<bool> IsEnableImportWalletAsync(std::string recoveryPhrase) override;
  plat::Task<bool> IsMatchServerWalletAddressAsync(std::string recoveryPhrase) override;
  plat::Task<bool> FinishImportWalletAsync(plat::CancellationToken cancel) override;
  [[nodiscard]] std::string GetMailAddress() override;
  plat::Task<plat::Decimal> GetWalletTokenAsync(ETokenType tokenType, plat::CancellationToken cancel) override;
  plat::Task<> OnGetWalletTokenAsync(plat::CancellationToken cancel) override;
  plat::Task<bool> IsExistNftTokenAsync(ENonFungibleTokenType nftType, std::uint32_t tokenId,
                                        plat::CancellationToken cancel) override;
  plat::Task<> OnGetWalletNftAsync(plat::CancellationToken cancel) override;
  plat::Task<> OnLoadWalletTransactionDataAsync(plat::CancellationToken cancel) override;
  plat::Task<> SetReceiveWalletDialog(plat::CancellationToken cancel) override;
  /// The fee of sending `amount` of a token to `toAddress`, in NT.
  virtual plat::Task<kiv::TransactionFeeReply> GetSendTokenGsFeeAsync(ETokenType tokenType, std::string amount,
                                                                      std::string toAddress,
                                                                      plat::CancellationToken cancel);
  virtual plat::Task<kiv::SendTokenReply> SendTokenToOtherWalletAsync(ETokenType tokenType, std::string amount,
                                                                      std::string toAddress,
                                                                      plat::CancellationToken cancel);
  virtual plat::Task<kiv::TransactionFeeReply> GetSendNftGasFeeAsync(ENonFungibleTokenType nftType, std::uint32_t tokenId,
                                                                     std::string toAddress, plat::CancellationToken cancel);
  virtual plat::Task<kiv::SendTokenReply> SendNftToOtherWalletAsync(ENonFungibleTokenType nftType, std::uint32_t tokenId,
                                                                    std::string toAddress, plat::CancellationToken cancel);
  plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>> OnPrepareSendTokenFromWalletToSpendingAsync(
      std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel, plat::CancellationToken cancel) override;
  plat::Task<SendSpendingTokenReply> OnSendTokenFromWalletToSpendingAsync(plat::CancellationToken cancel) override;
  plat::Task<bool> OnPrepareSendNftFromWalletToSpendingAsync(
      std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel, plat::CancellationToken cancel) override;
  plat::Task<SendSpendingTokenReply> OnSendNftFromWalletToSpendingAsync(plat::CancellationToken cancel) override;
  /// The swap's quote: what `amount` of `fromType` gives of `toType`, and its fee in NT.
  virtual plat::Task<kiv::SwapQuoteReply> GetSwapTokenInfoAsync(ETokenType fromType, std::string amount,
                                                                ETokenType toType, float slippageTolerance,
                                                                plat::CancellationToken cancel);
  virtual plat::Task<kiv::SwapReply> SwapTokenAsync(ETokenType fromType, std::string amount, ETokenType toType,
                                                    float slippageTolerance, plat::CancellationToken cancel);

  plat::Task<> IsFinishDownloadDataAsync(plat::CancellationToken cancel) final;
  plat::Task<std::pair<plat::Decimal, std::string>> GeBridgeEstimateGasAsync(std::string chainId, plat::Decimal ethAmount,
                                                                            plat::CancellationToken cancel) final;
  plat::Task<BridgeTokenReply> BridgeTokenAsync(std::string chainId, plat::Decimal amount,
                                                plat::CancellationToken cancel) final;
  void ClearOnboardingSecrets() override;
  void BindImportWalletCheck() override;

  [[nodiscard]] std::shared_ptr<UIAuthenticationDialogViewModel> GetAuthenticationDialogViewModel() const override {
    return AuthenticationDialogViewModel;
  }
  [[nodiscard]] std::shared_ptr<UIConfirmCreateWalletDialogViewModel> GetConfirmCreateWalletDialogViewModel()
      const override {
    return ConfirmCreateWalletDialogViewModel;
  }
  [[nodiscard]] std::shared_ptr<UIWalletV2SecretPhraseViewModel> GetWalletSecretPhraseViewModel() const override {
    return WalletSecretPhraseViewModel;
  }

  /// The dollars per UT of the last rate read; none unless a rate above 0 was read.
  [[nodiscard]] const std::optional<plat::Decimal>& UsdRateUt() const noexcept { return _usdRateUt; }

 protected:
  /// Stores the passcode made on the road (the device's local user data).
  plat::Task<> SaveMadePasscodeAsync(plat::CancellationToken cancel);
  /// Sets the flag that a wallet was created or imported.
  plat::Task<> SetWalletCreatedFlagAsync(plat::CancellationToken cancel);
  /// The part both finishes share: the passcode made, the phrase and the created flag, in
  /// that order; false, with nothing stored, for a phrase the store refuses, and false after
  /// the passcode when the store fails.
  plat::Task<bool> StoreWalletAsync(std::string phrase, plat::CancellationToken cancel);

 private:
  std::shared_ptr<kiv::FlagController> _flagController;
  bool _isPreLoaded = false;
  std::optional<plat::Decimal> _usdRateUt;
};

}  // namespace nerolu
