#pragma once
// UITransferTokenDialogViewModel: the view model of UITransferTokenDialog, the token amount
// dialog (a container singleton). The page sets the road, the token row, the most that may
// be moved and the road's action; the dialog writes AmountValue at every decision (the
// amount read, or -1 when none reads) and then runs the action, which prepares the
// confirmation's view model.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "framework/chain/EvmChainResults.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogDisplayMode.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITransferTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Spending to wallet: prepares the confirmation; its flag is not consulted.
  using TransferTokenActionDelegate =
      std::function<plat::Task<bool>(std::shared_ptr<UITransferTokenDialogViewModel>, plat::CancellationToken)>;
  /// Wallet to spending: (fee estimate's result, transfer possible, the estimate's error text).
  using DepositTokenActionDelegate = std::function<plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>>(
      std::shared_ptr<UITransferTokenDialogViewModel>, plat::CancellationToken)>;

  UITransferTokenDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UITransferTokenDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITransferTokenDialogViewModel>();
  }

  UITransferTokenDialogDisplayMode DisplayMode = UITransferTokenDialogDisplayMode::TransferMode;
  std::shared_ptr<UIDisplayTokenViewModel> DisplayTokenViewModel = std::make_shared<UIDisplayTokenViewModel>();
  TokenAmount PayableMaxValue;
  TokenAmount AmountValue{plat::Decimal(-1)};
  TransferTokenActionDelegate TransferTokenAction;
  DepositTokenActionDelegate DepositTokenAction;

  /// The token being moved (the token row's icon type).
  [[nodiscard]] ETokenType TokenType() const {
    return DisplayTokenViewModel && DisplayTokenViewModel->TokenTypeViewModel
               ? DisplayTokenViewModel->TokenTypeViewModel->TokenType()
               : ETokenType::NUM;
  }
};

}  // namespace nerolu
