#pragma once
// TransferDialogOutcome: what one send of a transfer confirmation came to: success, the
// hash of an on-chain send (empty for a move the server makes) and the message a failure
// shows. Made from each road's reply by From (the server's records must be complete where
// the first From is used: game/protocol/WalletRecords.h).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "framework/chain/EvmChainResults.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/service/LocalUserWalletRepository.h"

namespace nerolu {

struct TransferDialogOutcome {
  bool success = false;
  std::string transactionHash;
  std::string message;

  /// A move by the server: its reasons joined by "\n" (empty without a record or reasons).
  template <class Reply>
    requires requires(Reply r) { r.Record->reasons; }
  [[nodiscard]] static TransferDialogOutcome From(const Reply& reply) {
    TransferDialogOutcome outcome;
    outcome.success = reply.Result == SendSpendingToWalletResult::Success;
    if (reply.Record && reply.Record->reasons) {
      const auto& reasons = *reply.Record->reasons;
      for (std::size_t i = 0; i < reasons.size(); ++i) {
        if (i > 0) outcome.message += "\n";
        outcome.message += reasons[i].value_or(std::string());
      }
    }
    return outcome;
  }
  /// A deposit: its hash and error text.
  [[nodiscard]] static TransferDialogOutcome From(const SendSpendingTokenReply& reply) {
    return {reply.Result == SendSpendingTokenResult::Success, reply.TransactionHash, reply.ErrorMessage.value_or(std::string())};
  }
  /// A send to another wallet: its hash and error text.
  [[nodiscard]] static TransferDialogOutcome From(const kiv::SendTokenReply& reply) {
    return {reply.Result == kiv::SendTokenResult::Success, reply.TransactionHash, reply.ErrorMessage.value_or(std::string())};
  }
};

}  // namespace nerolu
