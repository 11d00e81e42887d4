#pragma once
// UIWalletV2WalletTopTestMainViewModel: the wallet tab's view model while the application
// is offline. Every operation a view, dialog or sub-page calls answers at once with canned
// values and reaches neither the chain nor the game server: the loads change nothing (the
// tab keeps its placeholder rows), the balances are fixed (UT 123456789.0987, GT 456,
// NT 0.0123456789, every other token 0), every fee estimate, send, deposit and swap
// succeeds, every NFT is still held, and the receive dialog and both deposit confirmations
// show a placeholder address that is no valid address. Creation and import store the
// passcode made and a recovery phrase on the device (an import stores a new one, not the
// phrase typed), and register nothing. The
// placeholder rows, the list frame's form and the bridge are the online model's.

#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"

namespace nerolu {

class UIWalletV2WalletTopTestMainViewModel final : public UIWalletV2WalletTopViewModel {
 public:
  static constexpr const char* TestMailAddress = "test@example.com";
  /// In the form of an address, but none.
  static constexpr const char* TestAddress = "0x123456xxxxxxxxxxx7890abcd";

  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> FinishCreateWalletAsync(plat::CancellationToken cancel) override;
  plat::Task<bool> IsEnableImportWalletAsync(std::string) override { co_return true; }
  plat::Task<bool> IsMatchServerWalletAddressAsync(std::string) override { co_return true; }
  plat::Task<bool> FinishImportWalletAsync(plat::CancellationToken cancel) override;
  [[nodiscard]] std::string GetMailAddress() override { return TestMailAddress; }
  plat::Task<plat::Decimal> GetWalletTokenAsync(ETokenType tokenType, plat::CancellationToken cancel) override;
  plat::Task<> OnGetWalletTokenAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> IsExistNftTokenAsync(ENonFungibleTokenType, std::uint32_t, plat::CancellationToken) override {
    co_return true;
  }
  plat::Task<> OnGetWalletNftAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnLoadWalletTransactionDataAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> SetReceiveWalletDialog(plat::CancellationToken cancel) override;
  plat::Task<kiv::TransactionFeeReply> GetSendTokenGsFeeAsync(ETokenType, std::string, std::string,
                                                              plat::CancellationToken) override;
  plat::Task<kiv::SendTokenReply> SendTokenToOtherWalletAsync(ETokenType, std::string, std::string,
                                                              plat::CancellationToken) override;
  plat::Task<kiv::TransactionFeeReply> GetSendNftGasFeeAsync(ENonFungibleTokenType, std::uint32_t, std::string,
                                                             plat::CancellationToken) override;
  plat::Task<kiv::SendTokenReply> SendNftToOtherWalletAsync(ENonFungibleTokenType, std::uint32_t, std::string,
                                                            plat::CancellationToken) override;
  plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>> OnPrepareSendTokenFromWalletToSpendingAsync(
      std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel, plat::CancellationToken cancel) override;
  plat::Task<SendSpendingTokenReply> OnSendTokenFromWalletToSpendingAsync(plat::CancellationToken) override;
  plat::Task<bool> OnPrepareSendNftFromWalletToSpendingAsync(
      std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel, plat::CancellationToken cancel) override;
  plat::Task<SendSpendingTokenReply> OnSendNftFromWalletToSpendingAsync(plat::CancellationToken) override;
  plat::Task<kiv::SwapQuoteReply> GetSwapTokenInfoAsync(ETokenType, std::string, ETokenType, float,
                                                        plat::CancellationToken) override;
  plat::Task<kiv::SwapReply> SwapTokenAsync(ETokenType, std::string, ETokenType, float, plat::CancellationToken) override;
};

}  // namespace nerolu
