#pragma once
// UIConfirmBridgeTokenDialogViewModel: the view model of UIConfirmBridgeTokenDialog, the
// bridge confirmation (a container singleton). The amount dialog writes the chain, the
// account, the destination, the amount and the fee; the page sets IsEnableBridge and the
// bridge call.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class UIConfirmBridgeTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  /// (source chain id, amount) -> (hash, outcome, error text).
  using BridgeTokenApiActionDelegate =
      std::function<plat::Task<BridgeTokenReply>(std::string, plat::Decimal, plat::CancellationToken)>;

  UIConfirmBridgeTokenDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIConfirmBridgeTokenDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIConfirmBridgeTokenDialogViewModel>();
  }

  std::string ChainId;
  std::string AccountId;
  std::string SendAddress;
  TokenAmount AmountResult;
  bool IsEnableBridge = true;
  std::string AlertDialogMessage;
  plat::Decimal GasPrice;
  BridgeTokenApiActionDelegate BridgeTokenAsync;
};

}  // namespace nerolu
