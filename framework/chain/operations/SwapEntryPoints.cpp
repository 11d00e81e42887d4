// The recovery-phrase forms of the quotes and swaps, and the approval forms with a fixed
// amount: each derives what it needs and forwards to the account form, whose result it
// returns unchanged.

#include "framework/chain/EvmChainController.h"
#include "framework/chain/operations/ControllerInternals.h"

namespace kiv {

namespace {
using Direction = EvmChainController::SwapDirection;
}  // namespace

// Forwards with MaxApproveAmount() as the amount. The extra BigInteger argument selects the
// overload that takes an amount, so the call does not come back to this method.
plat::Task<ApproveReply> EvmChainController::ApproveTokenUniSwapV2Async(std::string tokenAddress, EvmAccountPtr account,
                                                                        plat::CancellationToken token) {
  co_return co_await ApproveTokenUniSwapV2Async(std::move(tokenAddress), MaxApproveAmount(), std::move(account), token);
}

// V3 counterpart. Approvals for V2 and V3 go through separate methods, so approving for one does
// not call the other.
plat::Task<ApproveReply> EvmChainController::ApproveTokenUniSwapV3Async(std::string tokenAddress, EvmAccountPtr account,
                                                                        plat::CancellationToken token) {
  co_return co_await ApproveTokenUniSwapV3Async(std::move(tokenAddress), MaxApproveAmount(), std::move(account), token);
}

// ERC-20's approve sets the allowance rather than adding to it, so approving 0 withdraws what was
// granted before.
plat::Task<ApproveReply> EvmChainController::DisapproveTokenUniSwapV2Async(std::string tokenAddress, EvmAccountPtr account,
                                                                           plat::CancellationToken token) {
  co_return co_await ApproveTokenUniSwapV2Async(std::move(tokenAddress), BigInteger(0), std::move(account), token);
}

// Withdraws the V3 approval in the same way, by an approval of 0; it is an ordinary approval with
// its own ApproveReply.
plat::Task<ApproveReply> EvmChainController::DisapproveTokenUniSwapV3Async(std::string tokenAddress, EvmAccountPtr account,
                                                                           plat::CancellationToken token) {
  co_return co_await ApproveTokenUniSwapV3Async(std::move(tokenAddress), BigInteger(0), std::move(account), token);
}

// The six quote forms follow one pattern: guard the phrase, derive the account, forward with a
// Direction. A phrase that cannot be derived throws here, before any quote is requested, and the
// guard still wipes it.
plat::Task<SwapQuoteReply> EvmChainController::GetSwapNativeToTokenAmountUseUniSwapV2Async(
    std::string sourceValue, std::string destTokenAddress, float slippage, std::string secretRecoveryPhrase,
    plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  // The native side has no token address, so the source slot is left empty and Direction says
  // which side is native.
  co_return co_await GetSwapAmountUseUniSwapV2Async(Direction::NativeToToken, std::move(sourceValue), std::string(),
                                                    std::move(destTokenAddress), slippage, std::move(account), token);
}

// Mirror of the form above: the source address is filled and the destination is the empty string.
// Both slots are plain strings, so their order has to match the direction.
plat::Task<SwapQuoteReply> EvmChainController::GetSwapTokenToNativeAmountUseUniSwapV2Async(
    std::string sourceValue, std::string sourceTokenAddress, float slippage, std::string secretRecoveryPhrase,
    plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetSwapAmountUseUniSwapV2Async(Direction::TokenToNative, std::move(sourceValue),
                                                    std::move(sourceTokenAddress), std::string(), slippage,
                                                    std::move(account), token);
}

// With tokens on both sides, both addresses are passed, source first. Exchanging them would still
// compile and would quote the opposite trade.
plat::Task<SwapQuoteReply> EvmChainController::GetSwapTokenToTokenAmountUseUniSwapV2Async(
    std::string sourceValue, std::string sourceTokenAddress, std::string destTokenAddress, float slippage,
    std::string secretRecoveryPhrase, plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetSwapAmountUseUniSwapV2Async(Direction::TokenToToken, std::move(sourceValue),
                                                    std::move(sourceTokenAddress), std::move(destTokenAddress), slippage,
                                                    std::move(account), token);
}

// V3 pools exist per fee tier, so the V3 quotes take a fee that the V2 ones lack. fee and slippage
// are both floats and stand side by side, fee first, so a swapped pair would go unnoticed by the
// compiler.
plat::Task<SwapQuoteReply> EvmChainController::GetSwapNativeToTokenAmountUseUniSwapV3Async(
    std::string sourceValue, std::string destTokenAddress, float fee, float slippage, std::string secretRecoveryPhrase,
    plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetSwapAmountUseUniSwapV3Async(Direction::NativeToToken, std::move(sourceValue), std::string(),
                                                    std::move(destTokenAddress), fee, slippage, std::move(account), token);
}

// sourceValue stays text all the way through this layer, and slippage and fee are handed on
// without a range check or conversion.
plat::Task<SwapQuoteReply> EvmChainController::GetSwapTokenToNativeAmountUseUniSwapV3Async(
    std::string sourceValue, std::string sourceTokenAddress, float fee, float slippage, std::string secretRecoveryPhrase,
    plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetSwapAmountUseUniSwapV3Async(Direction::TokenToNative, std::move(sourceValue),
                                                    std::move(sourceTokenAddress), std::string(), fee, slippage,
                                                    std::move(account), token);
}

// The guard wipes this coroutine's copy of the phrase when the awaited quote has ended; by then
// the account, not the phrase, has been what the quote worked with.
plat::Task<SwapQuoteReply> EvmChainController::GetSwapTokenToTokenAmountUseUniSwapV3Async(
    std::string sourceValue, std::string sourceTokenAddress, std::string destTokenAddress, float fee, float slippage,
    std::string secretRecoveryPhrase, plat::CancellationToken token) {
  const chain::WipeOnExit wipe(secretRecoveryPhrase);
  auto account = SpToAccount(secretRecoveryPhrase);
  co_return co_await GetSwapAmountUseUniSwapV3Async(Direction::TokenToToken, std::move(sourceValue),
                                                    std::move(sourceTokenAddress), std::move(destTokenAddress), fee,
                                                    slippage, std::move(account), token);
}

// The swap forms do not derive an account themselves. They move the phrase into SwapUseSpAsync, so
// this layer needs no account and keeps no second copy by choice.
plat::Task<SwapReply> EvmChainController::SwapNativeToTokenUseUniSwapV2Async(std::string sourceValue,
                                                                             std::string destTokenAddress, float slippage,
                                                                             std::string secretRecoveryPhrase,
                                                                             plat::CancellationToken token) {
  // The leading flag is false in the V2 forms and true in the V3 forms. V2 has no fee to choose,
  // so AutoFeeValue fills the fee slot of the shared method.
  co_return co_await SwapUseSpAsync(false, Direction::NativeToToken, std::move(sourceValue), std::string(),
                                    std::move(destTokenAddress), AutoFeeValue, slippage, std::move(secretRecoveryPhrase),
                                    token);
}

// Native coin is the destination, so that address is empty while the source address is moved in.
// Flag and Direction together must agree with the method's name, since nothing else records the
// choice.
plat::Task<SwapReply> EvmChainController::SwapTokenToNativeUseUniSwapV2Async(std::string sourceValue,
                                                                             std::string sourceTokenAddress, float slippage,
                                                                             std::string secretRecoveryPhrase,
                                                                             plat::CancellationToken token) {
  co_return co_await SwapUseSpAsync(false, Direction::TokenToNative, std::move(sourceValue), std::move(sourceTokenAddress),
                                    std::string(), AutoFeeValue, slippage, std::move(secretRecoveryPhrase), token);
}

// Passes both token addresses, in the order source then destination, as the quote form for the
// same direction does.
plat::Task<SwapReply> EvmChainController::SwapTokenToTokenUseUniSwapV2Async(std::string sourceValue,
                                                                            std::string sourceTokenAddress,
                                                                            std::string destTokenAddress, float slippage,
                                                                            std::string secretRecoveryPhrase,
                                                                            plat::CancellationToken token) {
  co_return co_await SwapUseSpAsync(false, Direction::TokenToToken, std::move(sourceValue), std::move(sourceTokenAddress),
                                    std::move(destTokenAddress), AutoFeeValue, slippage, std::move(secretRecoveryPhrase),
                                    token);
}

// Here the caller's fee takes the place of AutoFeeValue, ahead of slippage as in the quotes, so a
// V3 quote and swap can be given the same pair of values.
plat::Task<SwapReply> EvmChainController::SwapNativeToTokenUseUniSwapV3Async(std::string sourceValue,
                                                                             std::string destTokenAddress, float fee,
                                                                             float slippage,
                                                                             std::string secretRecoveryPhrase,
                                                                             plat::CancellationToken token) {
  co_return co_await SwapUseSpAsync(true, Direction::NativeToToken, std::move(sourceValue), std::string(),
                                    std::move(destTokenAddress), fee, slippage, std::move(secretRecoveryPhrase), token);
}

// The phrase is the last string argument but one before the token in SwapUseSpAsync's list, after
// both floats, which keeps it apart from the two address slots.
plat::Task<SwapReply> EvmChainController::SwapTokenToNativeUseUniSwapV3Async(std::string sourceValue,
                                                                             std::string sourceTokenAddress, float fee,
                                                                             float slippage,
                                                                             std::string secretRecoveryPhrase,
                                                                             plat::CancellationToken token) {
  co_return co_await SwapUseSpAsync(true, Direction::TokenToNative, std::move(sourceValue), std::move(sourceTokenAddress),
                                    std::string(), fee, slippage, std::move(secretRecoveryPhrase), token);
}

// The reply of SwapUseSpAsync is returned as it comes, and an exception from it passes through
// too, since there is no try in this layer.
plat::Task<SwapReply> EvmChainController::SwapTokenToTokenUseUniSwapV3Async(std::string sourceValue,
                                                                            std::string sourceTokenAddress,
                                                                            std::string destTokenAddress, float fee,
                                                                            float slippage,
                                                                            std::string secretRecoveryPhrase,
                                                                            plat::CancellationToken token) {
  co_return co_await SwapUseSpAsync(true, Direction::TokenToToken, std::move(sourceValue), std::move(sourceTokenAddress),
                                    std::move(destTokenAddress), fee, slippage, std::move(secretRecoveryPhrase), token);
}

}  // namespace kiv
