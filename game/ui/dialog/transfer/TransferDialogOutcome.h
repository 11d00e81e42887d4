#pragma once
// TransferDialogOutcome: what one send of a transfer confirmation came to: success, the
// hash of an on-chain send (empty for a move the server makes) and the message a failure
// shows. Made from each road's reply by From (the server's records must be complete where
// the first From is used: game/protocol/WalletRecords.h). SendTransferDialogRoadAsync runs
// the road a confirmation's mode names; ApplyTransferDialogOutcome writes what it came to.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "framework/chain/EvmChainResults.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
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

/// The send of the road `mode` names (`TransferMode`: the server's move to the wallet, which
/// keeps no hash; `DepositMode`: the deposit; `ExternalTransferMode`: the send to another
/// wallet) through that road's delegate, called once; nothing when the road has none. The
/// delegates are copies, so the model may change while the send runs.
template <class Mode, class ToWallet, class ToSpending, class ToOther>
plat::Task<std::optional<TransferDialogOutcome>> SendTransferDialogRoadAsync(Mode mode, ToWallet toWallet,
                                                                             ToSpending toSpending, ToOther toOther,
                                                                             plat::CancellationToken cancelToken) {
  std::optional<TransferDialogOutcome> outcome;
  if (mode == Mode::TransferMode && toWallet) {
    auto sending = toWallet(cancelToken);
    outcome = TransferDialogOutcome::From(co_await sending);
    outcome->transactionHash.clear();
  } else if (mode == Mode::DepositMode && toSpending) {
    auto sending = toSpending(cancelToken);
    outcome = TransferDialogOutcome::From(co_await sending);
  } else if (mode == Mode::ExternalTransferMode && toOther) {
    auto sending = toOther(cancelToken);
    outcome = TransferDialogOutcome::From(co_await sending);
  }
  co_return outcome;
}

/// Writes `outcome` into the confirmation's model: the hash on success; otherwise the
/// failure's message shown in place and the confirmation disabled. Whether it succeeded.
template <class Model>
bool ApplyTransferDialogOutcome(Model& model, const TransferDialogOutcome& outcome) {
  if (outcome.success) {
    model.ResultTransactionHash = outcome.transactionHash;
    return true;
  }
  model.AlertDialogMessage = outcome.message;
  model.IsEnableTransfer = false;
  model.SetChanged();
  return false;
}

}  // namespace nerolu
