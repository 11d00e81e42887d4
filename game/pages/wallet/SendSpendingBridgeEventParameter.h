/*
 * Carries a chosen bridge row through the event bus: the id names the request, the attribute is
 * added to the base parameter, and the row's view model travels as the payload.
 */
#pragma once
// SendSpendingBridgeEventParameter: the bridge row the player chose (BridgeWalletToken).

#include <cstdint>
#include <memory>

#include "framework/core/event/EventParameter.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"

namespace nerolu {

class SendSpendingBridgeEventParameter final
    : public kiv::ParameterChain<SendSpendingBridgeEventParameter, kiv::EventParameter>,
      public std::enable_shared_from_this<SendSpendingBridgeEventParameter> {
 public:
  // The view model is stored unchecked, so a null argument arrives as null.
  SendSpendingBridgeEventParameter(std::int64_t id, std::int64_t attribute,
                                   std::shared_ptr<UIBridgeTokenViewModel> bridgeTokenViewModel)
      : ParameterChain(id), BridgeTokenViewModel(std::move(bridgeTokenViewModel)) {
    AddAttribute(attribute);
  }

  // Shared ownership keeps the row's view model alive while the parameter exists.
  std::shared_ptr<UIBridgeTokenViewModel> BridgeTokenViewModel;
};

}  // namespace nerolu
