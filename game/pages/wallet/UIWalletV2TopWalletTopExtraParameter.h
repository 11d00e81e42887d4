#pragma once
// UIWalletV2TopWalletTopExtraParameter: what the wallet tab is told when it is shown.

#include "game/pages/wallet/IChangeUIWalletV2TopDisplayExtraParameter.h"

namespace nerolu {

class UIWalletV2TopWalletTopExtraParameter final : public IChangeUIWalletV2TopDisplayExtraParameter {
 public:
  UIWalletV2TopWalletTopExtraParameter() = default;
  UIWalletV2TopWalletTopExtraParameter(bool isPreNftTransfer, bool openSwapAndBuyZavoDialog)
      : IsPreNftTransfer(isPreNftTransfer), OpenSwapAndBuyZavoDialog(openSwapAndBuyZavoDialog) {}

  /// The state before moved an NFT: the tab reloads its NFT side.
  bool IsPreNftTransfer = false;
  /// A buy-zavo visit: the tab opens the swap with its buy-zavo guide once it has loaded.
  bool OpenSwapAndBuyZavoDialog = false;
};

}  // namespace nerolu
