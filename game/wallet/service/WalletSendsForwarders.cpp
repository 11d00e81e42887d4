// The wallet service's and the facade's sends to other wallets: each forwards to the
// layer below unchanged (the private-key native send takes its arguments in the
// service's order).

#include <utility>

#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"

namespace nerolu {

// --- service ---

plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetSendNativeTokenTransactionFeeAsync(
    std::string amount, std::string to, plat::CancellationToken token) {
  // The local keeps the repository alive while the fee request is suspended; calling through
  // repository_ directly would tie the running request to whatever the service holds at that time.
  const auto held = HeldRepository();
  // The strings are by-value parameters, so the coroutine frame owns them and the caller's
  // originals may go away while the task runs. Each is moved down once and must not be read
  // afterwards. The amount stays text: nothing here parses it, and an empty one is passed on as it
  // is.
  co_return co_await held->GetSendNativeTokenTransactionFeeAsync(std::move(amount), std::move(to), token);
}

// The amount, the recipient and the key are all std::string, so the compiler cannot catch a
// swapped pair. Keep the order amount, to, privateKey in step with the repository method.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetSendNativeTokenTransactionFeeUsePkAsync(
    std::string amount, std::string to, std::string privateKey, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GetSendNativeTokenTransactionFeeUsePkAsync(std::move(amount), std::move(to),
                                                                      std::move(privateKey), token);
}

// Overload without a key: four arguments, ending in gas and token. One more string between those
// two selects the private-key overload below.
plat::Task<kiv::SendTokenReply> LocalUserWalletController::SendNativeTokenToOtherWalletAsync(
    std::string amount, std::string to, LocalUserWalletRepository::Gas gas, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->SendNativeTokenToOtherWalletAsync(std::move(amount), std::move(to), std::move(gas), token);
}

// Overload with a key, told apart from the one above by its five arguments. Here the key comes
// after gas, whereas the facade method that calls this one takes it second.
plat::Task<kiv::SendTokenReply> LocalUserWalletController::SendNativeTokenToOtherWalletAsync(
    std::string amount, std::string to, LocalUserWalletRepository::Gas gas, std::string privateKey,
    plat::CancellationToken token) {
  const auto held = HeldRepository();
  // The repository also overloads this name, so the presence of the key argument alone decides
  // which of its two sends runs. Dropping it would still compile and would quietly pick the send
  // without a key.
  co_return co_await held->SendNativeTokenToOtherWalletAsync(std::move(amount), std::move(to), std::move(gas),
                                                             std::move(privateKey), token);
}

// Fee for a token named by tokenType; the native-token fee has a method of its own without that
// parameter. The result is the repository's reply, handed back without a look at its content.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetSendTokenTransactionFeeAsync(
    ETokenType tokenType, std::string amount, std::string to, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GetSendTokenTransactionFeeAsync(tokenType, std::move(amount), std::move(to), token);
}

// Shares its name with the overload above at this layer, but the two part below it: four arguments
// lead to GetSendTokenTransactionFeeAsync, five to GetSendTokenTransactionFeeUsePkAsync.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetSendTokenTransactionFeeAsync(
    ETokenType tokenType, std::string amount, std::string to, std::string privateKey, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GetSendTokenTransactionFeeUsePkAsync(tokenType, std::move(amount), std::move(to),
                                                                std::move(privateKey), token);
}

// The gas value is supplied by the caller and moved through. No fee is requested on this path, so
// a caller that wants a current estimate has to ask for it beforehand.
plat::Task<kiv::SendTokenReply> LocalUserWalletController::SendTokenToOtherWalletAsync(
    ETokenType tokenType, std::string amount, std::string to, LocalUserWalletRepository::Gas gas,
    plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->SendTokenToOtherWalletAsync(tokenType, std::move(amount), std::move(to), std::move(gas),
                                                       token);
}

// Unlike the native send, the key variant has its own name here, so leaving out the key is a
// compile error and not a silent change of overload.
plat::Task<kiv::SendTokenReply> LocalUserWalletController::SendTokenToOtherWalletUsePkAsync(
    ETokenType tokenType, std::string amount, std::string to, LocalUserWalletRepository::Gas gas,
    std::string privateKey, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->SendTokenToOtherWalletUsePkAsync(tokenType, std::move(amount), std::move(to), std::move(gas),
                                                            std::move(privateKey), token);
}

// An NFT is addressed by its collection type and a 32-bit token id, and there is no amount: one
// call concerns one item. Both values are passed by copy, so only the recipient is moved.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetSendNftTransactionFeeAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string to, plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->GetSendNftTransactionFeeAsync(nftType, tokenId, std::move(to), token);
}

plat::Task<kiv::TransactionFeeReply> LocalUserWalletController::GetSendNftTransactionFeeUsePkAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string to, std::string privateKey,
    plat::CancellationToken token) {
  const auto held = HeldRepository();
  // The repository names this operation GetSendNftGasFeeUsePkAsync, which breaks the pattern of
  // the other fee methods; a search for the service's name will not find it there.
  co_return co_await held->GetSendNftGasFeeUsePkAsync(nftType, tokenId, std::move(to), std::move(privateKey), token);
}

// Sends with no key argument; this and the overload below reach differently named repository
// methods, so a change to one path does not carry over to the other.
plat::Task<kiv::SendTokenReply> LocalUserWalletController::SendNftToOtherWalletAsync(ENonFungibleTokenType nftType,
                                                                                     std::uint32_t tokenId,
                                                                                     std::string to,
                                                                                     LocalUserWalletRepository::Gas gas,
                                                                                     plat::CancellationToken token) {
  const auto held = HeldRepository();
  co_return co_await held->SendNftToOtherWalletAsync(nftType, tokenId, std::move(to), std::move(gas), token);
}

plat::Task<kiv::SendTokenReply> LocalUserWalletController::SendNftToOtherWalletAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string to, LocalUserWalletRepository::Gas gas,
    std::string privateKey, plat::CancellationToken token) {
  const auto held = HeldRepository();
  // The overload with a key becomes the UsePk method here. For example, (type, 7, to, gas, key,
  // token) goes down with the same six values in the same order.
  co_return co_await held->SendNftToOtherWalletUsePkAsync(nftType, tokenId, std::move(to), std::move(gas),
                                                          std::move(privateKey), token);
}

// --- facade ---

plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetSendNativeTokenTransactionFeeAsync(
    std::string amount, std::string to, plat::CancellationToken token) {
  // The facade looks its service up on each call and keeps the result in a local for the whole
  // await, so a request already under way goes on with the service it started with.
  const auto held = RequireService();
  co_return co_await held->GetSendNativeTokenTransactionFeeAsync(std::move(amount), std::move(to), token);
}

// The facade overloads one name where the service uses two: three arguments go to the plain fee
// method, four to GetSendNativeTokenTransactionFeeUsePkAsync.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetSendNativeTokenTransactionFeeAsync(
    std::string amount, std::string to, std::string privateKey, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GetSendNativeTokenTransactionFeeUsePkAsync(std::move(amount), std::move(to),
                                                                      std::move(privateKey), token);
}

// The path without a key: the same name is used in the facade, the service and the repository, and
// the argument count picks the matching overload at the lower two.
plat::Task<kiv::SendTokenReply> LocalUserWalletUtil::SendNativeTokenToOtherWalletAsync(
    std::string amount, std::string to, LocalUserWalletRepository::Gas gas, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->SendNativeTokenToOtherWalletAsync(std::move(amount), std::move(to), std::move(gas), token);
}

// The key stands before the recipient here, but the recipient comes first in the service. Both are
// strings, so a call written in the service's order compiles and would exchange the two.
plat::Task<kiv::SendTokenReply> LocalUserWalletUtil::SendNativeTokenToOtherWalletUsePkAsync(
    std::string amount, std::string privateKey, std::string to, LocalUserWalletRepository::Gas gas,
    plat::CancellationToken token) {
  const auto held = RequireService();
  // The parameters are matched by meaning, not by position: (amount "5", key K, recipient R, gas)
  // goes down as ("5", R, gas, K). Keep this reordering if either signature changes.
  co_return co_await held->SendNativeTokenToOtherWalletAsync(std::move(amount), std::move(to), std::move(gas),
                                                             std::move(privateKey), token);
}

// Chosen when the call has no key string. The service has the same pair of overloads, so the name
// changes only below it, between service and repository.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetSendTokenTransactionFeeAsync(
    ETokenType tokenType, std::string amount, std::string to, plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GetSendTokenTransactionFeeAsync(tokenType, std::move(amount), std::move(to), token);
}

plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetSendTokenTransactionFeeAsync(
    ETokenType tokenType, std::string amount, std::string to, std::string privateKey, plat::CancellationToken token) {
  const auto held = RequireService();
  // Stays on the service's five-argument overload, which in turn calls the repository's UsePk
  // method. The key has to remain between the recipient and the token for that overload to match.
  co_return co_await held->GetSendTokenTransactionFeeAsync(tokenType, std::move(amount), std::move(to),
                                                           std::move(privateKey), token);
}

// Service and repository failures are not caught here; an exception from the send passes through
// the facade's task to whoever awaits it.
plat::Task<kiv::SendTokenReply> LocalUserWalletUtil::SendTokenToOtherWalletAsync(ETokenType tokenType,
                                                                                 std::string amount, std::string to,
                                                                                 LocalUserWalletRepository::Gas gas,
                                                                                 plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->SendTokenToOtherWalletAsync(tokenType, std::move(amount), std::move(to), std::move(gas),
                                                       token);
}

// Same facade name as above, yet it reaches another service method: the added key leads to
// SendTokenToOtherWalletUsePkAsync. The key follows gas here, in contrast to the facade's native
// send with a key.
plat::Task<kiv::SendTokenReply> LocalUserWalletUtil::SendTokenToOtherWalletAsync(ETokenType tokenType,
                                                                                 std::string amount, std::string to,
                                                                                 LocalUserWalletRepository::Gas gas,
                                                                                 std::string privateKey,
                                                                                 plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->SendTokenToOtherWalletUsePkAsync(tokenType, std::move(amount), std::move(to), std::move(gas),
                                                            std::move(privateKey), token);
}

// The cancellation token is only handed on. The facade and the service do not test it themselves,
// so a cancelled request takes effect where the lower layers look at it.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetSendNftTransactionFeeAsync(ENonFungibleTokenType nftType,
                                                                                        std::uint32_t tokenId,
                                                                                        std::string to,
                                                                                        plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GetSendNftTransactionFeeAsync(nftType, tokenId, std::move(to), token);
}

// The same operation bears three names on its way down: this overload,
// GetSendNftTransactionFeeUsePkAsync in the service, then GetSendNftGasFeeUsePkAsync in the
// repository.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletUtil::GetSendNftTransactionFeeAsync(ENonFungibleTokenType nftType,
                                                                                        std::uint32_t tokenId,
                                                                                        std::string to,
                                                                                        std::string privateKey,
                                                                                        plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->GetSendNftTransactionFeeUsePkAsync(nftType, tokenId, std::move(to), std::move(privateKey),
                                                              token);
}

// Five arguments select the send without a key, here and again in the service.
plat::Task<kiv::SendTokenReply> LocalUserWalletUtil::SendNftToOtherWalletAsync(ENonFungibleTokenType nftType,
                                                                               std::uint32_t tokenId, std::string to,
                                                                               LocalUserWalletRepository::Gas gas,
                                                                               plat::CancellationToken token) {
  const auto held = RequireService();
  co_return co_await held->SendNftToOtherWalletAsync(nftType, tokenId, std::move(to), std::move(gas), token);
}

plat::Task<kiv::SendTokenReply> LocalUserWalletUtil::SendNftToOtherWalletAsync(ENonFungibleTokenType nftType,
                                                                               std::uint32_t tokenId, std::string to,
                                                                               LocalUserWalletRepository::Gas gas,
                                                                               std::string privateKey,
                                                                               plat::CancellationToken token) {
  const auto held = RequireService();
  // Facade and service both overload this name, so the key alone keeps the call on the private-key
  // path until the service switches to SendNftToOtherWalletUsePkAsync.
  co_return co_await held->SendNftToOtherWalletAsync(nftType, tokenId, std::move(to), std::move(gas),
                                                     std::move(privateKey), token);
}

}  // namespace nerolu
