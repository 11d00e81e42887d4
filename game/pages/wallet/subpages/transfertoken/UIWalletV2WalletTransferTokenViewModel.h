#pragma once
// UIWalletV2WalletTransferTokenViewModel: what the send-token sub-page keeps between its
// openings (one instance for the application, from the root scope): the token chosen,
// the balances read at the last load and the destination and amount read at the last
// check. The sub-page's top sets the four actions at every opening.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIDisplayTokenViewModel;

class UIWalletV2WalletTransferTokenViewModel : public kiv::ViewModelBase {
 public:
  UIWalletV2WalletTransferTokenViewModel();

  /// Only its token icon is used: the icon of the token button.
  std::shared_ptr<::nerolu::UIDisplayTokenViewModel> UIDisplayTokenViewModel;
  ETokenType SelectedTokenType = ETokenType::UT;
  std::string ToAddress;
  TokenAmount NtPayableValue;
  TokenAmount SelectedTokenPayableValue;
  /// The amount read at the last check; -1 for an empty or unreadable field.
  TokenAmount AmountValue{TokenAmount::InvalidValue};
  std::function<plat::Task<>(plat::CancellationToken)> SelectTokenAction;
  std::function<void()> CancelTransferAction;
  std::function<void()> CompleteTransferAction;
  std::function<void()> BackButtonAction;
};

}  // namespace nerolu
