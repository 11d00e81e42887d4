/*
 * Carries a chosen token row through the event bus; the direction of the move lies in the id
 * alone, as the payload type is the same either way.
 */
#pragma once
// SendSpendingTokenEventParameter: the token row the player chose to move
// (TransferSpendingToken or DepositWalletToken).

#include <cstdint>
#include <memory>

#include "framework/core/event/EventParameter.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"

namespace nerolu {

class SendSpendingTokenEventParameter final
    : public kiv::ParameterChain<SendSpendingTokenEventParameter, kiv::EventParameter>,
      public std::enable_shared_from_this<SendSpendingTokenEventParameter> {
 public:
  SendSpendingTokenEventParameter(std::int64_t id, std::int64_t attribute,
                                  std::shared_ptr<UIDisplayTokenViewModel> displayTokenViewModel)
      : ParameterChain(id), DisplayTokenViewModel(std::move(displayTokenViewModel)) {
    // The base constructor receives just the id; the attribute has to be added here.
    AddAttribute(attribute);
  }

  // Held by shared pointer, so it lives at least as long as this parameter.
  std::shared_ptr<UIDisplayTokenViewModel> DisplayTokenViewModel;
};

}  // namespace nerolu
