// The wallet service's and the facade's payments, swaps, router allowances and bridge:
// each forwards to the layer below unchanged, except the facade's PayAsync, which has the
// payment's hash registered with the game server.

#include <exception>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/service/LocalUserWalletController.h"

namespace nerolu {

// --- service ---

plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetPayAsyncTransactionFeeAsync(
    PayRequest payRequest, plat::CancellationToken token) {
  // The local keeps its hold on the repository in the coroutine's frame until the awaited call has
  // finished. Returning the inner task without awaiting it would drop that hold while the work was
  // still running. The service methods below follow the same pattern.
  const auto held = HeldRepository();
  co_return co_await held->GetPayAsyncTransactionFeeAsync(std::move(payRequest), token);
}

// Stops at the repository's reply: the hash is neither queued nor registered at this layer. The
// facade's PayAsync adds that, so code that calls the service directly has to see to the hash
// itself.
plat::Task<SendSpendingTokenReply> LocalUserWalletController::PayAsync(PayRequest payRequest,
                                                                       LocalUserWalletRepository::Gas gas,
                                                                       plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->PayAsync(std::move(payRequest), std::move(gas), token);
}

// Pays with the key passed in. The key is moved on to the repository, so this layer makes no
// further copy of it.
plat::Task<SendSpendingTokenReply> LocalUserWalletController::PayUsePkAsync(PayRequest payRequest,
                                                                            LocalUserWalletRepository::Gas gas,
                                                                            std::string privateKey,
                                                                            plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->PayUsePkAsync(std::move(payRequest), std::move(gas), std::move(privateKey), token);
}
// Takes the source amount as text and passes it on unparsed, so a malformed amount comes to light
// only below this layer. V2 has no fee argument; the V3 quote does.
plat::Task<kiv::SwapQuoteReply> LocalUserWalletController::GetSwapResultUseUniSwapV2Async(
    std::string sourceValue, ETokenType sourceTokenType, ETokenType destTokenType, float slippage,
    plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GetSwapResultUseUniSwapV2Async(std::move(sourceValue), sourceTokenType, destTokenType,
                                                          slippage, token);
}

// The fee and the slippage are both floats and stand side by side, so swapping them compiles
// without a complaint. The order is fee first, then slippage, in each layer.
plat::Task<kiv::SwapQuoteReply> LocalUserWalletController::GetSwapResultUseUniSwapV3Async(
    std::string sourceValue, ETokenType sourceTokenType, ETokenType destTokenType, float fee, float slippage,
    plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GetSwapResultUseUniSwapV3Async(std::move(sourceValue), sourceTokenType, destTokenType, fee,
                                                          slippage, token);
}

// Takes the same arguments as the V2 quote, so a caller can swap with exactly the values it was
// quoted for. This layer does not compare the two or check an allowance first.
plat::Task<kiv::SwapReply> LocalUserWalletController::SwapUseUniSwapV2Async(std::string sourceValue,
                                                                            ETokenType sourceTokenType,
                                                                            ETokenType destTokenType, float slippage,
                                                                            plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->SwapUseUniSwapV2Async(std::move(sourceValue), sourceTokenType, destTokenType, slippage,
                                                 token);
}

// The fee should be the one used for the quote, since a Uniswap V3 pool is picked by its token
// pair and its fee tier. Another fee means another pool and another price.
plat::Task<kiv::SwapReply> LocalUserWalletController::SwapUseUniSwapV3Async(std::string sourceValue,
                                                                            ETokenType sourceTokenType,
                                                                            ETokenType destTokenType, float fee,
                                                                            float slippage,
                                                                            plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->SwapUseUniSwapV3Async(std::move(sourceValue), sourceTokenType, destTokenType, fee, slippage,
                                                 token);
}

// The amount is an integer here, while quotes and swaps take theirs as text. Nothing in this layer
// converts between the two, so the caller must bring the integer in the unit that the repository
// expects.
plat::Task<bool> LocalUserWalletController::IsTokenApprovedUniSwapV2Async(ETokenType tokenType, kiv::BigInteger amount,
                                                                          plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->IsTokenApprovedUniSwapV2Async(tokenType, std::move(amount), token);
}

// Asked apart from V2 because an ERC-20 allowance belongs to one spender, and the two Uniswap
// versions use different routers. A yes for V2 says nothing about V3.
plat::Task<bool> LocalUserWalletController::IsTokenApprovedUniSwapV3Async(ETokenType tokenType, kiv::BigInteger amount,
                                                                          plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->IsTokenApprovedUniSwapV3Async(tokenType, std::move(amount), token);
}

// This overload names no amount, so the size of the allowance is settled in the repository.
// Callers that want a limit use the overload with a value.
plat::Task<kiv::ApproveReply> LocalUserWalletController::ApproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                                    plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->ApproveTokenUniSwapV2Async(tokenType, token);
}

// The V3 counterpart, needed on its own even when V2 already has an allowance for the same token.
plat::Task<kiv::ApproveReply> LocalUserWalletController::ApproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                                    plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->ApproveTokenUniSwapV3Async(tokenType, token);
}

// An ERC-20 approval replaces the former allowance and does not add to it: approving 100 and later
// 40 leaves 40, not 140. Pass the full amount that the router should be able to spend from now on.
plat::Task<kiv::ApproveReply> LocalUserWalletController::ApproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                                    kiv::BigInteger value,
                                                                                    plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->ApproveTokenUniSwapV2Async(tokenType, std::move(value), token);
}

// The value is what selects this overload. Leaving it out still compiles and quietly picks the one
// without an amount.
plat::Task<kiv::ApproveReply> LocalUserWalletController::ApproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                                    kiv::BigInteger value,
                                                                                    plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->ApproveTokenUniSwapV3Async(tokenType, std::move(value), token);
}

// Concerns the V2 router only. An allowance given for V3 stays as it is until the V3 call is made
// as well.
plat::Task<kiv::ApproveReply> LocalUserWalletController::DisapproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                                       plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->DisapproveTokenUniSwapV2Async(tokenType, token);
}

// The V3 side of the same withdrawal. To take a token back from both routers, a caller needs both
// calls.
plat::Task<kiv::ApproveReply> LocalUserWalletController::DisapproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                                       plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->DisapproveTokenUniSwapV3Async(tokenType, token);
}

// The chain id and the private key are both strings next to each other, so the compiler will not
// notice if they are exchanged. The spelling of the method's name is the same in the repository,
// the service and the facade, and has to change in all of them together.
plat::Task<kiv::BridgeFeeReply> LocalUserWalletController::GeBridgeEstimateGasAsync(std::string chainId,
                                                                                    std::string privateKey,
                                                                                    plat::Decimal ethAmount,
                                                                                    plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GeBridgeEstimateGasAsync(std::move(chainId), std::move(privateKey), std::move(ethAmount),
                                                    token);
}

// The name changes at this step: the service and the facade say BridgeTokenToOtherWalletAsync, the
// repository says BridgeNativeTokenAsync. It is the native token that is bridged, which is why no
// token type is passed.
plat::Task<BridgeTokenReply> LocalUserWalletController::BridgeTokenToOtherWalletAsync(std::string chainId,
                                                                                      std::string privateKey,
                                                                                      plat::Decimal amountResult,
                                                                                      plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->BridgeNativeTokenAsync(std::move(chainId), std::move(privateKey), std::move(amountResult),
                                                  token);
}

// Without a key argument the choice of account is left to the repository. The matching bridge call
// is the overload that also takes no key, so that estimate and transfer concern the same account.
plat::Task<kiv::BridgeFeeReply> LocalUserWalletController::GeBridgeEstimateGasAsync(std::string chainId,
                                                                                    plat::Decimal ethAmount,
                                                                                    plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GeBridgeEstimateGasAsync(std::move(chainId), std::move(ethAmount), token);
}

// Maps to the keyless BridgeNativeTokenAsync, with the same change of name as in the overload that
// takes a key.
plat::Task<BridgeTokenReply> LocalUserWalletController::BridgeTokenToOtherWalletAsync(std::string chainId,
                                                                                      plat::Decimal amountResult,
                                                                                      plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->BridgeNativeTokenAsync(std::move(chainId), std::move(amountResult), token);
}

// --- facade ---

plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetPayAsyncTransactionFeeAsync(
    PayRequest payRequest, plat::CancellationToken token) {
  // The facade asks for the service anew on each call and holds it in the coroutine until the
  // awaited work is done, just as the service does with the repository. A call therefore passes
  // through facade, service and repository in that order.
  const auto held = RequireService();
  co_return co_await held->GetPayAsyncTransactionFeeAsync(std::move(payRequest), token);
}

// Unlike PayAsync at the end of the file, this one returns the reply as it is: it neither queues
// the hash nor registers it with the game server. A caller that needs the registration has to
// arrange it from the reply's hash.
plat::Task<SendSpendingTokenReply> LocalUserWalletUtil::PayUsePkAsync(PayRequest payRequest,
                                                                      LocalUserWalletRepository::Gas gas,
                                                                      std::string privateKey,
                                                                      plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->PayUsePkAsync(std::move(payRequest), std::move(gas), std::move(privateKey), token);
}
// Source and destination share one enum type, so their order matters and the compiler cannot check
// it: the token given up comes first, the token received second.
plat::Task<kiv::SwapQuoteReply> LocalUserWalletUtil::GetSwapResultUseUniSwapV2Async(std::string sourceValue,
                                                                                    ETokenType sourceTokenType,
                                                                                    ETokenType destTokenType,
                                                                                    float slippage,
                                                                                    plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GetSwapResultUseUniSwapV2Async(std::move(sourceValue), sourceTokenType, destTokenType,
                                                          slippage, token);
}

// Keeps the service's argument order, with the fee before the slippage.
plat::Task<kiv::SwapQuoteReply> LocalUserWalletUtil::GetSwapResultUseUniSwapV3Async(std::string sourceValue,
                                                                                    ETokenType sourceTokenType,
                                                                                    ETokenType destTokenType, float fee,
                                                                                    float slippage,
                                                                                    plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GetSwapResultUseUniSwapV3Async(std::move(sourceValue), sourceTokenType, destTokenType, fee,
                                                          slippage, token);
}

// The swap's reply goes straight to the caller. No hash bookkeeping happens here, in contrast to
// PayAsync.
plat::Task<kiv::SwapReply> LocalUserWalletUtil::SwapUseUniSwapV2Async(std::string sourceValue,
                                                                      ETokenType sourceTokenType,
                                                                      ETokenType destTokenType, float slippage,
                                                                      plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->SwapUseUniSwapV2Async(std::move(sourceValue), sourceTokenType, destTokenType, slippage,
                                                 token);
}

// Five values have to reach the repository in the order of this signature. When one is added or
// moved, the facade, the service and the repository must change together, because two tokens or
// two floats exchanged by mistake still compile.
plat::Task<kiv::SwapReply> LocalUserWalletUtil::SwapUseUniSwapV3Async(std::string sourceValue,
                                                                      ETokenType sourceTokenType,
                                                                      ETokenType destTokenType, float fee,
                                                                      float slippage, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->SwapUseUniSwapV3Async(std::move(sourceValue), sourceTokenType, destTokenType, fee, slippage,
                                                 token);
}

// Only asks and does not approve anything. On a no, the caller has to make the approval call
// itself before the swap.
plat::Task<bool> LocalUserWalletUtil::IsTokenApprovedUniSwapV2Async(ETokenType tokenType, kiv::BigInteger amount,
                                                                    plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->IsTokenApprovedUniSwapV2Async(tokenType, std::move(amount), token);
}

// Pair this with the V3 approval and the V3 swap; the answer does not cover the V2 router.
plat::Task<bool> LocalUserWalletUtil::IsTokenApprovedUniSwapV3Async(ETokenType tokenType, kiv::BigInteger amount,
                                                                    plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->IsTokenApprovedUniSwapV3Async(tokenType, std::move(amount), token);
}

// Resolves to the service's overload without an amount, so the facade does not choose a limit
// either.
plat::Task<kiv::ApproveReply> LocalUserWalletUtil::ApproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                              plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->ApproveTokenUniSwapV2Async(tokenType, token);
}

plat::Task<kiv::ApproveReply> LocalUserWalletUtil::ApproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                              plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->ApproveTokenUniSwapV3Async(tokenType, token);
}

// The value goes down untouched through both layers. Zero gets no special treatment here and is
// forwarded like any other value.
plat::Task<kiv::ApproveReply> LocalUserWalletUtil::ApproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                              kiv::BigInteger value,
                                                                              plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->ApproveTokenUniSwapV2Async(tokenType, std::move(value), token);
}

plat::Task<kiv::ApproveReply> LocalUserWalletUtil::ApproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                              kiv::BigInteger value,
                                                                              plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->ApproveTokenUniSwapV3Async(tokenType, std::move(value), token);
}

// Has its own path down to the repository and is not expressed here as an approval of zero, so a
// change to the approval forwarders does not affect it.
plat::Task<kiv::ApproveReply> LocalUserWalletUtil::DisapproveTokenUniSwapV2Async(ETokenType tokenType,
                                                                                 plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->DisapproveTokenUniSwapV2Async(tokenType, token);
}

plat::Task<kiv::ApproveReply> LocalUserWalletUtil::DisapproveTokenUniSwapV3Async(ETokenType tokenType,
                                                                                 plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->DisapproveTokenUniSwapV3Async(tokenType, token);
}

// The key is handed on by move, and the amount is a decimal and not text as in the swaps, so no
// parsing is needed on the way.
plat::Task<kiv::BridgeFeeReply> LocalUserWalletUtil::GeBridgeEstimateGasAsync(std::string chainId,
                                                                              std::string privateKey,
                                                                              plat::Decimal ethAmount,
                                                                              plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GeBridgeEstimateGasAsync(std::move(chainId), std::move(privateKey), std::move(ethAmount),
                                                    token);
}

// The facade and the service share this name; the change to the repository's
// BridgeNativeTokenAsync happens one layer down.
plat::Task<BridgeTokenReply> LocalUserWalletUtil::BridgeTokenToOtherWalletAsync(std::string chainId,
                                                                                std::string privateKey,
                                                                                plat::Decimal amountResult,
                                                                                plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->BridgeTokenToOtherWalletAsync(std::move(chainId), std::move(privateKey),
                                                         std::move(amountResult), token);
}

// Overloads are told apart by the number of arguments: with a key there are four, without one
// there are three.
plat::Task<kiv::BridgeFeeReply> LocalUserWalletUtil::GeBridgeEstimateGasAsync(std::string chainId,
                                                                              plat::Decimal ethAmount,
                                                                              plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GeBridgeEstimateGasAsync(std::move(chainId), std::move(ethAmount), token);
}

// Returns the bridge's reply without registering a hash with the game server; of the facade's
// methods here, PayAsync alone does that.
plat::Task<BridgeTokenReply> LocalUserWalletUtil::BridgeTokenToOtherWalletAsync(std::string chainId,
                                                                                plat::Decimal amountResult,
                                                                                plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->BridgeTokenToOtherWalletAsync(std::move(chainId), std::move(amountResult), token);
}

plat::Task<SendSpendingTokenReply> LocalUserWalletUtil::PayAsync(PayRequest payRequest,
                                                                 LocalUserWalletRepository::Gas gas,
                                                                 plat::CancellationToken token) {
  const auto held = RequireService();
  // Awaited outside the try below, so an exception from the payment itself reaches the caller.
  // Only failures of the later bookkeeping are caught and logged.
  const SendSpendingTokenReply paid = co_await held->PayAsync(std::move(payRequest), std::move(gas), token);
  // A payment that did not succeed leaves before the hash is queued, so the server is not told of
  // it.
  if (paid.Result != SendSpendingTokenResult::Success) co_return paid;
  // The payment stands on the chain: its hash reaches the caller whatever the bookkeeping does.
  try {
    // Queued before the server is asked, so that the hash is already waiting for a later attempt
    // if the registration fails. The three steps share one try: an exception in one of them skips
    // those after it.
    if (WalletAppHooks::AddSendToServerTransactionHash)
      co_await WalletAppHooks::AddSendToServerTransactionHash(paid.TransactionHash, token);
    // This overload sends the one hash of this payment, while the deposits' bookkeeping calls the
    // overload that works through the whole queue. It reports a refusal by returning false, so a
    // failed registration does not have to arrive as an exception.
    const bool registered = co_await held->SendTransactionHashToServerAsync(paid.TransactionHash, token);
    // The hash leaves the queue only once the server has accepted it. If the server answers false,
    // the hash stays queued, nothing is logged here, and the caller still gets the Success reply
    // with its hash.
    if (registered && WalletAppHooks::RemoveSendToServerTransactionHash)
      co_await WalletAppHooks::RemoveSendToServerTransactionHash(paid.TransactionHash, token);
  } catch (const std::exception& e) {
    kiv::KivLog::WarningLog(std::string("A payment's hash could not be registered now: ") + e.what());
  }
  co_return paid;
}

}  // namespace nerolu
