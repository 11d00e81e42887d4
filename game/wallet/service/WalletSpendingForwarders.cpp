// The wallet service's and the facade's deposits to and withdrawals from spending: each
// forwards to the layer below unchanged, except the NT withdrawal shortcut (the service
// runs the preview only; the facade gives nothing back).

#include <utility>

#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"

namespace nerolu {

// --- service ---

plat::Task<SendSpendingTokenReply> LocalUserWalletController::SendTokenFromWalletToSpendingAsync(
    ETokenType tokenType, std::string amount, LocalUserWalletRepository::Gas gas, plat::CancellationToken token) {
  // Holding the repository in a local keeps it alive until the deposit's reply has arrived, even
  // if the service lets go of its own reference in between.
  const auto held = HeldRepository();
  co_return co_await held->SendTokenFromWalletToSpendingAsync(tokenType, std::move(amount), std::move(gas), token);
}

// The native deposit takes no token type and has its own repository method; it is not the token
// deposit with a fixed type.
plat::Task<SendSpendingTokenReply> LocalUserWalletController::SendNativeTokenFromWalletToSpendingAsync(
    std::string amount, LocalUserWalletRepository::Gas gas, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->SendNativeTokenFromWalletToSpendingAsync(std::move(amount), std::move(gas), token);
}

// Deposits name the NFT by its 32-bit token id, while the withdrawals further down use a 64-bit
// item id. The two are separate parameters and should not be interchanged.
plat::Task<SendSpendingTokenReply> LocalUserWalletController::SendNftFromWalletToSpendingAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, LocalUserWalletRepository::Gas gas,
    plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->SendNftFromWalletToSpendingAsync(nftType, tokenId, std::move(gas), token);
}

// Takes no gas argument, unlike the deposit itself: the reply is what a caller can consult before
// it settles on the gas to pass there.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetTransferTokenToServerTransactionFeeAsync(
    ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GetTransferTokenToServerTransactionFeeAsync(tokenType, std::move(amount), token);
}

// The repository keeps the same name for both variants, unlike the token fee for sends to other
// wallets, so only the extra string selects the one with a key.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetTransferTokenToServerTransactionFeeAsync(
    ETokenType tokenType, std::string amount, std::string privateKey, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GetTransferTokenToServerTransactionFeeAsync(tokenType, std::move(amount),
                                                                       std::move(privateKey), token);
}

// Takes no strings, so nothing is moved: the type and the id are copied down.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetTransferNftToServerTransactionFeeAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GetTransferNftToServerTransactionFeeAsync(nftType, tokenId, token);
}

// The private-key variant is again an overload and not a UsePk name. If the key were left out of
// the inner call, the code would still compile and use the other overload.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetTransferNftToServerTransactionFeeAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string privateKey, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GetTransferNftToServerTransactionFeeAsync(nftType, tokenId, std::move(privateKey), token);
}

// Preview and withdrawal are separate calls with separate reply types. Nothing here links them: no
// preview result is stored or handed to the later call.
plat::Task<PrepareSendTokenToWalletReply> LocalUserWalletController::PrepareSendTokenFromSpendingToWalletAsync(
    ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->PrepareSendTokenFromSpendingToWalletAsync(tokenType, std::move(amount), token);
}

// Takes the type and amount itself and does not check that a preview was made, so any such order
// is up to the caller. No gas or key is passed for this direction.
plat::Task<SendTokenToWalletReply> LocalUserWalletController::SendTokenFromSpendingToWalletAsync(
    ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->SendTokenFromSpendingToWalletAsync(tokenType, std::move(amount), token);
}

// itemId has to stay 64 bits wide on its way down. Through a 32-bit variable, 4294967297 would
// become 1 and name another item.
plat::Task<PrepareSendNftToWalletReply> LocalUserWalletController::PrepareSendNftFromSpendingToWalletAsync(
    ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->PrepareSendNftFromSpendingToWalletAsync(nftType, itemId, token);
}

// Uses the same type and item id as the preview above, but runs the repository's withdrawal and
// gives back its own kind of reply.
plat::Task<SendNftToWalletReply> LocalUserWalletController::SendNftFromSpendingToWalletAsync(
    ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->SendNftFromSpendingToWalletAsync(nftType, itemId, token);
}

// The caller picks no token type: the amount is previewed as ETokenType::NT, which is why the
// reply is of the Prepare kind. The result equals that of
// PrepareSendTokenFromSpendingToWalletAsync called with that type.
plat::Task<PrepareSendTokenToWalletReply> LocalUserWalletController::SendNativeTokenFromSpendingToWalletAsync(
    std::string amount, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->PrepareSendTokenFromSpendingToWalletAsync(ETokenType::NT, std::move(amount), token);
}

// --- facade ---

plat::Task<SendSpendingTokenReply> LocalUserWalletUtil::SendTokenFromWalletToSpendingAsync(
    ETokenType tokenType, std::string amount, LocalUserWalletRepository::Gas gas, plat::CancellationToken token) {
  // A service found here serves the whole call; the facade itself keeps no record of the deposit,
  // and the reply goes to the caller as received.
  const auto held = RequireService();
  co_return co_await held->SendTokenFromWalletToSpendingAsync(tokenType, std::move(amount), std::move(gas), token);
}

// Only amount and gas are needed. Both are moved out of the coroutine's own copies, so they cannot
// be reused for a retry after this call.
plat::Task<SendSpendingTokenReply> LocalUserWalletUtil::SendNativeTokenFromWalletToSpendingAsync(
    std::string amount, LocalUserWalletRepository::Gas gas, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->SendNativeTokenFromWalletToSpendingAsync(std::move(amount), std::move(gas), token);
}

plat::Task<SendSpendingTokenReply> LocalUserWalletUtil::SendNftFromWalletToSpendingAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, LocalUserWalletRepository::Gas gas,
    plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->SendNftFromWalletToSpendingAsync(nftType, tokenId, std::move(gas), token);
}

// Three arguments mean a fee request without a key; the names agree through all three layers, so
// the overload is resolved anew at each of them by the arguments given.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetTransferTokenToServerTransactionFeeAsync(
    ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GetTransferTokenToServerTransactionFeeAsync(tokenType, std::move(amount), token);
}

// The key travels as the third argument at each layer. Amount and key are both strings, so
// exchanging them would go unnoticed by the compiler.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetTransferTokenToServerTransactionFeeAsync(
    ETokenType tokenType, std::string amount, std::string privateKey, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GetTransferTokenToServerTransactionFeeAsync(tokenType, std::move(amount),
                                                                       std::move(privateKey), token);
}

plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetTransferNftToServerTransactionFeeAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GetTransferNftToServerTransactionFeeAsync(nftType, tokenId, token);
}

// The key is the only string here, and it is moved through both layers, so the facade's parameter
// must not be read once the call is made.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetTransferNftToServerTransactionFeeAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string privateKey, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GetTransferNftToServerTransactionFeeAsync(nftType, tokenId, std::move(privateKey), token);
}

plat::Task<PrepareSendTokenToWalletReply> LocalUserWalletUtil::PrepareSendTokenFromSpendingToWalletAsync(
    ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->PrepareSendTokenFromSpendingToWalletAsync(tokenType, std::move(amount), token);
}

// Starts the withdrawal itself, with no preview beforehand; a caller that wants to show the terms
// first has to await PrepareSendTokenFromSpendingToWalletAsync on its own.
plat::Task<SendTokenToWalletReply> LocalUserWalletUtil::SendTokenFromSpendingToWalletAsync(
    ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->SendTokenFromSpendingToWalletAsync(tokenType, std::move(amount), token);
}

plat::Task<PrepareSendNftToWalletReply> LocalUserWalletUtil::PrepareSendNftFromSpendingToWalletAsync(
    ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->PrepareSendNftFromSpendingToWalletAsync(nftType, itemId, token);
}

// The item id keeps its 64-bit type from the facade down to the repository, so it is never
// narrowed on this path.
plat::Task<SendNftToWalletReply> LocalUserWalletUtil::SendNftFromSpendingToWalletAsync(ENonFungibleTokenType nftType,
                                                                                       std::uint64_t itemId,
                                                                                       plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->SendNftFromSpendingToWalletAsync(nftType, itemId, token);
}

// The reply is discarded, but the call is still awaited: the task ends only after the service's
// preview has ended, and an exception from it still reaches the caller.
plat::Task<> LocalUserWalletUtil::SendNativeTokenFromSpendingToWalletAsync(std::string amount,
                                                                           plat::CancellationToken token) {
  const auto held = RequireService();
  (void)co_await held->SendNativeTokenFromSpendingToWalletAsync(std::move(amount), token);
}

}  // namespace nerolu
