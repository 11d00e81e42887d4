// The game's chain controller's server-signed payments: the fee of a call of the
// contract function "pay" and the payment itself, from a phrase's, a key's or a given
// account.

#include <stdexcept>
#include <utility>

#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/operations/ControllerInternals.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "game/wallet/chain/EvmProjectChainController.h"

namespace nerolu {

namespace {

// The begin and end hooks of the controller around a payment, balanced however it ends.
class PayHookBracket {
 public:
  // The end hook is copied here, so the destructor runs the one that was set at the start even if
  // the controller's hook is replaced while the payment waits. Either hook may be empty and is
  // then skipped.
  explicit PayHookBracket(const kiv::EvmChainController& controller) : end_(controller.EndLoadAction) {
    if (controller.BeginLoadAction) controller.BeginLoadAction();
  }
  ~PayHookBracket() {
    // The hook must not throw: a destructor is noexcept by default, so an exception leaving it
    // would end the program.
    if (end_) end_();
  }
  // A copy would run the end hook a second time for one begin.
  PayHookBracket(const PayHookBracket&) = delete;
  PayHookBracket& operator=(const PayHookBracket&) = delete;

 private:
  std::function<void()> end_;
};

// The price and gas stay empty and the fee slot carries the controller's error value, so a caller
// has to look at Result before using any number.
kiv::TransactionFeeReply FailedPayFee(std::string message) {
  return {kiv::EvmChainController::ErrorReturnValue, std::nullopt, std::nullopt, kiv::GetGasResult::Failed,
          std::move(message)};
}

// The slot that holds the transaction hash on success holds the error value as text here, so it is
// not empty after a failure.
SendSpendingTokenReply FailedPay(std::string message) {
  return {kiv::EvmChainController::ErrorReturnValue.ToString(), SendSpendingTokenResult::Failed, std::move(message)};
}

}  // namespace

// Failures inside the try, a refused request or a cancelled wait included, come back as a Failed
// reply rather than an exception. PayAsync relies on this and tests Result instead of catching.
plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetPayAsyncTransactionFeeAsync(
    PayRequest payRequest, Account account, std::string contractAddress, std::string abi, plat::CancellationToken token) {
  const PayHookBracket hooks(*this);
  try {
    // Checked before the estimate, so an expired or malformed payment costs no chain call. Being
    // inside the try, its message reaches the caller through the reply.
    payRequest.Validate(plat::DateTime::UtcNow());
    // Amount goes in twice, as the value sent with the call and again within the arguments.
    // PayAsync builds its transaction the same way, and the two must stay alike or the estimate
    // would be for a different call.
    const kiv::TransactionSafeFee fee =
        co_await GetTransactionSafeFeeAsync(payRequest.Amount, payRequest.PayArguments(), account, std::string(PayName),
                                            std::move(contractAddress), std::move(abi), true, token);
    co_return kiv::TransactionFeeReply{fee.TransactionFee, fee.GasPrice, fee.EstimatedGas, kiv::GetGasResult::Success,
                                       std::nullopt};
  } catch (...) {
    co_return FailedPayFee(kiv::chain::CurrentFailureMessage());
  }
}

plat::Task<kiv::TransactionFeeReply> EvmProjectChainController::GetPayAsyncTransactionFeeAsync(
    PayRequest payRequest, std::string phrase, std::string contractAddress, std::string abi, plat::CancellationToken token) {
  // Set up before the account is derived, so it also covers the exit when SpToAccount throws.
  // There is no try here: such an exception leaves through the task instead of becoming a Failed
  // reply.
  const kiv::chain::WipeOnExit wipe(phrase);
  auto account = SpToAccount(phrase);
  co_return co_await GetPayAsyncTransactionFeeAsync(std::move(payRequest), std::move(account), std::move(contractAddress),
                                                    std::move(abi), token);
}

// Estimates the fee first, which also validates the request, then encodes the call and sends it.
// The estimate opens its own hook bracket inside this one, so the begin hook runs twice before the
// first end hook, and the hooks must tolerate nesting.
plat::Task<SendSpendingTokenReply> EvmProjectChainController::PayAsync(PayRequest payRequest, Gas gas, Account account,
                                                                      std::string contractAddress, std::string abi,
                                                                      plat::CancellationToken token) {
  const PayHookBracket hooks(*this);
  // Declared outside the try so that the handler can tell a failure before sending from one after
  // it.
  std::optional<std::string> hash;
  try {
    // The request, account, address and abi are passed as copies because the transaction below is
    // built from the same values.
    const Fee estimate = co_await GetPayAsyncTransactionFeeAsync(payRequest, account, contractAddress, abi, token);
    // Sent only at the estimate the player saw: a failed estimate (or a refused request) ends it.
    if (estimate.Result != kiv::GetGasResult::Success || !estimate.GasPrice || !estimate.EstimatedGas)
      throw std::runtime_error(estimate.ErrorMessage.value_or("The transaction fee could not be estimated."));
    const kiv::chain::AbiFunction function = kiv::chain::FindFunction(abi, PayName);
    auto web3 = CreateWeb3(account);
    kiv::TransactionInput input;
    input.From = account->Address();
    input.To = contractAddress;
    input.Type = TransactionTypeEip1559;
    // Gas given by the caller wins over the estimated amount, yet a successful estimate is
    // required even then, since the gas price comes from it.
    input.Gas = gas ? *gas : *estimate.EstimatedGas;
    input.GasPrice = *estimate.GasPrice;
    input.Value = payRequest.Amount;
    input.Data = function.EncodeCall(payRequest.PayArguments());
    hash = co_await web3->SendTransactionAsync(std::move(input));
    co_return SendSpendingTokenReply{*hash, SendSpendingTokenResult::Success, std::nullopt};
  } catch (...) {
    // With a hash the transaction is already out, so a later exception still counts as success.
    // Reporting a failure could lead the player to pay twice.
    if (hash) co_return SendSpendingTokenReply{*hash, SendSpendingTokenResult::Success, std::nullopt};
    co_return FailedPay(kiv::chain::CurrentFailureMessage());
  }
}

plat::Task<SendSpendingTokenReply> EvmProjectChainController::PayUseSpAsync(PayRequest payRequest, Gas gas,
                                                                           std::string phrase,
                                                                           std::string contractAddress, std::string abi,
                                                                           plat::CancellationToken token) {
  const kiv::chain::WipeOnExit wipe(phrase);
  auto account = SpToAccount(phrase);
  co_return co_await PayAsync(std::move(payRequest), std::move(gas), std::move(account), std::move(contractAddress),
                              std::move(abi), token);
}

plat::Task<SendSpendingTokenReply> EvmProjectChainController::PayUsePkAsync(PayRequest payRequest, Gas gas,
                                                                           std::string privateKey,
                                                                           std::string contractAddress, std::string abi,
                                                                           plat::CancellationToken token) {
  // Covers the key in the same way as the phrase above, including an exception from PkToAccount,
  // which reaches the caller as an exception.
  const kiv::chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await PayAsync(std::move(payRequest), std::move(gas), std::move(account), std::move(contractAddress),
                              std::move(abi), token);
}

}  // namespace nerolu
