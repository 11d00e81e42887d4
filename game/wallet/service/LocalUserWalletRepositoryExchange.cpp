// The repository's server-signed payments, swaps, router allowances and the bridge: the
// contracts come from the server's contract map and the supported-token table, the account
// from the stored phrase (or a given key); a successful swap records a WalletToSameWallet
// entry (and the approval it sent first one of its own, kept even when the swap failed), a
// bridge deposit a WalletToBridge entry that the poller follows on its own chain.

#include <utility>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/crypto/SecretBytes.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "platform/text/Format.h"

namespace nerolu {

namespace {

// Turns token and contract kinds into the addresses, ABIs and credentials that two chain
// controllers need, then awaits the matching call. The V2 and V3 quote and swap methods are thin
// wrappers that meet in QuoteAsync and SwapAsync, and the bridge overloads without a key fetch one
// and go on to those that take it. Payments, quotes, allowance calls and gas estimates pass the
// controller's reply straight back, while swaps and bridge deposits first inspect it and write
// history entries. Refusals such as a same-kind swap or an absent phrase for the bridge come back
// inside the reply, whereas an absent contract map is thrown.
constexpr const char* kSameKindSwapText = "same kind token swap is not supported.";
// Serves two cases in BridgeOwnKeyOf: no phrase is stored, or the conversion failed without giving
// a message of its own.
constexpr const char* kBridgeNoWalletText = "No wallet is stored.";

/// The stored phrase's private key, or the text of why there is none. The phrase is wiped
/// here; the caller hands the key on to a call that wipes it.
struct BridgeOwnKey {
  // Empty means failure, and callers must test this field rather than errorText: a failed
  // conversion may carry a message that is present but blank, which value_or passes through
  // unchanged.
  std::string privateKey;
  std::string errorText;
};

// Loads the phrase, converts it and reports each failure as text instead of throwing one of its
// own. An absent phrase and an empty one are treated alike.
BridgeOwnKey BridgeOwnKeyOf(const LocalUserWalletRepository& repository) {
  std::optional<std::string> phrase = repository.LoadSecretRecoveryPhrase();
  if (!phrase || phrase->empty()) return {std::string(), kBridgeNoWalletText};
  kiv::ConvertToPrivateKeyReply key = repository.ConvertSecretRecoveryPhraseToPrivateKey(*phrase);
  // Wiped before the result is looked at, so the success and failure returns below both leave with
  // the phrase already overwritten.
  kiv::chain::Wipe(*phrase);
  // Success alone is not enough: an empty key is also turned into a failure, because the callers
  // read an empty privateKey as "no key".
  if (key.Result != kiv::ConvertSecretRecoveryPhraseToPrivateKeyResult::Success || key.PrivateKey.empty()) {
    kiv::chain::Wipe(key.PrivateKey);
    return {std::string(), key.ErrorMessage.value_or(kBridgeNoWalletText)};
  }
  return {std::move(key.PrivateKey), std::string()};
}

using Direction = kiv::EvmChainController::SwapDirection;

// Picks the swap route from which side is NT, the native coin, which has no token contract. For
// example, NT to a token gives NativeToToken, a token to NT gives TokenToNative, and two tokens
// give TokenToToken. NT on both sides would come out as NativeToToken, so callers must reject
// equal kinds first, as QuoteAsync and SwapAsync do.
Direction DirectionOf(ETokenType source, ETokenType dest) {
  if (source == ETokenType::NT) return Direction::NativeToToken;
  if (dest == ETokenType::NT) return Direction::TokenToNative;
  return Direction::TokenToToken;
}

}  // namespace

// --- payments --------------------------------------------------------------------------------

const LocalUserWalletSupportContractData& LocalUserWalletRepository::PayContract(EContractKind kind) const {
  // An absent map is reported as std::out_of_range, the type the standard containers' at throws
  // for a missing key, so a caller can handle both conditions with one catch.
  if (!contractDataMap_) throw std::out_of_range("The game server reported no contracts.");
  return contractDataMap_->at(kind);
}

// Estimates the fee for the same contract, ABI and stored phrase that PayAsync uses, so the
// estimate and the payment are built from the same inputs.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetPayAsyncTransactionFeeAsync(
    PayRequest payRequest, plat::CancellationToken token) {
  // The kind has to be read here, before payRequest is moved into the controller call below.
  const auto& contract = PayContract(payRequest.ContractKind);
  co_return co_await evmProjectChainController_->GetPayAsyncTransactionFeeAsync(
      std::move(payRequest), RequireStoredPhrase(), contract.address, contract.abiJson, token);
}

// Signs with the stored phrase and takes the gas settings from the caller. The controller's reply
// is returned as it is, and no history entry is written here.
plat::Task<SendSpendingTokenReply> LocalUserWalletRepository::PayAsync(PayRequest payRequest, Gas gas,
                                                                      plat::CancellationToken token) {
  const auto& contract = PayContract(payRequest.ContractKind);
  co_return co_await evmProjectChainController_->PayUseSpAsync(std::move(payRequest), std::move(gas), RequireStoredPhrase(),
                                                               contract.address, contract.abiJson, token);
}

// Same payment as PayAsync, but signed with the caller's key, so RequireStoredPhrase is not
// called. The key is moved on to the controller and this coroutine does not use it afterwards.
plat::Task<SendSpendingTokenReply> LocalUserWalletRepository::PayUsePkAsync(PayRequest payRequest, Gas gas,
                                                                           std::string privateKey,
                                                                           plat::CancellationToken token) {
  const auto& contract = PayContract(payRequest.ContractKind);
  co_return co_await evmProjectChainController_->PayUsePkAsync(std::move(payRequest), std::move(gas), std::move(privateKey),
                                                               contract.address, contract.abiJson, token);
}

// --- quotes and swaps ------------------------------------------------------------------------

plat::Task<kiv::SwapQuoteReply> LocalUserWalletRepository::QuoteAsync(bool v3, std::string sourceValue, ETokenType source,
                                                                     ETokenType dest, float fee, float slippage,
                                                                     plat::CancellationToken token) {
  // Refused before any table lookup, account access or chain call. Both numbers are -1, which no
  // real quote can be, so they cannot be mistaken for a quote of zero.
  if (source == dest)
    co_return kiv::SwapQuoteReply{plat::Decimal(-1), plat::Decimal(-1), kiv::SwapTokenResult::Failed, kSameKindSwapText};
  // NT skips the token table and travels as an empty address; the direction passed along tells the
  // controller which side is native.
  const std::string sourceAddress = source == ETokenType::NT ? std::string() : TokenRow(source).ContractAddress;
  const std::string destAddress = dest == ETokenType::NT ? std::string() : TokenRow(dest).ContractAddress;
  auto account = GetAccount();
  if (v3)
    co_return co_await evmChainController_->GetSwapAmountUseUniSwapV3Async(DirectionOf(source, dest), std::move(sourceValue),
                                                                           sourceAddress, destAddress, fee, slippage,
                                                                           std::move(account), token);
  // The V2 call takes no fee, so the fee argument is dropped on this path.
  co_return co_await evmChainController_->GetSwapAmountUseUniSwapV2Async(DirectionOf(source, dest), std::move(sourceValue),
                                                                         sourceAddress, destAddress, slippage,
                                                                         std::move(account), token);
}

plat::Task<kiv::SwapReply> LocalUserWalletRepository::SwapAsync(bool v3, std::string sourceValue, ETokenType source,
                                                               ETokenType dest, float fee, float slippage,
                                                               plat::CancellationToken token) {
  // This check comes first, so nothing is looked up, signed or sent for equal kinds, NT to NT
  // included.
  if (source == dest)
    co_return kiv::SwapReply{std::string(), std::nullopt, std::nullopt, kiv::SwapTokenResult::Failed, kSameKindSwapText};
  const std::string sourceAddress = source == ETokenType::NT ? std::string() : TokenRow(source).ContractAddress;
  const std::string destAddress = dest == ETokenType::NT ? std::string() : TokenRow(dest).ContractAddress;
  // Read before the swap: a text that is no amount fails before anything is sent.
  const std::string paid = plat::Format("{0:N4}", plat::Decimal::Parse(sourceValue));
  // Taken before the swap so that the approval entry and the swap entry carry the same sender.
  // With no local address the entries get an empty one instead of stopping the swap.
  const std::string from = LocalWalletAddress().value_or("");
  // sourceValue goes to the controller exactly as the caller gave it; the four-decimal text in
  // paid is for the history only. An input of 1.5 is swapped as "1.5" and recorded as "1.5000".
  const auto swapped = co_await evmChainController_->SwapUseSpAsync(v3, DirectionOf(source, dest), sourceValue,
                                                                    sourceAddress, destAddress, fee, slippage,
                                                                    RequireStoredPhrase(), token);
  // The approval a token swap sent first is a transaction of its own that the player paid
  // for, whether the swap then succeeded or not: it goes into the history too.
  const std::string approval = swapped.ApproveTransactionHash.value_or("");
  // Two texts mean that no approval was sent: an empty one, and the controller's error value
  // written as a string. Neither may reach the history as a transaction hash.
  if (!approval.empty() && approval != kiv::EvmChainController::ErrorReturnValue.ToString()) {
    LocalUserWalletTransactionData approved;
    // The cast carries over only the number, so the entry names the right token only while
    // ETokenType and saved::ETokenType number their members alike. Keep both enums in step when
    // adding a token; the same holds for the two casts in the swap entry.
    approved.paymentTokenType = static_cast<saved::ETokenType>(source);
    approved.transactionHash = approval;
    approved.fromAddress = from;
    approved.sendWalletDirection = saved::EWalletTransferHistoryDirection::WalletToSameWallet;
    approved.SetDate(plat::DateTime::UtcNow());
    co_await SaveEntryAfterSendAsync(std::move(approved), token);
  }
  // Has to stay below the approval entry: returning earlier on failure would lose the record of an
  // approval that did go out.
  if (swapped.Result != kiv::SwapTokenResult::Success) co_return swapped;
  LocalUserWalletTransactionData entry;
  entry.paymentTokenType = static_cast<saved::ETokenType>(source);
  entry.paymentAmount = paid;
  entry.getTokenType = static_cast<saved::ETokenType>(dest);
  // The received amount is the controller's own text, not reformatted to four decimals like the
  // paid one, and is empty when the reply has none.
  entry.getAmount = swapped.ResultValue.value_or("");
  entry.transactionHash = swapped.SwapTransactionHash;
  entry.fromAddress = from;
  entry.sendWalletDirection = saved::EWalletTransferHistoryDirection::WalletToSameWallet;
  entry.SetDate(plat::DateTime::UtcNow());
  co_await SaveEntryAfterSendAsync(std::move(entry), token);
  // The caller gets the controller's reply unchanged; the history entries do not alter it.
  co_return swapped;
}

plat::Task<kiv::SwapQuoteReply> LocalUserWalletRepository::GetSwapResultUseUniSwapV2Async(
    std::string sourceValue, ETokenType sourceTokenType, ETokenType destTokenType, float slippage,
    plat::CancellationToken token) {
  // The 0.0f only fills the fee parameter, which QuoteAsync ignores when v3 is false.
  co_return co_await QuoteAsync(false, std::move(sourceValue), sourceTokenType, destTokenType, 0.0f, slippage, token);
}

plat::Task<kiv::SwapQuoteReply> LocalUserWalletRepository::GetSwapResultUseUniSwapV3Async(
    std::string sourceValue, ETokenType sourceTokenType, ETokenType destTokenType, float fee, float slippage,
    plat::CancellationToken token) {
  co_return co_await QuoteAsync(true, std::move(sourceValue), sourceTokenType, destTokenType, fee, slippage, token);
}

plat::Task<kiv::SwapReply> LocalUserWalletRepository::SwapUseUniSwapV2Async(std::string sourceValue,
                                                                           ETokenType sourceTokenType,
                                                                           ETokenType destTokenType, float slippage,
                                                                           plat::CancellationToken token) {
  // Unlike in the quote, this 0.0f does reach the controller, together with v3 set to false.
  co_return co_await SwapAsync(false, std::move(sourceValue), sourceTokenType, destTokenType, 0.0f, slippage, token);
}

plat::Task<kiv::SwapReply> LocalUserWalletRepository::SwapUseUniSwapV3Async(std::string sourceValue,
                                                                           ETokenType sourceTokenType,
                                                                           ETokenType destTokenType, float fee,
                                                                           float slippage, plat::CancellationToken token) {
  co_return co_await SwapAsync(true, std::move(sourceValue), sourceTokenType, destTokenType, fee, slippage, token);
}

// --- router allowances -----------------------------------------------------------------------

plat::Task<bool> LocalUserWalletRepository::IsTokenApprovedUniSwapV2Async(ETokenType tokenType, kiv::BigInteger amount,
                                                                          plat::CancellationToken token) {
  // NT has no special case in the allowance methods, unlike in quotes and swaps, so tokenType
  // should be a kind with a contract address in the token table. The address is held in a local,
  // which lives in the coroutine frame until the awaited call is done.
  const std::string address = TokenRow(tokenType).ContractAddress;
  co_return co_await evmChainController_->IsTokenApprovedUniSwapV2Async(address, std::move(amount), GetAccount(), token);
}

plat::Task<bool> LocalUserWalletRepository::IsTokenApprovedUniSwapV3Async(ETokenType tokenType, kiv::BigInteger amount,
                                                                          plat::CancellationToken token) {
  const std::string address = TokenRow(tokenType).ContractAddress;
  co_return co_await evmChainController_->IsTokenApprovedUniSwapV3Async(address, std::move(amount), GetAccount(), token);
}

// Names no amount and leaves it to the controller; the overload that takes a value sets it
// explicitly.
plat::Task<kiv::ApproveReply> LocalUserWalletRepository::ApproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                                   plat::CancellationToken token) {
  const std::string address = TokenRow(tokenType).ContractAddress;
  // Works through GetAccount, as the other allowance calls do, whereas SwapAsync hands over the
  // stored phrase.
  co_return co_await evmChainController_->ApproveTokenUniSwapV2Async(address, GetAccount(), token);
}

plat::Task<kiv::ApproveReply> LocalUserWalletRepository::ApproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                                   plat::CancellationToken token) {
  const std::string address = TokenRow(tokenType).ContractAddress;
  co_return co_await evmChainController_->ApproveTokenUniSwapV3Async(address, GetAccount(), token);
}

// Overload for a caller-chosen allowance. The value is a whole BigInteger and is passed on without
// any scaling for the token's decimals.
plat::Task<kiv::ApproveReply> LocalUserWalletRepository::ApproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                                   kiv::BigInteger value,
                                                                                   plat::CancellationToken token) {
  const std::string address = TokenRow(tokenType).ContractAddress;
  co_return co_await evmChainController_->ApproveTokenUniSwapV2Async(address, std::move(value), GetAccount(), token);
}

plat::Task<kiv::ApproveReply> LocalUserWalletRepository::ApproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                                   kiv::BigInteger value,
                                                                                   plat::CancellationToken token) {
  const std::string address = TokenRow(tokenType).ContractAddress;
  co_return co_await evmChainController_->ApproveTokenUniSwapV3Async(address, std::move(value), GetAccount(), token);
}

// Takes the approval back for the V2 router only; the V3 one has its own method, so clearing both
// needs two calls.
plat::Task<kiv::ApproveReply> LocalUserWalletRepository::DisapproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                                      plat::CancellationToken token) {
  const std::string address = TokenRow(tokenType).ContractAddress;
  co_return co_await evmChainController_->DisapproveTokenUniSwapV2Async(address, GetAccount(), token);
}

plat::Task<kiv::ApproveReply> LocalUserWalletRepository::DisapproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                                      plat::CancellationToken token) {
  const std::string address = TokenRow(tokenType).ContractAddress;
  co_return co_await evmChainController_->DisapproveTokenUniSwapV3Async(address, GetAccount(), token);
}

// --- bridge ----------------------------------------------------------------------------------

plat::Task<kiv::BridgeFeeReply> LocalUserWalletRepository::GeBridgeEstimateGasAsync(std::string chainId,
                                                                                   std::string privateKey,
                                                                                   plat::Decimal ethAmount,
                                                                                   plat::CancellationToken token) {
  co_return co_await evmChainController_->GeBridgeEstimateGasAsync(std::move(chainId), std::move(privateKey),
                                                                   std::move(ethAmount), token);
}

plat::Task<BridgeTokenReply> LocalUserWalletRepository::BridgeNativeTokenAsync(std::string chainId, std::string privateKey,
                                                                              plat::Decimal amountResult,
                                                                              plat::CancellationToken token) {
  // The deposit credits the sender's own address on the other side.
  const std::string from = ConvertPrivateKeyToWalletAddress(privateKey);
  // chainId and amountResult are passed without a move because the history entry still needs both
  // once the deposit has been sent.
  const kiv::BridgeReply sent =
      co_await evmChainController_->BridgeEthToBase(chainId, std::move(privateKey), amountResult, token);
  // The hash alone decides the outcome: without one, nothing is recorded and the reply is Failed.
  // ErrorMessage is handed on in both cases, so its presence does not by itself mean failure.
  if (sent.TransactionHash.empty()) co_return BridgeTokenReply{sent.TransactionHash, BridgeTokenResult::Failed, sent.ErrorMessage};
  LocalUserWalletTransactionData entry;
  entry.paymentTokenType = saved::ETokenType::NT;
  // Written in full with ToString, not cut to four decimals as the swap entry's amount is.
  entry.paymentAmount = amountResult.ToString();
  entry.transactionHash = sent.TransactionHash;
  entry.fromAddress = from;
  entry.toAddress = from;
  entry.sendWalletDirection = saved::EWalletTransferHistoryDirection::WalletToBridge;
  // Of the entries built here, only this one sets a chain id; swap and approval entries leave the
  // field at its default. This is the last use of chainId, so it can be moved.
  entry.chainId = std::move(chainId);
  entry.SetDate(plat::DateTime::UtcNow());
  co_await SaveEntryAfterSendAsync(std::move(entry), token);
  co_return BridgeTokenReply{sent.TransactionHash, BridgeTokenResult::Success, sent.ErrorMessage};
}

plat::Task<kiv::BridgeFeeReply> LocalUserWalletRepository::GeBridgeEstimateGasAsync(std::string chainId,
                                                                                   plat::Decimal ethAmount,
                                                                                   plat::CancellationToken token) {
  BridgeOwnKey own = BridgeOwnKeyOf(*this);
  // The zero fee here stands for "no estimate", so a caller has to look at the error text before
  // showing it as a cost.
  if (own.privateKey.empty()) co_return kiv::BridgeFeeReply{plat::Decimal::Zero, std::move(own.errorText)};
  // With four arguments this resolves to the overload that takes a key, not back to this one.
  co_return co_await GeBridgeEstimateGasAsync(std::move(chainId), std::move(own.privateKey), std::move(ethAmount), token);
}

plat::Task<BridgeTokenReply> LocalUserWalletRepository::BridgeNativeTokenAsync(std::string chainId,
                                                                              plat::Decimal amountResult,
                                                                              plat::CancellationToken token) {
  BridgeOwnKey own = BridgeOwnKeyOf(*this);
  // Without a key the deposit is never attempted, and the reply has an empty hash, as it does when
  // the controller's own deposit fails.
  if (own.privateKey.empty()) co_return BridgeTokenReply{std::string(), BridgeTokenResult::Failed, std::move(own.errorText)};
  // Sending, judging the hash and writing the history entry all happen in the overload that takes
  // a key, so both ways in record a deposit alike.
  co_return co_await BridgeNativeTokenAsync(std::move(chainId), std::move(own.privateKey), std::move(amountResult), token);
}

}  // namespace nerolu
