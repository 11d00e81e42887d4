#pragma once
// DetailPageFooterRule: which of the detail pages' two footer buttons show. Sell shows
// with the in-app market switched on, or with a wallet (the server's "wallet" switch on
// and a local wallet created); transfer shows with a wallet unless the server disables
// NFT withdrawals.

namespace nerolu {

struct DetailPageFooterButtons {
  bool sell = false;
  bool transfer = false;
};

struct DetailPageFooterRule {
  bool isWalletEnable = false;
  bool isWalletCreated = false;
  bool isShowInAppMarket = false;
  bool isWithdrawNftDisabled = false;

  [[nodiscard]] constexpr DetailPageFooterButtons Shown() const noexcept {
    const bool hasWallet = isWalletEnable && isWalletCreated;
    return DetailPageFooterButtons{isShowInAppMarket || hasWallet, hasWallet && !isWithdrawNftDisabled};
  }
};

}  // namespace nerolu
