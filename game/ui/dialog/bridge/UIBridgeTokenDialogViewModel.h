#pragma once
// UIBridgeTokenDialogViewModel: the view model of UIBridgeTokenDialog, the bridge amount
// dialog (a container singleton). The page sets the bridge row that opened it, the two
// balance reads, the fee estimate and the action run after a good estimate; the dialog writes AmountValue at every
// decision (the amount read, or -1 when none reads).

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/wallet/cache/LocalUserWalletCacheController.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class UIBridgeTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Run after a good estimate; its flag is not consulted.
  using BridgeTokenActionDelegate =
      std::function<plat::Task<bool>(std::shared_ptr<UIBridgeTokenDialogViewModel>, plat::CancellationToken)>;
  /// (source chain id, amount) -> (fee in NT, error text; empty on success).
  /// The native balance on the chain of that id (the source chain), read from the chain.
  using GetNativeTokenWithChainIdApiActionDelegate = std::function<plat::Task<WalletBalance>(std::string, plat::CancellationToken)>;
  /// The native balance on the current chain, read past the wallet's cache.
  using GetNativeTokenApiActionDelegate = std::function<plat::Task<WalletBalance>(plat::CancellationToken)>;
  using GetEstimateGasApiActionDelegate =
      std::function<plat::Task<std::pair<plat::Decimal, std::string>>(std::string, plat::Decimal, plat::CancellationToken)>;

  UIBridgeTokenDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIBridgeTokenDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIBridgeTokenDialogViewModel>();
  }

  TokenAmount AmountValue{TokenAmount::InvalidValue};
  std::shared_ptr<UIBridgeTokenViewModel> BridgeTokenViewModel = std::make_shared<UIBridgeTokenViewModel>();
  BridgeTokenActionDelegate BridgeTokenAction;
  GetEstimateGasApiActionDelegate GetEstimateGas;
  /// The two balance reads the dialog shows (none bound: that balance reads as 0).
  GetNativeTokenWithChainIdApiActionDelegate GetNativeTokenWithChainIdAsync;
  GetNativeTokenApiActionDelegate GetNativeTokenAsync;
  /// Kept for the pages; the dialog holds the balances it reads itself.
  plat::Decimal EthereumBalance;
  plat::Decimal BaseBalance;

  /// The token type that sets the balances' display places.
  [[nodiscard]] ETokenType TokenType() const {
    return BridgeTokenViewModel && BridgeTokenViewModel->TokenTypeViewModel ? BridgeTokenViewModel->TokenTypeViewModel->TokenType()
                                                                            : ETokenType::NT;
  }
  [[nodiscard]] std::string ChainId() const { return BridgeTokenViewModel ? BridgeTokenViewModel->ChainId : std::string(); }
};

}  // namespace nerolu
