#pragma once
// UIConfirmSwapDialogViewModel: the view model of UIConfirmSwapDialog, a swap dialog (a
// container singleton that the view binds). The page sets IsEnableSwap to true and the swap
// delegate before each opening; a failed swap leaves its error, converted for display once,
// in AlertDialogMessage, and IsEnableSwap false for the rest of that opening.

#include <functional>
#include <string>
#include <tuple>

#include "framework/chain/EvmChainResults.h"
#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIConfirmSwapDialogViewModel : public kiv::ViewModelBase {
 public:
  /// (transaction hash, amount in, amount out, result, error text)
  using SwapTokenReply = std::tuple<std::string, std::string, std::string, kiv::SwapTokenResult, std::string>;
  using SwapTokenAsyncDelegate = std::function<plat::Task<SwapTokenReply>(plat::CancellationToken)>;

  UIConfirmSwapDialogViewModel() : kiv::ViewModelBase(true) {}

  bool IsEnableSwap = true;
  std::string AlertDialogMessage;
  SwapTokenAsyncDelegate SwapTokenAsync;
};

}  // namespace nerolu
