#pragma once
// UIWalletV2TopSpendingTopExtraParameter: what the spending tab is told when it is shown.

#include "game/pages/wallet/IChangeUIWalletV2TopDisplayExtraParameter.h"

namespace nerolu {

class UIWalletV2TopSpendingTopExtraParameter final : public IChangeUIWalletV2TopDisplayExtraParameter {
 public:
  UIWalletV2TopSpendingTopExtraParameter() = default;
  explicit UIWalletV2TopSpendingTopExtraParameter(bool isPreNftTransfer) : IsPreNftTransfer(isPreNftTransfer) {}

  /// The state before moved an NFT: the tab reloads its NFT side.
  bool IsPreNftTransfer = false;
};

}  // namespace nerolu
