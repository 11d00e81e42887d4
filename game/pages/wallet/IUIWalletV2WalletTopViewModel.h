#pragma once
// IUIWalletV2WalletTopViewModel: the wallet tab view model's operations that the page,
// its states and the tab call, each through this seam so that the offline twin's answers
// take effect: the loads, creation and import, the receive dialog, deposits to spending
// and the bridge.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "framework/chain/EvmChainResults.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class UIAuthenticationDialogViewModel;
class UIConfirmCreateWalletDialogViewModel;
class UITransferNFTDialogViewModel;
class UITransferTokenDialogViewModel;
class UIWalletV2SecretPhraseViewModel;

class IUIWalletV2WalletTopViewModel {
 public:
  virtual ~IUIWalletV2WalletTopViewModel() = default;

  virtual plat::Task<> LoadAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken cancel) = 0;
  /// Stores the passcode and the new phrase, sets the created flag, registers the
  /// address; false only when the phrase could not be stored (before the passcode, for a
  /// phrase the store refuses as such).
  virtual plat::Task<bool> FinishCreateWalletAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<bool> IsEnableImportWalletAsync(std::string recoveryPhrase) = 0;
  virtual plat::Task<bool> IsMatchServerWalletAddressAsync(std::string recoveryPhrase) = 0;
  /// As FinishCreateWalletAsync for the imported phrase.
  virtual plat::Task<bool> FinishImportWalletAsync(plat::CancellationToken cancel) = 0;
  [[nodiscard]] virtual std::string GetMailAddress() = 0;
  virtual plat::Task<plat::Decimal> GetWalletTokenAsync(ETokenType tokenType, plat::CancellationToken cancel) = 0;
  virtual plat::Task<> OnGetWalletTokenAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<bool> IsExistNftTokenAsync(ENonFungibleTokenType nftType, std::uint32_t tokenId,
                                                plat::CancellationToken cancel) = 0;
  virtual plat::Task<> OnGetWalletNftAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<> OnLoadWalletTransactionDataAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<> SetReceiveWalletDialog(plat::CancellationToken cancel) = 0;
  /// (fee estimate's result, transfer possible, the estimate's error text).
  virtual plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>> OnPrepareSendTokenFromWalletToSpendingAsync(
      std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel, plat::CancellationToken cancel) = 0;
  virtual plat::Task<SendSpendingTokenReply> OnSendTokenFromWalletToSpendingAsync(plat::CancellationToken cancel) = 0;
  virtual plat::Task<bool> OnPrepareSendNftFromWalletToSpendingAsync(
      std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel, plat::CancellationToken cancel) = 0;
  virtual plat::Task<SendSpendingTokenReply> OnSendNftFromWalletToSpendingAsync(plat::CancellationToken cancel) = 0;
  /// Waits until the create-wallet offer's backup download has finished.
  virtual plat::Task<> IsFinishDownloadDataAsync(plat::CancellationToken cancel) = 0;
  /// (fee, error text) of bridging `ethAmount` from chain `chainId`.
  virtual plat::Task<std::pair<plat::Decimal, std::string>> GeBridgeEstimateGasAsync(std::string chainId,
                                                                                    plat::Decimal ethAmount,
                                                                                    plat::CancellationToken cancel) = 0;
  virtual plat::Task<BridgeTokenReply> BridgeTokenAsync(std::string chainId, plat::Decimal amount,
                                                        plat::CancellationToken cancel) = 0;

  /// Empties what the onboarding steps hold of the player's secrets: the passcode made
  /// and the typed import phrase (the page calls it whenever a creation or import road
  /// ends, however it ends).
  virtual void ClearOnboardingSecrets() = 0;
  /// Has the import step check a typed phrase through IsEnableImportWalletAsync.
  virtual void BindImportWalletCheck() = 0;

  /// The verification dialog's view model the passcode gate uses.
  [[nodiscard]] virtual std::shared_ptr<UIAuthenticationDialogViewModel> GetAuthenticationDialogViewModel() const = 0;
  /// The create-wallet offer's view model (its backup download's end).
  [[nodiscard]] virtual std::shared_ptr<UIConfirmCreateWalletDialogViewModel> GetConfirmCreateWalletDialogViewModel()
      const = 0;
  /// The recovery phrase being created or restored.
  [[nodiscard]] virtual std::shared_ptr<UIWalletV2SecretPhraseViewModel> GetWalletSecretPhraseViewModel() const = 0;
};

}  // namespace nerolu
