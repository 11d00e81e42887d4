// The repository's moves between the wallet and spending: deposits (the game contracts'
// transferToServer from the stored phrase's account) with their fee estimates, and the
// withdrawals that the game server carries out (previews and requests).

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/chain/EvmChainController.h"
#include "framework/core/log/KivLog.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "game/wallet/service/WalletTransferServerCalls.h"

namespace nerolu {

namespace {

// Both refusals below take their text from here, so a refused deposit and a refused fee estimate
// explain themselves in the same words.
std::string NotDepositableText(ETokenType type) {
  return "The token type " + EnumText(type) + " cannot be moved to spending.";
}

// The refusal is a Failed reply and not an exception, so a caller that tests Result handles it
// like a transfer that failed on the chain. The "-1" fills the first field because nothing was
// sent.
SendSpendingTokenReply NotDepositable(ETokenType type) {
  return {"-1", SendSpendingTokenResult::Failed, NotDepositableText(type)};
}

// The fee counterpart of NotDepositable: the controller's error value stands in the first field
// and the two optional fields stay empty. A caller has to look at the GetGasResult before it uses
// any of the figures.
kiv::TransactionFeeReply NotDepositableFee(ETokenType type) {
  return {kiv::EvmChainController::ErrorReturnValue, std::nullopt, std::nullopt, kiv::GetGasResult::Failed,
          NotDepositableText(type)};
}

// Fills in only what the caller alone knows, the token and the amount. The entry is incomplete
// until DepositBookkeepingAsync has added the hash, direction, address and date.
LocalUserWalletTransactionData SpendingEntry(saved::ETokenType token, std::string amount) {
  LocalUserWalletTransactionData entry;
  entry.paymentTokenType = token;
  entry.paymentAmount = std::move(amount);
  return entry;
}

}  // namespace

namespace {

// The tail of a deposit that went out: queue the hash, flush the queue (this hash and any
// older ones), record the entry. Each step's failure is logged and the next still runs,
// so the hash stays queued for a later flush and the entry is kept whatever the server did.
plat::Task<> DepositBookkeepingAsync(LocalUserWalletRepository& repository, std::string hash,
                                     LocalUserWalletTransactionData entry, plat::CancellationToken token) {
  try {
    // The hook may be unset. Then this call queues nothing, and the flush below still runs for
    // whatever is already waiting.
    if (WalletAppHooks::AddSendToServerTransactionHash)
      co_await WalletAppHooks::AddSendToServerTransactionHash(hash, token);
  } catch (const std::exception& e) {
    kiv::KivLog::WarningLog(std::string("A deposit's hash could not be queued for registration: ") + e.what());
  }
  try {
    // This overload takes no hash and works from the queue, which is why the hash has to be queued
    // first. It has its own try so that a server failure cannot keep the entry from being
    // recorded.
    co_await repository.SendTransactionHashToServerAsync(token);
  } catch (const std::exception& e) {
    kiv::KivLog::WarningLog(std::string("The queued transaction hashes could not be registered now: ") + e.what());
  }
  // The hash is moved only now because the queueing step above still needed it. From here on the
  // entry owns it.
  entry.transactionHash = std::move(hash);
  entry.sendWalletDirection = saved::EWalletTransferHistoryDirection::WalletToSpending;
  // A repository without a local address gives an empty string here, so the entry is still
  // recorded.
  entry.fromAddress = repository.LocalWalletAddress().value_or("");
  entry.SetDate(plat::DateTime::UtcNow());
  co_await repository.SaveEntryAfterSendAsync(std::move(entry), token);
}

}  // namespace

// --- deposits --------------------------------------------------------------------------------

plat::Task<SendSpendingTokenReply> LocalUserWalletRepository::SendTokenFromWalletToSpendingAsync(
    ETokenType tokenType, std::string amount, Gas gas, plat::CancellationToken token) {
  // NT goes first because it has its own controller call and its own contract entry. Tested after
  // the next line it would be refused, since that line lets only UT and GT through.
  if (tokenType == ETokenType::NT)
    co_return co_await SendNativeTokenFromWalletToSpendingAsync(std::move(amount), std::move(gas), token);
  // The type is checked before the token row and the stored phrase are read, so a refused type
  // costs neither a phrase lookup nor a chain call.
  if (tokenType != ETokenType::UT && tokenType != ETokenType::GT) co_return NotDepositable(tokenType);
  const auto& row = TokenRow(tokenType);
  // The amount is passed without a move because the history entry needs it again after the
  // transfer. The gas settings have no later use and are moved.
  const auto sent = co_await evmProjectChainController_->TransferTokenToServerUseSpAsync(
      amount, std::move(gas), RequireStoredPhrase(), row.ContractAddress, row.AbiJson, token);
  // Any other result skips the bookkeeping, so no hash is queued and no entry is recorded for it.
  // The cast carries the number across unchanged, so UT and GT must have the same values in both
  // enums.
  if (sent.Result == SendSpendingTokenResult::Success)
    co_await DepositBookkeepingAsync(*this, sent.TransactionHash,
                                     SpendingEntry(static_cast<saved::ETokenType>(tokenType), std::move(amount)), token);
  // The caller gets the chain's reply as it came; the bookkeeping has no way to change it.
  co_return sent;
}

// SendTokenFromWalletToSpendingAsync hands NT over to this method, and it can also be called
// directly. It therefore does its own bookkeeping, and the method that delegates to it must not
// repeat that.
plat::Task<SendSpendingTokenReply> LocalUserWalletRepository::SendNativeTokenFromWalletToSpendingAsync(
    std::string amount, Gas gas, plat::CancellationToken token) {
  // One branch of the conditional is a temporary, so the whole expression yields a new map, copied
  // from the member when there is one. The reference keeps that map alive until the coroutine
  // ends, so native stays valid across the await even if the member is replaced meanwhile.
  const auto& contracts = contractDataMap_ ? *contractDataMap_ : ContractDataMap{};
  // With no contract data the map is empty and the lookup throws, as at does on the standard maps
  // for a missing key. That happens before the transfer call, so nothing goes out with an empty
  // address.
  const auto& native = contracts.at(EContractKind::NT);
  const auto sent = co_await evmProjectChainController_->TransferNativeTokenToServerUseSpAsync(
      amount, std::move(gas), RequireStoredPhrase(), native.address, native.abiJson, token);
  // The saved enum's NT is named directly, so this path needs no cast between the two token enums.
  if (sent.Result == SendSpendingTokenResult::Success)
    co_await DepositBookkeepingAsync(*this, sent.TransactionHash, SpendingEntry(saved::ETokenType::NT, std::move(amount)),
                                     token);
  co_return sent;
}

// Takes the token's number on the chain and moves that one NFT. There is no type check like the
// one for fungible tokens; the type goes straight to NftRow.
plat::Task<SendSpendingTokenReply> LocalUserWalletRepository::SendNftFromWalletToSpendingAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, Gas gas, plat::CancellationToken token) {
  const auto& row = NftRow(nftType);
  const auto sent = co_await evmProjectChainController_->TransferNftToServerUseSpAsync(
      tokenId, std::move(gas), RequireStoredPhrase(), row.ContractAddress, row.AbiJson, token);
  // Leaving here keeps the metadata request and the bookkeeping for transfers that went out.
  if (sent.Result != SendSpendingTokenResult::Success) co_return sent;
  // The hash is queued and the entry kept even without metadata (then with no id or image).
  std::shared_ptr<NftUrlData> metadata;
  try {
    metadata = co_await LocalUserWalletUtil::GetChainTackleJsonAsync(nftType, tokenId, token);
  } catch (const std::exception& e) {
    kiv::KivLog::WarningLog(std::string("The metadata of a deposited NFT could not be read: ") + e.what());
  }
  LocalUserWalletTransactionData entry;
  // As with the tokens, the cast relies on both NFT enums numbering their types alike. The payment
  // token and amount are left at their defaults, since no fungible token moved.
  entry.nftType = static_cast<saved::ENonFungibleTokenType>(nftType);
  // The pointer is null both when the lookup threw and when it returned nothing. The id and the
  // image are optional on their own too, so metadata with an id but no image gives an entry with
  // the id and an empty image address.
  if (metadata) {
    entry.nftId = metadata->Id().value_or("");
    entry.nftImageUrl = metadata->ImageUrl().value_or("");
  }
  co_await DepositBookkeepingAsync(*this, sent.TransactionHash, std::move(entry), token);
  co_return sent;
}

// --- fee estimates ---------------------------------------------------------------------------

plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetTransferTokenToServerTransactionFeeAsync(
    ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  // The type tests follow the same order as in the deposit, so a type gets an estimate only if it
  // could be deposited: NT by the native call, UT and GT by the token call, the rest refused.
  if (tokenType == ETokenType::NT) {
    // A copy of the address, held by the coroutine until the estimate is back. The native deposit
    // reads its address from the contract data map instead, so both sources must name the same
    // contract for the estimate to fit the deposit.
    const std::string contract = TokenRow(ETokenType::NT).ContractAddress;
    co_return co_await evmProjectChainController_->GetTransferNativeTokenToServerTransactionFeeUseSpAsync(
        std::move(amount), RequireStoredPhrase(), contract, token);
  }
  if (tokenType != ETokenType::UT && tokenType != ETokenType::GT) co_return NotDepositableFee(tokenType);
  const std::string contract = TokenRow(tokenType).ContractAddress;
  co_return co_await evmProjectChainController_->GetTransferTokenToServerTransactionFeeUseSpAsync(
      std::move(amount), RequireStoredPhrase(), contract, token);
}

// Estimates for the account of the key passed in and does not ask for the stored phrase. The
// accepted types must stay the same as in the overload above.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetTransferTokenToServerTransactionFeeAsync(
    ETokenType tokenType, std::string amount, std::string privateKey, plat::CancellationToken token) {
  if (tokenType == ETokenType::NT) {
    const std::string contract = TokenRow(ETokenType::NT).ContractAddress;
    co_return co_await evmProjectChainController_->GetTransferNativeTokenToServerTransactionFeeUsePkAsync(
        std::move(amount), std::move(privateKey), contract, token);
  }
  if (tokenType != ETokenType::UT && tokenType != ETokenType::GT) co_return NotDepositableFee(tokenType);
  const std::string contract = TokenRow(tokenType).ContractAddress;
  co_return co_await evmProjectChainController_->GetTransferTokenToServerTransactionFeeUsePkAsync(
      std::move(amount), std::move(privateKey), contract, token);
}

// Needs only the contract's address, while the deposit also passes the ABI. The token id has to be
// the one that will be sent.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetTransferNftToServerTransactionFeeAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, plat::CancellationToken token) {
  const std::string contract = NftRow(nftType).ContractAddress;
  co_return co_await evmProjectChainController_->GetTransferNftToServerTransactionFeeUseSpAsync(
      tokenId, RequireStoredPhrase(), contract, token);
}

// The same estimate for the account of a given key, without reading the stored phrase.
plat::Task<kiv::TransactionFeeReply> LocalUserWalletRepository::GetTransferNftToServerTransactionFeeAsync(
    ENonFungibleTokenType nftType, std::uint32_t tokenId, std::string privateKey, plat::CancellationToken token) {
  const std::string contract = NftRow(nftType).ContractAddress;
  co_return co_await evmProjectChainController_->GetTransferNftToServerTransactionFeeUsePkAsync(
      tokenId, std::move(privateKey), contract, token);
}

// --- withdrawals -----------------------------------------------------------------------------

plat::Task<PrepareSendTokenToWalletReply> LocalUserWalletRepository::PrepareSendTokenFromSpendingToWalletAsync(
    ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  // No gas and no phrase are passed, unlike in the deposits, because the server carries out the
  // transfer.
  const auto reply = co_await WalletTransferServerCalls::PrepareFungibleAsync(tokenType, std::move(amount), token);
  auto record = reply->prepareRequestingTransferringFungibleToken;
  // A reply without the record counts as a server failure and throws. A withdrawal that the server
  // turns down is not an exception: it comes back as a normal reply with the reasons in its
  // record.
  if (!record) throw WalletServerError("The token withdrawal preview gave no result.");
  // The caller reads requestable and reasons itself.
  co_return PrepareSendTokenToWalletReply{std::move(record), PrepareSendSpendingToWalletResult::Success};
}

plat::Task<SendTokenToWalletReply> LocalUserWalletRepository::SendTokenFromSpendingToWalletAsync(
    ETokenType tokenType, std::string amount, plat::CancellationToken token) {
  const auto reply = co_await WalletTransferServerCalls::RequestFungibleAsync(tokenType, std::move(amount), token);
  auto record = reply->requestTransferringFungibleToken;
  if (!record) throw WalletServerError("The token withdrawal gave no result.");
  // Read before the record is moved into the reply; afterwards the record may no longer hold
  // anything to read.
  const bool success = record->success;
  co_return SendTokenToWalletReply{std::move(record),
                                   success ? SendSpendingToWalletResult::Success : SendSpendingToWalletResult::Fail};
}

// Unlike the token preview, this one turns requestable into the result. A refused NFT gives Fail
// with the record still attached, so the caller can show why. The 64-bit item id is the server's
// key for the NFT and a different parameter from the 32-bit token id that the deposits take.
plat::Task<PrepareSendNftToWalletReply> LocalUserWalletRepository::PrepareSendNftFromSpendingToWalletAsync(
    ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token) {
  const auto reply = co_await WalletTransferServerCalls::PrepareNonFungibleAsync(nftType, itemId, token);
  auto record = reply->prepareRequestingTransferringNonFungibleToken;
  if (!record) throw WalletServerError("The NFT withdrawal preview gave no result.");
  // Taken out first for the same reason as success in the token request: the next statement moves
  // the record away.
  const bool requestable = record->requestable;
  co_return PrepareSendNftToWalletReply{
      std::move(record), requestable ? PrepareSendSpendingToWalletResult::Success : PrepareSendSpendingToWalletResult::Fail};
}

plat::Task<SendNftToWalletReply> LocalUserWalletRepository::SendNftFromSpendingToWalletAsync(
    ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token) {
  const auto reply = co_await WalletTransferServerCalls::RequestNonFungibleAsync(nftType, itemId, token);
  auto record = reply->requestTransferringNonFungibleToken;
  if (!record) throw WalletServerError("The NFT withdrawal gave no result.");
  // A record that says no becomes Fail and still travels with the reply; only a missing record
  // throws.
  const bool success = record->success;
  co_return SendNftToWalletReply{std::move(record),
                                 success ? SendSpendingToWalletResult::Success : SendSpendingToWalletResult::Fail};
}

}  // namespace nerolu
