#pragma once
// UIWalletV2SpendingTopTestMainViewModel: the spending tab's view model while the
// application is offline. Its load and loaders finish at once and change nothing (the tab
// keeps the placeholder rows), the prepares fill the confirmations with canned fees
// (token 0.1, NFT 0.2, both allowed, a fixed test address as the receiving account) and
// the sends succeed without a server record. The bridge prepare and the key calls are
// the online ones.

#include "game/pages/wallet/spending/UIWalletV2SpendingTopViewModel.h"

namespace nerolu {

class UIWalletV2SpendingTopTestMainViewModel final : public UIWalletV2SpendingTopViewModel {
 public:
  static constexpr const char* TestAccountId = "test@example.com";

  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetSpendingInfoAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetSpendingNftInfoAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnLoadSpendingTransactionDataAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> OnPrepareSendTokenFromSpendingToWalletAsync(
      std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel, plat::CancellationToken cancel) override;
  plat::Task<SendTokenToWalletReply> OnSendTokenFromSpendingToWalletAsync(plat::CancellationToken) override {
    co_return SendTokenToWalletReply{nullptr, SendSpendingToWalletResult::Success};
  }
  plat::Task<bool> OnPrepareSendNftFromSpendingToWalletAsync(
      std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel, plat::CancellationToken cancel) override;
  plat::Task<SendNftToWalletReply> OnSendNftFromSpendingToWalletAsync(plat::CancellationToken) override {
    co_return SendNftToWalletReply{nullptr, SendSpendingToWalletResult::Success};
  }

 protected:
  [[nodiscard]] std::string ReceivingAccountId() const override { return TestAccountId; }
};

}  // namespace nerolu
