#pragma once
// UIWalletV2WalletTransferNftViewModel: what the send-NFT sub-page works on (one instance
// for the application, from the root scope): the NFT the wallet tab hands over before it
// opens the sub-page, the NT balance read at the last load and the destination read at
// the last check. The sub-page's top sets the three actions at every opening.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class UITransferNFTViewModel;

class UIWalletV2WalletTransferNftViewModel : public kiv::ViewModelBase {
 public:
  UIWalletV2WalletTransferNftViewModel() : kiv::ViewModelBase(true) {}

  /// The NFT to send; set by the wallet tab.
  std::shared_ptr<UITransferNFTViewModel> UITransferNftViewModel;
  std::string ToAddress;
  TokenAmount NtPayableValue;
  std::function<void()> CancelTransferAction;
  std::function<void()> CompleteTransferAction;
  std::function<void()> BackButtonAction;
};

}  // namespace nerolu
