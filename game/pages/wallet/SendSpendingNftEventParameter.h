/*
 * Carries a chosen NFT through the event bus, with the id telling a receiver which of the two
 * moves is meant, since the payload has the same form for both.
 */
#pragma once
// SendSpendingNftEventParameter: the NFT the player chose to move (TransferSpendingNft or
// DepositWalletNft).

#include <cstdint>
#include <memory>

#include "framework/core/event/EventParameter.h"
#include "game/ui/card/transfer/UITransferNFT.h"

namespace nerolu {

class SendSpendingNftEventParameter final : public kiv::ParameterChain<SendSpendingNftEventParameter, kiv::EventParameter>,
                                            public std::enable_shared_from_this<SendSpendingNftEventParameter> {
 public:
  SendSpendingNftEventParameter(std::int64_t id, std::int64_t attribute,
                                std::shared_ptr<UITransferNFTViewModel> displayNftViewModel)
      : ParameterChain(id), DisplayNftViewModel(std::move(displayNftViewModel)) {
    // The base constructor takes only the id, so the attribute is added separately.
    AddAttribute(attribute);
  }

  // Co-owned, and null if the sender passed null.
  std::shared_ptr<UITransferNFTViewModel> DisplayNftViewModel;
};

}  // namespace nerolu
