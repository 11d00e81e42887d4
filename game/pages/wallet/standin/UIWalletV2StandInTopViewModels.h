/*
 * Answers the wallet tab's view model interface with fixed results. No method starts work, waits
 * or reads its arguments, so a task that is run ends without suspending. The only state is the
 * three dialog view models, which Create sets once and the getters hand out unchanged.
 */
#pragma once
// The wallet tab view model's place until it is built: loads end at once with nothing
// shown, every prepare answers "not allowed", every send and creation fails, and the
// create-wallet offer's backup is never downloading.

#include <memory>

#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIWalletV2StandInWalletTopViewModel final : public IUIWalletV2WalletTopViewModel {
 public:
  // Use this instead of make_shared: an instance made directly has three null dialog view models.
  [[nodiscard]] static std::shared_ptr<IUIWalletV2WalletTopViewModel> Create(plat::di::IObjectResolver& resolver);

  // The bare co_return is what makes the body a coroutine; without it the function would run off
  // its end without returning a Task.
  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken) override { co_return; }
  // False reports that no wallet came into being, so a caller that tests the result does not go on
  // to a finished wallet.
  plat::Task<bool> FinishCreateWalletAsync(plat::CancellationToken) override { co_return false; }
  plat::Task<bool> IsEnableImportWalletAsync(std::string) override { co_return false; }
  plat::Task<bool> IsMatchServerWalletAddressAsync(std::string) override { co_return false; }
  plat::Task<bool> FinishImportWalletAsync(plat::CancellationToken) override { co_return false; }
  [[nodiscard]] std::string GetMailAddress() override { return {}; }
  // The same value-initialised amount is returned for every token type; it is not a balance read
  // from a chain.
  plat::Task<plat::Decimal> GetWalletTokenAsync(ETokenType, plat::CancellationToken) override {
    co_return plat::Decimal{};
  }
  plat::Task<> OnGetWalletTokenAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> IsExistNftTokenAsync(ENonFungibleTokenType, std::uint32_t, plat::CancellationToken) override {
    co_return false;
  }
  plat::Task<> OnGetWalletNftAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnLoadWalletTransactionDataAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> SetReceiveWalletDialog(plat::CancellationToken) override { co_return; }
  plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>> OnPrepareSendTokenFromWalletToSpendingAsync(
      std::shared_ptr<UITransferTokenDialogViewModel>, plat::CancellationToken) override {
    // Failed is named outright because a value-initialised enum would be whichever enumerator is
    // zero, which need not mean failure.
    co_return std::tuple<kiv::GetGasResult, bool, std::string>{kiv::GetGasResult::Failed, false, std::string()};
  }
  plat::Task<SendSpendingTokenReply> OnSendTokenFromWalletToSpendingAsync(plat::CancellationToken) override {
    // The failure rests on the reply type's defaults, so a default-built reply has to go on
    // meaning "not sent".
    co_return SendSpendingTokenReply{};
  }
  plat::Task<bool> OnPrepareSendNftFromWalletToSpendingAsync(std::shared_ptr<UITransferNFTDialogViewModel>,
                                                             plat::CancellationToken) override {
    co_return false;
  }
  plat::Task<SendSpendingTokenReply> OnSendNftFromWalletToSpendingAsync(plat::CancellationToken) override {
    co_return SendSpendingTokenReply{};
  }
  plat::Task<> IsFinishDownloadDataAsync(plat::CancellationToken) override { co_return; }
  plat::Task<std::pair<plat::Decimal, std::string>> GeBridgeEstimateGasAsync(std::string, plat::Decimal,
                                                                            plat::CancellationToken) override {
    co_return std::pair<plat::Decimal, std::string>{plat::Decimal{}, std::string()};
  }
  plat::Task<BridgeTokenReply> BridgeTokenAsync(std::string, plat::Decimal, plat::CancellationToken) override {
    // As with the send replies, the meaning of failure comes from the defaults of
    // BridgeTokenReply.
    co_return BridgeTokenReply{};
  }
  // The class keeps no secret of its own; the phrase view model it hands out is left as it is.
  void ClearOnboardingSecrets() override {}
  void BindImportWalletCheck() override {}
  [[nodiscard]] std::shared_ptr<UIAuthenticationDialogViewModel> GetAuthenticationDialogViewModel() const override {
    return authenticationDialogViewModel_;
  }
  [[nodiscard]] std::shared_ptr<UIConfirmCreateWalletDialogViewModel> GetConfirmCreateWalletDialogViewModel()
      const override {
    return confirmCreateWalletDialogViewModel_;
  }
  [[nodiscard]] std::shared_ptr<UIWalletV2SecretPhraseViewModel> GetWalletSecretPhraseViewModel() const override {
    return secretPhraseViewModel_;
  }

 private:
  // Ownership is shared: a getter returns a copy of the pointer, so a dialog can keep its model
  // after this object is gone.
  std::shared_ptr<UIAuthenticationDialogViewModel> authenticationDialogViewModel_;
  std::shared_ptr<UIConfirmCreateWalletDialogViewModel> confirmCreateWalletDialogViewModel_;
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> secretPhraseViewModel_;
};

}  // namespace nerolu
