// Transfer fee estimates and the native, ERC-20 and ERC-721 sends of the chain controller.

#include "framework/chain/EvmChainController.h"
#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/crypto/Address.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/operations/ControllerInternals.h"
#include "framework/chain/rpc/KivWeb3.h"

namespace kiv {

namespace {

// The built-in ABIs of a send whose caller gives none.
constexpr const char* kTransferAbi =
    R"([{"type":"function","name":"transfer","stateMutability":"nonpayable",)"
    R"("inputs":[{"name":"to","type":"address"},{"name":"value","type":"uint256"}],)"
    R"("outputs":[{"name":"","type":"bool"}]}])";
// The input order, from, to, tokenId, has to match the list of values that SendNftAsync hands to
// EncodeCall. The function name and the input types also decide the selector of the call on the
// chain, so changing either makes it a call to a different function; the parameter names do not
// enter into the selector.
constexpr const char* kTransferFromAbi =
    R"([{"type":"function","name":"transferFrom","stateMutability":"payable",)"
    R"("inputs":[{"name":"from","type":"address"},{"name":"to","type":"address"},{"name":"tokenId","type":"uint256"}],)"
    R"("outputs":[]}])";

// Copies the three numbers of a finished estimate into a reply with no error message. The gas
// price and gas amount set here are what RequireEstimate later looks for, so a send can
// dereference both.
TransactionFeeReply FeeReply(const TransactionSafeFee& fee) {
  return TransactionFeeReply{fee.TransactionFee, fee.GasPrice, fee.EstimatedGas, GetGasResult::Success, std::nullopt};
}

// Gas price and gas amount stay empty and the fee field carries ErrorReturnValue, which is a
// marker and not a fee. Callers must look at Result before they show or add up the number.
TransactionFeeReply FailedFee(std::string message) {
  return TransactionFeeReply{EvmChainController::ErrorReturnValue, std::nullopt, std::nullopt, GetGasResult::Failed,
                             std::move(message)};
}

// The field that holds the transaction hash on success holds the text of ErrorReturnValue here, so
// a filled string is no proof of a transaction. Only Result tells the two cases apart.
SendTokenReply FailedSend(std::string message) {
  return SendTokenReply{EvmChainController::ErrorReturnValue.ToString(), SendTokenResult::Failed, std::move(message)};
}

// A send goes on only after its own estimate succeeded: without the estimate's gas price
// the node would pick one the player never saw.
void RequireEstimate(const TransactionFeeReply& estimate) {
  // Both optionals are tested along with Result because the sends dereference them without a
  // further check. The exception is thrown inside the try block of the send, whose handler turns
  // it into a Failed reply, so the reason given by the estimate reaches the caller of the send.
  if (estimate.Result != GetGasResult::Success || !estimate.GasPrice || !estimate.EstimatedGas)
    throw std::runtime_error(estimate.ErrorMessage.value_or("The transaction fee could not be estimated."));
}

}  // namespace

// --- fee estimates ------------------------------------------------------------------------

plat::Task<TransactionFeeReply> EvmChainController::GetSendNativeTokenTransactionFeeAsync(std::string amount, std::string to,
                                                                                          EvmAccountPtr account,
                                                                                          plat::CancellationToken token) {
  // Declared outside the try block so that it lives until the coroutine ends, across each
  // suspension and through the handler as well. Brackets nest: a send holds its own while the
  // estimate it awaits opens another one.
  LoadBracket bracket(*this);
  try {
    // This check comes before the first use of the account pointer. SendNativeTokenAsync relies on
    // it too: a null account makes the estimate fail, and RequireEstimate then stops the send
    // before it reads the address.
    if (!account) throw std::invalid_argument("A fee estimate needs an account.");
    chain::RequireAddressText(to);
    TransactionInput input;
    input.From = account->Address();
    input.To = to;
    // The amount arrives as decimal text in whole coins and the transaction needs the smallest
    // unit. With 18 decimals on the current chain, "1.5" becomes 1500000000000000000.
    // SendNativeTokenAsync repeats this conversion, so both places must change together or the
    // estimate would describe a different value.
    input.Value = chain::FromBig(chain::ScaleUpExact(chain::ParseAmountText(amount), RequireChain().nativeTokenDecimals));
    input.Type = TransactionTypeEip1559;
    const TransactionSafeFee fee = co_await GetTransactionSafeFeeAsync(account, std::move(input), true, token);
    // A cancellation that came in while the estimate was running is noticed here. The exception
    // lands in the handler below, so the caller gets a Failed reply and not a fee it no longer
    // wants.
    token.ThrowIfCancellationRequested();
    co_return FeeReply(fee);
  } catch (...) {
    // Bad addresses, unreadable amounts, node errors and cancellation all end here and come back
    // as a reply, so callers test Result and need no handler for them. A handler may contain
    // co_return but not co_await, so any awaited cleanup would have to go after it.
    co_return FailedFee(chain::CurrentFailureMessage());
  }
}

plat::Task<TransactionFeeReply> EvmChainController::GetSendNativeTokenTransactionFeeUseSpAsync(
    std::string amount, std::string to, std::string secretRecoveryPhrase, plat::CancellationToken token) {
  // The phrase is taken by value, so the guard works on the copy owned by this coroutine. It
  // stands before SpToAccount so that it also covers an exception thrown there. That call is
  // outside any try block in this method, so its failure is not turned into a Failed reply here.
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  // Awaiting the inner task, and not just passing it on, keeps this frame and its guard in place
  // until the estimate has finished. The load bracket is opened by the inner method, so none is
  // needed here.
  co_return co_await GetSendNativeTokenTransactionFeeAsync(std::move(amount), std::move(to), std::move(account),
                                                           std::move(token));
}

plat::Task<TransactionFeeReply> EvmChainController::GetSendNativeTokenTransactionFeeUsePkAsync(
    std::string amount, std::string to, std::string privateKey, plat::CancellationToken token) {
  // Same pattern as for the phrase: guard first, then the account, then the shared estimate. Only
  // the source of the account differs, so changes to the fee logic belong in
  // GetSendNativeTokenTransactionFeeAsync.
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await GetSendNativeTokenTransactionFeeAsync(std::move(amount), std::move(to), std::move(account),
                                                           std::move(token));
}

plat::Task<TransactionFeeReply> EvmChainController::GetSendTokenTransactionFeeAsync(std::string amount, std::string to,
                                                                                    EvmAccountPtr account,
                                                                                    std::string contractAddress,
                                                                                    plat::CancellationToken token) {
  LoadBracket bracket(*this);
  try {
    chain::RequireAddressText(to);
    // Two addresses are in play: the recipient, which becomes an argument of the call, and the
    // contract, which receives the transaction. Both are checked before the decimals are
    // requested.
    chain::RequireAddressText(contractAddress);
    TransferFunction transfer;
    transfer.To = to;
    // Parsing comes before the awaited lookup, so text that is no amount fails without asking the
    // contract anything.
    const plat::Decimal value = chain::ParseAmountText(amount);
    // Each ERC-20 contract sets its own number of decimals, so the setting of the native coin
    // cannot be used. With 6 decimals, "2.5" becomes 2500000 units; with 18 the same text would be
    // 2500000000000000000.
    const BigInteger decimals = co_await GetSmartContractDecimalsAsync(contractAddress, account, token);
    transfer.Value = chain::FromBig(chain::ScaleUpExact(value, chain::DecimalsToInt(decimals)));
    transfer.TransactionType = TransactionTypeEip1559;
    // The message describes the transfer to the recipient, while the contract address goes along
    // as a separate argument. Mixing up the two would estimate a call to the wrong account.
    const TransactionSafeFee fee =
        co_await GetTransactionSafeFeeAsync(account, transfer.ToMessage(), contractAddress, true, token);
    token.ThrowIfCancellationRequested();
    co_return FeeReply(fee);
  } catch (...) {
    co_return FailedFee(chain::CurrentFailureMessage());
  }
}

plat::Task<TransactionFeeReply> EvmChainController::GetSendTokenTransactionFeeUseSpAsync(std::string amount, std::string to,
                                                                                         std::string secretRecoveryPhrase,
                                                                                         std::string contractAddress,
                                                                                         plat::CancellationToken token) {
  // The guard is set up before the account is derived, and it stays until the awaited estimate is
  // done because this frame is still alive then.
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetSendTokenTransactionFeeAsync(std::move(amount), std::move(to), std::move(account),
                                                     std::move(contractAddress), std::move(token));
}

plat::Task<TransactionFeeReply> EvmChainController::GetSendTokenTransactionFeeUsePkAsync(std::string amount, std::string to,
                                                                                         std::string privateKey,
                                                                                         std::string contractAddress,
                                                                                         plat::CancellationToken token) {
  // The key parameter is a copy of its own, so clearing it does not touch the string the caller
  // holds.
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await GetSendTokenTransactionFeeAsync(std::move(amount), std::move(to), std::move(account),
                                                     std::move(contractAddress), std::move(token));
}

plat::Task<TransactionFeeReply> EvmChainController::GetSendNftTransactionFeeAsync(std::uint32_t tokenId, std::string to,
                                                                                  EvmAccountPtr account,
                                                                                  std::string contractAddress,
                                                                                  plat::CancellationToken token) {
  LoadBracket bracket(*this);
  try {
    if (!account) throw std::invalid_argument("A fee estimate needs an account.");
    chain::RequireAddressText(to);
    chain::RequireAddressText(contractAddress);
    // The order is sender, recipient, token id, type. The sender is the account itself, so the
    // estimate covers an account moving a token of its own. An id is a plain number and needs no
    // scaling; as the parameter has 32 bits, the largest id that fits is 4294967295.
    TransferFromFunction transfer{account->Address(), to, BigInteger(tokenId), TransactionTypeEip1559};
    const TransactionSafeFee fee =
        co_await GetTransactionSafeFeeAsync(account, transfer.ToMessage(), contractAddress, true, token);
    token.ThrowIfCancellationRequested();
    co_return FeeReply(fee);
  } catch (...) {
    co_return FailedFee(chain::CurrentFailureMessage());
  }
}

plat::Task<TransactionFeeReply> EvmChainController::GetSendNftTransactionFeeUseSpAsync(std::uint32_t tokenId, std::string to,
                                                                                       std::string secretRecoveryPhrase,
                                                                                       std::string contractAddress,
                                                                                       plat::CancellationToken token) {
  // The token id is a plain integer and is passed on as it is; the strings and the account are
  // moved, so nothing after the call may use them.
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetSendNftTransactionFeeAsync(tokenId, std::move(to), std::move(account), std::move(contractAddress),
                                                   std::move(token));
}

plat::Task<TransactionFeeReply> EvmChainController::GetSendNftTransactionFeeUsePkAsync(std::uint32_t tokenId, std::string to,
                                                                                       std::string privateKey,
                                                                                       std::string contractAddress,
                                                                                       plat::CancellationToken token) {
  // Differs from the phrase variant only in PkToAccount; address checks and error replies come
  // from GetSendNftTransactionFeeAsync.
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await GetSendNftTransactionFeeAsync(tokenId, std::move(to), std::move(account), std::move(contractAddress),
                                                   std::move(token));
}

// --- sends --------------------------------------------------------------------------------

plat::Task<SendTokenReply> EvmChainController::SendNativeTokenAsync(std::string amount, std::string to,
                                                                    std::optional<BigInteger> gas, EvmAccountPtr account,
                                                                    plat::CancellationToken token) {
  LoadBracket bracket(*this);
  // Lives outside the try block so that the handler can read it. It is filled only when
  // SendTransactionAsync has returned, so an empty value in the handler means that no hash was
  // received.
  std::optional<std::string> hash;
  try {
    // The strings and the account are passed as copies because they are needed again below. The
    // estimate also validates the address and the amount, so this method does not repeat the
    // address check. It runs even when the caller supplies a gas amount, because the gas price
    // comes from it.
    const TransactionFeeReply estimate = co_await GetSendNativeTokenTransactionFeeAsync(amount, to, account, token);
    RequireEstimate(estimate);
    TransactionInput input;
    input.From = account->Address();
    input.To = to;
    input.Value = chain::FromBig(chain::ScaleUpExact(chain::ParseAmountText(amount), RequireChain().nativeTokenDecimals));
    input.Type = TransactionTypeEip1559;
    // A gas amount from the caller replaces only the estimated amount, not the price. With an
    // estimate of 21000 and a given 30000, the transaction carries 30000; without one it carries
    // 21000.
    input.Gas = gas ? *gas : *estimate.EstimatedGas;
    input.GasPrice = *estimate.GasPrice;
    auto web3 = CreateWeb3(account);
    hash = co_await web3->SendTransactionAsync(std::move(input));
    // A cancellation seen here comes too late to stop the transaction. It throws, the handler
    // finds the hash, and the reply is still Success.
    token.ThrowIfCancellationRequested();
    co_return SendTokenReply{*hash, SendTokenResult::Success, std::nullopt};
  } catch (...) {
    // A transaction the node accepted stands on the chain: its hash is the caller's to
    // record, whatever happened after.
    if (hash) co_return SendTokenReply{*hash, SendTokenResult::Success, std::nullopt};
    // Reached only with no hash in hand, for example after a failed estimate or an exception from
    // SendTransactionAsync itself.
    co_return FailedSend(chain::CurrentFailureMessage());
  }
}

plat::Task<SendTokenReply> EvmChainController::SendNativeTokenUseSpAsync(std::string amount, std::string to,
                                                                         std::optional<BigInteger> gas,
                                                                         std::string secretRecoveryPhrase,
                                                                         plat::CancellationToken token) {
  // The guard outlasts the whole send, since this coroutine stays suspended until the inner one
  // has replied.
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await SendNativeTokenAsync(std::move(amount), std::move(to), std::move(gas), std::move(account),
                                          std::move(token));
}

plat::Task<SendTokenReply> EvmChainController::SendNativeTokenUsePkAsync(std::string amount, std::string to,
                                                                         std::optional<BigInteger> gas, std::string privateKey,
                                                                         plat::CancellationToken token) {
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await SendNativeTokenAsync(std::move(amount), std::move(to), std::move(gas), std::move(account),
                                          std::move(token));
}

plat::Task<SendTokenReply> EvmChainController::SendTokenAsync(std::string amount, std::string to,
                                                              std::optional<BigInteger> gas, EvmAccountPtr account,
                                                              std::string contractAddress, std::string abi,
                                                              plat::CancellationToken token) {
  LoadBracket bracket(*this);
  std::optional<std::string> hash;
  try {
    // The estimate builds its own transfer message and does not take the abi argument, so a custom
    // ABI affects only the call encoded below.
    const TransactionFeeReply estimate =
        co_await GetSendTokenTransactionFeeAsync(amount, to, account, contractAddress, token);
    RequireEstimate(estimate);
    // The parameter is a copy, so filling in the default changes nothing for the caller. A given
    // ABI must contain a function with the name looked up below, taking the recipient and then the
    // amount.
    if (abi.empty()) abi = kTransferAbi;
    auto web3 = CreateWeb3(account);
    const chain::AbiFunction transfer = chain::FindFunction(abi, Erc20TransferFunctionName);
    const plat::Decimal value = chain::ParseAmountText(amount);
    // The reply of the estimate carries no unit amount, so the decimals are read again and the
    // amount is scaled a second time, by the same steps as in GetSendTokenTransactionFeeAsync.
    const BigInteger decimals = co_await GetSmartContractDecimalsAsync(contractAddress, account, token);
    const BigInteger units = chain::FromBig(chain::ScaleUpExact(value, chain::DecimalsToInt(decimals)));
    TransactionInput input;
    input.From = account->Address();
    // The transaction goes to the contract; the recipient appears only inside Data. Value is left
    // unset because the tokens move through the call and not as native coin.
    input.To = contractAddress;
    // EncodeCall gets the values by position, so recipient and units must stay in the order of the
    // inputs in kTransferAbi.
    input.Data = transfer.EncodeCall(std::vector<AbiValue>{AbiValue(to), AbiValue(units)});
    input.Type = TransactionTypeEip1559;
    input.Gas = gas ? *gas : *estimate.EstimatedGas;
    input.GasPrice = *estimate.GasPrice;
    hash = co_await web3->SendTransactionAsync(std::move(input));
    token.ThrowIfCancellationRequested();
    co_return SendTokenReply{*hash, SendTokenResult::Success, std::nullopt};
  } catch (...) {
    // Follows the rule of the native send: once a hash exists, a later exception, cancellation
    // included, must not turn the reply into a failure, or the caller could send the tokens a
    // second time.
    if (hash) co_return SendTokenReply{*hash, SendTokenResult::Success, std::nullopt};
    co_return FailedSend(chain::CurrentFailureMessage());
  }
}

plat::Task<SendTokenReply> EvmChainController::SendTokenUseSpAsync(std::string amount, std::string to,
                                                                   std::optional<BigInteger> gas,
                                                                   std::string secretRecoveryPhrase,
                                                                   std::string contractAddress, std::string abi,
                                                                   plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await SendTokenAsync(std::move(amount), std::move(to), std::move(gas), std::move(account),
                                    std::move(contractAddress), std::move(abi), std::move(token));
}

plat::Task<SendTokenReply> EvmChainController::SendTokenUsePkAsync(std::string amount, std::string to,
                                                                   std::optional<BigInteger> gas, std::string privateKey,
                                                                   std::string contractAddress, std::string abi,
                                                                   plat::CancellationToken token) {
  // The gas amount and the ABI pass through untouched; an empty ABI is replaced only in
  // SendTokenAsync.
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  co_return co_await SendTokenAsync(std::move(amount), std::move(to), std::move(gas), std::move(account),
                                    std::move(contractAddress), std::move(abi), std::move(token));
}

plat::Task<SendTokenReply> EvmChainController::SendNftAsync(std::uint32_t tokenId, std::string to,
                                                            std::optional<BigInteger> gas, EvmAccountPtr account,
                                                            std::string contractAddress, std::string abi,
                                                            plat::CancellationToken token) {
  LoadBracket bracket(*this);
  std::optional<std::string> hash;
  try {
    // This estimate rejects a null account and checks both addresses, so past RequireEstimate the
    // account can be dereferenced.
    const TransactionFeeReply estimate = co_await GetSendNftTransactionFeeAsync(tokenId, to, account, contractAddress, token);
    RequireEstimate(estimate);
    if (abi.empty()) abi = kTransferFromAbi;
    auto web3 = CreateWeb3(account);
    const chain::AbiFunction transfer = chain::FindFunction(abi, Erc721TransferFromFunctionName);
    TransactionInput input;
    input.From = account->Address();
    input.To = contractAddress;
    // The sender is an explicit argument of transferFrom, unlike in the ERC-20 transfer, and it is
    // the same address as input.From. The three values follow the order of kTransferFromAbi, and
    // the id is widened to BigInteger for the uint256 slot.
    input.Data = transfer.EncodeCall(
        std::vector<AbiValue>{AbiValue(account->Address()), AbiValue(to), AbiValue(BigInteger(tokenId))});
    input.Type = TransactionTypeEip1559;
    input.Gas = gas ? *gas : *estimate.EstimatedGas;
    input.GasPrice = *estimate.GasPrice;
    hash = co_await web3->SendTransactionAsync(std::move(input));
    // The hash is already stored at this point, so an exception from this check still leads to a
    // Success reply through the handler.
    token.ThrowIfCancellationRequested();
    co_return SendTokenReply{*hash, SendTokenResult::Success, std::nullopt};
  } catch (...) {
    if (hash) co_return SendTokenReply{*hash, SendTokenResult::Success, std::nullopt};
    co_return FailedSend(chain::CurrentFailureMessage());
  }
}

plat::Task<SendTokenReply> EvmChainController::SendNftUseSpAsync(std::uint32_t tokenId, std::string to,
                                                                 std::optional<BigInteger> gas,
                                                                 std::string secretRecoveryPhrase,
                                                                 std::string contractAddress, std::string abi,
                                                                 plat::CancellationToken token) {
  // Guard before derivation, as in the other variants that take a secret; reversing the two lines
  // would leave the phrase uncovered if SpToAccount threw.
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await SendNftAsync(tokenId, std::move(to), std::move(gas), std::move(account), std::move(contractAddress),
                                  std::move(abi), std::move(token));
}

plat::Task<SendTokenReply> EvmChainController::SendNftUsePkAsync(std::uint32_t tokenId, std::string to,
                                                                 std::optional<BigInteger> gas, std::string privateKey,
                                                                 std::string contractAddress, std::string abi,
                                                                 plat::CancellationToken token) {
  const chain::WipeOnExit wipe(privateKey);
  auto account = PkToAccount(privateKey);
  // The arguments are moved because this wrapper does not use them again, while the key stays
  // behind in this frame under its guard and is not passed to SendNftAsync.
  co_return co_await SendNftAsync(tokenId, std::move(to), std::move(gas), std::move(account), std::move(contractAddress),
                                  std::move(abi), std::move(token));
}

}  // namespace kiv
