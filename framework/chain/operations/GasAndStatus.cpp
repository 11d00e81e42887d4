// Gas price, gas estimates, transaction count, safe fees, transaction status and the
// backlog clearing of the chain controller.

#include <algorithm>
#include <cctype>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/operations/ControllerInternals.h"
#include "framework/chain/rpc/KivWeb3.h"

namespace kiv {

namespace {

// gas price × margin ÷ 100, the fraction dropped.
chain::BigInt SafeGasPrice(const BigInteger& gasPrice, std::int32_t safetyMargin) {
  // Multiplying before dividing keeps the margin's effect: a price of 15 with margin 110 gives
  // 1650 / 100 = 16, whereas 110 / 100 taken first would be 1 and leave the price at 15. A margin
  // of 100 means no change.
  return chain::ToBig(gasPrice) * safetyMargin / 100;
}

// Price and gas are in raw units, the fee in native coins: 30000000000 * 21000 = 630000000000000,
// which is 0.00063 at 18 decimals. When isCalculate is false the fee is zero, meaning not computed
// rather than free.
TransactionSafeFee MakeSafeFee(const chain::BigInt& safePrice, const BigInteger& gas, bool isCalculate,
                               std::int32_t nativeDecimals) {
  TransactionSafeFee fee;
  fee.GasPrice = chain::FromBig(safePrice);
  fee.EstimatedGas = gas;
  fee.TransactionFee = isCalculate ? chain::ScaleDown(safePrice * chain::ToBig(gas), nativeDecimals) : plat::Decimal::Zero;
  return fee;
}

bool IsTransactionHashText(std::string_view text) {
  // The length is tested first, so the two prefix characters can be indexed on any input, the
  // empty one included. 66 is the prefix plus 64 digits.
  if (text.size() != 66 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
  // The cast matters because isxdigit is undefined for negative char values.
  return std::all_of(text.begin() + 2, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// A sender named in the message wins over the account's address. Gas, gas price and nonce are not
// filled in here.
TransactionInput MessageInput(const EvmAccount& account, const std::string& contractAddress,
                              const FunctionMessage& message) {
  TransactionInput input;
  input.From = message.FromAddress ? *message.FromAddress : account.Address();
  input.To = contractAddress;
  input.Value = message.AmountToSend;
  input.Data = message.Encode();
  input.Type = message.TransactionType;
  return input;
}

}  // namespace

// Returns the node's price without the safety margin, which the safe-fee methods add. The token is
// not handed to the request, so a cancellation takes effect once the answer has arrived.
plat::Task<BigInteger> EvmChainController::GetGasPriceAsync(EvmAccountPtr account, plat::CancellationToken token) {
  auto web3 = CreateWeb3(std::move(account));
  BigInteger price = co_await web3->GasPriceAsync();
  token.ThrowIfCancellationRequested();
  co_return price;
}

// Sends callInput as the caller built it: the account serves to create web3 and is not copied into
// From.
plat::Task<BigInteger> EvmChainController::GetEstimateGasAsync(EvmAccountPtr account, TransactionInput callInput,
                                                               plat::CancellationToken token) {
  auto web3 = CreateWeb3(std::move(account));
  BigInteger gas = co_await web3->EstimateGasAsync(std::move(callInput));
  token.ThrowIfCancellationRequested();
  co_return gas;
}

plat::Task<BigInteger> EvmChainController::GetEstimateGasAsync(EvmAccountPtr account, std::string contractAddress,
                                                               FunctionMessage message, plat::CancellationToken token) {
  if (!account) throw std::invalid_argument("A gas estimate needs an account.");
  // The input has to be built before the account is moved away on the next line.
  TransactionInput input = MessageInput(*account, contractAddress, message);
  auto web3 = CreateWeb3(std::move(account));
  BigInteger gas = co_await web3->EstimateGasAsync(std::move(input));
  token.ThrowIfCancellationRequested();
  co_return gas;
}

// "latest" counts mined transactions, so ones still waiting in the node's pool are left out;
// ClearTransactionBacklog compares this count with the "pending" one.
plat::Task<BigInteger> EvmChainController::GetTransactionCountAsync(EvmAccountPtr account, plat::CancellationToken token) {
  if (!account) throw std::invalid_argument("A transaction count needs an account.");
  const std::string address = account->Address();
  auto web3 = CreateWeb3(std::move(account));
  BigInteger count = co_await web3->GetTransactionCountAsync(address, "latest");
  token.ThrowIfCancellationRequested();
  co_return count;
}

// This overload and the two below share one sequence: price, margin, estimate, fee. They differ in
// where the transaction comes from, here a ready input. They return no error reply, so failures
// and cancellation are thrown.
plat::Task<TransactionSafeFee> EvmChainController::GetTransactionSafeFeeAsync(EvmAccountPtr account,
                                                                              TransactionInput callInput, bool isCalculate,
                                                                              plat::CancellationToken token) {
  auto web3 = CreateWeb3(account);
  const BigInteger gasPrice = co_await web3->GasPriceAsync();
  const EvmChainSettings& chain = RequireChain();
  // The local variable chain does not hide the namespace in chain::BigInt, because a name before
  // :: is looked up among namespaces and types.
  const chain::BigInt safePrice = SafeGasPrice(gasPrice, chain.safetyMargin);
  token.ThrowIfCancellationRequested();
  const BigInteger gas = co_await web3->EstimateGasAsync(std::move(callInput));
  token.ThrowIfCancellationRequested();
  // The settings are fetched again after the await instead of keeping a reference across it.
  co_return MakeSafeFee(safePrice, gas, isCalculate, RequireChain().nativeTokenDecimals);
}

// Builds the call from an ABI and a function name. There is no fallback signature as in
// CallFunctionAsync, so the abi must describe the function.
plat::Task<TransactionSafeFee> EvmChainController::GetTransactionSafeFeeAsync(
    BigInteger value, std::vector<AbiValue> arguments, EvmAccountPtr account, std::string functionName,
    std::string contractAddress, std::string abi, bool isCalculate, plat::CancellationToken token) {
  if (!account) throw std::invalid_argument("A fee estimate needs an account.");
  auto web3 = CreateWeb3(account);
  const BigInteger gasPrice = co_await web3->GasPriceAsync();
  const chain::BigInt safePrice = SafeGasPrice(gasPrice, RequireChain().safetyMargin);
  token.ThrowIfCancellationRequested();
  const chain::AbiFunction function = chain::FindFunction(abi, functionName);
  token.ThrowIfCancellationRequested();
  TransactionInput input;
  // Estimation simulates the call, so its outcome can depend on the sender and on the value sent
  // along.
  input.From = account->Address();
  input.To = contractAddress;
  input.Value = value;
  input.Data = function.EncodeCall(arguments);
  const BigInteger gas = co_await web3->EstimateGasAsync(std::move(input));
  token.ThrowIfCancellationRequested();
  co_return MakeSafeFee(safePrice, gas, isCalculate, RequireChain().nativeTokenDecimals);
}

// Leaves the estimate to the message overload of GetEstimateGasAsync, which rejects a null account
// and creates a web3 of its own. The account is therefore copied for the price request and moved
// at the second use.
plat::Task<TransactionSafeFee> EvmChainController::GetTransactionSafeFeeAsync(EvmAccountPtr account,
                                                                              FunctionMessage message,
                                                                              std::string contractAddress,
                                                                              bool isCalculate,
                                                                              plat::CancellationToken token) {
  auto web3 = CreateWeb3(account);
  const BigInteger gasPrice = co_await web3->GasPriceAsync();
  const chain::BigInt safePrice = SafeGasPrice(gasPrice, RequireChain().safetyMargin);
  token.ThrowIfCancellationRequested();
  const BigInteger gas = co_await GetEstimateGasAsync(std::move(account), std::move(contractAddress), std::move(message), token);
  token.ThrowIfCancellationRequested();
  co_return MakeSafeFee(safePrice, gas, isCalculate, RequireChain().nativeTokenDecimals);
}

// Reports through the reply in every case past the bracket: a missing receipt leaves the default
// status, a receipt decides between Success and Fail, and an exception, cancellation included,
// becomes Error with its message.
plat::Task<TransactionStatusReply> EvmChainController::GetTransactionStatusAsync(std::string transactionHash,
                                                                                 EvmAccountPtr account,
                                                                                 plat::CancellationToken token) {
  LoadBracket bracket(*this);
  TransactionStatusReply reply;
  try {
    // A hash that is not one would be unknown to the node for ever: it never stays Pending.
    if (!IsTransactionHashText(transactionHash))
      throw std::invalid_argument("Invalid transaction hash: \"" + transactionHash + "\" (\"0x\" and 64 hexadecimal digits)");
    auto web3 = CreateWeb3(std::move(account));
    const auto receipt = co_await web3->GetTransactionReceiptAsync(transactionHash);
    token.ThrowIfCancellationRequested();
    if (receipt) {
      // Receipts from before Ethereum's Byzantium upgrade carry no status field; such a
      // transaction is reported as Error rather than guessed to be a success.
      if (!receipt->Status) throw std::runtime_error("The transaction's receipt has no status.");
      reply.Status = *receipt->Status == BigInteger(1) ? WalletTransactionStatus::Success : WalletTransactionStatus::Fail;
    }
    co_return reply;
  } catch (...) {
    reply.Status = WalletTransactionStatus::Error;
    reply.ErrorMessage = chain::CurrentFailureMessage();
  }
  co_return reply;
}

// The phrase is turned into an account before the hash is looked at, so a bad phrase throws even
// when the hash is malformed too.
plat::Task<TransactionStatusReply> EvmChainController::GetTransactionStatusUseSpAsync(std::string transactionHash,
                                                                                      std::string secretRecoveryPhrase,
                                                                                      plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetTransactionStatusAsync(std::move(transactionHash), std::move(account), std::move(token));
}

// Key-text form; the key is wiped once the status is known or the derivation has failed.
plat::Task<TransactionStatusReply> EvmChainController::GetTransactionStatusUsePkAsync(std::string transactionHash,
                                                                                      std::string privateKey,
                                                                                      plat::CancellationToken token) {
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await GetTransactionStatusAsync(std::move(transactionHash), std::move(account), std::move(token));
}

// Replaces each waiting transaction with a zero-value transfer from the account to itself under
// the same nonce. With a "latest" count of 5 and a "pending" count of 8, nonces 5, 6 and 7 are
// replaced. Errors before the loop are thrown; it does not wait for the replacements to be mined.
plat::Task<> EvmChainController::ClearTransactionBacklog(std::string secretRecoveryPhrase, plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  const std::string address = account->Address();
  auto web3 = CreateWeb3(account);
  token.ThrowIfCancellationRequested();
  const BigInteger confirmed = co_await web3->GetTransactionCountAsync(address, "latest");
  token.ThrowIfCancellationRequested();
  const BigInteger pending = co_await web3->GetTransactionCountAsync(address, "pending");
  // Equal counts mean nothing is waiting, so no transaction is sent and no fee is spent.
  if (pending <= confirmed) co_return;
  const BigInteger gasPrice = co_await web3->GasPriceAsync();
  // A node takes a second transaction with the same nonce only if it pays more, hence twice the
  // current price.
  const BigInteger doubled = chain::FromBig(chain::ToBig(gasPrice) * 2);
  for (chain::BigInt nonce = chain::ToBig(confirmed); nonce < chain::ToBig(pending); ++nonce) {
    // Outside the try on purpose of control flow: a cancellation ends the loop instead of being
    // swallowed like a refused replacement. Replacements already sent stay sent.
    token.ThrowIfCancellationRequested();
    TransactionInput replacement;
    replacement.From = address;
    replacement.To = address;
    replacement.Value = BigInteger(0);
    // 21000 is the fixed gas cost of a plain Ethereum transfer, so no estimate is needed.
    replacement.Gas = BigInteger(21000);
    replacement.GasPrice = doubled;
    replacement.Nonce = chain::FromBig(nonce);
    // Type 0 is the legacy format, the one that goes with a single GasPrice.
    replacement.Type = 0;
    try {
      (void)co_await web3->SendTransactionAsync(std::move(replacement));
    } catch (const std::exception&) {
      // The node may refuse a replacement (the stuck transaction was mined meanwhile, or
      // pays more); the next nonce is tried all the same.
    }
  }
}

}  // namespace kiv
